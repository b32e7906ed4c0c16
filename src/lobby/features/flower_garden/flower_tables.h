#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "economy/game_data.h"
#include "ids/item_type.h"
#include "lobby/board/records/board_chance.h"

// The flower garden's tables: the factories' quests, the shop's quests, the board's orders, seeds and delivery levels.

struct DataFlowerBoard;
struct FlowerBoardQuestLocal;

namespace GameData {

/// Half of a factory's quest: one item, and what it adds to the work.
struct FlowerGardenFactoryQuestData final : Row {
  static constexpr std::string_view Schema = "FlowerGardenFactoryQuest";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::string NeedItem;
  /// Seconds of work.
  int Time = 0;
  int TimeSkipJewel = 0;
};

struct FlowerGardenShopItemQuestData final : Row {
  static constexpr std::string_view Schema = "FlowerGardenShopItemQuest";
  void Describe(Fields& f) override;

  std::string NeedItem;
  int NeedCount = 0;
  int RefreshTime = 0;
  int TimeSkipJewel = 0;
  int RewardGold = 0;
  int RewardJewel = 0;
  std::string RewardItem;
  float Ratio = 0;
};

struct FlowerGardenShopQuestData final : Row {
  static constexpr std::string_view Schema = "FlowerGardenShopQuest";
  void Describe(Fields& f) override;

  int NeedCount = 0;
  int RewardGold = 0;
  int RewardJewel = 0;
  std::string RewardItem;
};

/// A kind of flower order. Each list is a [low, high] range.
struct FlowerBoardQuestData final : Row {
  static constexpr std::string_view Schema = "FlowerBoardQuest";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Id = 0;
  int AppearChance = 0;
  /// A flag: a delivered order of this kind may wait for an advert rather than jewels.
  int AdsChance = 0;
  std::string NeedItem;
  std::vector<int> NeedItemCount;
  /// The lowest and highest delivery level at which it appears.
  std::vector<int> QuestLevel;
  std::vector<int> RewardXP;
  std::vector<int> RewardCoin;
  std::vector<int> RewardSeed;
  /// Minutes.
  std::vector<int> Cooltime;
  std::vector<int> RefreshCost;
  /// The slots it may appear in; empty is all of them.
  std::vector<int> AppearableBoard;
};

struct FlowerSeedsData final : Row {
  static constexpr std::string_view Schema = "FlowerSeeds";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int AppearChance = 0;
  std::string Name;
};

/// A delivery level "1", "2"..., or a setting row read by its key.
struct FlowerBoardLevelData final : Row {
  static constexpr std::string_view Schema = "FlowerBoardLevel";
  void Describe(Fields& f) override;

  int NeedExp = 0;
  int OpenTime = 0;
  int BreakTime = 0;
  int Var_0 = 0;
  int Var_1 = 0;
  std::vector<int> RewardItemCount;
  std::vector<std::string> RewardItem;
};

}  // namespace GameData

namespace FlowerGarden {

/// The garden's own chance, its board's: the shed's bags and orders follow from the garden alone.
BoardChance Chance();

}  // namespace FlowerGarden

namespace FlowerGardenFactoryQuestData {

struct Quest {
  ItemType First;
  ItemType Second;
  int Time;
  int TimeSkipJewel;
};
/// Two halves that ask for different items.
Quest GetRandom();
/// Drops the grouping of the rows, so that the next draw groups them anew.
void ReloadDomain();

}  // namespace FlowerGardenFactoryQuestData

namespace FlowerGardenShopItemQuestData {

const GameData::FlowerGardenShopItemQuestData* GetData(int id);
/// The same seed gives the same row; 0 is replaced by one of the garden's.
const GameData::FlowerGardenShopItemQuestData* GetRandom(int seed);

}  // namespace FlowerGardenShopItemQuestData

namespace FlowerGardenShopQuestData {

/// The first row below 1, the last one past the end.
const GameData::FlowerGardenShopQuestData* GetData(int id);

}  // namespace FlowerGardenShopQuestData

namespace FlowerBoardTaskDataUtils {

/// A new kind of order for the slot, asking for something else than the previous one when it can; 0 when none fits.
int GetNewQuestID(int slot, int previousQuestId);
ItemType GetRandomSeeds();
const GameData::FlowerBoardQuestData* GetData(int questId);
/// Whether a delivered order waits for an advert: its row allows it and the limits are not reached.
bool IsAdsType(const DataFlowerBoard& order, const FlowerBoardQuestLocal& record);
/// A setting row's value.
int Setting(std::string_view key, bool second = false);

}  // namespace FlowerBoardTaskDataUtils
