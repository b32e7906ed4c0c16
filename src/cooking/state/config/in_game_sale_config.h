#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "base/ordered_map.h"
#include "cooking/state/config/named_info.h"
#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"

/// The moments at which an in-game sale may be shown.
NAMED_ENUM(InGameSalePlacement, Unknown, AfterLevelComplete, ShopBoosters);

/// Packs that are offered for spoons at chosen moments.
struct InGameSaleConfig final : IConfig {
  struct PlacementInfo {
    InGameSalePlacement Type = InGameSalePlacement::Unknown;

    void Describe(Fields& f);
  };

  /// Who sees a pack, by what they buy most.
  struct SaleUserSegmentInfo {
    bool IsAnyPurchaseSuitable = false;
    std::vector<NamedInfo> FavoritePurchases;

    bool IsNonPayerSegment() const { return !IsAnyPurchaseSuitable && FavoritePurchases.empty(); }
    bool Contains(std::string_view purchaseName) const;
    void Describe(Fields& f);
  };

  struct SalePackInfo : TimeWindow {
    /// Its key.
    std::string Name;
    /// The price in spoons.
    int Real = 0;
    bool IsSale = false;
    int SalePercent = 0;
    int ShowCount = std::numeric_limits<int>::max();
    int BuyCount = std::numeric_limits<int>::max();
    RewardInfo Reward;
    SaleUserSegmentInfo UserSegment;
    std::vector<PlacementInfo> Placements;

    PriceInfo Price() const { return PriceInfo::FromReal(Real); }
    void Describe(Fields& f);
  };

  struct SalePacksInfo {
    /// Between two showings.
    TimeDelta ShowInterval;
    int MinLevel = 0;
    OrderedMap<std::string, SalePackInfo> Packs;

    void Describe(Fields& f);
  };

  SalePacksInfo SalePacks;

  const SalePackInfo* FindPackInfo(std::string_view name) const { return SalePacks.Packs.Find(name); }
  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
