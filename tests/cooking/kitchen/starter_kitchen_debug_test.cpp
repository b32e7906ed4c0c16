#include <gtest/gtest.h>
#include <algorithm>

#include "base/format.h"

#include "cooking/balance/controller_auto_balance.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/cheats.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/drawer_kitchen_debug.h"
#include "debug/gui/drawer_tests_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "debug/qa/autotest_steps.h"
#include "debug/qa/tool_autotest.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/scene_events.h"
#include "events/window_events.h"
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
  /// `defs`: further elements of the definitions.
  explicit KitchenCheatsTest(const std::string& defs = {}) {
    Configs::Current().EnableDebugGUI = true;
    AddFile("lobby/GameScene.scene.xml", R"(<Scene><Object name='Context'><SceneContext/><GameInstaller/></Object>
      <Object name='Map'><CheatsMapStarter/></Object></Scene>)");
    AddFile("test/Kitchen_Paris_0.scene.xml",
            "<Scene><Object name='Kitchen'><Handler_Audio/><Starter_Kitchen/></Object></Scene>");
    SetCampaignDefs(defs);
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

TEST_F(KitchenCheatsTest, ComboMoneyCountsInTheLevelsMoneyAndTheStatisticsTotal) {
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) {
    const int money = kitchen.MoneyCount();
    const int total = kitchen.CurStats()->TotalMoney;
    kitchen.AddComboMoney(1000);
    EXPECT_EQ(kitchen.MoneyCount(), money + 1000);
    EXPECT_EQ(kitchen.CurStats()->TotalMoney, total + 1000);
    EXPECT_EQ(kitchen.ComboMoneyCount(), 0) << "the combo is its caller's to count";
  });
}

/// Money, boosted money and combo money added in a kitchen that is, or is not, in combo mode.
void ExpectPay(Starter_Kitchen& kitchen, bool combo) {
  ASSERT_EQ(kitchen.IsComboMode(), combo);
  const int money = kitchen.MoneyCount(), total = kitchen.CurStats()->TotalMoney;
  const int boosted = kitchen.CurrentState().BoostMoneyCount;
  kitchen.AddMoney(30);
  kitchen.AddBoostMoney(5);
  EXPECT_EQ(kitchen.MoneyCount(), money + (combo ? 0 : 30));
  EXPECT_EQ(kitchen.CurStats()->TotalMoney, total + (combo ? 0 : 30));
  EXPECT_EQ(kitchen.CurrentState().BoostMoneyCount, boosted + (combo ? 0 : 5));
  kitchen.AddComboMoney(7);
  EXPECT_EQ(kitchen.MoneyCount(), money + (combo ? 7 : 37)) << "combo money counts in every mode";
}

TEST_F(KitchenCheatsTest, OutsideComboModeMoneyAndBoostedMoneyCount) {
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) { ExpectPay(kitchen, false); });
}

TEST_F(KitchenCheatsTest, InComboModeOnlyCombosPay) {
  Win(Paris(0, 0), 2);  // the third tier wants combo money
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) { ExpectPay(kitchen, true); });
}

/// The win window's lessons on combos, with a record each.
class WinWindowLessonsTest : public KitchenCheatsTest {
 protected:
  WinWindowLessonsTest()
      : KitchenCheatsTest(R"x(<tutorials>
          <tutorial name="ComboWin" region="(Paris,0)"><step event="skip"/></tutorial>
          <tutorial name="KitchenSuperComboWin" region="(Paris,0)"><step event="skip"/></tutorial>
          <tutorial name="KitchenSuperComboWin_ComboLevel" region="(Paris,0)"><step event="skip"/></tutorial>
        </tutorials>)x") {}
  /// The lesson that the win window's showing begins, put back as untaught.
  std::string OnWin(Starter_Kitchen& kitchen, int comboMoney, bool superCombo) {
    kitchen.RewardComboMoney = comboMoney;
    if (superCombo) Controller_Level::Instance()->AddTransientBooster(BoosterName::SuperCombo);
    const Ref<SceneObject> window = Spawn(R"(<Object><Controller_Window Type="WinWindow"/></Object>)");
    EventManager::Fire(Window_Show{window->GetComponent<Controller_Window>()});
    window->Destroy();
    if (superCombo) Controller_Level::Instance()->RemoveTransientBooster(BoosterName::SuperCombo);
    Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
    const std::string name = tutorials.CurTutorialName();
    if (!name.empty()) {
      tutorials.FinishTutorial(name);
      tutorials.ResetTutorial(name);
    }
    return name;
  }
};

// A win with combo money teaches combos: the super combo's lesson when it was taken, else the plain one.
TEST_F(WinWindowLessonsTest, AWinWithComboMoneyTeachesCombos) {
  bool opened = false;
  Enter(Paris(0, 0), [this, &opened](Starter_Kitchen& kitchen) {
    opened = true;
    ASSERT_FALSE(kitchen.IsComboMode());
    EXPECT_EQ(OnWin(kitchen, 0, false), "") << "no combo money";
    EXPECT_EQ(OnWin(kitchen, 5, false), "ComboWin");
    EXPECT_EQ(OnWin(kitchen, 5, true), "KitchenSuperComboWin");
  });
  EXPECT_TRUE(opened);
}

// On a level played for combos the plain lesson is not needed; the super combo's has a lesson of its own there.
TEST_F(WinWindowLessonsTest, AComboLevelsWinTeachesOnlyTheSuperCombosLessonOfThatMode) {
  Win(Paris(0, 0), 2);  // the third tier wants combo money
  bool opened = false;
  Enter(Paris(0, 0), [this, &opened](Starter_Kitchen& kitchen) {
    opened = true;
    ASSERT_TRUE(kitchen.IsComboMode());
    EXPECT_EQ(OnWin(kitchen, 5, false), "");
    EXPECT_EQ(OnWin(kitchen, 5, true), "KitchenSuperComboWin_ComboLevel");
  });
  EXPECT_TRUE(opened);
}

TEST_F(KitchenCheatsTest, AReachedTargetFallsToHalfItsGoalAndTheLevelIsLost) {
  Win(Paris(0, 0), 2);  // the third tier wants combo money
  std::vector<LoseType> lost;
  const ListenerToken losing =
      EventManager::Subscribe<Kitchen_LoseLevel>(this, [&](const Kitchen_LoseLevel& e) { lost.push_back(e.Reason); });
  Enter(Paris(0, 0), [](Starter_Kitchen& kitchen) {
    kitchen.AddComboMoney(1000);
    kitchen.CurrentState().ComboMoneyCount += 1000;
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

// A kitchen's capture is named by its town, its region and the highest upgrade there.
TEST_F(KitchenCheatsTest, AKitchenCaptureIsNamedByItsRegionAndItsHighestUpgrade) {
  Cheats::SetUpgradeItem("Paris", "Grill", 2);
  bool named = false;
  Enter(Paris(0, 0), [&named](Starter_Kitchen&) {
    Step_Screen_Kitchen step("Paris", Tool_Autotest::CreateDumpFactory("run"));
    EXPECT_EQ(step.DumpSampleName(), "Paris_Kitchen_0_2");
    named = true;
  });
  EXPECT_TRUE(named);
}

// The menu's controls by their place: `x` units from the left, `y` from the top.
class KitchenMenuTest : public KitchenCheatsTest {
 protected:
  using KitchenCheatsTest::KitchenCheatsTest;
  /// `live`: a bonus customer still to come keeps the bare kitchen from being lost.
  void Open(bool live = false) {
    Enter(Paris(0, 0), [live](Starter_Kitchen& kitchen) { kitchen.CurrentState().BonusVisitorCount = live ? 1 : 0; });
    RunFrames(2);  // a control takes the pointer from the pass after it is first declared
  }
  void Tap(float x, float y) {
    const Vector2 pixel = Display::ScreenToPixel(
        {Styles_Debug_GUI::RelativeSize(x), Screen::Size().y - Styles_Debug_GUI::RelativeSize(y)});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  }
  static bool Shows(std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; }
  /// Taps the button of that caption where the last pass drew it.
  void Press(std::string_view caption) {
    const std::optional<Rect> button = Gui::LastPassArea(caption);
    ASSERT_TRUE(button) << caption;
    const Vector2 pixel = Display::ScreenToPixel({button->Center().x, Screen::Size().y - button->Center().y});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  }
};

TEST_F(KitchenMenuTest, InQaModeTheHeaderRowHoldsLevelTapZoneAndSpeedUpOnly) {
  Open();
  for (const char* tab : {"Level", "TapZone", "SpeedUp"}) EXPECT_TRUE(Shows(tab)) << tab;
  EXPECT_FALSE(Shows("Other"));
  Controller_Debug::Instance().SetFullDebug(true);
  RunFrames(2);
  EXPECT_TRUE(Shows("Other"));
  Controller_Debug::Instance().SetFullDebug(false);
}

// Every panel of the drawer stands at the top left, where "Send Dump" sits while none is open.
TEST_F(KitchenMenuTest, AnyOpenPanelHidesSendDump) {
  Open();
  // The entry buttons join the pass at boot, which tests skip.
  const ListenerToken entries = Gui::Pass().Add(&Drawer_Tests_Debug::Draw);
  Controller_Debug::Instance().SetFullDebug(true);
  RunFrames(2);
  EXPECT_TRUE(Shows("Send Dump"));
  auto& drawer = dynamic_cast<Drawer_Kitchen_Debug&>(*Controller_Debug::Instance().CurrentDrawer());
  for (const EDebugGUIModes panel : {EDebugGUIModes::Level, EDebugGUIModes::Other, EDebugGUIModes::TapZone}) {
    drawer.SetDebugGUIMode(panel);
    RunFrames(1);
    EXPECT_FALSE(Shows("Send Dump")) << static_cast<int>(panel);
    drawer.SetDebugGUIMode(panel);
    RunFrames(1);
    EXPECT_TRUE(Shows("Send Dump")) << static_cast<int>(panel);
  }
  Controller_Debug::Instance().SetFullDebug(false);
  Gui::Pass().Remove(entries);
}

TEST_F(KitchenMenuTest, TheSpeedUpTabMakesTheKitchenTenTimesFasterAndASecondPressBringsItBack) {
  Open();
  // The third tab of the row, half a unit high, after two of one and a half units.
  const auto tapSpeedUp = [this] { Tap(1.5f * 2 + 1.65f / 2 + 0.2f, 0.25f); };
  const Controller_Pause& pause = *Controller_Pause::Instance();
  ASSERT_EQ(pause.CurTimeScale(), 1);
  tapSpeedUp();
  EXPECT_EQ(pause.CurTimeScale(), 10);
  tapSpeedUp();
  EXPECT_EQ(pause.CurTimeScale(), 1);
}

// Opened over a kitchen whose balance is off, the panel says so, with a loss count and fails amount that nobody keeps
// shown as stars; "Hide" closes it again.
TEST_F(KitchenMenuTest, TheAutoBalancePanelOpensOverTheKitchenAndSaysWhatItCannotKnow) {
  Open(true);
  const float x = (Screen::Size().x - Drawer_Auto_Balance_Debug::ColumnWidth() / 2) / Styles_Debug_GUI::RelativeSize(1);
  const std::string closed = Drawer_Auto_Balance_Debug::ClosedTitle();
  ASSERT_TRUE(Shows(closed));
  Tap(x, 1.1f + 0.25f);
  EXPECT_TRUE(Shows("Balance: Default: */*"));
  EXPECT_TRUE(Shows("Disabled"));
  EXPECT_FALSE(Shows(closed));
  Tap(x, 1.1f + 0.5f);
  EXPECT_TRUE(Shows(closed));
  EXPECT_FALSE(Shows("Disabled"));
}

// With the town's balance on, the open panel lists the kitchen's values that its target uses, and greys or leaves out
// the rest: a dishes tier shows no prices, a money tier no dish count and no extra goal.
class KitchenBalancedMenuTest : public KitchenMenuTest {
 protected:
  KitchenBalancedMenuTest() : KitchenMenuTest(BalancedParis()) {}

  /// The game's own auto-balance, with Paris in the place of its first town.
  static std::string BalancedParis() {
    const XmlDocument builtIn = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    return Strings::Replace(builtIn.Root().SelectFirstNode("auto").OuterXml(), "NewYork", "Paris");
  }
};

class KitchenBalancedTierTest : public KitchenBalancedMenuTest, public testing::WithParamInterface<bool> {};

TEST_P(KitchenBalancedTierTest, TheAutoBalancePanelListsTheValuesThatTheTargetUses) {
  const bool money = GetParam();
  if (money) Win(Paris(0, 0));
  Open(true);
  const float x = (Screen::Size().x - Drawer_Auto_Balance_Debug::ColumnWidth() / 2) / Styles_Debug_GUI::RelativeSize(1);
  Tap(x, 1.1f + 0.25f);
  const auto starts = [](std::string_view prefix) {
    return std::ranges::any_of(Gui::LastPassTexts(),
                               [prefix](const std::string& text) { return text.starts_with(prefix); });
  };
  EXPECT_TRUE(Shows(money ? "Level: 1-2" : "Level: 1-1"));
  for (const char* always : {"Diff: ", "Customers: ", "Spawn: ", "Density: ", "Wait: ", "Win rate: "})
    EXPECT_TRUE(starts(always)) << always;
  for (const char* priced : {"Price: ", "Combo: ", "Tips: ", "Tips level: ", "Total: "})
    EXPECT_EQ(starts(priced), money) << priced;
  for (const char* counted : {"Dishes: ", "PlusGoal: "}) EXPECT_EQ(starts(counted), !money) << counted;
  EXPECT_FALSE(starts("Timer: ")) << "the tier has no timer";
  EXPECT_TRUE(Shows("All values"));
  TakeErrors();  // the bare kitchen has no machines to generate from
}

INSTANTIATE_TEST_SUITE_P(DishesOrMoney, KitchenBalancedTierTest, testing::Bool());

// The tap-zone panel paints the kitchen's tap areas on "Show", and while they show offers "Update" and "Hide".
TEST_F(KitchenMenuTest, TheTapZonePanelShowsUpdatesAndHidesTheTapAreas) {
  Open(true);
  const auto row = [](int index) { return 0.5f + index * 1.04f + 0.5f; };
  Tap(1.5f + 0.75f, 0.25f);
  ASSERT_TRUE(Shows("Show Tap Zone"));
  EXPECT_FALSE(Shows("Hide Tap Zone"));
  Tap(3, row(0));
  EXPECT_TRUE(Shows("Update Tap Zone"));
  EXPECT_TRUE(Shows("Hide Tap Zone"));
  EXPECT_FALSE(Shows("Show Tap Zone"));
  Tap(3, row(1));
  EXPECT_TRUE(Shows("Show Tap Zone"));
  EXPECT_FALSE(Shows("Hide Tap Zone"));
}

// The more-info block ends with the town's change counters and limits on a campaign level; the more-options block
// forces the hardest values, and "Reset" brings back the start and closes the panel in the same pass.
TEST_F(KitchenBalancedMenuTest, TheAutoBalancePanelsOptionsForceAndResetTheTownsBalance) {
  Open(true);
  Controller_Auto_Balance& balance = *Controller_Auto_Balance::Instance();
  const AutoBalance::State_Params start = balance.GetCityParams("Paris");
  ASSERT_NE(start, AutoBalance::State_Params::Hardest(Controller_Auto_Balance::Info()));
  Press(Drawer_Auto_Balance_Debug::ClosedTitle());
  Press("Hide kitchen parameters");
  ASSERT_TRUE(Shows("Show kitchen parameters"));
  Press("More info");
  const std::vector<std::string>& texts = Gui::LastPassTexts();
  const auto hide = std::ranges::find(texts, "Hide more info");
  ASSERT_NE(hide, texts.end());
  ASSERT_GE(hide - texts.begin(), 3);
  EXPECT_EQ(*(hide - 3), "Changes: +0 -0");
  EXPECT_TRUE((hide - 2)->starts_with("Min/max loses: "));
  EXPECT_TRUE((hide - 1)->starts_with("Check levels: "));
  Press("Hide more info");

  Press("More options");
  Press("Set Hardest");
  EXPECT_EQ(balance.GetCityParams("Paris"), AutoBalance::State_Params::Hardest(Controller_Auto_Balance::Info()));
  Press("Reset");
  EXPECT_TRUE(Shows(Drawer_Auto_Balance_Debug::ClosedTitle())) << "closed in the pass that reset";
  EXPECT_FALSE(Shows("Reset"));
  EXPECT_EQ(balance.GetCityParams("Paris"), start);
  TakeErrors();  // the bare kitchen has no machines to generate from
}

// The level panel's buttons by their row: automatic serving and a win each close the panel.
TEST_F(KitchenMenuTest, AutomaticServingAndAWinFromTheLevelPanelCloseIt) {
  Open(true);
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  const auto row = [](int index) { return 0.5f + index * 1.04f + 0.5f; };
  Tap(0.75f, 0.25f);
  ASSERT_TRUE(Shows("EnableAutoApply"));
  Tap(3, row(6));
  EXPECT_TRUE(kitchen.DebugAutoApplyOrders());
  EXPECT_FALSE(Shows("DisableAutoApply")) << "the panel closed";
  Tap(0.75f, 0.25f);
  ASSERT_TRUE(Shows("DisableAutoApply"));
  Tap(3, row(0));
  EXPECT_FALSE(Shows("WinLevel")) << "the panel closed";
  RunFrames(5);
  EXPECT_TRUE(kitchen.IsLevelFinished());
}

// "LoseLevel" ends the level and closes the panel; in DEV mode the other panel moves the clock a day on.
TEST_F(KitchenMenuTest, TheLevelPanelsLossEndsTheLevelAndTheOtherPanelMovesTheClockADay) {
  Open(true);
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  Press("Level");
  Press("LoseLevel");
  EXPECT_TRUE(kitchen.IsLevelFinished());
  EXPECT_FALSE(Shows("LoseLevel")) << "the panel closed";

  Controller_Debug::Instance().SetFullDebug(true);
  RunFrames(2);
  const int offset = Controller_Time::Instance()->TimeCheatOffsetInSeconds();
  Press("Other");
  Press("Time +24h");
  EXPECT_EQ(Controller_Time::Instance()->TimeCheatOffsetInSeconds(), offset + 86400);
  Controller_Debug::Instance().SetFullDebug(false);
}

// During a lesson the level panel's buttons do nothing, so a lesson's level is neither won nor lost from the menu.
class KitchenLessonMenuTest : public KitchenMenuTest {
 protected:
  KitchenLessonMenuTest()
      : KitchenMenuTest(R"x(<tutorials><tutorial name="Held" region="(Paris,1)">
          <step event="place_food" param="Donut"/></tutorial></tutorials>)x") {}
};

TEST_F(KitchenLessonMenuTest, TheLevelPanelIsInertDuringALesson) {
  Open(true);
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("Held");
  ASSERT_TRUE(Controller_Tutorial::Instance()->IsTutorialActive());
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  const auto row = [](int index) { return 0.5f + index * 1.04f + 0.5f; };
  Tap(0.75f, 0.25f);
  for (const int button : {0, 1}) Tap(3, row(button));
  RunFrames(5);
  EXPECT_FALSE(kitchen.IsLevelFinished());
  EXPECT_TRUE(Shows("WinLevel")) << "the panel stays open";
}

// The level panel's last button, below the half-unit tab row and seven buttons of a unit each: it counts the money,
// the combo counter and the statistics, but a finished level takes no more money. Either way the panel closes.
class KitchenComboTest : public KitchenMenuTest, public testing::WithParamInterface<bool> {};

TEST_P(KitchenComboTest, ComboPlusThousandCountsInTheRunningLevelAndClosesThePanel) {
  const bool live = GetParam();
  Open(live);
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  ASSERT_EQ(kitchen.IsLevelFinished(), !live);
  const int money = kitchen.MoneyCount();
  Tap(0.75f, 0.25f);
  ASSERT_TRUE(Shows("Combo +1000"));
  Tap(3, 0.5f + 7 * 1.04f + 0.5f);
  EXPECT_FALSE(Shows("Combo +1000")) << "the panel closed";
  const int paid = live ? 1000 : 0;
  EXPECT_EQ(kitchen.MoneyCount(), money + paid);
  EXPECT_EQ(kitchen.ComboMoneyCount(), paid);
  EXPECT_EQ(kitchen.CurStats()->ComboMoney, paid);
  EXPECT_EQ(kitchen.CurStats()->Combo.GetOr(0), live ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(RunningOrFinished, KitchenComboTest, testing::Bool());

}  // namespace
