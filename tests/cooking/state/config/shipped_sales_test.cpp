#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cooking/state/config/battle_pass_config.h"
#include "cooking/state/config/in_game_sale_config.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/config/sale_config.h"
#include "engine/content/calendar.h"
#include "engine/content/content_files.h"
#include "framework/xml/xml_document.h"

namespace {

template <class Config>
Config Shipped(const char* file) {
  Config config;
  EXPECT_TRUE(config.Load(XmlDocument::Parse(ContentFiles::Read(file)).Root())) << file;
  return config;
}

/// Each day at noon, through the years that the calendar fills.
template <class Test>
void EveryDay(Test test) {
  for (DateTime day = CalendarExpansion::SpanStart().AddHours(12); day < CalendarExpansion::SpanEnd();
       day = day.AddDays(1))
    test(day);
}

}  // namespace

// A player meets a sale on any date, so that the sale's windows can be seen with any `--clock`.
TEST(ShippedSales, ASaleAndBoosterPacksForPayersAndOthersRunOnEveryDay) {
  const auto sales = Shipped<SaleConfig>("Configs/Purchases/SaleConfig.xml");
  const auto packs = Shipped<InGameSaleConfig>("Configs/Purchases/InGameSaleConfig.xml");
  ASSERT_FALSE(sales.BundleSales.empty());
  int days = 0;
  EveryDay([&](DateTime day) {
    const auto running = [day](const TimeWindow& window) { return window.Start <= day && day < window.EndTime(); };
    EXPECT_EQ(std::ranges::count_if(sales.Sales, running), 1) << day.ToString("s");
    int forPayers = 0, forOthers = 0;
    for (const auto& [name, pack] : packs.SalePacks.Packs) {
      if (running(pack)) ++(pack.UserSegment.IsNonPayerSegment() ? forOthers : forPayers);
    }
    EXPECT_TRUE(forPayers == 1 && forOthers == 1) << day.ToString("s");
    ++days;
  });
  EXPECT_EQ(days, 2191);
}

// The shop's pass card shows only for a custom bundle pack and only while a pass runs; its preview comes from the
// pass's own bundle. A sale that misses any of these is never seen.
TEST(ShippedSales, EachGoldenPassSaleSellsTheTicketInsideAPassWhoseBundleHasItsPreview) {
  const auto sales = Shipped<SaleConfig>("Configs/Purchases/SaleConfig.xml");
  const auto purchases = Shipped<PurchasesConfig>("Configs/Purchases/PurchasesConfig.xml");
  const auto passes = Shipped<BattlePassConfig>("Configs/Events/BattlePassConfig.xml");
  int count = 0;
  for (const auto& [name, sale] : sales.BundleSales) {
    if (sale.Template != "BattlePass") continue;
    ++count;
    const auto purchase = std::ranges::find(purchases.Purchases, sale.Purchase, &PurchasesConfig::PurchaseInfo::Name);
    ASSERT_NE(purchase, purchases.Purchases.end()) << name;
    EXPECT_TRUE(purchase->IsCustomBundlePack) << name;
    EXPECT_TRUE(purchase->Reward.Price.ContainsBattlePassTicket) << name;
    const auto pass = std::ranges::find_if(passes.Events, [&sale](const BattlePassConfig::EventInfo& event) {
      return event.Start <= sale.Start && sale.EndTime() <= event.EndTime();
    });
    ASSERT_NE(pass, passes.Events.end()) << name;
    EXPECT_EQ(pass->MainBundle, "battle_pass_main") << name;
  }
  EXPECT_GT(count, 50);
  EXPECT_TRUE(ContentFiles::Exists("cooking/battle_pass/Holder_Content_Preview_Window.xml"));
}

// Both shops sell the same gems, so a gem pack on sale must beat every gem pack that either shop lists, and hold as
// much more as the sale's badge says.
TEST(ShippedSales, EveryGemPackOnSaleIsABetterDealThanAnyListedGemPackAndHoldsWhatItsBadgeSays) {
  const auto sales = Shipped<SaleConfig>("Configs/Purchases/SaleConfig.xml");
  const auto purchases = Shipped<PurchasesConfig>("Configs/Purchases/PurchasesConfig.xml");
  const auto find = [&](const std::string& name) {
    const auto found = std::ranges::find(purchases.Purchases, name, &PurchasesConfig::PurchaseInfo::Name);
    return found == purchases.Purchases.end() ? nullptr : &*found;
  };
  const auto perDollar = [](double gems, double dollars) { return gems / dollars; };
  double best = 0;
  for (const auto& purchase : purchases.Purchases) {
    if (purchase.IsSpoonsPack && !purchase.IsHidden)
      best = std::max(best, perDollar(purchase.Count(), purchase.PriceTier));
  }
  for (const auto& row : nlohmann::json::parse(ContentFiles::Read("tables/Shop_InApp.json"))) {
    if (row.value("TabID", "") == "Diamonds") {
      best = std::max(best, perDollar(row["ItemCount"][0].get<int>(), row["InAppUSD"].get<double>()));
    }
  }
  ASSERT_GT(best, 0);
  int checked = 0;
  for (const auto& sale : sales.Sales) {
    for (const auto& item : sale.Items) {
      const auto* listed = find(item.Name);
      const auto* onSale = find(item.SalePurchaseName());
      ASSERT_TRUE(listed && onSale) << item.Name;
      if (!listed->IsSpoonsPack) continue;
      ++checked;
      EXPECT_GT(perDollar(onSale->Count(), onSale->PriceTier), best) << onSale->Name;
      EXPECT_GE(onSale->Count(), listed->Count() * (100 + item.DiscountSize) / 100) << onSale->Name;
    }
  }
  EXPECT_GT(checked, 50);
}
