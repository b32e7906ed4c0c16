#include "debug/gui/controller_debug.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/map/cheats.h"
#include "cooking/map/level.h"
#include "cooking/map/level_locks.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/messaging/controller_message.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/drawer_map_debug.h"
#include "debug/gui/drawer_tests_debug.h"
#include "debug/gui/gui_override_user_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "debug/qa/qa_tools.h"
#include "debug/qa/tool_autotest.h"
#include "economy/store_front.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/scene/application.h"
#include "engine/scene/component_lookup.h"
#include "events/map_events.h"
#include "events/scene_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

class ControllerDebugTest : public CookingTest {
 protected:
  void TearDown() override { Configs::Current().EnableDebugGUI = false; }

  void OpenMap(bool gate) {
    Configs::Current().EnableDebugGUI = gate;
    OpenGameScene();
    RunFrames(2);  // a control catches the pointer from the pass after it is first declared
  }
  static Drawer_Map_Debug* MapDrawer() {
    return dynamic_cast<Drawer_Map_Debug*>(Controller_Debug::Instance().CurrentDrawer());
  }
  /// GUI places count from the top left of the screen; a script taps window pixels.
  void TapGui(Vector2 place) {
    const Vector2 pixel = Display::ScreenToPixel({place.x, Screen::Size().y - place.y});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  }
  /// The centre of the tab row's nth tab of one width unit, on page 0.
  static Vector2 Tab(int index) { return {(135 + 4) * (index + 0.5f), 22}; }
  /// Taps the button of this caption that the last pass showed.
  void Press(std::string_view caption) {
    const std::optional<Rect> place = Gui::LastPassArea(caption);
    ASSERT_TRUE(place) << caption;
    TapGui(place->Center());
  }
  static bool Shows(std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; }
  static int ShowsStartOf(std::string_view start) {
    return static_cast<int>(std::ranges::count_if(
        Gui::LastPassTexts(), [start](const std::string& text) { return text.starts_with(start); }));
  }
};

/// Two packs switched off and one on, under names that the Other panel's buy buttons know.
constexpr const char* DebugPurchases = R"(<root>
  <purchase name="Pack4" product_id="pack_4" price_tier="1.99" order="1"><reward real="10"/></purchase>
  <purchase name="Bundle1" product_id="bundle_one" price_tier="2.99" disabled="true" order="2"><reward real="20"/></purchase>
  <purchase name="Retired" product_id="retired" price_tier="0.99" disabled="true" order="3"><reward real="5"/></purchase>
</root>)";

std::vector<std::string>& StartedPurchases() {
  static std::vector<std::string> started;
  return started;
}

TEST_F(ControllerDebugTest, WithoutTheGateNothingListensOrDraws) {
  OpenMap(false);
  EXPECT_FALSE(Controller_Debug::HasInstance());
  EXPECT_TRUE(Gui::Pass().IsEmpty());
}

TEST_F(ControllerDebugTest, TheMapsTabsOpenAndCloseTheirPanelsAndTheMenuLeavesWithItsStarter) {
  OpenMap(true);
  ASSERT_EQ(Controller_Debug::Instance().CurrentStep(), EDebugStep::Map);
  ASSERT_TRUE(MapDrawer());
  TapGui(Tab(2));
  EXPECT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Cheats);
  TapGui(Tab(1));
  EXPECT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Upgrade) << "another tab switches at once";
  TapGui(Tab(1));
  EXPECT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Main) << "the open tab closes its panel";

  // "->" turns the page and closes the panel; the map opening again starts a fresh drawer.
  TapGui(Tab(2));
  TapGui({949, 22});
  EXPECT_EQ(MapDrawer()->PageNumber(), 1);
  EXPECT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Main);
  EventManager::Fire(MapDebug_Open{});
  EXPECT_EQ(MapDrawer()->PageNumber(), 0);

  // A scene that opens no drawer of its own keeps none of a starter that is gone.
  MapStarter::Instance()->GetObject().Destroy();
  RunFrames(1);
  EXPECT_EQ(Controller_Debug::Instance().CurrentDrawer(), nullptr);
  EventManager::Fire(Start_Simple_Open{});
  EXPECT_EQ(Controller_Debug::Instance().CurrentStep(), EDebugStep::None);
}

TEST_F(ControllerDebugTest, TheTabPagesRunToTheLastAndTheTestersSeeNoDevelopersTabs) {
  OpenMap(true);
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  // The centre of the "->" that follows tabs of these width factors; a tab that would pass the screen's edge starts
  // a second row.
  const auto next = [](std::vector<float> widths) {
    widths.push_back(0.7f);
    float x = 0, y = 22;
    for (const float width : widths) {
      if (x > 0 && x + 135 * width + 4 > 1080) x = 0, y += 47;
      x += 135 * width + 4;
    }
    return Vector2{x - 4 - 135 * 0.7f / 2, y};
  };
  TapGui(next({1, 1, 1, 1, 1.5f, 1}));
  ASSERT_EQ(MapDrawer()->PageNumber(), 1);
  EXPECT_FALSE(shows("Messages"));
  EXPECT_FALSE(shows("Other"));
  TapGui(next({0.7f, 1.5f, 1, 1, 1.5f, 1.5f}));
  ASSERT_EQ(MapDrawer()->PageNumber(), 2);
  std::vector<float> second{0.7f, 1.5f, 1.5f, 1.5f};
  if (Features::BrainCloud()) second.push_back(1.5f);
  if (Features::BrainCloudClans()) second.insert(second.end(), {1.5f, 2});
  second.push_back(1.5f);
  TapGui(next(second));
  ASSERT_EQ(MapDrawer()->PageNumber(), 3);
  EXPECT_FALSE(shows("->")) << "the last page";
  TapGui({135 * 0.7f / 2, 22});
  EXPECT_EQ(MapDrawer()->PageNumber(), 2);
}

// The city panel lists the towns still to win, never the placeholder town, and a town pressed opens with those
// before it won.
TEST_F(ControllerDebugTest, NothingOfTheMenuIsDrawnWhileTheAutotestIsTheActiveTool) {
  OpenMap(true);
  ASSERT_FALSE(Gui::LastPassTexts().empty());
  BaseTool*& active = Processor_Qa_Tool::Instance().ActiveTool;
  active = Manager_Tools::FindTool<Tool_Autotest>();
  ASSERT_NE(active, nullptr);
  RunFrames(1);
  EXPECT_TRUE(Gui::LastPassTexts().empty());
  active = nullptr;
  RunFrames(1);
  EXPECT_FALSE(Gui::LastPassTexts().empty());
}

TEST_F(ControllerDebugTest, TheCityPanelListsOnlyTheTownsStillToWin) {
  OpenMap(true);
  // Past the four tabs of one unit and the Levels tab of one and a half, which a town's map adds.
  TapGui({(135 + 4) * 4 + (135 * 1.5f + 4) + 70, 22});
  ASSERT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::City);
  const auto towns = [] {
    std::vector<std::string> listed;
    for (const std::string& text : Gui::LastPassTexts()) {
      if (Controller_Defs::Instance()->Defs().Cities.end() !=
          std::ranges::find(Controller_Defs::Instance()->Defs().Cities, text, &MetaCityInfo::Name)) {
        listed.push_back(text);
      }
    }
    return listed;
  };
  EXPECT_EQ(towns(), (std::vector<std::string>{"NewYork", "Prague", "Athens", "Casablanca", "London"}));
  Cheats::OpenCity("Prague");
  RunFrames(1);
  EXPECT_EQ(towns(), (std::vector<std::string>{"Prague", "Athens", "Casablanca", "London"}));
}

// A level won from the Levels panel closes it, restarts the map and is not offered again.
TEST_F(ControllerDebugTest, ALevelWonFromTheLevelsPanelLeavesItsList) {
  OpenMap(true);
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  ASSERT_TRUE(MapStarter::IsAnyMapActive());
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Levels);
  RunFrames(2);
  ASSERT_TRUE(shows("Level 1"));
  // The panel's first button, under the row of tabs.
  TapGui({300, 45 + 45});
  EXPECT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Main);
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Levels);
  RunFrames(2);
  EXPECT_FALSE(shows("Level 1"));
  EXPECT_TRUE(shows("Level 2"));
}

// With no task today, no type chosen yet lists every type of the level, and the pass's premium reads as owned.
TEST_F(ControllerDebugTest, TheTaskAndPassPanelsReadTheirFeaturesState) {
  OpenMap(true);
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Tasks);
  RunFrames(1);
  EXPECT_TRUE(shows("No today tasks"));
  EXPECT_FALSE(shows("Set next task"));
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::NextTask);
  RunFrames(1);
  EXPECT_TRUE(shows("Visitor (city_visitor)")) << "a type with subtypes offers each";
  EXPECT_TRUE(shows("Food")) << "one without, itself";
  EXPECT_TRUE(shows("Cancel"));

  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::BattlePass);
  RunFrames(1);
  EXPECT_TRUE(shows("Add Progress +10 "));
  EXPECT_TRUE(shows("Get Premium"));
  Controller_Battle_Pass::Instance()->ApplyPremium();
  RunFrames(1);
  EXPECT_TRUE(shows("Premium Active"));
  EXPECT_FALSE(shows("Get Premium"));
}

// Once tasks are open, the task panel deals the day anew, dropping even a task that waits to be collected.
TEST_F(ControllerDebugTest, TheTaskPanelDealsTheDayAnew) {
  OpenMap(true);
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Tasks);
  RunFrames(1);
  EXPECT_FALSE(shows("Deal today's tasks anew")) << "nothing to deal before the tasks open";
  Controller_Task& tasks = *Controller_Task::Instance();
  Cheats::TryCompleteLevel(LevelId::FromGlobalIndex(tasks.UnlockLevelGlobalIndex()));
  ASSERT_TRUE(tasks.IsOpen());
  tasks.ForceCompleteCurrentTask();
  ASSERT_TRUE(tasks.GetDoneTask().IsExists());
  RunFrames(1);
  ASSERT_TRUE(shows("Deal today's tasks anew"));
  // The panel's third button, under "Complete task" and "Set next task": buttons 90 high, 4 apart, under the tabs.
  TapGui({300, 45 + (90 + 4) * 2 + 4 + 45});
  EXPECT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Main);
  EXPECT_TRUE(tasks.GetDoneTask().IsEmpty());
  EXPECT_FALSE(tasks.Tasks().empty());
  for (const auto& task : tasks.Tasks()) EXPECT_EQ(task->Progress, 0);
}

// A billboard's level opens the road after its locker: the last level of the next locker is won, and a level of the
// last locker wins that locker's own last.
TEST_F(ControllerDebugTest, TheBillboardCheatWinsTheLastLevelOfTheNextRoad) {
  OpenMap(true);
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
  std::vector<Ref<Locker_Levels_Road>> lockers;
  ASSERT_EQ(Cheats::OpenRoadLockerForLevel(LevelId(), lockers), -1);
  ASSERT_GE(lockers.size(), 2u);
  for (const Ref<Locker_Levels_Road>& locker : lockers) ASSERT_FALSE(locker->Levels.empty());
  const Controller_Progress& progress = *Controller_Progress::Instance();
  const LevelId next = lockers[1]->Levels.back()->GetLevelId();
  ASSERT_FALSE(progress.IsLevelCompleted(next));
  Cheats::TryGoToBillboard(lockers[0]->Levels.front()->GetLevelId());
  EXPECT_TRUE(progress.IsLevelCompleted(next));
  EXPECT_EQ(progress.LastOpenedRoadLocker(), 1);

  const LevelId last = lockers.back()->Levels.back()->GetLevelId();
  Cheats::TryGoToBillboard(lockers.back()->Levels.front()->GetLevelId());
  EXPECT_TRUE(progress.IsLevelCompleted(last)) << "the index stays on the last locker";
  TakeErrors();
}

// The cheats' tier buttons start their tier of the level whose start window is open, and do nothing without one.
TEST_F(ControllerDebugTest, ATierButtonStartsItsTierOfTheOpenStartWindowsLevel) {
  OpenMap(true);
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
  const auto pressSecondTier = [&] {
    if (MapDrawer()->EDebugGuiMode() != EDebugGUIModes::Cheats) MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Cheats);
    RunFrames(2);
    ASSERT_EQ(std::ranges::count(Gui::LastPassTexts(), "Go To SubLevel 2"), 1);
    // The fifth row of the panel, under the tabs.
    TapGui({300, 90 + 95 * 4});
  };
  const Controller_Level& levels = *Controller_Level::Instance();
  pressSecondTier();
  EXPECT_FALSE(levels.IsLevelActive()) << "no start window is open";
  const LevelId second(RegionId("NewYork", 0), 1);
  MapStarter::Instance()->OpenPlayWindow(second, {});
  RunFrames(90);
  pressSecondTier();
  ASSERT_TRUE(levels.IsLevelActive());
  EXPECT_EQ(levels.CurSubLevelId(), SubLevelId(second, 1));
}

// The cheats' two switches name their state, or what a press switches to, and a press flips them.
TEST_F(ControllerDebugTest, TheCheatSwitchesSayWhatTheyAreAndAPressFlipsThem) {
  OpenMap(true);
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Cheats);
  RunFrames(2);
  EXPECT_TRUE(shows("Play won levels again: False"));
  EXPECT_TRUE(shows("Switch to: win every level"));
  TapGui({300, 90});
  TapGui({300, 90 + 95});
  EXPECT_TRUE(Cheats::AllowOpenCompletedLevels());
  EXPECT_FALSE(Cheats::CompleteUntilRecommendation());
  EXPECT_TRUE(shows("Play won levels again: True"));
  EXPECT_TRUE(shows("Switch to: win only the key levels"));
}

// A cafe is offered its next tier while it has one, and its reset once it has any; either press closes the panel.
TEST_F(ControllerDebugTest, TheUpgradePanelRaisesACafeATierAndResetsItAgain) {
  OpenMap(true);
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  const RegionId cafe("NewYork", 0);
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  const auto levels = [&] {
    int sum = 0;
    for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegionUpgrades(cafe))
      sum += upgrades.GetUpgradeLevel(cafe, name);
    return sum;
  };
  const int before = levels();
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Upgrade);
  RunFrames(2);
  ASSERT_TRUE(shows("Upgrade all in cafe #1 to next tier"));
  EXPECT_FALSE(shows("Reset all Upgrade in cafe #1")) << "nothing to reset yet";
  TapGui({300, 90});
  EXPECT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Main);
  EXPECT_GT(levels(), before);

  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Upgrade);
  RunFrames(2);
  ASSERT_TRUE(shows("Reset all Upgrade in cafe #1"));
  const auto& texts = Gui::LastPassTexts();
  const auto resetRow =
      std::ranges::find(texts, "Reset all Upgrade in cafe #1") -
      std::ranges::find_if(texts, [](const std::string& text) { return text.starts_with("Upgrade all in cafe"); });
  TapGui({300, 90 + 95.0f * resetRow});
  EXPECT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Main);
  EXPECT_EQ(levels(), 0);
}

// The purchases panel offers what the player does not own yet, and a purchase owned leaves the list.
TEST_F(ControllerDebugTest, ThePurchasesPanelOffersOnlyWhatIsNotOwned) {
  OpenMap(true);
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Purchases);
  RunFrames(1);
  Controller_Purchases& purchases = *Controller_Purchases::Instance();
  const auto offered = [&] {
    std::vector<std::string> names;
    for (const std::string& text : Gui::LastPassTexts()) {
      if (purchases.GetPurchaseByName(text, false)) names.push_back(text);
    }
    return names;
  };
  const std::vector<std::string> before = offered();
  ASSERT_GE(before.size(), 2u);
  purchases.AddPurchase(before.front());
  RunFrames(1);
  EXPECT_EQ(offered(), std::vector<std::string>(before.begin() + 1, before.end()));
}

TEST_F(ControllerDebugTest, APurchasePressedInItsPanelIsGrantedAsABoughtOneAndLeavesTheList) {
  OpenMap(true);
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Purchases);
  RunFrames(2);
  Controller_Purchases& purchases = *Controller_Purchases::Instance();
  std::string first;
  for (const std::string& text : Gui::LastPassTexts()) {
    if (purchases.GetPurchaseByName(text, false)) {
      first = text;
      break;
    }
  }
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(purchases.GetPurchaseByName(first, false)->IsDisabled);
  const int vipPoints = UserData::Instance()->VipPoint.Value();
  TapGui({300, 45 + 45});
  RunFrames(2);
  EXPECT_TRUE(purchases.IsExistPurchase(first));
  EXPECT_GT(UserData::Instance()->VipPoint.Value(), vipPoints) << "granted as the store's purchase is";
  EXPECT_EQ(std::ranges::count(Gui::LastPassTexts(), first), 0);
}

// A pack switched off in the config is only recorded as owned: nothing is paid out, and it leaves the list.
TEST_F(ControllerDebugTest, ASwitchedOffPurchasePressedInItsPanelIsRecordedAsOwnedWithoutItsReward) {
  UsePurchases(DebugPurchases);
  OpenMap(true);
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Purchases);
  RunFrames(2);
  Controller_Purchases& purchases = *Controller_Purchases::Instance();
  ASSERT_TRUE(Shows("Pack4") && Shows("Bundle1") && Shows("Retired"));
  const int vipPoints = UserData::Instance()->VipPoint.Value();
  Press("Retired");
  RunFrames(2);
  EXPECT_TRUE(purchases.IsExistPurchase("Retired"));
  EXPECT_EQ(UserData::Instance()->VipPoint.Value(), vipPoints);
  EXPECT_FALSE(Shows("Retired"));
  EXPECT_TRUE(Shows("Bundle1"));
}

// The buy buttons go to the store for a pack that the config lists and has not switched off; the others do nothing.
TEST_F(ControllerDebugTest, TheBuyButtonsStartTheStorePurchaseOfAListedPackOnly) {
  UsePurchases(DebugPurchases);
  OpenMap(true);
  StoreFront::Answers& store = StoreFront::Registered();
  const auto real = std::exchange(
      store.Purchase, [](std::string_view productId, Action<bool>) { StartedPurchases().emplace_back(productId); });
  StartedPurchases().clear();
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Other);
  RunFrames(2);
  for (const char* caption : {"Buy Pack1", "Buy Bundle1", "Buy Bundle4", "Buy Pack4"}) Press(caption);
  store.Purchase = real;
  const auto* pack = Controller_Purchases::Instance()->GetPurchaseByName("Pack4", true);
  ASSERT_TRUE(pack);
  EXPECT_EQ(StartedPurchases(), std::vector<std::string>{pack->ProductId.Id});
}

// Entries that are not shown keep their place in the rows of three; a press adds the chosen test count, and Clear
// starts every achievement afresh.
TEST_F(ControllerDebugTest, TheAchievementsPanelAddsTheChosenCountAndKeepsHiddenEntriesPlaces) {
  OpenMap(true);
  Controller_Achievements& achievements = *Controller_Achievements::Instance();
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Achievements);
  RunFrames(2);
  EXPECT_TRUE(Shows("HappyCustomers (0/500)"));
  achievements.Progress("HappyCustomers", 20000);
  ASSERT_TRUE(achievements.IsFullCompleted("HappyCustomers"));
  RunFrames(1);
  EXPECT_EQ(ShowsStartOf("HappyCustomers"), 0);
  const auto likeable = Gui::LastPassArea("Likeable (0/1000)"), tips = Gui::LastPassArea("TipJar (0/500)"),
             duty = Gui::LastPassArea("DailyDuty (0/5)");
  ASSERT_TRUE(likeable && tips && duty);
  EXPECT_EQ(likeable->y, tips->y);
  EXPECT_GT(duty->y, likeable->y) << "the hidden entry was the first row's third";

  Press("Likeable (0/1000)");
  EXPECT_EQ(achievements.FindProgress("Likeable"), 1) << "the count starts at 1";
  Press("Set Test Count");
  for (const char* count : {"1", "100", "1000", "10000"}) EXPECT_TRUE(Shows(count)) << count;
  EXPECT_FALSE(Shows("Clear"));
  Press("1000");
  EXPECT_TRUE(Shows("Clear")) << "a choice goes back to the grid";
  Press("Likeable (1/1000)");
  EXPECT_EQ(achievements.FindMaxProgress("Likeable"), 5000) << "past its first level";
  Press("Clear");
  RunFrames(1);
  EXPECT_TRUE(Shows("HappyCustomers (0/500)"));
  EXPECT_TRUE(Shows("Likeable (0/1000)"));
}

// The Messages and offers panels only inform; the Other panel's deep-link menu comes back with its own button.
TEST_F(ControllerDebugTest, TheInformingPanelsNameTheirStateAndTheDeepLinkMenuGoesBack) {
  OpenMap(true);
  const Controller_Message& messages = *Controller_Message::Instance();
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Messages);
  RunFrames(2);
  EXPECT_TRUE(Shows(Format("IsAvailable: {0}", messages.IsAvailable() ? "True" : "False")));
  EXPECT_TRUE(Shows(Format("IsReadyToUse: {0}", messages.IsReadyToUse() ? "True" : "False")));
  const auto inbox = messages.IsReadyToUse() ? messages.GetInbox() : std::nullopt;
  EXPECT_TRUE(Shows(Format("Inbox: {0}", inbox ? inbox->size() : 0)));
  EXPECT_TRUE(Shows("Refresh") && Shows("Clear timers"));

  const size_t offers = Controller_Offer::Instance()->GetAvailableOffers().size();
  for (const EDebugGUIModes panel : {EDebugGUIModes::Offers, EDebugGUIModes::AdOffers}) {
    MapDrawer()->SetEDebugGuiMode(panel);
    RunFrames(1);
    EXPECT_EQ(ShowsStartOf("Current player offer segment: "), 1);
    EXPECT_TRUE(Shows(Format("Offers available: {0}", offers)));
  }

  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Other);
  RunFrames(2);
  EXPECT_TRUE(Shows("FT: ResetEvents")) << "no food truck runs";
  EXPECT_FALSE(Shows("FT: LoseEvent"));
  Press("Deeplinking menu");
  EXPECT_TRUE(Shows("Deeplinking: Go back"));
  EXPECT_FALSE(Shows("Deeplinking menu"));
  Press("Deeplinking: Go back");
  EXPECT_TRUE(Shows("Deeplinking menu"));
}

// While a food truck runs the Other panel names it and can end it; once it has ended, only its history's reset shows.
TEST_F(ControllerDebugTest, TheFoodTruckButtonsFollowWhetherARunIsOn) {
  AddFile("Configs/Events/ExtraMapConfig.xml", R"xml(<root><events>
    <event name="Truck" region="(NewYork,0)" start="2027-01-04 08-00" duration="48"><reward real="1"/></event>
    </events><cities><city name="NewYork"><region><level_info><level><sublevel/></level></level_info></region>
    </city></cities></root>)xml");
  OpenMap(true);
  const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
  Controller_Extra_Map& truck = *Controller_Extra_Map::Instance();
  truck.TryRefreshConfig();
  EventManager::Fire(Map_Open{});
  for (int i = 0; i < 10 && !truck.IsEventActive(); ++i) RunSeconds(1);
  ASSERT_TRUE(truck.IsEventActive());
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Other);
  RunFrames(2);
  EXPECT_TRUE(Shows("FT: Event: Truck") && Shows("FT: WinEvent"));
  EXPECT_FALSE(Shows("FT: ResetEvents"));
  Press("FT: LoseEvent");
  EXPECT_FALSE(truck.IsEventActive());
  EXPECT_TRUE(Shows("FT: ResetEvents"));
  EXPECT_EQ(ShowsStartOf("FT: Event"), 0);
}

// The developers' switch of the adaptive balance names what a press would do.
TEST_F(ControllerDebugTest, TheAdaptiveBalanceSwitchNamesWhatAPressDoes) {
  OpenMap(true);
  MapDrawer()->SetEDebugGuiMode(EDebugGUIModes::Other);
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  bool& isForceDisabled = Distributor_Auto_Balance_Data::IsForceDisableAdaptiveBalance();
  for (const bool disabled : {false, true}) {
    isForceDisabled = disabled;
    RunFrames(1);
    EXPECT_TRUE(shows(disabled ? "Force enable Adaptive Balance" : "Force disable Adaptive Balance")) << disabled;
  }
  isForceDisabled = false;
}

TEST_F(ControllerDebugTest, AnOpenMapPanelHidesSendDumpAndMovesTheClosedAutoBalanceButtonIntoItsColumn) {
  OpenMap(true);
  // The entry buttons join the pass at boot, which tests skip.
  const ListenerToken entries = Gui::Pass().Add(&Drawer_Tests_Debug::Draw);
  RunFrames(2);
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  const float closedX = Drawer_Auto_Balance_Debug::ClosedMapCorner().x;
  ASSERT_TRUE(shows("Send Dump"));
  TapGui(Tab(2));
  ASSERT_EQ(MapDrawer()->EDebugGuiMode(), EDebugGUIModes::Cheats);
  RunFrames(1);
  EXPECT_FALSE(shows("Send Dump")) << "it would lie under the panel's first rows";
  EXPECT_EQ(Drawer_Auto_Balance_Debug::ClosedMapCorner().x,
            Screen::Size().x - Drawer_Auto_Balance_Debug::ColumnWidth());
  TapGui(Tab(2));
  RunFrames(1);
  EXPECT_TRUE(shows("Send Dump"));
  EXPECT_EQ(Drawer_Auto_Balance_Debug::ClosedMapCorner().x, closedX);
  Gui::Pass().Remove(entries);
}

// On a town's map whose balance is on, the closed auto-balance button and the open panel both tell the town's wins.
TEST_F(ControllerDebugTest, OnATownsMapTheAutoBalanceTellsTheTownsWins) {
  OpenMap(true);
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  ASSERT_TRUE(shows("AutoBalance: Win 0/0"));
  const std::optional<Rect> closed = Gui::LastPassArea("AutoBalance: Win 0/0");
  ASSERT_TRUE(closed);
  TapGui(closed->Center());
  EXPECT_TRUE(shows("Win: 0/0 "));
  EXPECT_FALSE(shows("Disabled"));
  EXPECT_TRUE(shows("More options"));
  EXPECT_FALSE(shows("More info")) << "a kitchen's block";
}

TEST_F(ControllerDebugTest, TheMenuIsSizedOnceFromTheShorterSide) {
  Screen::SetSize(1080, 1920);
  EXPECT_FLOAT_EQ(Styles_Debug_GUI::RelativeSize(1), 90);
  EXPECT_FLOAT_EQ(Styles_Debug_GUI::ButtonStyle().FontSize, 27);
  Screen::SetSize(1920, 1080);
  EXPECT_FLOAT_EQ(Styles_Debug_GUI::RelativeSize(1), 90) << "turning the screen changes nothing";
  Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

// Only the starters' click lock makes an open panel hold the scene's controls; a return to no panel that is not its
// tab's second press leaves them as they were.
TEST_F(ControllerDebugTest, WithTheClickLockAPanelHoldsTheScenesControlsUntilItsTabClosesIt) {
  OpenMap(true);
  Starter_Common* owner = MapStarter::Instance().Get();
  ASSERT_FALSE(owner->IsControlsLocked());
  EDebugGUIModes panel = EDebugGUIModes::Main;
  SetDebugPanel(panel, EDebugGUIModes::Time, owner);
  EXPECT_FALSE(owner->IsControlsLocked()) << "the lock is off unless set";
  SetDebugPanel(panel, EDebugGUIModes::Time, owner);

  Starter_Common::CheatClickLock() = true;
  const std::pair<EDebugGUIModes, bool> steps[] = {{EDebugGUIModes::Time, true},
                                                   {EDebugGUIModes::Cheats, true},
                                                   {EDebugGUIModes::Cheats, false},
                                                   {EDebugGUIModes::Time, true},
                                                   {EDebugGUIModes::Main, true}};
  for (const auto& [requested, locked] : steps) {
    SetDebugPanel(panel, requested, owner);
    EXPECT_EQ(owner->IsControlsLocked(), locked) << static_cast<int>(requested);
  }
  EXPECT_EQ(panel, EDebugGUIModes::Main);
  owner->UnlockAllControls();
  Starter_Common::CheatClickLock() = false;
}

TEST(DebugPanelTest, TheOpenTabClosesItsPanelAndAnotherOpensItsOwn) {
  EDebugGUIModes panel = EDebugGUIModes::Main;
  SetDebugPanel(panel, EDebugGUIModes::Time, nullptr);
  EXPECT_EQ(panel, EDebugGUIModes::Time);
  SetDebugPanel(panel, EDebugGUIModes::Cheats, nullptr);
  EXPECT_EQ(panel, EDebugGUIModes::Cheats);
  SetDebugPanel(panel, EDebugGUIModes::Cheats, nullptr);
  EXPECT_EQ(panel, EDebugGUIModes::Main);
  SetDebugPanel(panel, EDebugGUIModes::Main, nullptr);
  EXPECT_EQ(panel, EDebugGUIModes::Main);
}

TEST(OverrideUserDebugTest, OnlyTheLocalServicesLetATesterActAsAnotherId) {
  std::string& services = Application::Settings().Services;
  const std::string kept = services;
  for (const auto& [name, allowed] : {std::pair{"local", true}, {"offline", false}, {"/etc/real.json", false}}) {
    services = name;
    EXPECT_EQ(GUI_Override_User_Debug::IsAllowed(), allowed) << name;
  }
  services = kept;
}

}  // namespace
