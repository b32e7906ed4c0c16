#pragma once

#include <optional>

#include "ids/price_info.h"
#include "ids/reward_type.h"

/// The balance of a city changed.
struct Balance_Change {
  PriceInfo Balance;
};

/// The shown balance is to be redrawn.
struct UpdateUI_Balance {
  std::optional<PriceInfo> Balance;  ///< Absent for a plain request to redraw.
};

/// The collect window finished flying a reward of this source.
struct Reward_Collected {
  RewardType Type{};
};
