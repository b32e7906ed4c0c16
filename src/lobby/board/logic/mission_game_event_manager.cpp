/*
 * Turns an action on the board into event drops in two stages: a roll against the chance in the
 * event's drop tables, then the choice of the item from the table that hit. One entry point gives
 * every eligible event its own turn, the other stops at the first eligible event whether it hits
 * or not. The functions keep no state; the rolls come from the `BoardChance` that is passed in, so
 * adding, skipping or reordering a draw changes the outcome of a seeded board.
 */
#include "lobby/board/logic/mission_game_event_manager.h"

#include <algorithm>
#include <array>

#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/features/seasonal/lobby_event_controller.h"

namespace MissionGameEventManager {
namespace {

/// The chance that is listed beside `key`.
template <class Key, class Wanted>
std::optional<float> ListedChance(const std::vector<Key>& keys, const std::vector<float>& chances, const Wanted& key) {
  // The lists are paired by index, and a key without a partner counts as unlisted. With keys A, B,
  // C and chances 0.1, 0.2, B gives 0.2 and C gives nothing.
  const size_t index = std::find(keys.begin(), keys.end(), key) - keys.begin();
  if (index == keys.size() || index >= chances.size()) return {};
  return chances[index];
}

// The order fixes both the sequence of draws in `GetRandomCreates` and the one event that
// `GetRandomCreate` picks.
constexpr std::array EventsInOrder{LobbyEvent::Halloween_0, LobbyEvent::Christmas_0, LobbyEvent::Spring_0,
                                   LobbyEvent::Easter_0, LobbyEvent::Summer_0};

// Spring and Easter stop dropping once their last step is reached; for the others, being able to
// earn points is enough.
bool CanDrop(const LobbyEventController& events, LobbyEvent event) {
  const bool endsWithPass = event == LobbyEvent::Spring_0 || event == LobbyEvent::Easter_0;
  return events.CanEarnEventPoint(event) && !(endsWithPass && events.IsMaxStep(event));
}

bool GivesEventPoints(ItemType type) {
  const GameData::ItemData* item = DataItem::GetData(type);
  return item && item->ItemTap && item->ItemTap.Get()->LobbyEventXP > 0;
}

}  // namespace

// The special table rolls first, and the usual one rolls only after a miss. With ratios 0.1 and
// 0.3 and rolls 0.5 and 0.2, the first misses and the second hits, so `earnData` is the usual
// table. A missing special table has ratio 0 but still takes a draw. After a miss `earnData` names
// the last table tried, so only the return value tells of a drop.
bool IsRandomCreate(CreateType kind, LobbyEvent event, ItemType fromType, ItemType newItemType,
                    const EarnData*& earnData, BoardChance chance) {
  earnData = nullptr;
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(event));
  // A run that names no drop table drops nothing, and draws nothing either.
  if (!row || !row->MissiongameEarnType) return false;
  bool drops = false;
  for (const EarnData* table : {row->MissiongameSpecialEarnType.Get(), row->MissiongameEarnType.Get()}) {
    earnData = table;
    if (chance.Value() < GetRatioFromEarnData(kind, fromType, newItemType, table)) {
      drops = true;
      break;
    }
  }
  // An action that made event points itself drops nothing, but still draws its rolls, so that a seeded game draws
  // alike whatever the action made.
  return drops && !GivesEventPoints(newItemType);
}

std::vector<ItemType> GetRandomCreates(CreateType kind, ItemType fromType, ItemType newItemType, BoardChance chance) {
  std::vector<ItemType> drops;
  const auto events = LobbyEventController::Instance();
  if (!events) return drops;
  for (const LobbyEvent event : EventsInOrder) {
    const EarnData* table = nullptr;
    if (CanDrop(*events, event) && IsRandomCreate(kind, event, fromType, newItemType, table, chance)) {
      drops.push_back(GetItemType(kind, newItemType, *table, chance));
    }
  }
  return drops;
}

std::optional<ItemType> GetRandomCreate(CreateType kind, ItemType fromType, ItemType newItemType, BoardChance chance) {
  const auto events = LobbyEventController::Instance();
  if (!events) return {};
  // Only the first event that can drop rolls.
  const auto event = std::ranges::find_if(EventsInOrder, [&](LobbyEvent e) { return CanDrop(*events, e); });
  const EarnData* table = nullptr;
  if (event == EventsInOrder.end() || !IsRandomCreate(kind, *event, fromType, newItemType, table, chance)) return {};
  return GetItemType(kind, newItemType, *table, chance);
}

float GetRatioFromEarnData(CreateType kind, ItemType fromType, ItemType newItemType, const EarnData* table) {
  if (!table) return 0;
  const std::string chain = EnumName(DataItem::GetCategory(fromType));
  // The most specific entry wins: the producer's own name, then its chain, then `base`. A producer
  // listed at 0.2 in a chain listed at 0.1 gets 0.2.
  const auto productChance = [&](float base) {
    return ListedChance(table->SpecificProductList, table->SpecificProductChanceList, EnumName(fromType))
        .value_or(ListedChance(table->CategoryProductList, table->CategoryProductChanceList, chain).value_or(base));
  };
  switch (kind) {
    case CreateType::Merge: {
      const GameData::ItemData* result = DataItem::GetData(newItemType);
      const auto& chains = table->MergeCategoryProductList;
      // An empty chain list admits every chain. An unknown result or a chain that is not listed
      // falls back to the flat `MergeChance`.
      if (!result || (!chains.empty() && std::ranges::count(chains, chain) == 0)) return table->MergeChance;
      // With levels 3 and 4 listed at 0.1 and 0.2, a result of level 4 gets 0.2 and one of level 5
      // gets `MergeChance`.
      return ListedChance(table->MergeLevelList, table->MergeLevelChanceList, result->Level)
          .value_or(table->MergeChance);
    }
    case CreateType::Product: return productChance(table->ProductChance);
    case CreateType::SelfProduct: return table->SelfProductChance;
    case CreateType::FlowerMysteryPouchProduct: return productChance(table->FlowerMysteryPouchProductChance);
    case CreateType::FlowerPouchProduct: return productChance(table->FlowerPouchProductChance);
  }
  return 0;
}

ItemType GetItemType(CreateType kind, ItemType newItemType, const EarnData& table, BoardChance chance) {
  if (kind == CreateType::FlowerMysteryPouchProduct && table.FlowerMysterySpawnItem) {
    return table.FlowerMysterySpawnItem.Get()->ItemType();
  }
  const ItemType usual = table.SpawnItem ? table.SpawnItem.Get()->ItemType() : ItemType::Gold_01;
  const GameData::ItemData* result = DataItem::GetData(newItemType);
  // The picked index is used on `SpawnLevel`, so the two lists must be equally long; otherwise the
  // levels are ignored.
  const bool hasLevels = !table.SpawnLevel.empty() && table.SpawnLevel.size() == table.SpawnLevelChanceList.size();
  // Returns before the pick, so a result below the starting level takes no further draw.
  if (!hasLevels || !result || result->Level < table.SpawnLevelStartMergeLevel) return usual;
  const int level = table.SpawnLevel[chance.Pick(table.SpawnLevelChanceList)];
  // The rolled level applies to the chain of the usual drop, not to that of the merged item. If
  // that chain has no such level, the usual drop stands in.
  const ItemType rolled = DataItem::OfLevel(DataItem::GetCategory(usual), level);
  return DataItem::GetData(rolled) ? rolled : usual;
}

std::optional<LobbyEvent> GetEventFromItemCategory(ItemCategory chain) {
  switch (chain) {
    case ItemCategory::wanshengjie_jingyanzhi: return LobbyEvent::Halloween_0;
    case ItemCategory::dongtian_21_jingyanzhi: return LobbyEvent::Christmas_0;
    case ItemCategory::chuntian_22_jingyanzhi: return LobbyEvent::Spring_0;
    case ItemCategory::fuhuojie_22_jingyanzhi: return LobbyEvent::Easter_0;
    default: return {};
  }
}

std::optional<LobbyEvent> GetEventFromItem(ItemType type) {
  return GetEventFromItemCategory(DataItem::GetCategory(type));
}

// Levels 1 to 5 keep their level, so level 3 becomes gold of level 3. Anything else, including 0
// or 6, becomes `Gold_06`.
ItemType GetExpireReplace(ItemType type) {
  const int level = DataItem::GetLevel(type);
  return level >= 1 && level <= 5 ? DataItem::OfLevel(ItemCategory::Gold, level) : ItemType::Gold_06;
}

}  // namespace MissionGameEventManager
