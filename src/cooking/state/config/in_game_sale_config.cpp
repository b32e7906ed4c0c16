/*
 * Describes the XML of the in-game sales and loads it without a schedule check, so `Load` returns
 * true whenever parsing returns.
 */
#include "cooking/state/config/in_game_sale_config.h"

#include <algorithm>

void InGameSaleConfig::PlacementInfo::Describe(Fields& f) {
  f.Record("placement");
  f("type", Type);
}

bool InGameSaleConfig::SaleUserSegmentInfo::Contains(std::string_view purchaseName) const {
  // Compares whole names, letter case included, and an empty list gives false.
  // `IsAnyPurchaseSuitable` plays no part here, so a caller has to ask for it separately.
  return std::ranges::count(FavoritePurchases, purchaseName, &NamedInfo::Name) > 0;
}

void InGameSaleConfig::SaleUserSegmentInfo::Describe(Fields& f) {
  f.Record("user_segment");
  f("any_purchase_suitable", IsAnyPurchaseSuitable);
  f("favorite_purchase", FavoritePurchases);
}

void InGameSaleConfig::SalePackInfo::Describe(Fields& f) {
  f.Record("pack");
  f("real", Real);
  f("is_sale", IsSale);
  f("sale_percent", SalePercent);
  // Both counts start at the largest int, which amounts to no limit.
  f("show_count", ShowCount).AlwaysWritten();
  f("buy_count", BuyCount).AlwaysWritten();
  DescribeWindow(f);
  f("reward", Reward);
  f("user_segment", UserSegment);
  f("placement", Placements).In("placements");
}

void InGameSaleConfig::SalePacksInfo::Describe(Fields& f) {
  f.Record("packs");
  f("show_interval", ShowInterval).Format("ms");
  f("min_level", MinLevel);
  f("pack", Packs);
  f.AfterRead([this] {
    // The pack's own fields do not include its name, so the map key is copied in here.
    for (auto& [name, pack] : Packs) pack.Name = name;
  });
}

bool InGameSaleConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  return true;
}

void InGameSaleConfig::Describe(Fields& f) {
  f.Record("root");
  f("packs", SalePacks);
}
