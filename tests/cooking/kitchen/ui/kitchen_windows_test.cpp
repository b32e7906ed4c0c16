#include <gtest/gtest.h>

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/lose_window.h"
#include "cooking/kitchen/ui/stage_ui.h"
#include "cooking/kitchen/ui/win_window.h"
#include "cooking/kitchen/ui/window_pause.h"
#include "cooking/kitchen/ui/window_replay.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "events/scene_events.h"
#include "lobby/economy/fund_controller.h"
#include "support/campaign_test.h"

namespace {

using enum BoosterName;

class WindowsMapStarter final : public Starter<WindowsMapStarter> {
  SceneTypes GetSceneType() const override { return SceneTypes::Map; }
};
REGISTER_COMPONENT(WindowsMapStarter);

/// A bare lobby and a bare kitchen, with the real windows between them.
class KitchenWindowsTest : public CampaignTest {
 protected:
  KitchenWindowsTest() {
    AddFile("lobby/GameScene.scene.xml", R"(<Scene><Object name='Context'><SceneContext/><GameInstaller/></Object>
      <Object name='Map'><WindowsMapStarter/></Object></Scene>)");
    AddFile("test/Kitchen_Paris_0.scene.xml", "<Scene><Object name='Kitchen'><Starter_Kitchen/></Object></Scene>");
    SetCampaignDefs({});
    OpenGameScene(R"({"Jewel":100})");
    RunFrames(5);
    EventManager::Subscribe<GoToMap>(this, [this] { ++_mapRequests; });
  }

  void Enter(const LevelId& level) {
    Controller_Map::Instance()->SumulatorEnterMap("Paris");
    Controller_Map::Instance()->GoToLevel(level, {});
    RunScript("wait-for Kitchen_Paris_0 5");
    RunFrames(3);
    if (Level().CanLoseLive()) Controller_Lives::Instance()->DropLive();
  }
  void ShowLose(LoseType type = LoseType::Targets, std::optional<LevelLimit> limit = {}) {
    Manager_Window::Instance().ShowWindow<LoseWindow>(
        [type, limit](LoseWindow& window) { window.Show(type, limit, 0); });
    RunSeconds(1.5f);
  }
  void ShowWin() {
    Manager_Window::Instance().ShowWindow<WinWindow>([](WinWindow& window) { window.Show(0); });
    RunSeconds(2.5f);
  }
  static bool IsOpen(WindowType type) { return Manager_Window::Instance().HasActiveWindowType(type); }
  static int Stars() { return FundController::Instance()->Star().Value(); }

  int _mapRequests = 0;
};

TEST_F(KitchenWindowsTest, DrawingTheLoseWindowRecordsTheLossOnceAndHoldsTheKitchen) {
  Enter(Paris(0, 0));
  ShowLose();
  EXPECT_TRUE(IsOpen(WindowType::LoseWindow));
  EXPECT_TRUE(Level().IsLevelFinished());
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(Get<Text>("LoseWindow/Page/Panel/Body/Header")->GetText(), "Level 1");
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), Controller_Lives::MaxLives() - 1);
}

TEST_F(KitchenWindowsTest, EveryWayOutOfTheLoseWindowEndsOnTheMap) {
  for (const char* way : {"tap Map", "tap Close", "tap 5,5"}) {
    SCOPED_TRACE(way);
    Enter(Paris(0, 0));
    ShowLose();
    _mapRequests = 0;
    RunScript(way);
    RunScript("wait-for GameScene 5");
    EXPECT_EQ(_mapRequests, 1);
    EXPECT_FALSE(Level().IsLevelActive());
  }
}

TEST_F(KitchenWindowsTest, TheLoseWindowShowsOnlyTheBrokenLimit) {
  Enter(Paris(0, 0));
  ShowLose(LoseType::Limits, LevelLimit{.Type = LevelLimit::Types::DontUseTrash});
  const std::string limits = "LoseWindow/Page/Panel/Body/Normal/TargetsFrame/Limits";
  EXPECT_TRUE(Get<SceneObject>(limits)->IsActiveInHierarchy());
  EXPECT_TRUE(Get<SceneObject>(limits + "/Kinds/DontUseTrash")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>(limits + "/Kinds/NotOvercook")->IsActiveSelf());

  Level().GoToMap();
  RunScript("wait-for GameScene 5");
  Enter(Paris(0, 0));
  ShowLose(LoseType::Targets);
  EXPECT_FALSE(Get<SceneObject>(limits)->IsActiveSelf());
}

TEST_F(KitchenWindowsTest, TheReplayWindowStartsTheLevelAgainWithTheBoostersLeftChosen) {
  Enter(Paris(0, 0));
  ShowLose();
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  EXPECT_TRUE(IsOpen(WindowType::LoseWindow));
  RunScript("tap EcoFood/Plate\ntap ChefHelping/Plate\ntap EcoFood/Plate");
  EXPECT_EQ(FindComponent<Window_Replay>()->ChosenBoosters(), std::vector{ChefHelping});

  RunScript("tap Window_Replay/Page/Panel/Body/Replay");
  RunScript("wait-for Kitchen_Paris_0 5");
  RunFrames(3);
  EXPECT_TRUE(Level().HasCurBooster(ChefHelping));
  EXPECT_FALSE(Level().HasCurBooster(EcoFood));
}

TEST_F(KitchenWindowsTest, ClosingTheReplayWindowEndsOnTheMap) {
  Enter(Paris(0, 0));
  ShowLose();
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  _mapRequests = 0;
  RunScript("tap Window_Replay/Page/Panel/Close\nwait-for GameScene 5");
  EXPECT_EQ(_mapRequests, 1);
}

TEST_F(KitchenWindowsTest, WithoutLivesTheReplayOffersLivesInstead) {
  Enter(Paris(0, 0));
  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  ShowLose();
  RunScript("tap Replay\nwait 1");
  EXPECT_FALSE(IsOpen(WindowType::Window_Replay));
  EXPECT_TRUE(IsOpen(WindowType::Window_Lives));
}

TEST_F(KitchenWindowsTest, AFirstTierWinGivesOneStarQueuesTheRewardAndRecordsTheWin) {
  const int stars = Stars();
  Enter(Paris(0, 0));
  Starter_Kitchen::Instance()->RewardMoney = 30;
  ShowWin();
  EXPECT_TRUE(Level().IsLevelFinished());
  EXPECT_TRUE(Helper_Collect::Instance().HasHolders());
  EXPECT_EQ(FindComponent<WinWindow>()->ShownReward().Price.Gold, 30);
  EXPECT_EQ(Balance().GetGold("Paris"), 30);

  _mapRequests = 0;
  RunScript("tap Great\nwait-for GameScene 5");
  EXPECT_EQ(_mapRequests, 1);
  RunFrames(3);
  EXPECT_EQ(Stars(), stars + 1);

  // The second tier brings no star.
  Enter(Paris(0, 0));
  ShowWin();
  EXPECT_TRUE(Level().IsLevelFinished());
  Level().GoToMap();
  RunScript("wait-for GameScene 5");
  RunFrames(3);
  EXPECT_EQ(Stars(), stars + 1);
}

TEST_F(KitchenWindowsTest, ThePauseWindowHoldsTheKitchenUntilItCloses) {
  Enter(Paris(0, 0));
  Manager_Window::Instance().ShowWindow<Window_Pause>([](Window_Pause& window) { window.Show(true); });
  RunSeconds(1);
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(Get<Text>("Window_Pause/Page/Panel/Body/LevelText")->GetText(), "Level 1");
  RunScript("tap Resume\nwait 1");
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause));
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
}

TEST_F(KitchenWindowsTest, AResultWindowTakesThePlaceOfThePauseWindow) {
  Enter(Paris(0, 0));
  Manager_Window::Instance().ShowWindow<Window_Pause>([](Window_Pause& window) { window.Show(false); });
  RunSeconds(1);
  ShowLose();
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause));
  EXPECT_TRUE(IsOpen(WindowType::LoseWindow));
}

}  // namespace

namespace {

TEST_F(KitchenWindowsTest, TheStageShowsTheTargetOfTheTierAndItsCustomers) {
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(StageUI::ProgressFrames + 2);
  EXPECT_TRUE(Get<SceneObject>("Target/Kinds/Dishes")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Target/Kinds/Money")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Target/Kinds/Dishes/Count")->GetText(), "0/5");
  EXPECT_EQ(Get<Text>("Target/Kinds/Dishes/Per/Value")->GetText(),
            "+5");  // The price of a dish, and what the upgrades add to it.
  EXPECT_TRUE(Get<SceneObject>("Limit/Visitors")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Limit/Timer")->IsActiveSelf());
}

TEST_F(KitchenWindowsTest, AllLimitsAreCountedButThatOfBoosters) {
  using enum LevelLimit::Types;
  const auto limits = [](std::initializer_list<LevelLimit::Types> types) {
    std::vector<LevelLimit> list;
    for (const LevelLimit::Types type : types) list.push_back({.Type = type});
    return list;
  };
  EXPECT_TRUE(StageUI::HasAllLimits(limits({DontUseTrash, NotAwayVisitors, NotOvercook, PerfectServing})));
  EXPECT_FALSE(StageUI::HasAllLimits(limits({DontUseTrash, NotAwayVisitors, NotOvercook, DontUseBoosters})));
}

}  // namespace
