#include "cooking/map/cheats.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/ui/windows/manager_window.h"
#include "support/cooking_test.h"

namespace {

/// Maple Harbour's map for a player who has won the first level's three tiers and plays the second.
class LevelTapTest : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    OpenGameScene(R"({"IsFirstPlay":1,"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/>)"
                  R"(<tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/>)"
                  R"(<tutorial name=\"KitchenDonuts\" value=\"true\"/></tutorial>)"
                  R"(<progress city=\"NewYork\" region=\"0\" level=\"1\" finish_city=\"NewYork\" finish_region=\"0\" )"
                  R"(finish_level=\"0\" finish_sublevel=\"2\"><city name=\"NewYork\">)"
                  R"(<region index=\"0\" progress=\"0,100,3|\"/></city></progress></root>"})");
    RunScript(
        "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
    CloseWindows();
    TakeErrors();
  }
  static bool IsShown(WindowType type) {
    const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(type);
    return window && window->IsVisible();
  }
  void CloseWindows() {
    Manager_Window::Instance().TryToHideAllWindows();
    RunSeconds(2);
  }
  WindowType Tap(const LevelId& level) {
    const Ref<Level> node = MapStarter::FindLevelById(level);
    if (!node) {
      ADD_FAILURE() << "no node for " << level.ToString();
      return WindowType::None;
    }
    node->TryOpenForPlay();
    RunSeconds(2);
    for (const WindowType type : {WindowType::Window_Lives, WindowType::Window_Level_Lock, WindowType::PlayWindow}) {
      if (IsShown(type)) return type;
    }
    return WindowType::None;
  }
};

TEST_F(LevelTapTest, ATapAsksForLivesUnlessImmortalAndAFinishedLevelShowsItsLock) {
  const LevelId first("NewYork", 0, 0), next("NewYork", 0, 1);
  EXPECT_EQ(Tap(next), WindowType::PlayWindow);
  CloseWindows();

  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  EXPECT_EQ(Tap(next), WindowType::Window_Lives);
  CloseWindows();
  ASSERT_FALSE(IsShown(WindowType::Window_Lives));

  Controller_Immortality::Instance()->TryAddImmortality(30);
  Controller_Immortality::Instance()->ApplyReward_Immortality();  // as its reward shows
  ASSERT_TRUE(Controller_Immortality::Instance()->IsActualImmortal());
  EXPECT_EQ(Tap(next), WindowType::PlayWindow) << "immortality needs no life";
  CloseWindows();

  // All three tiers won and not offered again: the lock tells why, whatever the lives.
  ASSERT_TRUE(MapStarter::FindLevelById(first)->IsUnreadyLevel());
  EXPECT_EQ(Tap(first), WindowType::Window_Level_Lock);
  CloseWindows();
  // The testers' switch plays such a level again.
  Cheats::AllowOpenCompletedLevels() = true;
  EXPECT_EQ(Tap(first), WindowType::PlayWindow);
  Cheats::AllowOpenCompletedLevels() = false;
}

// A town level opens nothing without its restaurant on the map: only there can its content be fetched.
TEST_F(LevelTapTest, ATownLevelWithoutItsRestaurantOpensNoWindow) {
  const LevelId next("NewYork", 0, 1);
  const Ref<Cafe> cafe = Cafe::FindInstanceByRegionId(next.RegionId());
  ASSERT_TRUE(cafe && cafe->IsBundlesDownloaded());
  cafe->GetObject().Destroy();
  RunFrames(2);
  EXPECT_EQ(Tap(next), WindowType::None);
  TakeErrors();
}

// Behind the testers' gate a locked level takes four taps for nothing and is won at the fifth.
TEST_F(LevelTapTest, TheFifthTapOnALockedLevelWinsItBehindTheGate) {
  const LevelId locked("NewYork", 0, 2);
  const Ref<Level> node = MapStarter::FindLevelById(locked);
  ASSERT_TRUE(node && node->IsLocked());
  Configs::Current().EnableDebugGUI = true;
  for (int tap = 0; tap < 4; ++tap) node->TryUseCheat();
  EXPECT_EQ(Controller_Progress::Instance()->GetLevelMaxSubLevel(locked), 0);
  node->TryUseCheat();
  Configs::Current().EnableDebugGUI = false;
  EXPECT_GT(Controller_Progress::Instance()->GetLevelMaxSubLevel(locked), 0);
  RunSeconds(3);
  TakeErrors();
}

// Of the nodes, the one nearest along the road; of two as near, the first; of none, none.
TEST_F(LevelTapTest, TheNearestLevelIsTheFirstOfTheClosestAlongTheRoad) {
  const Ref<Level> first = MapStarter::FindLevelById({"NewYork", 0, 0});
  const Ref<Level> next = MapStarter::FindLevelById({"NewYork", 0, 1});
  ASSERT_TRUE(first && next);
  const float a = first->GetTransform().Position().x, b = next->GetTransform().Position().x;
  ASSERT_NE(a, b);
  EXPECT_EQ(Level::GetNearestLevel({(a + b) / 2, 0, 0}, {next, first}), next);
  EXPECT_EQ(Level::GetNearestLevel({a, 0, 0}, {next, first}), first);
  EXPECT_FALSE(Level::GetNearestLevel({a, 0, 0}, {}));
}

}  // namespace
