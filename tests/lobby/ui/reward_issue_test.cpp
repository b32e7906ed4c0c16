/*
 * Issues rewards through UIEventHandleManage and checks where each amount lands: kitchen keys in
 * the cooking controllers, lobby keys in the user data. Balances that a test does not set itself
 * are read before the grant and compared after it. One test also reads the analytics reports back
 * through a fake, and the last checks how a kitchen reward is presented before it is paid.
 */
#include "analytics/analytics_controller.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/ui/rewards/reward_views.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/cooking_test.h"
#include "support/fake_analytics.h"

namespace {

class RewardIssueTest : public CookingTest {};

TEST_F(RewardIssueTest, AKitchenKeyAndALobbyKeyAreEachGrantedOnTheirOwnSide) {
  // Sets the lobby's start value, so 100 plus the 50 granted below must give 150; the booster
  // count is only compared with its earlier value.
  StartCooking(R"({"Jewel": 100})");
  const int freeze = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze);
  // Keys and amounts pair up by index, 3 with Freeze and 50 with Diamond, and the Diamond key is
  // booked in the Jewel balance.
  EXPECT_TRUE(UIEventHandleManage::IssueReward({"Freeze", "Diamond"}, {3, 50}, "Shop_pack"));
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze), freeze + 3);
  EXPECT_EQ(User().Jewel.Value(), 150);
}

// The caller's tag goes to the kitchen; the lobby books its part as the mail's, as stars show.
TEST_F(RewardIssueTest, TheLobbyPartIsBookedAsFromTheMailWhateverTheCallerSays) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  StartCooking();
  // Drops what the start-up reported, so the strings looked for below can only come from the
  // grant.
  analytics.Calls.clear();
  EXPECT_TRUE(UIEventHandleManage::IssueReward({"Star"}, {3}, "Shop_pack"));
  const std::string reports = analytics.Take();
  EXPECT_TRUE(Strings::Contains(reports, "change_type=Star obtain_or_consume=obtain change_num=3")) << reports;
  EXPECT_TRUE(Strings::Contains(reports, "change_reason=Mail")) << reports;
  EXPECT_EQ(User().Star.Value(), 3);
}

// Kitchen gold is shown with the coin of the furthest city, the one it is paid in.
TEST_F(RewardIssueTest, KitchenGoldShowsTheFurthestCitysCoin) {
  StartCooking();
  const auto gold = UIEventHandleManage::UnifyRewradInfo("CookCityGold", 500);
  ASSERT_EQ(gold.size(), 1u);
  ASSERT_TRUE(gold[0].Icon);
  EXPECT_EQ(gold[0].Icon, RewardIcons::Gold(CookingStatus::MaxCityName()));
  EXPECT_EQ(gold[0].Caption, "500");
  const std::string city = CookingStatus::MaxCityName();
  const int before = Controller_Balance::Instance()->GetGold(city);
  EXPECT_TRUE(UIEventHandleManage::IssueReward({"CookCityGold"}, {500}, "Mail"));
  EXPECT_EQ(Controller_Balance::Instance()->GetGold(city), before + 500);
}

}  // namespace
