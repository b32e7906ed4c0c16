/*
 * Checks which picture an offer bundle gets for the records it holds, from an empty bundle up to
 * the largest size.
 */
#include <gtest/gtest.h>

#include "lobby/features/sales/cook_shop_popup.h"

namespace {

using Row = Setup_Event_PrizeRewards::RewardType;

Row Spoons(int count) { return Row{.TypeStr = "Real", .Count = count}; }
Row Boosters(int count) { return Row{.TypeStr = "Boosters", .Count = count}; }

// A spoons record counts one whatever its amount; the edges of each size are where a wrong comparison shows.
TEST(CookShopCards, AnOfferBundlesPictureGrowsWithWhatItHolds) {
  // The totals run 0, 4, 5, 6, 10, 24, 25, 39 and 40: Spoons(500) with Boosters(3) makes 1 + 3 =
  // 4. The picture changes at 5, 10, 25 and 40, and booster records add up.
  const struct {
    std::vector<Row> rewards;
    std::string icon;
  } cases[] = {
      {{}, "bundle1_icon"},
      {{Spoons(500), Boosters(3)}, "bundle2_icon"},
      {{Spoons(50), Boosters(4)}, "bundle3_icon"},
      {{Spoons(50), Boosters(2), Boosters(3)}, "bundle3_icon"},
      {{Spoons(50), Boosters(9)}, "bundle4_icon"},
      {{Spoons(50), Boosters(23)}, "bundle4_icon"},
      {{Boosters(25)}, "bundle5_icon"},
      {{Spoons(1), Boosters(38)}, "bundle5_icon"},
      {{Boosters(40)}, "bundle6_icon"},
  };
  for (const auto& [rewards, icon] : cases) {
    EXPECT_EQ(CookShopCards::OfferPackIconName(rewards), icon) << rewards.size() << " records";
  }
}

}  // namespace
