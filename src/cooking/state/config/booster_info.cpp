/*
 * Maps boosters and their packs to XML and then gives each pack its name.
 */
#include "cooking/state/config/booster_info.h"

void BoosterPackInfo::Describe(Fields& f) {
  f.Record("pack");
  f("count", Count);
  f("price", Price).CustomValue("OnlyRealPriceInfo");
  f("is_best", IsBest);
  f("is_popular", IsPopular);
  f("is_sale", IsSale);
  f("allow_in_shop", AllowInShop);
  f("sale_val", SaleValue);
}

void BoosterInfo::Describe(Fields& f) {
  f.Record("booster");
  f("value", Value);
  f("min_level", MinLevel);
  // The text must agree with the member's initial -1, since 0 is a real count and must stay
  // distinct from it.
  f("def_count", DefCount).SkipDefault("-1");
  f("npc_count", NpcCount);
  f("shop_priority", ShopOrder);
  f("early_access", EarlyAccess);
  f("price", Price).CustomValue("OnlyRealPriceInfo");
  f("pack", Packs);
  f("claim_in_window", ClaimInWindow);
  // A pack's own Describe does not list Name, so the dictionary key is its only source.
  f.AfterRead([this] {
    for (auto& [name, pack] : Packs) pack.Name = name;
  });
}
