#include <gtest/gtest.h>

#include "cooking/map/map_starter.h"
#include "cooking/map/world/bigboard_booster.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/window_events/event_region_congrats_window.h"
#include "cooking/ui/window_events/event_reward_windows.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "support/campaign_test.h"

namespace {

template <class Event>
bool IsDue() {
  Event event;
  event.CheckEvent();
  return event.HaveToShow;
}

class RegionCongratsEventTest : public CampaignTest {
 protected:
  RegionCongratsEventTest() { StartCampaign(); }
};

TEST_F(RegionCongratsEventTest, AFinishedTownIsCelebratedOnItsMapUntilItsRewardIsCollected) {
  Controller_Map::Instance()->SetCurCityName("Rome");
  Win(LevelId("Rome", 0, 0), 2);
  Win(LevelId("Rome", 0, 1), 2);
  ASSERT_TRUE(Campaign().IsCityCompleted("Rome"));
  EXPECT_FALSE(IsDue<Event_Region_Congrats_Window>()) << "the lobby pays a finished region its own way";
  Spawn("<Object><MapStarter/></Object>");
  RunFrames(2);
  ASSERT_TRUE(MapStarter::Instance() && !MapStarter::Instance()->IsInLobby());
  EXPECT_TRUE(IsDue<Event_Region_Congrats_Window>());
  EXPECT_EQ(Helper_Window::Instance().CongratsRegionId, RegionId("Rome", 0));
  Controller_Map::Instance()->SetCurCityName("Paris");
  EXPECT_FALSE(IsDue<Event_Region_Congrats_Window>()) << "Paris is not finished";
  Controller_Map::Instance()->SetCurCityName("Rome");
  Campaign().CompleteRewardForRegion({"Rome", 0}, 0);
  EXPECT_FALSE(IsDue<Event_Region_Congrats_Window>());
  TakeErrors();
}

// The lobby pays a region its own way and leaves the next cafe ready to open: a flag raised for that paid region
// would take every pass, and the popups that wait for no other to be due would never come.
TEST_F(RegionCongratsEventTest, TheCafeAfterAFinishedRegionCallsForItsRewardOnlyWhileItIsUnpaid) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  Spawn("<Object><MapStarter/></Object>");
  const Ref<Cafe> cafe =
      Spawn("<Object><Cafe RegionIndex='1'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Cafe>();
  RunFrames(2);
  cafe->SetLockState(RoadLockerState::ReadyToOpen);
  EXPECT_TRUE(IsDue<Event_Region_Congrats_Window>());
  EXPECT_EQ(Helper_Window::Instance().CongratsRegionId, RegionId("Paris", 0));
  Complete({"Paris", 0});
  EXPECT_FALSE(IsDue<Event_Region_Congrats_Window>());
  TakeErrors();
}

/// The shipped boosters, with a player past the sixth level of the first town: the seventh brings one that is
/// claimed in a window.
class BoosterHintEventTest : public CookingTest {
 protected:
  BoosterHintEventTest() {
    StartCooking(
        R"({"CookSaveData": "<root client=\"10000\" version=\"7\"><progress city=\"NewYork\" region=\"0\" level=\"8\" finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"7\" finish_sublevel=\"0\"/></root>"})");
  }
};

TEST_F(BoosterHintEventTest, AReachedBoosterIsOfferedOnATownMapUntilItIsOpened) {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  ASSERT_EQ(boosters.GetBoostersReadyForClaimInWindow(), std::vector{BoosterName::NotOvercook});
  EXPECT_FALSE(IsDue<Event_Booster_Hint_Window>()) << "the lobby has no big board to show it";
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Spawn("<Object><MapStarter/></Object>");
  RunFrames(2);
  // The check that follows a pass runs while the hint it opened still stands: its turn may come after the claim.
  Event_Booster_Hint_Window due;
  due.CheckEvent();
  ASSERT_TRUE(due.HaveToShow);
  boosters.TryOpenBooster(BoosterName::NotOvercook);
  EXPECT_FALSE(due.TryShow()) << "a claimed booster is not offered, and paid, twice";
  EXPECT_FALSE(due.HaveToShow);
  EXPECT_FALSE(IsDue<Event_Booster_Hint_Window>());
  TakeErrors();
}

// The hint waits while the first waiting booster's board shows it off; once that booster is claimed, the next one's
// board is looked for afresh, and without one the hint opens at once.
TEST_F(BoosterHintEventTest, TheHintLooksAgainForABoardWhenTheFirstWaitingBoosterChanges) {
  Controller_Progress& progress = *Controller_Progress::Instance();
  while (progress.MaxLevelGlobalIndex() < 35)
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  const std::vector<BoosterName> ready = boosters.GetBoostersReadyForClaimInWindow();
  ASSERT_EQ(ready.size(), 2u);
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Spawn("<Object><MapStarter/></Object>");
  const Ref<Bigboard_Booster> board =
      Spawn("<Object use='cooking/map/bigboard_booster'/>")->GetComponent<Bigboard_Booster>();
  board->Booster = ready[0];
  RunFrames(2);
  ASSERT_FALSE(board->AllowShowWindow());
  Event_Booster_Hint_Window hint;
  hint.CheckEvent();
  ASSERT_TRUE(hint.HaveToShow);
  EXPECT_FALSE(hint.TryShow()) << "its board shows the booster off first";
  boosters.TryOpenBooster(ready[0]);
  hint.CheckEvent();
  EXPECT_TRUE(hint.TryShow()) << EnumName(ready[1]) << " has no board to wait for";
  RunSeconds(1);
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Booster_Hint));
  TakeErrors();
}

}  // namespace
