#pragma once

#include <string>
#include <vector>

#include "base/fields.h"
#include "base/ordered_map.h"
#include "ids/level_id.h"

/// The defs' advert settings. Nothing reads them once parsed; shipped and downloaded defs may still carry them.
struct AdvertisementInfo {
  enum class PayerType { NonPayer = 1, Payer = 2 };

  /// One network's app keys by store.
  struct IronSourceInfo {
    std::string IOS = "Test_iOS", Google = "Test_Google", Amazon = "Test_Amazon";

    void Describe(Fields& f);
  };

  struct TapjoyInfo {
    std::string IOS, Google, Amazon;

    void Describe(Fields& f);
  };

  struct LimitInfo {
    int PerDay = 0;

    void Describe(Fields& f);
  };

  struct PlacementInfo {
    std::string PayerInfo;
    /// Upper-cased as it is read.
    std::string Cohorts;
    LevelId MinLevel;
    LimitInfo Limit;
    int MinDaysSincePurchase = 0;
    int MinDaysSinceInstall = 0;
    /// From the first letter of `PayerInfo`: 3, with no name, for either kind of player.
    PayerType Payer = PayerType{3};

    void Describe(Fields& f);
  };

  struct PlaceInfo {
    std::vector<PlacementInfo> Placements;

    void Describe(Fields& f);
  };

  IronSourceInfo IronSource;
  TapjoyInfo Tapjoy;
  OrderedMap<std::string, PlaceInfo> Places;

  void Describe(Fields& f);
};
