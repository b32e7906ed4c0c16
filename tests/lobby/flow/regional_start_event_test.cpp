#include "lobby/flow/event_regional_start_window.h"

#include <gtest/gtest.h>

#include "cooking/state/flow/starter_loading.h"
#include "events/lobby_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The bistro's every key won, its reward not yet collected: the next region is open, the bistro still unpaid.
class RegionalStartEventTest : public CampaignTest {
 protected:
  void SetUp() override {
    StartCampaign();
    for (const LevelInfo& level : Cities().GetRegion(_bistro)->Levels) Win(level.Id, 2);
    ASSERT_EQ(Campaign().MaxLevelId().RegionId(), RegionId("Paris", 1));
    ASSERT_EQ(Campaign().LastFinishRegionId(), _bistro);
    ASSERT_FALSE(Campaign().IsRewardedForRegion(_bistro));
  }
  /// Back in the lobby after a kitchen, the event takes its turn.
  void ReturnToTheLobby() {
    Starter_Loading::AfterSceneType() = SceneTypes::GameScene;
    _event.CheckEvent();
    ASSERT_TRUE(_event.HaveToShow);
    EXPECT_TRUE(_event.TryShow());
    RunFrames(3);
  }

  Event_Regional_Start_Window _event;
};

// The region finished in the cooking mode is paid as the player comes back to the lobby, once, and its popup shows
// what came.
TEST_F(RegionalStartEventTest, AFinishedRegionIsPaidOnceAsThePlayerComesBackAndItsPopupShowsIt) {
  const int gold = Balance().GetGold("Paris");
  ReturnToTheLobby();
  EXPECT_TRUE(Campaign().IsRewardedForRegion(_bistro));
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 200) << "the bistro's complete reward";
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  _event.CheckEvent();
  EXPECT_FALSE(_event.HaveToShow) << "the next check finds the loading's target moved on";
  UIViewController::HideView(ViewDB::CookReward);
  RunFrames(3);

  ReturnToTheLobby();
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 200) << "paid once";
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CookReward));
}

// A reward popup already standing keeps the region's reward for a later return.
TEST_F(RegionalStartEventTest, AStandingRewardPopupKeepsTheRegionsRewardForLater) {
  UIViewController::ShowView(ViewDB::CookReward);
  RunFrames(3);
  ReturnToTheLobby();
  EXPECT_FALSE(Campaign().IsRewardedForRegion(_bistro));
}

}  // namespace
