#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "ids/price_info.h"
#include "ids/region_id.h"

/// Which values an upgrade improves.
NAMED_ENUM(UpgradeTypes, Time, Price, Portions, TimePortions, TimePricePortions, TimePrice, PricePortions);

/// One level of an upgrade.
struct SubUpgradeInfo {
  PriceInfo Price;
  /// The index of the region's level from which buying it is recommended.
  int RecommendedLevel = 0;
  /// Orders those recommended at the same time.
  int RecommendedPriority = 0;

  void Describe(Fields& f);
};

/// Something in a region's kitchen that gold makes better.
struct UpgradeInfo {
  std::string Description;
  std::string kit;
  /// One of the names of `UpgradeTypes`; not checked on reading.
  std::string upgradeType;
  /// In the order of buying.
  std::vector<SubUpgradeInfo> Levels;

  void SetCityName(const std::string& cityName);
  /// The level that unlocks its kit in the region being upgraded; the largest int when it has no kit.
  int GetKitMinLevel() const;
  void Describe(Fields& f);
};

/// How eagerly the window that recommends an upgrade is offered.
struct RecommendationUpgradeSettings {
  ::RegionId RegionId;
  int CountNextWindows = 1;
  int NumberLossesForShowWindow = 1;
  /// Offers skipped after the player closed one.
  int IgnoringWindowIfWasClosed = 1;

  void Describe(Fields& f);
};

/// Those settings by region.
struct RecommendationUpgradeInfo {
  RecommendationUpgradeSettings DefaultSettings;
  std::vector<RecommendationUpgradeSettings> Settings;

  const RecommendationUpgradeSettings& GetSettings(const RegionId& region) const;
  void Describe(Fields& f);
};
