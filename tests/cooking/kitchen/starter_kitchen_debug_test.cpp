#include <gtest/gtest.h>

#include "base/format.h"

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/windows/manager_window.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "lobby/economy/fund_controller.h"
#include "support/campaign_test.h"

namespace {

class CheatsMapStarter final : public Starter<CheatsMapStarter> {
  SceneTypes GetSceneType() const override { return SceneTypes::Map; }
};
REGISTER_COMPONENT(CheatsMapStarter);

/// A bare lobby and a bare kitchen whose first tier wants five dishes, with the testers' gate open.
class KitchenCheatsTest : public CampaignTest {
 protected:
  KitchenCheatsTest() {
    Configs::Current().EnableDebugGUI = true;
    AddFile("lobby/GameScene.scene.xml", R"(<Scene><Object name='Context'><SceneContext/><GameInstaller/></Object>
      <Object name='Map'><CheatsMapStarter/></Object></Scene>)");
    AddFile("test/Kitchen_Paris_0.scene.xml", "<Scene><Object name='Kitchen'><Starter_Kitchen/></Object></Scene>");
    SetCampaignDefs({});
    OpenGameScene(R"({"Jewel":100})");
    RunFrames(5);
  }
  ~KitchenCheatsTest() override { Configs::Current().EnableDebugGUI = false; }

  /// An empty kitchen is lost at once for want of dishes, so `cheat` runs the moment it opens.
  void Enter(const LevelId& level, std::function<void(Starter_Kitchen&)> cheat) {
    const ListenerToken opened =
        EventManager::Subscribe<Kitchen_Open>(this, [cheat] { cheat(*Starter_Kitchen::Instance()); });
    Controller_Map::Instance()->SumulatorEnterMap("Paris");
    Controller_Map::Instance()->GoToLevel(level, {});
    RunScript("wait-for Kitchen_Paris_0 5");
    RunFrames(3);
    EventManager::Unsubscribe<Kitchen_Open>(opened);
  }
  static int Stars() { return FundController::Instance()->Star().Value(); }
};

TEST_F(KitchenCheatsTest, ComboMoneyCountsInTheLevelsMoneyItsComboCounterAndItsStatistics) {
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) {
    const int money = kitchen.MoneyCount();
    kitchen.AddComboMoney(1000);
    EXPECT_EQ(kitchen.MoneyCount(), money + 1000);
    EXPECT_EQ(kitchen.ComboMoneyCount(), 1000);
    EXPECT_EQ(kitchen.CurStats()->ComboMoney, 1000);
    EXPECT_EQ(kitchen.CurStats()->Combo.GetOr(0), 1);
  });
}

TEST_F(KitchenCheatsTest, AReachedTargetFallsToHalfItsGoalAndTheLevelIsLost) {
  Win(Paris(0, 0), 2);  // the third tier wants combo money
  std::vector<LoseType> lost;
  const ListenerToken losing =
      EventManager::Subscribe<Kitchen_LoseLevel>(this, [&](const Kitchen_LoseLevel& e) { lost.push_back(e.Reason); });
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) {
    kitchen.AddComboMoney(1000);
    const Starter_Kitchen::TargetState target = kitchen.GetTargetState();
    ASSERT_EQ(target.Type, LevelTarget::Types::Combo);
    ASSERT_TRUE(target.Completed());
    kitchen.DebugLoseTargets();
    EXPECT_EQ(kitchen.ComboMoneyCount(), target.Goal / 2);
  });
  EventManager::Unsubscribe<Kitchen_LoseLevel>(losing);
  EXPECT_EQ(lost, std::vector<LoseType>{LoseType::Targets});
}

TEST_F(KitchenCheatsTest, TheWinCheatCountsAWinWhoseWindowPaysTheStar) {
  const int stars = Stars();
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) {
    kitchen.DebugWinLevel();
    EXPECT_TRUE(kitchen.IsLevelFinished());
  });
  RunScript("wait-for WinWindow 10\nwait 2.5\ntap Great\nwait-for GameScene 5");
  RunFrames(3);
  EXPECT_EQ(Stars(), stars + 1);
}

TEST_F(KitchenCheatsTest, AutomaticServingTakesOnlyBehindTheGate) {
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) {
    kitchen.SetDebugAutoApplyOrders(true);
    EXPECT_TRUE(kitchen.DebugAutoApplyOrders());
    kitchen.SetDebugAutoApplyOrders(false);
    Configs::Current().EnableDebugGUI = false;
    kitchen.SetDebugAutoApplyOrders(true);
    EXPECT_FALSE(kitchen.DebugAutoApplyOrders());
  });
}

TEST_F(KitchenCheatsTest, TheClosedAutoBalancePanelShowsTheDifficultyAndTheWinRateItGives) {
  EXPECT_EQ(Drawer_Auto_Balance_Debug::ClosedTitle(), "AutoBalance");
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) {
    const float difficulty = kitchen.AutoBalanceHelper().GetCachedDifficulty();
    EXPECT_EQ(Drawer_Auto_Balance_Debug::ClosedTitle(),
              Format("AutoBalance: {0:N1} ({1:N1}%)", difficulty, (10 - difficulty) * 10));
  });
}

TEST_F(KitchenCheatsTest, TheSpeedUpTabMakesTheKitchenTenTimesFasterAndASecondPressBringsItBack) {
  Enter(Paris(0, 0), [](Starter_Kitchen&) {});
  RunFrames(2);  // a control takes the pointer from the pass after it is first declared
  const auto tapSpeedUp = [this] {
    // The third tab of the row, half a unit high, after two of one and a half units.
    const float x = Styles_Debug_GUI::RelativeSize(1.5f) * 2 + Styles_Debug_GUI::RelativeSize(1.65f) / 2 + 16;
    const float y = Styles_Debug_GUI::RelativeSize(0.25f);
    const Vector2 pixel = Display::ScreenToPixel({x, Screen::Size().y - y});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  };
  const Controller_Pause& pause = *Controller_Pause::Instance();
  ASSERT_EQ(pause.CurTimeScale(), 1);
  tapSpeedUp();
  EXPECT_EQ(pause.CurTimeScale(), 10);
  tapSpeedUp();
  EXPECT_EQ(pause.CurTimeScale(), 1);
}

}  // namespace
