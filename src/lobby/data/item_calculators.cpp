/*
 * Works out what items are worth, what finishing a timer costs, how long a bubble lasts and which
 * item a weighted draw gives. Worth is read from short lists by level, while bubble prices and
 * chances come from the item's row. Functions that take a seed leave the draw to RandomSeedTools.
 */
#include "lobby/data/item_calculators.h"

#include <algorithm>

#include "base/math.h"
#include "base/random.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "utils/core/random_seed.h"
#include "utils/lobby/game_time.h"

namespace {

// The list starts at level 1: a level 2 Gold item reads the second entry, 3. Another chain, or a
// level outside the list, gives 0.
int Worth(ItemType type, ItemCategory chain, std::initializer_list<int> byLevel) {
  const int level = DataItem::GetLevel(type);
  const bool belongs = DataItem::GetCategory(type) == chain && level >= 1 && level <= std::ssize(byLevel);
  return belongs ? byLevel.begin()[level - 1] : 0;
}

ItemType Pick(const GameData::WeightedNames& choices, int seed) {
  // A name that no item has is logged by the look-up and becomes None.
  const auto* item = DataItem::GetDataByName(RandomSeedTools::RandomSelectByWeight(choices, seed));
  return item ? item->ItemType() : ItemType::None;
}

}  // namespace

int CalcItem::GetGold(ItemType type) { return Worth(type, ItemCategory::Gold, {1, 3, 8, 20, 50, 120}); }

int CalcItem::GetExp(ItemType type) { return Worth(type, ItemCategory::XP, {1, 3, 8, 20, 50}); }

int CalcItem::GetJewel(ItemType type) { return Worth(type, ItemCategory::Jewel, {1, 3, 8, 20}); }

int CalcItem::Paid(ItemType type, int count) {
  // An item belongs to one chain, so at most one term is above 0. Three level 2 huoli items pay 6
  // * 3 = 18, while three items of no worth stay 3.
  const int worth = GetEnergy(type) + GetJewel(type) + GetGold(type) + GetExp(type);
  return worth > 0 ? worth * count : count;
}

int CalcItem::GetEnergy(ItemType type) { return Worth(type, ItemCategory::huoli, {1, 6, 15, 40, 100}); }

int CalcItem::GetLobbyEventExp(ItemType type) {
  const int fixed = Worth(type, ItemCategory::wanshengjie_jingyanzhi, {1, 3, 8, 20, 50}) +
                    Worth(type, ItemCategory::dongtian_21_jingyanzhi, {1, 3, 8, 20, 50}) +
                    Worth(type, ItemCategory::chuntian_22_jingyanzhi, {1, 3, 8});
  // The lists take precedence; only an item without a listed worth is asked for the XP of its tap
  // row, where a negative value counts as 0.
  if (fixed != 0) return fixed;
  const auto* item = DataItem::GetData(type);
  return item && item->ItemTap ? std::max(0, item->ItemTap.Get()->LobbyEventXP) : 0;
}

int CalcFund::CalcJewelProgressTime(int jewel, double progressSeconds, double totalSeconds) {
  // Avoids a division by zero for a timer without length, which costs the minimum.
  if (totalSeconds <= 0) return 1;
  // Multiplied first, so that rounding never adds a jewel to a whole price.
  const double left = std::clamp(totalSeconds - progressSeconds, 0.0, totalSeconds);
  // For 10 jewels with 45 of 60 seconds passed, 15 * 10 / 60 = 2.5 rounds up to 3. A finished
  // timer has 0 left and still costs 1.
  return std::max(1, Math::CeilToInt(left * jewel / totalSeconds));
}

int CalcFund::CalcJewelProgressTime(int jewel, DateTime start, DateTime end, DateTime progress) {
  return CalcJewelProgressTime(jewel, (progress - start).TotalSeconds(), (end - start).TotalSeconds());
}

TimeSpan BubbleCalculator::BubbleLeftTime(DateTime created) {
  // A bubble made 20 seconds ago has 40 left; an expired one gives zero, never a negative span.
  return std::max(TimeSpan::Zero(), created + BubbleUnlockTime - AppUtils::GetGameTime());
}

bool BubbleCalculator::BubbleTimeout(DateTime created) { return BubbleLeftTime(created) <= TimeSpan::Zero(); }

// The price does not fall with the bubble's age: the creation time is ignored.
int BubbleCalculator::BubbleUnlockJewel(ItemType type, DateTime) {
  const auto* item = DataItem::GetData(type);
  return item ? item->BubbleUnlockJewel : 0;
}

bool BubbleCalculator::BubbleSpeedAd(ItemType type) {
  const auto* item = DataItem::GetData(type);
  // Rolls anew on each call without a seed, so asking twice about one item can give different
  // answers. Ask once and keep the result.
  return item && item->BubbleSpeedUpAd >= Random::Range(0, 100);
}

bool BubbleCalculator::SpawnBubble(ItemType type, int seed) {
  const auto* item = DataItem::GetData(type);
  // An item without an unlock price of at least 1 never leaves a bubble. Otherwise the percentage
  // is compared with the seeded roll: 25 becomes 0.25, and a roll of 0.1 spawns one.
  return item && item->BubbleUnlockJewel >= 1 && item->BubbleSpawnPer / 100.0 > RandomSeedTools::NextDouble(seed);
}

ItemType ProductCalculator::RandomSelectProduct(const GameData::IProductsByProbability& row, int seed) {
  return Pick(row.GetProducts(), seed);
}

ItemType ProductCalculator::RandomSelectConsume(const GameData::IConsumedByProbability& row, int seed) {
  return Pick(row.GetConsumed(), seed);
}
