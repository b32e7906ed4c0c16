/*
 * Describes the garden's table rows field by field and looks them up or draws from them for
 * factory quests, shop quests, board orders and seeds. Random draws take their numbers from
 * FlowerGarden::Chance, except a shop item quest drawn with a seed of the caller's. Factory quests
 * also keep a shared grouping of their rows, which is rebuilt when the tables' generation has
 * changed. Lookups return pointers to the tables' own rows, or null where no row fits.
 */
#include "lobby/features/flower_garden/flower_tables.h"

#include <algorithm>
#include <optional>

#include "base/fields.h"
#include "base/observable.h"
#include "boot/profile/user_data.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/row_check.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "utils/core/random_seed.h"

namespace GameData {
namespace {

const Kind<FlowerGardenFactoryQuestData> FactoryQuests;
const Kind<FlowerGardenShopItemQuestData> ShopItemQuests;
const Kind<FlowerGardenShopQuestData> ShopQuests;
const Kind<FlowerBoardQuestData> BoardQuests;
const Kind<FlowerSeedsData> Seeds;
const Kind<FlowerBoardLevelData> Levels;

}  // namespace

void FlowerGardenFactoryQuestData::Describe(Fields& f) {
  f("NeedItem", NeedItem);
  f("Time", Time);
  f("TimeSkipJewel", TimeSkipJewel);
}

void FlowerGardenFactoryQuestData::Check(RowCheck& check) const { check.Item(NeedItem); }

void FlowerGardenShopItemQuestData::Describe(Fields& f) {
  f("NeedItem", NeedItem);
  f("NeedCount", NeedCount);
  f("RefreshTime", RefreshTime);
  f("TimeSkipJewel", TimeSkipJewel);
  f("RewardGold", RewardGold);
  f("RewardJewel", RewardJewel);
  f("RewardItem", RewardItem);
  f("Ratio", Ratio);
}

void FlowerGardenShopQuestData::Describe(Fields& f) {
  f("NeedCount", NeedCount);
  f("RewardGold", RewardGold);
  f("RewardJewel", RewardJewel);
  f("RewardItem", RewardItem);
}

void FlowerBoardQuestData::Describe(Fields& f) {
  f("Id", Id);
  f("AppearChance", AppearChance);
  f("AdsChance", AdsChance);
  f("NeedItem", NeedItem);
  f("NeedItemCount", NeedItemCount);
  f("QuestLevel", QuestLevel);
  f("RewardXP", RewardXP);
  f("RewardCoin", RewardCoin);
  f("RewardSeed", RewardSeed);
  f("Cooltime", Cooltime);
  f("RefreshCost", RefreshCost);
  f("AppearableBoard", AppearableBoard);
}

void FlowerBoardQuestData::Check(RowCheck& check) const {
  check.Item(NeedItem);
  // GetNewQuestID reads the first two entries as the lowest and highest level; it lets a row with
  // fewer through without a level test.
  check.Require(QuestLevel.size() == 2, "QuestLevel needs its lowest and highest level");
  // GetNewQuestID hands out the Id and GetData finds the row again by that number, so the two must
  // agree: Id 12 needs the key "12".
  check.Require(Key == std::to_string(Id), "the key must be the Id");
}

void FlowerSeedsData::Describe(Fields& f) {
  f("AppearChance", AppearChance);
  f("Name", Name);
}

void FlowerSeedsData::Check(RowCheck& check) const { check.Item(Name); }

void FlowerBoardLevelData::Describe(Fields& f) {
  f("NeedExp", NeedExp);
  f("OpenTime", OpenTime);
  f("BreakTime", BreakTime);
  f("Var_0", Var_0);
  f("Var_1", Var_1);
  f("RewardItemCount", RewardItemCount);
  f("RewardItem", RewardItem);
}

}  // namespace GameData

namespace FlowerGarden {

BoardChance Chance() {
  // A table test has no profile, and draws from a chance of its own.
  static uint64_t without = BoardChance::FirstState(MergeBoardIdent::FlowerGarden);
  const auto& user = UserData::Instance();
  return user ? user->Board(MergeBoardIdent::FlowerGarden)->Chance() : BoardChance(without);
}

}  // namespace FlowerGarden

namespace FlowerGardenFactoryQuestData {
namespace {

using Group = std::vector<const GameData::FlowerGardenFactoryQuestData*>;

// The rows sorted by the item they need. A group is created with its first row, so none is ever
// empty, and a Generation of -1 means that the grouping has to be built. The groups hold pointers
// into the table, which is why they are tied to its generation.
struct Grouping {
  std::vector<Group> Groups;
  int Generation = -1;
};

Grouping& Cache() {
  static Grouping grouping;
  return grouping;
}

std::vector<Group>& Groups() {
  Grouping& cache = Cache();
  // A reloaded table is grouped anew.
  if (cache.Generation == GameData::Generation()) return cache.Groups;
  cache.Groups.clear();
  for (const auto& row : GameData::All<GameData::FlowerGardenFactoryQuestData>()) {
    // Looking at the first row of a group is enough, since all its rows need the same item. Rows
    // that need A, B and A become the groups {A, A} and {B}.
    const auto group =
        std::ranges::find_if(cache.Groups, [&](const Group& g) { return g[0]->NeedItem == row.NeedItem; });
    if (group == cache.Groups.end()) {
      cache.Groups.push_back({&row});
    } else {
      group->push_back(&row);
    }
  }
  cache.Generation = GameData::Generation();
  return cache.Groups;
}

}  // namespace

// Shuffles the groups and takes one row from each of the first two, so the two items differ. How
// many rows a group has does not affect the shuffle, only the pick within it. The table must name
// at least two items, or at(1) throws.
Quest GetRandom() {
  auto& groups = Groups();
  const int count = static_cast<int>(groups.size());
  BoardChance chance = FlowerGarden::Chance();
  // The shuffle works on the cached list itself, so each draw starts from the order that the
  // previous one left.
  for (int i = 0; i < count; ++i) {
    // Drawn in a statement of its own so that the order of the two draws is fixed; as two
    // arguments of one call they could be evaluated in either order, and the same chance could
    // give another result.
    const int first = chance.Index(count);
    std::swap(groups[first], groups[chance.Index(count)]);
  }
  const auto pick = [&chance](const Group& group) { return group[chance.Index(group.size())]; };
  const auto* first = pick(groups.at(0));
  const auto* second = pick(groups.at(1));
  // The halves add up: 600 and 900 seconds make a quest of 1500, and the skip prices are summed in
  // the same way.
  return {DataItem::GetItemType(first->NeedItem), DataItem::GetItemType(second->NeedItem), first->Time + second->Time,
          first->TimeSkipJewel + second->TimeSkipJewel};
}

// The old groups stay in the cache for now, but Groups clears them before anything reads them
// again.
void ReloadDomain() { Cache().Generation = -1; }

}  // namespace FlowerGardenFactoryQuestData

namespace FlowerGardenShopItemQuestData {

const GameData::FlowerGardenShopItemQuestData* GetData(int id) {
  return GameData::Find<GameData::FlowerGardenShopItemQuestData>(id);
}

const GameData::FlowerGardenShopItemQuestData* GetRandom(int seed) {
  if (seed == 0) seed = FlowerGarden::Chance().NextSeed();
  std::vector<std::pair<const GameData::FlowerGardenShopItemQuestData*, float>> rows;
  for (const auto& row : GameData::All<GameData::FlowerGardenShopItemQuestData>()) rows.emplace_back(&row, row.Ratio);
  // Without a single weight there is nothing to choose by. The test also covers an empty table,
  // for which none_of is true.
  if (std::ranges::none_of(rows, [](const auto& row) { return row.second != 0; })) return nullptr;
  return RandomSeedTools::RandomSelectByWeight(rows, seed);
}

}  // namespace FlowerGardenShopItemQuestData

namespace FlowerGardenShopQuestData {

const GameData::FlowerGardenShopQuestData* GetData(int id) {
  const auto rows = GameData::All<GameData::FlowerGardenShopQuestData>();
  if (rows.empty()) return nullptr;
  if (id < 1) return &rows.front();
  const auto* row = GameData::Find<GameData::FlowerGardenShopQuestData>(id);
  // An id missing from the middle of the table ends up here too, not only one past its end.
  return row ? row : &rows.back();
}

}  // namespace FlowerGardenShopQuestData

namespace FlowerBoardTaskDataUtils {

const GameData::FlowerBoardQuestData* GetData(int questId) {
  return GameData::Find<GameData::FlowerBoardQuestData>(questId);
}

int Setting(std::string_view key, bool second) {
  const auto* row = GameData::Find<GameData::FlowerBoardLevelData>(key);
  // A missing row reads as 0, which callers cannot tell from a stored 0.
  return row ? (second ? row->Var_1 : row->Var_0) : 0;
}

// Narrows the rows by delivery level and by slot, then drops those that need the same item as the
// previous order, and draws one of the rest by its AppearChance. A previousQuestId of 0 means that
// there is no previous order.
int GetNewQuestID(int slot, int previousQuestId) {
  std::vector<const GameData::FlowerBoardQuestData*> candidates;
  const auto& user = UserData::Instance();
  for (const auto& row : GameData::All<GameData::FlowerBoardQuestData>()) {
    // Without a profile or its order record the level is unknown, and rows of every level stay in.
    if (user && user->FlowerBoardQuestLocal && row.QuestLevel.size() >= 2) {
      const int level = user->FlowerBoardQuestLocal->Level.Value();
      // Both ends belong to the range: a row of [3, 6] appears at levels 3 and 6 but not at 7.
      if (level < row.QuestLevel[0] || level > row.QuestLevel[1]) continue;
    }
    if (!row.AppearableBoard.empty() && std::ranges::find(row.AppearableBoard, slot) == row.AppearableBoard.end()) {
      continue;
    }
    candidates.push_back(&row);
  }
  if (candidates.empty()) return 0;
  if (previousQuestId != 0) {
    const auto* previous = GetData(previousQuestId);
    if (previous && candidates.size() >= 2) {
      std::vector<const GameData::FlowerBoardQuestData*> others;
      for (const auto* row : candidates) {
        // Compares the item and not the Id, so a different kind of order for the same item is
        // dropped as well.
        if (row->NeedItem != previous->NeedItem) others.push_back(row);
      }
      // If every candidate needs that same item the full list stays, since a repeated order is
      // better than an empty slot.
      if (!others.empty()) candidates = std::move(others);
    }
  }
  std::vector<int> weights;
  // Pick's result is used as an index into candidates, so the weights are built from the final
  // list and in its order.
  for (const auto* row : candidates) weights.push_back(row->AppearChance);
  return candidates[FlowerGarden::Chance().Pick(weights)]->Id;
}

ItemType GetRandomSeeds() {
  std::vector<int> weights;
  std::vector<const GameData::FlowerSeedsData*> rows;
  for (const auto& row : GameData::All<GameData::FlowerSeedsData>()) {
    rows.push_back(&row);
    weights.push_back(row.AppearChance);
  }
  // Returns before Pick is called with an empty list of weights.
  if (rows.empty()) return ItemType::None;
  return DataItem::GetItemType(rows[FlowerGarden::Chance().Pick(weights)]->Name);
}

bool IsAdsType(const DataFlowerBoard& order, const FlowerBoardQuestLocal& record) {
  const auto* row = order.GetData();
  // The comparison is strict: with a limit of 3, a count of 2 still passes and 3 does not. If the
  // "MaxAds" row is missing the limit is 0, and even a count of 0 fails.
  return row && row->AdsChance != 0 && record.CanSeeAds() &&
         record.GetCurrentAdsQuests(order.Index) < Setting("MaxAds");
}

}  // namespace FlowerBoardTaskDataUtils
