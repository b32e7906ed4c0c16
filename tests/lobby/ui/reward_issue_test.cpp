#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_boosters.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/cooking_test.h"

namespace {

class RewardIssueTest : public CookingTest {};

TEST_F(RewardIssueTest, AKitchenKeyAndALobbyKeyAreEachGrantedOnTheirOwnSide) {
  StartCooking(R"({"Jewel": 100})");
  const int freeze = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze);
  EXPECT_TRUE(UIEventHandleManage::IssueReward({"Freeze", "Diamond"}, {3, 50}, "Shop_pack"));
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze), freeze + 3);
  EXPECT_EQ(User().Jewel.Value(), 150);
}

}  // namespace
