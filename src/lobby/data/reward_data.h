#pragma once

#include <string>
#include <variant>
#include <vector>

#include "economy/currencies.h"
#include "ids/item_type.h"

namespace Tarvik::Constant {
NAMED_ENUM(RewardType, Currency, MissionGameItem, LobbyItem, huoli_wuqiong);
}
/// The kitchens have a `RewardType` of their own.
using LobbyRewardType = Tarvik::Constant::RewardType;

/// One reward of the lobby.
struct RewardData {
  /// A currency, a board item, a decoration's key, or nothing for unlimited energy.
  using Value = std::variant<std::monostate, Currencies, ItemType, std::string>;

  /// Pairs the lists. Currencies come first, then items, unlimited energy and decorations.
  static std::vector<RewardData> Parse(const std::vector<std::string>& names, const std::vector<int>& counts);

  std::string GetRewardStr() const;
  bool operator==(const RewardData&) const = default;

  LobbyRewardType RewardType = LobbyRewardType::Currency;
  Value Reward;
  /// Minutes, for unlimited energy.
  int Count = 0;
};
