#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/condition.h"
#include "cooking/state/config/named_info.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/config/scheduled_event.h"
#include "cooking/state/model/scroll_type.h"
#include "framework/config/config.h"

/// Discounts in the shop, and bundles offered to some players for a while.
struct SaleConfig final : IConfig {
  static constexpr std::string_view SaleItemSuffix = "_sale";

  /// A purchase on sale.
  struct ItemInfo {
    std::string Name;
    bool Enabled = false;
    /// Percent.
    int DiscountSize = 0;
    std::string LabelType = "SalePercent";
    /// If above 0, the amount that the sale's variant shows.
    int ItemCount = 0;
    std::string CustomSuffix;

    /// The hidden purchase that is sold in its place.
    std::string SalePurchaseName() const;
    void Describe(Fields& f);
  };

  /// A shop sale.
  struct EventInfo : TimeWindow {
    std::vector<ItemInfo> Items;

    /// Sales have no names.
    std::string ScheduleId() const { return Start.ToString(); }
    void Describe(Fields& f);
  };

  /// Who sees a bundle sale.
  struct UserSegmentInfo {
    bool NotPaying = false;
    /// Also the payers whom no other running bundle sale is aimed at.
    bool FavOthers = false;
    /// From older files only.
    std::vector<NamedInfo> FavoritePurchases;
    /// Not those who have bought one of these bundle sales.
    std::vector<NamedInfo> BlacklistedOffers;
    /// Conditions on the price of the player's favourite purchase.
    std::vector<FloatRangeAttribute> PriceRange;

    /// False when there are no conditions.
    bool CheckCondition(float price) const { return !PriceRange.empty() && AllHold(PriceRange, price); }
    void Describe(Fields& f);
  };

  struct BundleSaleInfo : ScheduledEvent {
    /// Of its window.
    std::string Template;
    std::string Purchase;
    ::ScrollType ScrollType = ::ScrollType::None;
    std::string ScrollIcon;
    int BuyCount = std::numeric_limits<int>::max();
    /// Percent.
    int DiscountSize = 0;
    std::optional<UserSegmentInfo> UserSegment;

    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  std::vector<EventInfo> Sales;
  OrderedMap<std::string, BundleSaleInfo> BundleSales;

  /// Whether a bundle sale that runs at that time is aimed at those who favour this purchase.
  bool IsPurchaseTargeted(const PurchasesConfig::PurchaseInfo& purchase, DateTime time) const;
  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
