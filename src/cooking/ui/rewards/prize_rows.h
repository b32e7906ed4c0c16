#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"

struct RewardInfo;

namespace Setup_Event_PrizeRewards {

/// One line of a prize, ready to show.
struct RewardType {
  /// What stands beside the icon.
  std::string Caption() const { return Format.empty() ? std::to_string(Count) : Format; }

  /// Such as "Real", "Coins", "Lives" or "Boosters".
  std::string TypeStr;
  Sprite Icon;
  int Count = 0;
  std::string Format;
};

/// Spoons, boosters, chef cards, coins, event points, chests, pass points, marathon, avatar, frame and content.
std::vector<RewardType> RowsOf(const RewardInfo& reward);

}  // namespace Setup_Event_PrizeRewards
