#pragma once

#include "base/date_time.h"
#include "ids/item_type.h"

namespace GameData {
struct IConsumedByProbability;
struct IProductsByProbability;
}  // namespace GameData

/// What a currency item is worth; 0 for any other item.
namespace CalcItem {
int GetGold(ItemType type);
int GetExp(ItemType type);
int GetJewel(ItemType type);
int GetEnergy(ItemType type);
int GetLobbyEventExp(ItemType type);
/// What `count` of the item pay when granted: a currency item becomes its worth, shown so, or one double bolt would
/// read "1" and pay 6 energy. Any other item is `count` itself.
int Paid(ItemType type, int count);
}  // namespace CalcItem

/// The price of finishing a timer now: the share of `jewel` that is left, and at least 1.
namespace CalcFund {
int CalcJewelProgressTime(int jewel, double progressSeconds, double totalSeconds);
int CalcJewelProgressTime(int jewel, DateTime start, DateTime end, DateTime progress);
}  // namespace CalcFund

/// The life and the chances of the bubbles that merges leave.
namespace BubbleCalculator {
inline constexpr TimeSpan BubbleUnlockTime{TimeSpan::TicksPerMinute};

TimeSpan BubbleLeftTime(DateTime created);
bool BubbleTimeout(DateTime created);
int BubbleUnlockJewel(ItemType type, DateTime created = {});
bool BubbleSpeedAd(ItemType type);
bool SpawnBubble(ItemType type, int seed);
}  // namespace BubbleCalculator

/// The same seed picks the same item.
namespace ProductCalculator {
ItemType RandomSelectProduct(const GameData::IProductsByProbability& row, int seed);
ItemType RandomSelectConsume(const GameData::IConsumedByProbability& row, int seed);
}  // namespace ProductCalculator
