/*
 * Maps shop sales and bundle sales to their XML fields and tells which purchases a running bundle
 * sale is aimed at. `Load` hands the root and the `Sales` list to `LoadSchedule`, while the
 * `Describe` methods name the fields from the root down to an item or a user segment.
 * `IsPurchaseTargeted` then works on the loaded bundle sales alone and ignores the shop sales.
 */
#include "cooking/state/config/sale_config.h"

#include <algorithm>

#include "cooking/state/config/event_validation.h"

std::string SaleConfig::ItemInfo::SalePurchaseName() const {
  // A custom suffix replaces the default one and is not added to it: `gems` becomes `gems_sale`,
  // but with the suffix `_x` it becomes `gems_x`.
  return Name + (CustomSuffix.empty() ? std::string(SaleItemSuffix) : CustomSuffix);
}

void SaleConfig::ItemInfo::Describe(Fields& f) {
  f.Record("item");
  f("name", Name);
  f("enabled", Enabled);
  f("discount_size", DiscountSize);
  f("label_type", LabelType);
  f("item_count", ItemCount);
  f("custom_sale_suffix", CustomSuffix);
}

void SaleConfig::EventInfo::Describe(Fields& f) {
  f.Record("sale");
  DescribeWindow(f);
  f("item", Items).In("items");
}

void SaleConfig::UserSegmentInfo::Describe(Fields& f) {
  f.Record("user_segment", 2);
  f("not_paying", NotPaying);
  f("fav_others", FavOthers).IntroducedIn(1);
  f("favorite_purchase", FavoritePurchases).DeprecatedAfter(1);
  f("block_purchase", BlacklistedOffers);
  f("price_range", PriceRange).IntroducedIn(2);
}

void SaleConfig::BundleSaleInfo::Describe(Fields& f) {
  f.Record("bundle_sale", 2);
  DescribeSchedule(f);
  f("template", Template);
  f("purchase", Purchase);
  f("scroll_type", ScrollType).IntroducedIn(2);
  f("scroll_icon", ScrollIcon).IntroducedIn(2);
  f("buy_count", BuyCount).AlwaysWritten();
  f("discount_size", DiscountSize);
  f("user_segment", UserSegment);
}

bool SaleConfig::IsPurchaseTargeted(const PurchasesConfig::PurchaseInfo& purchase, DateTime time) const {
  return std::ranges::any_of(BundleSales, [&](const auto& entry) {
    const BundleSaleInfo& sale = entry.second;
    // A sale without a segment, or whose segment has no price conditions, targets no purchase. The
    // optional is tested first because the next operand dereferences it.
    return sale.UserSegment && sale.UserSegment->CheckCondition(purchase.PriceTier) && sale.IsActiveAt(time);
  });
}

bool SaleConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Sales); }

void SaleConfig::Describe(Fields& f) {
  f.Record("root", 1);
  f("common", Common).IntroducedIn(1);
  f("sale", Sales).In("sales");
  f("bundle_sale", BundleSales).In("bundle_sales");
  f.AfterRead([this] {
    // The map's key wins over whatever was read into `Name`, so a record and its key agree.
    for (auto& [name, sale] : BundleSales) sale.Name = name;
  });
}
