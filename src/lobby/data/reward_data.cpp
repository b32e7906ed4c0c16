/*
 * Sorts parallel lists of names and counts into typed rewards, and gives a typed reward back as
 * its name. Parse lets the currency and item parsers pick from the lists first, then walks them
 * again for unlimited energy and for the names that belong to neither.
 */
#include "lobby/data/reward_data.h"

#include <algorithm>

#include "base/strings.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"

std::vector<RewardData> RewardData::Parse(const std::vector<std::string>& names, const std::vector<int>& counts) {
  using enum LobbyRewardType;
  std::vector<RewardData> rewards;
  for (const auto& [currency, count] : CurrenciesData::Parser(names, counts))
    rewards.push_back({Currency, currency, count});
  for (const auto& [item, count] : DataItem::Parser(names, counts)) rewards.push_back({MissionGameItem, item, count});

  // Kept apart so that a decoration named before unlimited energy still ends up after it.
  std::vector<RewardData> decorations;
  for (size_t i = 0; i < std::min(names.size(), counts.size()); ++i) {
    if (Strings::EqualsIgnoreCase(names[i], CurrenciesData::huoli_wuqiong)) {
      rewards.push_back({huoli_wuqiong, {}, counts[i]});
    } else if (!ParseEnum<Currencies>(names[i], true) && !DataItem::FindDataByName(names[i])) {
      decorations.push_back({LobbyItem, names[i], counts[i]});
    }
  }
  rewards.insert(rewards.end(), decorations.begin(), decorations.end());
  return rewards;
}

std::string RewardData::GetRewardStr() const {
  // RewardType must match what Reward holds, since std::get throws std::bad_variant_access on
  // another alternative.
  switch (RewardType) {
    case LobbyRewardType::Currency: return EnumName(std::get<Currencies>(Reward));
    case LobbyRewardType::MissionGameItem: return EnumName(std::get<ItemType>(Reward));
    case LobbyRewardType::LobbyItem: return std::get<std::string>(Reward);
    case LobbyRewardType::huoli_wuqiong: return std::string(CurrenciesData::huoli_wuqiong);
  }
  return {};
}
