/*
 * Plays a New York kitchen level to its win window, then asks the hub for the piggy-bank flight
 * and compares the image pool before and after to show that nothing took off.
 */
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/cooking_test.h"

namespace {

using PiggyFlightTest = CookingTest;

// The win window counts its own rewards; a piggy-bank image would fly across them.
TEST_F(PiggyFlightTest, NoPiggyBankImageFliesOverAKitchensWinWindow) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FixTask");
  Controller_Map::Instance()->SumulatorEnterMap("NewYork");
  Controller_Map::Instance()->GoToLevel({"NewYork", 0, 0}, {});
  RunScript("wait-for Kitchen_NewYork_0 30\nwait 3\ncook\nwait-for WinWindow 10\nwait 1");
  UIEventHandleManage& hub = *UIEventHandleManage::Instance();
  // A missing pool and an empty one both count as zero here, so the last check also compares
  // whether the pool exists; otherwise a flight that merely created it would pass.
  const auto* before = hub.Pool.GetPoolItem("VipPiggyImage");
  const size_t waiting = before ? before->size() : 0;
  const Task<> flight = hub.FlyToVipPiggy();
  EXPECT_TRUE(flight.IsCompleted()) << "it ends at once";
  RunSeconds(1.5f);
  const auto* after = hub.Pool.GetPoolItem("VipPiggyImage");
  EXPECT_EQ(after ? after->size() : 0, waiting) << "no image was taken";
  EXPECT_EQ(static_cast<bool>(after), static_cast<bool>(before));
}

}  // namespace
