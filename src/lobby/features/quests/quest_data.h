#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/currencies.h"
#include "ids/item_type.h"
#include "lobby/data/reward_data.h"
#include "lobby/data/rows/quest_rows.h"

/// Looks quests up in the table, and reads what they need and give.
struct QuestData {
  /// One need: an item, or else a currency.
  struct QuestItemData {
    ItemType item = ItemType::None;
    Currencies currency = Currencies::None;
  };
  using Need = std::pair<QuestItemData, int>;

  static const GameData::QuestData* GetData(int id) { return GameData::Find<GameData::QuestData>(id); }
  static const GameData::QuestData* GetData(std::string_view key) { return GameData::Find<GameData::QuestData>(key); }
  /// Empty without a row. A name that is neither an item nor a currency throws.
  static std::vector<Need> GetNeedItem(int id);
  /// None without a row or rewards.
  static std::optional<std::vector<RewardData>> GetReward(int id);
  /// The area group of a decoration spot's area.
  static std::optional<std::string> TryGetAreaKey(std::string_view areaKey);
  /// Item or currency, by the rule of the table.
  static QuestItemData Resolve(std::string_view name);
  /// The stars that completing it spends: entry 0, or none when it needs nothing.
  static int StarPrice(const GameData::QuestData& row);
};

/// Published when a quest's completion has played on the map.
struct QuestEffectComplete {
  std::string MapArea;
  int Index = 0;
};
