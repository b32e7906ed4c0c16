#pragma once

#include <string_view>

#include "economy/game_data.h"

namespace GameData {

/// A VIP level, keyed by its number: what it takes, and what it adds to a subscription.
struct VipLevelData final : Row {
  static constexpr std::string_view Schema = "VipLevel";
  void Describe(Fields& f) override;

  int Level = 0;
  int NeedVipPoint = 0;
  float NeedTotalUSD = 0;
  /// Room for more cakes.
  int BackpackSpace = 0;
  /// Both in percent.
  int ExtraLevelCoin = 0;
  int ExtraShopDiamond = 0;
};

}  // namespace GameData

namespace VipLevelData {

/// The last level that the current profile qualifies for, or 0.
int GetVIPLevel();

}  // namespace VipLevelData
