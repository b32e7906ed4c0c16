#include <gtest/gtest.h>

#include <algorithm>

#include "cooking/state/config/in_game_sale_config.h"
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
