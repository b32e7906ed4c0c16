// The map menu's panels of the timed features, pressed as a tester presses them.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "cooking/map/cheats.h"
#include "cooking/map/level.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/state/social/controller_tournament.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/drawer_map_debug.h"
#include "engine/gui/gui.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "support/cooking_test.h"

namespace {

// Drives the debug menu on the map: a panel is chosen, a button is pressed by its caption, and the
// effect is checked on the feature's own controller as well as on the screen. OpenMenu has to come
// first, because Drawer expects the map's drawer to be the current one; Open then switches the
// panel and Press taps in it. Shows reads the captions of the last pass, so state changed directly
// through a controller needs a few frames before it can be seen. Controllers are asked for after
// OpenMenu, once the game stands.
class MapEventPanelsTest : public CookingTest {
 protected:
  // Runs even when an assertion has ended the test early, so the gate never stays open for the
  // next one.
  void TearDown() override { Configs::Current().EnableDebugGUI = false; }

  /// The map with the menu's gate open, for a player past the first town's first level.
  void OpenMenu() {
    // The gate opens before the scene loads, so the menu is there once the map stands.
    Configs::Current().EnableDebugGUI = true;
    // The profile is JSON whose CookSaveData holds the save as XML. The Story tutorial is marked
    // done, and level 0 of NewYork is finished with level 1 unlocked.
    OpenGameScene(
        R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
        R"(<progress city=\"NewYork\" region=\"0\" level=\"1\" finish_city=\"NewYork\" finish_region=\"0\" )"
        R"(finish_level=\"0\" finish_sublevel=\"2\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" )"
        R"(unlocked_max_level=\"1\" started_max_city=\"NewYork\" started_max_region=\"0\" started_max_level=\"1\" )"
        R"(total_winCount=\"5\"><city name=\"NewYork\">)"
        R"(<region index=\"0\" progress=\"0,40,5|\"/></city></progress></root>"})");
    GameState::Instance()->TryRefreshConfigs();
    RunFrames(30);
  }
  /// Opens the daily tasks, as winning their level does.
  static void OpenTasks() {
    Controller_Task& tasks = *Controller_Task::Instance();
    // Wins the level that unlocks the tasks instead of forcing them open. A failed assertion below
    // only leaves this helper, and the calling test goes on.
    Cheats::TryCompleteLevel(LevelId::FromGlobalIndex(tasks.UnlockLevelGlobalIndex()));
    RunFrames(2);
    ASSERT_TRUE(tasks.IsOpen());
    ASSERT_FALSE(tasks.GetCurrentTask().IsEmpty());
  }
  static Drawer_Map_Debug& Drawer() {
    // The cast to a reference throws std::bad_cast when another kind of drawer is current.
    return dynamic_cast<Drawer_Map_Debug&>(*Controller_Debug::Instance().CurrentDrawer());
  }
  void Open(EDebugGUIModes panel) {
    Drawer().SetEDebugGuiMode(panel);
    // Setting the mode draws nothing by itself; the frames give the new panel a pass for Shows to
    // read.
    RunFrames(2);
  }
  static bool Shows(std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; }
  void Press(std::string_view caption) {
    // Captions are compared whole, so a button whose text carries a number or state must be named
    // with its present value. On failure only Press returns, not the test.
    ASSERT_TRUE(Shows(caption)) << caption;
    RunScript(Format("tap-gui {0}\nwait 0.1", caption));
  }
};

TEST_F(MapEventPanelsTest, EachChestButtonAddsFiftyTicketsToItsOwnChest) {
  OpenMenu();
  Open(EDebugGUIModes::Chests);
  Controller_Chests& chests = *Controller_Chests::Instance();
  const struct {
    const char* caption;
    ChestName chest;
  } rows[] = {{"Bronze (+50 ticket)", ChestName::Bronze},
              {"Silver (+50 ticket)", ChestName::Silver},
              {"Gold (+50 ticket)", ChestName::Golden},
              {"Diamond (+50 ticket)", ChestName::Diamond}};
  for (const auto& row : rows) {
    std::vector<float> before;
    // Counted afresh for each row, since the earlier presses have already added their fifty. By
    // the Silver press, Bronze stands 50 higher and must stay there.
    for (const auto& other : rows) before.push_back(chests.GetCurCount(other.chest));
    Press(row.caption);
    for (size_t i = 0; i < std::size(rows); ++i) {
      EXPECT_EQ(chests.GetCurCount(rows[i].chest), before[i] + (rows[i].chest == row.chest ? 50 : 0))
          << row.caption << " and " << rows[i].caption;
    }
  }
}

// The golden ticket is given once: its button then only says it is owned.
TEST_F(MapEventPanelsTest, ThePassPanelGivesPremiumOnce) {
  OpenMenu();
  Open(EDebugGUIModes::BattlePass);
  Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  // The caption is built from the controller's answer, so the check holds whether or not an event
  // is running.
  EXPECT_TRUE(Shows(std::string("IsEventActive: ") + (pass.IsEventActive() ? "True" : "False")));
  ASSERT_FALSE(pass.IsPremiumActive());
  Press("Get Premium");
  EXPECT_TRUE(pass.IsPremiumActive());
  EXPECT_TRUE(Shows("Premium Active"));
  EXPECT_FALSE(Shows("Get Premium"));
}

// Each of the five boosters gets a quarter hour of endless use, and a second press adds another.
TEST_F(MapEventPanelsTest, AnEndlessBoosterButtonAddsAQuarterHourEachPress) {
  OpenMenu();
  Open(EDebugGUIModes::EndlessBoosts);
  // Gives the caption's place in the pass, or the number of captions when it is missing.
  const auto at = [](std::string_view caption) {
    return std::ranges::find(Gui::LastPassTexts(), caption) - Gui::LastPassTexts().begin();
  };
  EXPECT_LT(at("ChefHelping (+15min)"), at("EcoFood (+15min)"));
  EXPECT_LT(at("EcoFood (+15min)"), at("NotOvercook (+15min)"));
  EXPECT_LT(at("NotOvercook (+15min)"), at("SuperCombo (+15min)"));
  EXPECT_LT(at("SuperCombo (+15min)"), at("Waiter (+15min)"));
  // Closes the chain: the last place lies below the count, so all five captions were found, and in
  // this order.
  EXPECT_LT(at("Waiter (+15min)"), static_cast<std::ptrdiff_t>(Gui::LastPassTexts().size()));
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  const int count = boosters.GetBoosterCount(BoosterName::Waiter);
  Press("Waiter (+15min)");
  EXPECT_TRUE(boosters.IsBoosterEndless(BoosterName::Waiter));
  // The timer runs on while the press is played, hence the five seconds of leeway.
  EXPECT_NEAR(boosters.GetBoosterEndlessTimer(BoosterName::Waiter).Sec(), 15 * 60, 5);
  EXPECT_FALSE(boosters.IsBoosterEndless(BoosterName::EcoFood)) << "only the one pressed";
  // Once active, the same button carries another caption. The second press adds to the time left,
  // 900 + 900 = 1800 seconds, rather than starting the quarter hour again.
  Press("Waiter: endless active");
  EXPECT_NEAR(boosters.GetBoosterEndlessTimer(BoosterName::Waiter).Sec(), 30 * 60, 5);
  EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Waiter), count) << "the count stays";
}

// Out of a tournament the league and sub-league move on by one at each press; the goals switch flips.
TEST_F(MapEventPanelsTest, TheTournamentPanelAdvancesTheLeaguesOutsideATournament) {
  OpenMenu();
  Open(EDebugGUIModes::Tournament);
  Controller_Tournament& tournaments = *Controller_Tournament::Instance();
  ASSERT_FALSE(tournaments.Available());
  EXPECT_TRUE(Shows("IsAvailable? False"));
  // Read before the presses because the captions contain these numbers, and a press changes them.
  const int league = tournaments.GetCurrentLeague(""), sub = tournaments.GetCurrentSubLeague();
  Press(Format("Cur league: {0}. Tap to advance", league));
  EXPECT_EQ(tournaments.GetCurrentLeague(""), league + 1);
  Press(Format("Cur sub-league: {0}. Tap to advance", sub));
  EXPECT_EQ(tournaments.GetCurrentSubLeague(), sub + 1);
  EXPECT_FALSE(Shows("Post 100 scores")) << "no tournament runs";
  Press("Debug individual goals: False");
  EXPECT_TRUE(tournaments.DebugIndividualGoals);
  EXPECT_TRUE(Shows("Debug individual goals: True"));
}

// A running task is completed or replaced from the Tasks panel; a done one waits for its reward.
TEST_F(MapEventPanelsTest, TheTasksPanelCompletesTheTaskOrOpensTheChoiceOfTheNext) {
  OpenMenu();
  Controller_Task& tasks = *Controller_Task::Instance();
  OpenTasks();
  Open(EDebugGUIModes::Tasks);
  Press("Set next task");
  EXPECT_EQ(Drawer().EDebugGuiMode(), EDebugGUIModes::NextTask);
  // The press above moved the drawer to the NextTask panel, so Tasks has to be opened again.
  Open(EDebugGUIModes::Tasks);
  // Kept by id, since the current task may be another one after the completion.
  const TaskId task = tasks.GetCurrentTask();
  Press("Complete task");
  EXPECT_EQ(Drawer().EDebugGuiMode(), EDebugGUIModes::Main);
  EXPECT_EQ(tasks.GetProgress(task), tasks.GetTarget(task));
  // Finishes the tasks that remain until none is current. The limit of ten turns an endless supply
  // into a failure at the assertion below instead of a hang.
  for (int i = 0; i < 10 && !tasks.GetCurrentTask().IsEmpty(); ++i) tasks.ForceCompleteCurrentTask();
  ASSERT_TRUE(tasks.GetCurrentTask().IsEmpty());
  ASSERT_FALSE(tasks.GetDoneTask().IsEmpty());
  Open(EDebugGUIModes::Tasks);
  EXPECT_TRUE(Shows("Need to collect rewards"));
  // No task is current in this state either, yet the waiting reward takes precedence over the
  // message for a day without tasks.
  EXPECT_FALSE(Shows("No today tasks"));
  EXPECT_FALSE(Shows("Complete task"));
}

// A type without parameters is made at once; one with them asks for one first; either way, and on Cancel, the choice
// starts over and the panel closes.
TEST_F(MapEventPanelsTest, TheNextTaskIsMadeOfTheChosenTypeAndTheChoiceStartsOver) {
  OpenMenu();
  Controller_Task& tasks = *Controller_Task::Instance();
  OpenTasks();
  const int level = tasks.GetCurrentTask().Level;
  // One choice of each sort, picked from what the game offers at this level, so the test names no
  // type itself.
  std::optional<std::pair<TaskInfo::Types, std::string>> plain, withParams;
  for (const auto& [type, subTypes] : tasks.GetAvailableTaskTypes(level)) {
    const std::string subType = subTypes.empty() ? std::string() : *subTypes.begin();
    auto& slot = tasks.GetTaskParams(type, subType, level).empty() ? plain : withParams;
    // Keeps the first match only; later types of the same sort are passed over.
    if (!slot) slot = std::pair{type, subType};
  }
  ASSERT_TRUE(plain && withParams);
  // Has to match the button's text exactly: the type's name alone, or "Type (subtype)" when there
  // is a subtype.
  const auto caption = [](const std::pair<TaskInfo::Types, std::string>& choice) {
    return choice.second.empty() ? EnumName(choice.first) : Format("{0} ({1})", EnumName(choice.first), choice.second);
  };
  // Looks the current task up on each call, because every choice made below replaces it.
  const auto currentType = [&tasks] { return tasks.GetInfo(tasks.GetCurrentTask())->Type; };

  Open(EDebugGUIModes::NextTask);
  Press("Cancel");
  EXPECT_EQ(Drawer().EDebugGuiMode(), EDebugGUIModes::Main);

  Open(EDebugGUIModes::NextTask);
  Press(caption(*plain));
  EXPECT_EQ(Drawer().EDebugGuiMode(), EDebugGUIModes::Main) << "made at once";
  EXPECT_EQ(currentType(), plain->first);

  Open(EDebugGUIModes::NextTask);
  Press(caption(*withParams));
  EXPECT_EQ(Drawer().EDebugGuiMode(), EDebugGUIModes::NextTask) << "a parameter is asked for first";
  // Asked with the same type, subtype and level as in the search above, which found this list not
  // empty, so front() is valid.
  const std::string param = tasks.GetTaskParams(withParams->first, withParams->second, level).front();
  EXPECT_FALSE(Shows(caption(*plain))) << "the types give way to the parameters";
  Press(param);
  EXPECT_EQ(Drawer().EDebugGuiMode(), EDebugGUIModes::Main);
  EXPECT_EQ(currentType(), withParams->first);
  // The parameter step must not survive: a panel that remembered the last type would show
  // parameters here instead of types.
  Open(EDebugGUIModes::NextTask);
  EXPECT_TRUE(Shows(caption(*plain))) << "the choice starts over";
}

// Without a running card the chef card's menu offers only its way back and its resets.
TEST_F(MapEventPanelsTest, TheChefCardMenuWithoutACardSaysSo) {
  OpenMenu();
  ASSERT_FALSE(Controller_Chef_Card::Instance()->IsCardActive());
  Open(EDebugGUIModes::Events);
  Press("Chef Card menu");
  EXPECT_TRUE(Shows("Chef Card: Go back to events menu"));
  EXPECT_TRUE(Shows("Reset current card"));
  EXPECT_TRUE(Shows("Reset all cards"));
  EXPECT_TRUE(Shows("Card isn't active"));
  // Having no card is told apart from having a card whose dish cannot be shown, so only one of the
  // two messages may appear.
  EXPECT_FALSE(Shows("Dish info not available"));
  EXPECT_FALSE(Shows("+10"));
  Press("Chef Card: Go back to events menu");
  EXPECT_TRUE(Shows("Food Truck menu"));

  // On a map of no known town the panel stays empty.
  Controller_Map::Instance()->SetCurCityName("Atlantis");
  RunFrames(2);
  EXPECT_FALSE(Shows("Food Truck menu"));
  EXPECT_FALSE(Shows("Time not yet available"));
}

// "Reset Events" ends the running food truck and counts each run that overrides the schedule as not yet won.
TEST_F(MapEventPanelsTest, ResetEventsStartsTheOverridingFoodTrucksAfresh) {
  // Added before the game starts. The override attribute marks the run as one that "Reset Events"
  // has to record.
  AddFile("Configs/Events/ExtraMapConfig.xml", R"xml(<root><events>
    <event name="Truck" region="(NewYork,0)" start="2027-01-04 00-00" duration="48" override="true"><reward real="5"/></event>
    </events><cities><city name="NewYork"><region>
    <level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>
    </region></city></cities></root>)xml");
  OpenMenu();
  const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  // The download finishes over frames, so the loop runs them until the promise settles, 600 at
  // most.
  for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
  Controller_Extra_Map& truck = *Controller_Extra_Map::Instance();
  truck.TryRefreshConfig();
  Skip(TimeSpan::FromMinutes(1));
  // Fired by hand, as the map is already open, to let the extra map look at the refreshed config.
  // The truck must be running before there is anything to reset.
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  ASSERT_TRUE(truck.IsEventActive());
  // Without an entry beforehand, the one found at the end can only come from the reset.
  ASSERT_FALSE(truck.SavedState().WinEvents.Contains("Truck"));
  Open(EDebugGUIModes::Events);
  Press("Food Truck menu");
  Press("Reset Events");
  EXPECT_EQ(Drawer().EDebugGuiMode(), EDebugGUIModes::Main);
  EXPECT_FALSE(truck.SavedState().Active);
  // Checked before the lookup below, whose result is dereferenced. The entry exists with a count
  // of 0, which is not the same as having no entry.
  ASSERT_TRUE(truck.SavedState().WinEvents.Contains("Truck"));
  EXPECT_EQ(*truck.SavedState().WinEvents.Find("Truck"), 0);
}

// "Lose all boosters" leaves none of any kind, and the day's helpers are spent with them, so a lost level offers no
// friend either.
TEST_F(MapEventPanelsTest, LosingAllBoostersAlsoSpendsTheDaysHelpers) {
  OpenMenu();
  // Marks the player as logged in without a sign-in, and the frames after it let the helpers take
  // notice.
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(2);
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  // Three of each kind, so a kind that the button skipped would show up as a count above zero.
  for (const BoosterName booster : Controller_Boosters::GetAllBoosters()) boosters.AddBooster(booster, 3);
  const Controller_Social_Boost& helpers = *Controller_Social_Boost::Instance();
  // A helper has to be there first, or the zero at the end would prove nothing.
  ASSERT_EQ(helpers.Count(), 1) << "the chef comes once a day";
  Open(EDebugGUIModes::Cheats);
  Press("Lose all boosters");
  for (const BoosterName booster : Controller_Boosters::GetAllBoosters())
    EXPECT_EQ(boosters.GetBoosterCount(booster), 0) << EnumName(booster);
  EXPECT_EQ(helpers.Count(), 0);
}

}  // namespace
