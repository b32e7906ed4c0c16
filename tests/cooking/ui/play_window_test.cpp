#include "cooking/ui/play_window/play_window.h"

#include "base/strings.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/descriptions.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/boosters/booster_button.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/play_window/helper_upgrade.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/social/rating_list.h"
#include "cooking/ui/upgrades/window_recommendation_upgrade.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/content/content_files.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "lobby/ui/regional/regional_popup.h"
#include "support/cooking_test.h"
#include "support/drop_tables.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr const char* UpgradeLessonDone = R"(<tutorial name=\"FirstUpgradeFromWindow\" value=\"true\"/>)";
constexpr BoosterName EcoFood = BoosterName::EcoFood, Waiter = BoosterName::Waiter, Freeze = BoosterName::Freeze;

class PlayWindowTest : public CookingTest {
 protected:
  /// The lobby, with its map starter: a player who has played the first level's three tiers, and more.
  void OpenLobbyWithProgress() {
    OpenGameScene(
        R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
        R"(<progress city=\"NewYork\" region=\"0\" level=\"1\" finish_city=\"NewYork\" finish_region=\"0\" )"
        R"(finish_level=\"0\" finish_sublevel=\"2\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" )"
        R"(unlocked_max_level=\"1\" started_max_city=\"NewYork\" started_max_region=\"0\" started_max_level=\"1\" )"
        R"(total_winCount=\"5\"><city name=\"NewYork\">)"
        R"(<region index=\"0\" progress=\"0,40,5|\"/></city></progress></root>"})");
    RunFrames(30);
  }
  /// A player at the first town's second level after one win, with the lessons up to the shop's done. `lessons`
  /// and `balance` go into the save; `profile` is more of the profile's fields, each with its comma.
  void OpenAfterTheFirstWin(const std::string& lessons = {}, const std::string& balance = {},
                            const std::string& profile = {}) {
    OpenGameScene(
        "{" + profile +
        R"("CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/>)"
        R"(<tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/>)" +
        lessons + "</tutorial>" + balance +
        R"(<progress city=\"NewYork\" region=\"0\" level=\"1\" finish_city=\"NewYork\" finish_region=\"0\" )"
        R"(finish_level=\"0\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" )"
        R"(unlocked_max_level=\"1\" started_max_city=\"NewYork\" started_max_region=\"0\" started_max_level=\"1\" )"
        R"(total_winCount=\"1\"><city name=\"NewYork\"><region index=\"0\" progress=\"0,30,1|\"/></city></progress></root>"})");
    RunFrames(30);
  }
  static Manager_Window& Windows() { return Manager_Window::Instance(); }
  static Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }
  static Ref<PlayWindow> Window() {
    const Ref<Controller_Window> window = Windows().FindActiveWindow(WindowType::PlayWindow);
    return window ? window->GetComponent<PlayWindow>() : nullptr;
  }
  static bool IsShown(WindowType type) {
    const Ref<Controller_Window> window = Windows().FindActiveWindow(type);
    return window && window->IsVisible();
  }
  static void Open(const LevelId& level, std::vector<BoosterName> boosters = {}) {
    MapStarter::Instance()->OpenPlayWindow(level, boosters);
    RunFrames(90);
  }
  /// The upgrade offer that the play window brings after two losses of `level`, if it came.
  static Ref<Window_Recommendation_Upgrade> OfferAfterTwoLosses(const LevelId& level) {
    for (int i = 0; i < 2; ++i) EventManager::Fire(Level_End{level, false, nullptr});
    Open(level);
    const Ref<Controller_Window> shown = Windows().FindActiveWindow(WindowType::Window_Recommendation_Upgrade);
    return shown ? shown->GetComponent<Window_Recommendation_Upgrade>() : nullptr;
  }
  static std::vector<std::string> Shown(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& object : objects) {
      if (object->IsActiveSelf()) names.push_back(object->Name());
    }
    return names;
  }
};

TEST_F(PlayWindowTest, ALevelOpensItsFurthestTierButNeverBeyondTheLast) {
  OpenLobbyWithProgress();
  ASSERT_EQ(Controller_Progress::Instance()->GetLevelMaxSubLevel({"NewYork", 0, 0}), 5);
  Open({"NewYork", 0, 0});
  ASSERT_TRUE(IsShown(WindowType::PlayWindow));
  EXPECT_EQ(Window()->CurSubLevelId(), SubLevelId("NewYork", 0, 0, 2));
  // The third tier asks for six dishes, and shows that target alone.
  std::vector<std::string> targets;
  for (const Ref<Description_Target>& target : Window()->LevelTargets) {
    if (target->GetObject().IsActiveSelf())
      targets.push_back(Format("{0} {1}", target->Type, target->Label()->GetText()));
  }
  EXPECT_EQ(targets, std::vector<std::string>{"Dishes 6"});
  // No limit and no clock: the plain goal panel alone.
  const PlayWindow& window = *Window();
  EXPECT_EQ(Shown({window.Targets, window.TargetsTimer, window.TargetsLimits, window.TargetsLimitsTimer}),
            std::vector<std::string>{"Plain"});
  // A town's level writes its captions in the window's coral.
  ASSERT_FALSE(window.ColoredTextComponents.empty());
  for (const Ref<Text>& caption : window.ColoredTextComponents)
    EXPECT_EQ(caption->GetColor(), Color(0.9568628f, 0.4196079f, 0.3568628f, 1)) << caption->GetObject().Name();

  Windows().CurrentWindow()->Hide();
  RunFrames(60);
  Open({"NewYork", 0, 1});
  EXPECT_EQ(Window()->CurSubLevelId(), SubLevelId("NewYork", 0, 1, 0))
      << "a level not reached starts at its first tier";
}

// One goal panel of the four shows: by whether the tier is timed and whether it has a limit.
TEST_F(PlayWindowTest, TheGoalPanelFollowsTheTiersClockAndLimit) {
  OpenLobbyWithProgress();
  for (const auto& [level, panel] : std::initializer_list<std::pair<LevelId, const char*>>{
           {{"NewYork", 0, 8}, "Timer"}, {{"NewYork", 1, 1}, "Limits"}, {{"NewYork", 2, 26}, "LimitsTimer"}}) {
    Open(level);
    ASSERT_TRUE(Window()) << level.ToString();
    const PlayWindow& window = *Window();
    EXPECT_EQ(Shown({window.Targets, window.TargetsTimer, window.TargetsLimits, window.TargetsLimitsTimer}),
              std::vector<std::string>{panel})
        << level.ToString();
    Windows().CurrentWindow()->Hide();
    RunFrames(60);
  }
}

// Every win pays coins, so their slot always shows; spoons only come with the first win of a tier that pays them, on
// a level that is no endless one.
TEST_F(PlayWindowTest, TheRewardSlotsShowCoinsAlwaysAndSpoonsForAFirstWin) {
  OpenLobbyWithProgress();
  // Its first tier won, the second pays a spoon.
  Controller_Progress::Instance()->ApplyFinishLevel({"NewYork", 0, 1}, {}, true, false, 0, 0, false);
  const auto paid = [] {
    std::vector<std::string> icons;
    for (const Ref<RewardItem>& slot : Window()->RewardSetup->GetObject().GetComponentsInChildren<RewardItem>()) {
      if (slot->IsSetup()) icons.push_back(slot->Icon->GetSprite().Name());
    }
    std::ranges::sort(icons);
    return icons;
  };
  using Icons = std::vector<std::string>;
  const std::string coins = "cooking_icons/gold_newyork";
  for (const auto& [level, expected] :
       std::initializer_list<std::pair<LevelId, Icons>>{{{"NewYork", 0, 1}, Icons{coins, "icons/gem"}},
                                                        {{"NewYork", 0, 0}, Icons{coins}},
                                                        {{"NewYork", 0, 0, LevelType::Grind}, Icons{coins}}}) {
    Open(level);
    ASSERT_TRUE(Window()) << level.ToString();
    EXPECT_EQ(paid(), expected) << level.ToString();
    Windows().CurrentWindow()->Hide();
    RunFrames(60);
  }
}

class PlayWindowPassTest : public PlayWindowTest {
 protected:
  void SetUp() override {
    AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="FinishLinearLevelTier2" points="15"/>)"));
    PlayWindowTest::SetUp();
  }
};

// The window shows the pass's crown for the tier it plays when that tier drops points: the first level's second tier
// here, and not the next level's first.
TEST_F(PlayWindowPassTest, TheRewardSlotsShowPassPointsOnlyForATierThatDropsThem) {
  OpenLobbyWithProgress();
  Controller_Progress::Instance()->ApplyFinishLevel({"NewYork", 0, 1}, {}, true, false, 0, 0, false);
  for (const auto& [level, shown] :
       std::initializer_list<std::pair<LevelId, bool>>{{{"NewYork", 0, 1}, true}, {{"NewYork", 0, 2}, false}}) {
    Open(level);
    ASSERT_TRUE(Window()) << level.ToString();
    std::vector<std::string> icons;
    for (const Ref<RewardItem>& slot : Window()->RewardSetup->GetObject().GetComponentsInChildren<RewardItem>()) {
      if (slot->IsSetup()) icons.push_back(slot->Icon->GetSprite().Name());
    }
    EXPECT_EQ(std::ranges::count(icons, "icons/crown"), shown ? 1 : 0) << level.ToString();
    Windows().CurrentWindow()->Hide();
    RunFrames(60);
  }
}

// The super combo is handed out by the window of the level just past its unlock level.
TEST_F(PlayWindowTest, TheWindowOfTheSuperCombosLevelOpensIt) {
  OpenLobbyWithProgress();
  ASSERT_FALSE(Boosters().IsBoosterOpened(BoosterName::SuperCombo));
  ASSERT_EQ(Controller_Boosters::GetUnlockLevel(BoosterName::SuperCombo), LevelId("NewYork", 2, 10));
  Open({"NewYork", 2, 10});
  ASSERT_TRUE(Window());
  EXPECT_FALSE(Boosters().IsBoosterOpened(BoosterName::SuperCombo));
  Windows().CurrentWindow()->Hide();
  RunFrames(60);
  Open({"NewYork", 2, 11});
  ASSERT_TRUE(Window());
  EXPECT_TRUE(Boosters().IsBoosterOpened(BoosterName::SuperCombo));
}

// A replay hands over the boosters of the lost attempt; one that has run out since must not ride along for free.
TEST_F(PlayWindowTest, AReplayPreselectsOnlyTheBoostersThePlayerStillHas) {
  OpenLobbyWithProgress();
  Boosters().SubBooster(EcoFood, Boosters().GetBoosterCount(EcoFood));
  Boosters().SubBooster(Freeze, Boosters().GetBoosterCount(Freeze));
  Boosters().AddBooster(Waiter, 1);
  Open({"NewYork", 0, 1}, {EcoFood, Waiter, Freeze});
  ASSERT_TRUE(Window());
  EXPECT_EQ(Window()->SelectedBoosters(), std::vector{Waiter});

  // Tapping it again takes it back out, and an endless booster is always taken.
  Window()->OnClickBooster_Button(Waiter);
  EXPECT_TRUE(Window()->SelectedBoosters().empty());
  Windows().CurrentWindow()->Hide();
  RunFrames(60);
  Boosters().AddBooster("Inf_EcoFood", 30, 0);
  Open({"NewYork", 0, 1}, {EcoFood});
  ASSERT_TRUE(Window());
  EXPECT_EQ(Window()->SelectedBoosters(), std::vector{EcoFood});
  Window()->OnClickBooster_Button(EcoFood);
  EXPECT_EQ(Window()->SelectedBoosters(), std::vector{EcoFood}) << "an endless booster cannot be put back";
  Boosters().ResetEndless(EcoFood);
  EXPECT_TRUE(Window()->SelectedBoosters().empty()) << "its period's end, while the window is open, takes it out";
}

// A chosen booster stills the other buttons' idle bobbing; with the choice empty again they all bob once more.
TEST_F(PlayWindowTest, AChosenBoosterStillsTheOtherButtonsUntilTheChoiceIsEmpty) {
  OpenLobbyWithProgress();
  Boosters().AddBooster(Waiter, 1);
  Open({"NewYork", 0, 1});
  ASSERT_TRUE(Window());
  // Whether any button but the waiter's plays its clip in the next seconds.
  const auto othersBob = [] {
    bool bobbed = false;
    for (int frame = 0; frame < 300; ++frame) {
      RunFrames(1);
      for (const Ref<Booster_Button>& button : Window()->Booster_Buttons) {
        if (!button || button->Id == Waiter || !button->GetObject().IsActiveInHierarchy()) continue;
        for (const Ref<VectorClip>& clip : button->GetComponentsInChildren<VectorClip>()) {
          bobbed = bobbed || clip->IsPlaying();
        }
      }
    }
    return bobbed;
  };
  ASSERT_TRUE(othersBob()) << "idle buttons bob";
  Window()->OnClickBooster_Button(Waiter);
  RunFrames(2);
  EXPECT_FALSE(othersBob());
  Window()->OnClickBooster_Button(Waiter);
  EXPECT_TRUE(othersBob());
}

TEST_F(PlayWindowTest, PlayStartsTheLevelWithTheChosenBoostersOrAsksForLives) {
  OpenLobbyWithProgress();
  Boosters().AddBooster(Waiter, 2);
  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  Open({"NewYork", 0, 1});
  ASSERT_TRUE(Window());
  Window()->OnClickBooster_Button(Waiter);
  Window()->OnButtonPlay();
  RunFrames(90);
  EXPECT_TRUE(IsShown(WindowType::Window_Lives));
  EXPECT_FALSE(Controller_Level::Instance()->IsLevelActive());

  Windows().CurrentWindow()->Hide();
  RunFrames(60);
  Controller_Lives::Instance()->RestoreDroppedLive();
  Window()->OnButtonPlay();
  RunFrames(5);
  ASSERT_TRUE(Controller_Level::Instance()->IsLevelActive());
  EXPECT_EQ(Controller_Level::Instance()->CurSubLevelId(), SubLevelId("NewYork", 0, 1, 0));
  EXPECT_TRUE(Controller_Level::Instance()->HasCurBooster(Waiter));
}

// A login or a logout starts the choice again: only a booster with a running endless period stays chosen.
TEST_F(PlayWindowTest, ALoginKeepsOnlyTheEndlessBoostersChosen) {
  OpenLobbyWithProgress();
  Boosters().AddBooster(Waiter, 2);
  Boosters().AddBooster("Inf_EcoFood", 30, 0);
  Open({"NewYork", 0, 1});
  ASSERT_TRUE(Window());
  Window()->OnClickBooster_Button(Waiter);
  ASSERT_EQ(Window()->SelectedBoosters(), (std::vector{EcoFood, Waiter}));
  EventManager::Fire(Social_LoggedInChange{});
  EXPECT_EQ(Window()->SelectedBoosters(), std::vector{EcoFood});
}

// Each drawn window is told once; the mark of a level's key shows until the key is won.
TEST_F(PlayWindowTest, EachOpeningIsToldAndShowsTheKeyMarkOnlyWhileTheKeyIsToWin) {
  OpenLobbyWithProgress();
  std::vector<LevelId> opened;
  const ListenerToken heard =
      EventManager::Subscribe<PlayWindow_Open>(this, [&](const PlayWindow_Open& e) { opened.push_back(e.LevelId); });
  for (const auto& [level, marked] : {std::pair{LevelId("NewYork", 0, 1), true}, {LevelId("NewYork", 0, 0), false}}) {
    Open(level);
    const Ref<PlayWindow> window = Window();
    ASSERT_TRUE(window) << level.ToString();
    EXPECT_EQ(window->RecommendationTicket->IsActiveSelf(), marked) << level.ToString();
    Windows().CurrentWindow()->Hide();
    RunFrames(60);
    EXPECT_FALSE(window->CurLevelId().IsExists()) << "a closed window shows no level";
  }
  EventManager::Unsubscribe<PlayWindow_Open>(heard);
  EXPECT_EQ(opened, (std::vector<LevelId>{{"NewYork", 0, 1}, {"NewYork", 0, 0}})) << "told once each, when drawn";
}

// Opened over a running kitchen, as a replay is, the window's close leaves the level for the map.
TEST_F(PlayWindowTest, ClosedOverARunningLevelTheWindowLeavesForTheMap) {
  OpenLobbyWithProgress();
  Open({"NewYork", 0, 1});
  ASSERT_TRUE(Window());
  Window()->OnButtonPlay();
  for (int i = 0; i < 600 && !Starter_Kitchen::Instance(); ++i) RunFrames(1);
  ASSERT_TRUE(Starter_Kitchen::Instance());
  RunFrames(30);
  Starter_Kitchen::Instance()->OpenPlayWindow({"NewYork", 0, 1});
  RunFrames(90);
  ASSERT_TRUE(IsShown(WindowType::PlayWindow));
  ASSERT_TRUE(Controller_Level::Instance()->IsLevelActive());
  Window()->GetComponent<Controller_Window>()->Hide();
  RunFrames(60);
  EXPECT_FALSE(Controller_Level::Instance()->IsLevelActive());
}

// A region's endless level shows its own goal panel with every limit but perfect serving. Neither it nor a level
// played with endless hearts asks for a life.
TEST_F(PlayWindowTest, TheEndlessLevelAndEndlessHeartsAskForNoLife) {
  OpenLobbyWithProgress();
  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  Open({"NewYork", 0, 0, LevelType::Grind});
  ASSERT_TRUE(Window());
  const PlayWindow& window = *Window();
  EXPECT_FALSE(window.NormalContent->IsActiveSelf());
  for (const Ref<SceneObject>& object : window.GrindContent) EXPECT_TRUE(object->IsActiveSelf());
  std::vector<std::string> limits;
  for (const Ref<Description_Limit>& limit : window.LevelLimits) {
    if (limit->GetObject().IsActiveSelf()) limits.push_back(EnumName(limit->Type));
  }
  EXPECT_EQ(limits, (std::vector<std::string>{"NotOvercook", "DontUseTrash", "DontUseBoosters", "NotAwayVisitors"}));
  Window()->OnButtonPlay();
  RunFrames(90);
  EXPECT_FALSE(IsShown(WindowType::Window_Lives)) << "none asked for, with none left";

  // Endless hearts spare a life on any level.
  Windows().CurrentWindow()->Hide();
  RunFrames(60);
  Controller_Immortality::Instance()->TryAddImmortality(30);
  Open({"NewYork", 0, 1});
  ASSERT_TRUE(Window());
  Window()->OnButtonPlay();
  RunFrames(5);
  EXPECT_TRUE(Controller_Level::Instance()->IsLevelActive());
}

// The window counts as open from the moment it is asked for. Were it to wait for good, every later level-start
// window, and the queue behind it, would wait with it.
TEST_F(PlayWindowTest, WithoutAMapTheWindowStillOpensInItsOwnLayout) {
  StartCooking();
  ASSERT_FALSE(MapHandler::Active());
  TestStarter::Instance()->OpenPlayWindow({"NewYork", 0, 0});
  RunFrames(90);
  ASSERT_TRUE(IsShown(WindowType::PlayWindow));
  Windows().CurrentWindow()->Hide();
  RunFrames(60);
  EXPECT_FALSE(Windows().HasWindows());
  TestStarter::Instance()->OpenPlayWindow({"NewYork", 0, 1});
  RunFrames(90);
  ASSERT_TRUE(IsShown(WindowType::PlayWindow));
  EXPECT_EQ(Window()->CurLevelId(), LevelId("NewYork", 0, 1));
  Window()->OnButtonPlay();
  RunFrames(5);
  EXPECT_FALSE(Controller_Level::Instance()->IsLevelActive()) << "with no map to start it from, Play does nothing";
  EXPECT_TRUE(IsShown(WindowType::PlayWindow));
}

// The kitchen button leads to the upgrade scene of the level's own kitchen, which offers the level again on the way
// back, with the boosters chosen.
TEST_F(PlayWindowTest, TheKitchenButtonOpensTheRegionsUpgradeScene) {
  OpenLobbyWithProgress();
  Boosters().AddBooster(EcoFood, 1);
  Open({"NewYork", 0, 1}, {EcoFood});
  ASSERT_TRUE(Window());
  ASSERT_EQ(Window()->SelectedBoosters(), std::vector<BoosterName>{EcoFood});
  Window()->OnButtonUpgrade();
  RunFrames(60);
  EXPECT_FALSE(Windows().HasWindows());
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  ASSERT_TRUE(upgrades.IsUpgradesActive());
  EXPECT_EQ(upgrades.CurUpgradesLevelId(), LevelId("NewYork", 0, 1));
  for (int i = 0; i < 600 && !Starter_Upgrades::Instance(); ++i) RunFrames(1);
  const Ref<Starter_Upgrades>& scene = Starter_Upgrades::Instance();
  ASSERT_TRUE(scene);
  RunFrames(5);
  EXPECT_EQ(scene->ContinueLevelId, LevelId("NewYork", 0, 1));
  EXPECT_EQ(scene->ContinueLevelBoosters, std::vector<BoosterName>{EcoFood});
  EXPECT_FALSE(scene->ContinueToCafe);
  // No map is open under the scene; its gold is still its kitchen's city's.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold("NewYork", 25), "test");
  RunFrames(5);
  const Ref<Text> gold = Get<Text>("TopUI/Gold/Value");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->GetText(), "25");
}

// The testers' cheat buys, on the house, every step that the window's level is ready for, and then closes the window.
TEST_F(PlayWindowTest, TheUpgradeCheatBuysEveryStepRecommendedUpToTheWindowsLevel) {
  OpenLobbyWithProgress();
  Open({"NewYork", 0, 5});
  ASSERT_TRUE(Window());
  const RegionId region("NewYork", 0);
  const int gold = Controller_Balance::Instance()->GetGold("NewYork");
  MapStarter::UpgradeAllForLevel(*Window());
  RunFrames(60);
  EXPECT_FALSE(IsShown(WindowType::PlayWindow));
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("NewYork"), gold) << "what the steps cost was made up first";
  std::string levels;
  for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegionUpgrades(region))
    levels += Format("{0}:{1} ", name, Controller_Upgrades::Instance()->GetUpgradeLevel(region, name));
  // The town's steps are recommended from levels 3 and 8, 6, 2 and 7, 1 and 5, 9, 4, 8 and 9.
  EXPECT_EQ(levels, "DonutReady:1 Glaze:0 DonutFry:1 PlateDonut:2 ShakeReady:0 Shaker:1 Chocolate:0 Sprinkles:0 ");
}

// The testers' sub-level shortcut acts on the open level-start window only, and starts the sub-level asked for.
TEST_F(PlayWindowTest, TheSubLevelCheatStartsTheChosenSubLevelOfTheOpenWindowsLevel) {
  OpenLobbyWithProgress();
  bool called = false;
  MapStarter::TryPlayWindowCheat([&called](PlayWindow&) { called = true; });
  EXPECT_FALSE(called) << "no window is open";
  const LevelId level("NewYork", 0, 5);
  Open(level);
  ASSERT_TRUE(Window());
  MapStarter::TryPlayWindowCheat([](PlayWindow& window) { MapStarter::StartSubLevel(window, 1); });
  RunFrames(5);
  ASSERT_TRUE(Controller_Level::Instance()->IsLevelActive());
  EXPECT_EQ(Controller_Level::Instance()->CurSubLevelId(), SubLevelId(level, 1));
}

// Rewards fly out over the map's stage, the first child of the map's first child; a map not built that far has none.
TEST_F(PlayWindowTest, TheMapStageIsTheMapsFirstGrandchildOrNone) {
  OpenLobbyWithProgress();
  ASSERT_TRUE(MapStarter::Instance());
  MapStarter& starter = *MapStarter::Instance();
  const Ref<Transform> built = starter.MapParent;
  const Ref<SceneObject> map =
      Spawn(R"(<Object><Object name="Road"/><Object name="Other"><Object name="Off"/></Object></Object>)");
  starter.MapParent = &map->GetTransform();
  EXPECT_FALSE(starter.MapStage()) << "the first child has no child";
  const Ref<SceneObject> stage = Spawn(R"(<Object name="Stage"/>)");
  stage->GetTransform().SetParent(map->GetTransform().GetChild(0));
  EXPECT_EQ(starter.MapStage(), &stage->GetTransform());
  starter.MapParent = {};
  EXPECT_FALSE(starter.MapStage());
  starter.MapParent = built;
}

// The shipped settings: two losses in a row on the furthest town bring the upgrade over the level-start window, and
// closing it unbought rests the offer for three level ends, losses among them still counting.
TEST_F(PlayWindowTest, LossesInARowBringTheRecommendedUpgradeOverTheLevelStartWindow) {
  // Before its lesson is done the offer waits for the gold that buys it.
  OpenAfterTheFirstWin({}, R"(<balance><gold name=\"NewYork\" value=\"15\"/></balance>)");
  const LevelId level{"NewYork", 0, 1};
  const auto lose = [&](int times) {
    for (int i = 0; i < times; ++i) EventManager::Fire(Level_End{level, false, nullptr});
  };
  const auto offeredOnOpening = [&] {
    Open(level);
    EXPECT_TRUE(IsShown(WindowType::PlayWindow));
    const bool offered = IsShown(WindowType::Window_Recommendation_Upgrade);
    while (Windows().HasWindows()) {
      Windows().CurrentWindow()->Hide();
      RunFrames(40);
    }
    return offered;
  };

  lose(1);
  EXPECT_FALSE(offeredOnOpening()) << "one loss";
  EventManager::Fire(Level_End{level, true, nullptr});
  lose(1);
  EXPECT_FALSE(offeredOnOpening()) << "a win in between starts the count again";
  lose(1);
  EXPECT_TRUE(offeredOnOpening()) << "the second loss in a row";
  lose(2);
  EXPECT_FALSE(offeredOnOpening()) << "two of the three level ends of the rest";
  lose(1);
  EXPECT_TRUE(offeredOnOpening()) << "the rest is over and the losses counted";

  // After a look at the furthest kitchen's upgrades nothing is offered until the map is left once.
  // Three level ends wait out the rest of the offer closed above.
  EventManager::Fire(Upgrade_Open{level.RegionId()});
  lose(3);
  EXPECT_FALSE(offeredOnOpening()) << "the upgrades were seen on this stay";
  EventManager::Fire(Map_Close{});
  EventManager::Fire(Map_Open{});
  EXPECT_TRUE(offeredOnOpening()) << "a new stay on the map";
}

// Of three offers in a row the third is the last; and the furthest region's offers come only on its own town's map.
TEST_F(PlayWindowTest, TheThirdOfferInARowIsTheLastAndNoneComesOnAnotherTownsMap) {
  // Two wins in, the third level has two upgrades to recommend.
  OpenGameScene(
      R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/>)"
      R"(<tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/>)"
      R"(<tutorial name=\"FirstUpgradeFromWindow\" value=\"true\"/></tutorial>)"
      R"(<progress city=\"NewYork\" region=\"0\" level=\"2\" finish_city=\"NewYork\" finish_region=\"0\" )"
      R"(finish_level=\"1\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" )"
      R"(unlocked_max_level=\"2\" started_max_city=\"NewYork\" started_max_region=\"0\" started_max_level=\"2\" )"
      R"(total_winCount=\"2\"><city name=\"NewYork\"><region index=\"0\" progress=\"0,30,1|1,30,1|\"/></city>)"
      R"(</progress></root>"})");
  RunFrames(30);
  const LevelId level{"NewYork", 0, 2};
  ASSERT_EQ(Controller_Upgrades::Instance()->GetRecommendedUpgrades(level).size(), 2u);
  std::vector<bool> last;
  const ListenerToken heard = EventManager::Subscribe<Window_Recommendation_Upgrade_Open>(
      this, [&](const Window_Recommendation_Upgrade_Open& e) { last.push_back(e.LastWindow); });
  const auto offered = [&] {
    for (int i = 0; i < 2; ++i) EventManager::Fire(Level_End{level, false, nullptr});
    Open(level);
    const bool shown = IsShown(WindowType::Window_Recommendation_Upgrade);
    while (Windows().HasWindows()) {
      Windows().CurrentWindow()->Hide();
      RunFrames(40);
    }
    return shown;
  };
  // Each offer is put away, and its rest of three level ends waited out before the next two losses.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(offered()) << i;
    for (int end = 0; end < 3; ++end) EventManager::Fire(Level_End{level, true, nullptr});
  }
  EventManager::Unsubscribe<Window_Recommendation_Upgrade_Open>(heard);
  EXPECT_EQ(last, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(offered()) << "three in a row";

  EventManager::Fire(Map_Close{});
  Controller_Map::Instance()->SetCurCityName("Prague");
  EventManager::Fire(Map_Open{});
  EXPECT_FALSE(offered()) << "another town's map";
  Controller_Map::Instance()->SetCurCityName("NewYork");
  EventManager::Fire(Map_Open{});
  EXPECT_TRUE(offered()) << "its own town again";
  TakeErrors();
}

TEST_F(PlayWindowTest, WithItsSwitchOffTheRecommendedUpgradeIsNeverOffered) {
  constexpr const char* Defs = "Configs/Configs/DefsConfig.xml";
  SetDefs(Strings::Replace(ContentFiles::Read(Defs), R"(recommendation_upgrade_window="true")",
                           R"(recommendation_upgrade_window="false")"));
  OpenAfterTheFirstWin(UpgradeLessonDone);
  const LevelId level{"NewYork", 0, 1};
  for (int i = 0; i < 3; ++i) EventManager::Fire(Level_End{level, false, nullptr});
  Open(level);
  EXPECT_TRUE(IsShown(WindowType::PlayWindow));
  EXPECT_FALSE(IsShown(WindowType::Window_Recommendation_Upgrade));
}

// Once its upgrade is bought the offer turns to the level's play button when it is the last offer, else to a confirm
// button; a purchase of anything else leaves it as it was.
TEST_F(PlayWindowTest, ABoughtOfferEndsInPlayWhenItIsTheLastAndOtherPurchasesLeaveIt) {
  OpenAfterTheFirstWin(UpgradeLessonDone);
  const LevelId level{"NewYork", 0, 1};
  std::vector<Window_Recommendation_Upgrade_Open> opened;
  const ListenerToken heard = EventManager::Subscribe<Window_Recommendation_Upgrade_Open>(
      this, [&](const Window_Recommendation_Upgrade_Open& e) { opened.push_back(e); });
  for (int i = 0; i < 2; ++i) EventManager::Fire(Level_End{level, false, nullptr});
  Open(level);
  EventManager::Unsubscribe<Window_Recommendation_Upgrade_Open>(heard);
  const Ref<Controller_Window> shown = Windows().FindActiveWindow(WindowType::Window_Recommendation_Upgrade);
  ASSERT_TRUE(shown && opened.size() == 1);
  const Ref<Window_Recommendation_Upgrade> offer = shown->GetComponent<Window_Recommendation_Upgrade>();
  const auto shownAt = [](const Ref<Button>& button) { return button->GetTransform().LocalScale().x; };

  EventManager::Fire(Upgrade_Complete{level.RegionId(), opened[0].UgradeName + "_Other"});
  RunFrames(90);
  EXPECT_TRUE(offer->UpgradeButton->IsInteractable());
  EXPECT_EQ(std::pair(shownAt(offer->ConfirmButton), shownAt(offer->Button_Play_Level)), std::pair(0.f, 0.f));

  EventManager::Fire(Upgrade_Complete{level.RegionId(), opened[0].UgradeName});
  RunFrames(90);
  EXPECT_FALSE(offer->UpgradeButton->IsInteractable());
  const bool last = opened[0].LastWindow;
  EXPECT_EQ(std::pair(shownAt(offer->ConfirmButton), shownAt(offer->Button_Play_Level)),
            last ? std::pair(0.f, 1.f) : std::pair(1.f, 0.f))
      << last;
  EXPECT_TRUE(shown->BackgroundHide) << "a tap beside it closes it";
}

// Without a coin in hand the offer's price is all in gems, and its coin texts read nought.
TEST_F(PlayWindowTest, WithoutCoinsTheOfferIsPricedInGemsAlone) {
  OpenAfterTheFirstWin(UpgradeLessonDone, R"(<balance><gold name=\"NewYork\" value=\"0\"/></balance>)");
  const LevelId level{"NewYork", 0, 1};
  const Ref<Window_Recommendation_Upgrade> offer = OfferAfterTwoLosses(level);
  ASSERT_TRUE(offer);
  ASSERT_EQ(Controller_Balance::Instance()->GetCurCityGold(), 0);
  EXPECT_EQ(std::tuple(offer->RootCost->IsActiveSelf(), offer->RootCostAndSpoons->IsActiveSelf(),
                       offer->RootSpoons->IsActiveSelf()),
            std::tuple(false, false, true));
  for (const auto& text : offer->CostTexts) EXPECT_EQ(text->GetText(), "0");
  for (const auto& text : offer->SpoonsTexts) EXPECT_EQ(text->GetText(), std::to_string(offer->RealPrice()));
}

// The offer names its machine in its title, shows the machine's values now and after the upgrade, and prices what the
// coins held fall short of in gems beside them.
TEST_F(PlayWindowTest, TheOfferNamesItsMachineAndShowsItsValuesAndTheCoinsHeldBesideTheGems) {
  OpenAfterTheFirstWin(UpgradeLessonDone, R"(<balance><gold name=\"NewYork\" value=\"4\"/></balance>)");
  const LevelId level{"NewYork", 0, 1};
  const Ref<Window_Recommendation_Upgrade> offer = OfferAfterTwoLosses(level);
  ASSERT_TRUE(offer);
  const auto line = [](const View_Upgrade::UpgradeParameter& p) {
    return !p.Root || !p.Text ? std::string("none") : p.Root->IsActiveSelf() ? p.Text->GetText() : std::string("-");
  };
  EXPECT_EQ(offer->Title->GetText(), "Upgrade: Donut plates");
  // Plates cook nothing, so they have no time to show; nor has a machine any price of its own.
  EXPECT_EQ(std::tuple(line(offer->CurrentUpgrade->Time), line(offer->CurrentUpgrade->Portions),
                       line(offer->CurrentUpgrade->Price)),
            std::tuple("-", "2", "-"));
  EXPECT_EQ(
      std::tuple(line(offer->NextUpgrade->Time), line(offer->NextUpgrade->Portions), line(offer->NextUpgrade->Price)),
      std::tuple("-", "3", "-"));
  EXPECT_EQ(std::tuple(offer->RootCost->IsActiveSelf(), offer->RootCostAndSpoons->IsActiveSelf(),
                       offer->RootSpoons->IsActiveSelf()),
            std::tuple(false, true, false));
  for (const auto& text : offer->CostTexts) EXPECT_EQ(text->GetText(), "4 +");
  for (const auto& text : offer->SpoonsTexts) EXPECT_EQ(text->GetText(), std::to_string(offer->RealPrice()));
}

// With the coins short, the recommended upgrade is made up in gems, which are asked about once.
TEST_F(PlayWindowTest, TheRecommendedUpgradeAsksBeforeItMakesUpTheCoinsInGems) {
  constexpr const char* City = "Configs/Balance/CityConfig_NewYork.xml";
  AddFile(City, Strings::Replace(ContentFiles::Read(City), R"(<level gold="10" recom_level="1"/>)",
                                 R"(<level gold="300" recom_level="1"/>)"));
  OpenAfterTheFirstWin(UpgradeLessonDone, {}, R"("Jewel":100,)");
  const LevelId level{"NewYork", 0, 1};
  const Ref<Window_Recommendation_Upgrade> offer = OfferAfterTwoLosses(level);
  ASSERT_TRUE(offer);
  ASSERT_EQ(offer->RealPrice(), 30) << "three hundred coins at ten a gem";
  const auto plates = [&] { return Controller_Upgrades::Instance()->GetUpgradeLevel(level.RegionId(), "PlateDonut"); };
  const int before = plates();

  offer->UpgradeButton->Click();
  RunFrames(60);
  EXPECT_EQ(Get<Text>("BigVariant/Body/Column/Description")->GetText(), "Spend 30 gems on this?");
  RunScript("tap BigVariant/Close\nwait 1");
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), 100) << "a no spends nothing";
  EXPECT_EQ(plates(), before);

  offer->UpgradeButton->Click();
  RunScript("wait 1\ntap BigVariant/Body/Ok\nwait 1");
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), 70);
  EXPECT_EQ(plates(), before + 1);
}

// Until its lesson is done the offer waits for the coins that buy it, and teaches that purchase; once the lesson is
// done, offers come that the coins fall short of, made up in gems.
TEST_F(PlayWindowTest, TheFirstOfferTeachesItsPurchaseThenOffersComeThatGemsMakeUp) {
  OpenGameScene(
      R"({"Jewel":100,"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/>)"
      R"(<tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial>)"
      R"(<balance><gold name=\"NewYork\" value=\"5\"/></balance>)"
      R"(<progress city=\"NewYork\" region=\"0\" level=\"2\" finish_city=\"NewYork\" finish_region=\"0\" )"
      R"(finish_level=\"1\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" )"
      R"(unlocked_max_level=\"2\" started_max_city=\"NewYork\" started_max_region=\"0\" started_max_level=\"2\" )"
      R"(total_winCount=\"2\"><city name=\"NewYork\"><region index=\"0\" progress=\"0,30,1|1,30,1|\"/></city>)"
      R"(</progress></root>"})");
  RunFrames(30);
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  const LevelId plates{"NewYork", 0, 1}, fryer{"NewYork", 0, 2};
  const auto lose = [&](int times) {
    for (int i = 0; i < times; ++i) EventManager::Fire(Level_End{plates, false, nullptr});
  };
  const auto offer = [&]() -> Ref<Window_Recommendation_Upgrade> {
    const Ref<Controller_Window> shown = Windows().FindActiveWindow(WindowType::Window_Recommendation_Upgrade);
    return shown && shown->IsVisible() ? shown->GetComponent<Window_Recommendation_Upgrade>() : nullptr;
  };
  const auto closeAll = [&] {
    while (Windows().HasWindows()) {
      Windows().CurrentWindow()->Hide();
      RunFrames(40);
    }
  };
  const auto lessonStep = [&] {
    return tutorials.CurTutorialName() == TutorialNames::FirstUpgradeFromWindow ? tutorials.CurStepIndex() : -1;
  };

  lose(2);
  Open(plates);
  EXPECT_FALSE(offer()) << "five coins do not buy the plates at ten";
  closeAll();

  // The losses still count: with the coins there, the offer comes with its lesson.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold("NewYork", 10), "test");
  Open(plates);
  ASSERT_TRUE(offer());
  EXPECT_EQ(lessonStep(), 0);
  EXPECT_TRUE(offer()->RootCost->IsActiveSelf());
  // Gone unbought, the window takes its lesson with it, to be taught again: left running, it would hold back every
  // later offer and lesson.
  closeAll();
  EXPECT_FALSE(tutorials.IsTutorialActive());
  EXPECT_FALSE(tutorials.IsTutorialFinished(TutorialNames::FirstUpgradeFromWindow));

  lose(3);  // the rest after an offer closed unbought; its losses count
  Open(plates);
  ASSERT_TRUE(offer());
  EXPECT_EQ(lessonStep(), 0) << "taught again";
  offer()->UpgradeButton->Click();
  RunFrames(60);
  EXPECT_EQ(lessonStep(), 1) << "the purchase moves the lesson on";
  EXPECT_EQ(Controller_Balance::Instance()->GetCurCityGold(), 5);
  tutorials.EmitEvent("skip");
  EXPECT_TRUE(tutorials.IsTutorialFinished(TutorialNames::FirstUpgradeFromWindow));
  closeAll();

  // The fryer at fifteen, with five coins held: the rest in gems, and no lesson.
  lose(2);
  Open(fryer);
  ASSERT_TRUE(offer()) << "an offer the coins do not cover";
  EXPECT_FALSE(tutorials.IsTutorialActive());
  EXPECT_FALSE(offer()->RootCost->IsActiveSelf());
  EXPECT_TRUE(offer()->RootCostAndSpoons->IsActiveSelf());
  EXPECT_EQ(offer()->CostTexts[0]->GetText(), "5 +");
  EXPECT_EQ(offer()->SpoonsTexts[0]->GetText(), std::to_string(offer()->RealPrice()));
}

/// The level-start window's upgrade hint for the second level, its state read after a fresh `Init`: "none" when it is
/// hidden, else "active" or "disabled".
class UpgradeHintTest : public PlayWindowTest {
 protected:
  void Open(bool spoonUpgrades) {
    const std::string city = ContentFiles::Read(CityConfig);
    AddFile(CityConfig, spoonUpgrades ? city : Strings::Replace(city, R"( spoons_upgrade="true")", ""));
    OpenLobbyWithProgress();
    PlayWindowTest::Open(Level);
    ASSERT_TRUE(Window());
    ASSERT_FALSE(Hint().Upgrades().empty());
    Controller_Balance& balance = *Controller_Balance::Instance();
    balance.SubBalance(PriceInfo::FromGold("NewYork", balance.GetGold("NewYork")), "test");
  }
  static Helper_Upgrade& Hint() { return *Window()->Helper_Upgrade; }
  static std::string State() {
    Helper_Upgrade& hint = Hint();
    hint.Init(Level);
    if (!hint.GetObject().IsActiveSelf()) return "none";
    const bool active = hint.ActiveState->IsActiveSelf(), disabled = hint.DisabledState->IsActiveSelf();
    return active == disabled ? "both or neither" : active ? "active" : "disabled";
  }

  static constexpr const char* CityConfig = "Configs/Balance/CityConfig_NewYork.xml";
  static inline const LevelId Level{"NewYork", 0, 1};
};

TEST_F(UpgradeHintTest, ItPulsesOnlyWhileTheFirstRecommendationIsAffordableAndGoesWithTheLastUpgrade) {
  Open(false);
  EXPECT_EQ(State(), "disabled");
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  Controller_Balance::Instance()->AddBalance(upgrades.GetUpgradePrice(Level.RegionId(), Hint().Upgrades().front().Name),
                                             "test");
  EXPECT_EQ(State(), "active");
  EXPECT_TRUE(Hint().UpgradeButton->GetObject().IsActiveSelf());

  for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegionUpgrades(Level.RegionId()))
    upgrades.DebugSetUpgrade(Level.RegionId(), name, static_cast<int>(upgrade.Levels.size()));
  EXPECT_EQ(State(), "none");
  EXPECT_FALSE(Hint().UpgradeButton->GetObject().IsActiveSelf());
}

// An event's level is played on the event's map, which has no kitchen of the region to upgrade.
TEST_F(UpgradeHintTest, AnEventsLevelOffersNoUpgradeButton) {
  Open(false);
  Hint().Init(LevelId(Level.RegionId(), Level.LevelIndex(), LevelType::ExtraContent));
  EXPECT_FALSE(Hint().UpgradeButton->GetObject().IsActiveSelf());
  Hint().Init(Level);
  EXPECT_TRUE(Hint().UpgradeButton->GetObject().IsActiveSelf());
}

TEST_F(UpgradeHintTest, ACityWithSpoonUpgradesPulsesEvenWithoutTheCoins) {
  Open(true);
  EXPECT_EQ(State(), "active");
}

TEST_F(PlayWindowTest, UpgradeRecommendationsGoByLevelThenPriorityThenPrice) {
  std::vector<Info_Recom_Upgrade> upgrades{{"c", 3, 1, 10}, {"b", 2, 5, 30}, {"a", 2, 5, 20}, {"d", 2, 1, 90}};
  std::ranges::stable_sort(upgrades);
  std::vector<std::string> names;
  for (const Info_Recom_Upgrade& upgrade : upgrades) names.push_back(upgrade.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"d", "a", "b", "c"}));
  EXPECT_EQ((Info_Recom_Upgrade{"x", 1, 2, 3}), (Info_Recom_Upgrade{"y", 1, 2, 3}));
}

}  // namespace

// The start window's happy-chef icon plays a grown step once; opened again, the step stands, until the streak
// changes again.
TEST_F(PlayWindowTest, TheHappyChefIconPlaysAGrownStepOnceThenShowsItStanding) {
  AddFile("Configs/Events/HappyChefConfig.xml", R"xml(<root>
    <common unlock_level="(NewYork,0,0)"/>
    <events><event cfg_ver="2" name="Chef" start="2027-01-04 00-00" duration="24">
      <steps><step progress="0"/><step progress="1"/><step progress="3"/></steps>
    </event></events>
  </root>)xml");
  OpenLobbyWithProgress();
  GameState::Instance()->TryRefreshConfigs();
  RunFrames(2);
  Controller_Happy_Chef& chef = *Controller_Happy_Chef::Instance();
  ASSERT_TRUE(chef.IsEventActive());
  const LevelId level{"NewYork", 0, 1};
  const auto win = [&] {
    chef.OnLevelStarted(level);
    EventManager::Fire(Level_End{level, true, nullptr});
  };
  const auto sequenceOnOpening = [&] {
    Open(level);
    EXPECT_TRUE(IsShown(WindowType::PlayWindow));
    // The icon keeps only the clip of the step it shows active.
    std::string sequence;
    for (const Ref<VectorClip>& clip :
         Windows().FindActiveWindow(WindowType::PlayWindow)->GetComponentsInChildren<VectorClip>()) {
      if (clip->GetObject().Name().starts_with("Step")) sequence = clip->GetObject().Name() + " " + clip->Sequence();
    }
    while (Windows().HasWindows()) {
      Windows().CurrentWindow()->Hide();
      RunFrames(40);
    }
    return sequence;
  };

  win();
  EXPECT_EQ(sequenceOnOpening(), "Step2 grow");
  EXPECT_EQ(sequenceOnOpening(), "Step2 stay");
  win();
  win();
  EXPECT_EQ(sequenceOnOpening(), "Step3 grow") << "a new step grows again";
}

/// The level-start window with a slot for the contest kind, which configs never give a tier, and a lesson that waits
/// for the window and then for the waiter to be chosen in it.
class PlayWindowChecksTest : public PlayWindowTest {
 protected:
  void SetUp() override {
    const std::string path = "cooking/windows/common/PlayWindow.xml";
    std::string window = ContentFiles::Read(path);
    const std::string combo = R"(<Description_Target Type="Combo")";
    window.replace(window.find(combo), combo.size(), R"(<Description_Target Type="Contest")");
    AddFile(path, window);
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    defs.insert(defs.find("<tutorial name=\"Shop_NotOvercook\""),
                R"xml(<tutorial name="PickAWaiter" region="(NewYork,0)">
      <step event="show_window" param="playwindow"/><step event="select_booster" param="Waiter"/></tutorial>)xml");
    AddFile("Configs/Configs/DefsConfig.xml", defs);
    PlayWindowTest::SetUp();
  }
  /// The tier's record as the campaign keeps it; no config can write these kinds, so the test does.
  static void SetTarget(const SubLevelId& id, LevelTarget::Types type, int count) {
    const_cast<SubLevelInfo*>(Controller_City::Instance()->GetSubLevel(id))->Targets = {LevelTarget{type, count}};
  }
  static std::vector<std::string> ShownTargets() {
    std::vector<std::string> shown;
    for (const Ref<Description_Target>& target : Window()->LevelTargets) {
      if (target->GetObject().IsActiveSelf())
        shown.push_back(Format("{0} '{1}'", target->Type, target->Label()->GetText()));
    }
    return shown;
  }
};

// A tier whose goal the window cannot name says so in the log and shows no count, not the last level's.
TEST_F(PlayWindowChecksTest, AGoalOfNoKnownKindShowsNoCountAndIsLogged) {
  OpenLobbyWithProgress();
  const SubLevelId tier{"NewYork", 0, 1, 0};
  SetTarget(tier, LevelTarget::Types::Dishes, 9);
  Open(tier.LevelId());
  ASSERT_TRUE(Window());
  EXPECT_EQ(ShownTargets(), std::vector<std::string>{"Dishes '9'"});
  EXPECT_TRUE(TakeErrors().empty());
  for (const auto& [type, shown] : std::initializer_list<std::pair<LevelTarget::Types, std::vector<std::string>>>{
           {LevelTarget::Types::Contest, {"Contest ''"}}, {static_cast<LevelTarget::Types>(42), {}}}) {
    Windows().CurrentWindow()->Hide();
    RunFrames(60);
    SetTarget(tier, type, 9);
    Open(tier.LevelId());
    ASSERT_TRUE(Window());
    EXPECT_EQ(ShownTargets(), shown) << static_cast<int>(type);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(std::ranges::count_if(errors,
                                    [&](const std::string& line) {
                                      return line.ends_with(
                                          Format("PlayWindow. CheckTarget. Target type({0}) is "
                                                 "incorrect!",
                                                 static_cast<int>(type)));
                                    }),
              1)
        << Strings::Join("\n", errors);
  }
}

// Choosing a booster in the window moves on a lesson that waits for that booster, and no other choice does.
TEST_F(PlayWindowChecksTest, ChoosingABoosterTellsTheLessons) {
  OpenAfterTheFirstWin();
  Boosters().AddBooster(Waiter, 1);
  Boosters().AddBooster(EcoFood, 1);
  auto& tutorial = *Controller_Tutorial::Instance();
  tutorial.ForceBeginTutorialForDebug("PickAWaiter");
  ASSERT_EQ(tutorial.CurTutorialName(), "PickAWaiter");
  Open({"NewYork", 0, 1});
  ASSERT_TRUE(Window());
  EXPECT_EQ(tutorial.CurStepIndex(), 1) << "the window's showing is the first step";
  Window()->OnClickBooster_Button(EcoFood);
  EXPECT_EQ(tutorial.CurStepIndex(), 1) << "another booster";
  Window()->OnClickBooster_Button(EcoFood);
  Window()->OnClickBooster_Button(Waiter);
  EXPECT_TRUE(tutorial.IsTutorialFinished("PickAWaiter"));
  // The lesson has nothing to draw.
  for (const std::string& error : TakeErrors())
    EXPECT_TRUE(error.ends_with("GUI not found tutorialName='PickAWaiter'"));
}

// While a chef's card runs, each ingredient of its dish gets a slot: any of them may drop from the level.
TEST_F(PlayWindowTest, TheRewardSlotsShowTheRunningCardsIngredients) {
  AddFile("Configs/Events/ChefCardConfig.xml", R"xml(<root cfg_ver="2">
    <common unlock_level="(NewYork,0,0)"/>
    <cards><card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="PumpkinSoup"><dish_reward real="20"/></card></cards>
    <dishes><dish cfg_ver="2" name="PumpkinSoup" droprate="1"><ingredients>
      <ingredient index="1" name="Pumpkin" count="5" drop_probability="1" min_drop_count="1" max_drop_count="1"/>
      <ingredient index="2" name="Carrot" count="3" drop_probability="1" min_drop_count="1" max_drop_count="1"/>
    </ingredients></dish></dishes>
  </root>)xml");
  OpenLobbyWithProgress();
  const Promise<> downloaded = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  for (int i = 0; i < 300 && downloaded.IsPending(); ++i) RunFrames(1);
  GameState::Instance()->TryRefreshConfigs();
  RunFrames(2);
  ASSERT_TRUE(Controller_Chef_Card::Instance()->IsCardActive());
  Open({"NewYork", 0, 0});
  ASSERT_TRUE(Window());
  std::vector<std::string> icons;
  for (const Ref<RewardItem>& slot : Window()->RewardSetup->GetObject().GetComponentsInChildren<RewardItem>()) {
    if (slot->IsSetup()) icons.push_back(slot->Icon->GetSprite().Name());
  }
  std::ranges::sort(icons);
  EXPECT_EQ(icons,
            (std::vector<std::string>{"cooking_icons/gold_newyork", "pass_events/Carrot", "pass_events/Pumpkin"}));
}

// A booster's tip left open is put away as the window hides; it does not stay up over what comes next.
TEST_F(PlayWindowTest, HidingTheWindowPutsAwayTheTipsLeftOpen) {
  OpenLobbyWithProgress();
  Open({"NewYork", 0, 1});
  ASSERT_TRUE(Window());
  const Ref<Tooltip> tip = Window()->GetComponentsInChildren<Tooltip>(Inactive::Include).at(0);
  tip->Show();
  RunFrames(2);
  ASSERT_TRUE(tip->Shown());
  std::optional<bool> shownOnHide;
  const ListenerToken heard = EventManager::Subscribe<Window_Hide>(this, [&](const Window_Hide& e) {
    if (e.Window->Type == WindowType::PlayWindow) shownOnHide = tip->Shown();
  });
  Windows().CurrentWindow()->Hide();
  RunFrames(60);
  EventManager::Unsubscribe<Window_Hide>(heard);
  EXPECT_EQ(shownOnHide, false);
}

// The friends' scores under the window follow the news of scores and of friends while it is open.
TEST_F(PlayWindowTest, TheScoresListFollowsScoreAndFriendsNews) {
  OpenLobbyWithProgress();
  const LevelId level{"NewYork", 0, 1};
  Open(level);
  ASSERT_TRUE(Window());
  const RatingList& list = *Window()->RaitingList;
  ASSERT_LT(list.MeIndex(), 0) << "no row of the player's on a level not played";
  const auto myScore = [&] {
    return list.MeIndex() < 0 ? "none" : list.PlayerPads[list.MeIndex()]->ScoreLabel->GetText();
  };
  Controller_Progress::Instance()->ApplyFinishLevel(level, {}, true, false, 50, 0, false);
  ASSERT_EQ(myScore(), "none");
  EventManager::Fire(Scores_Change{level});
  EXPECT_EQ(myScore(), "50");
  Controller_Progress::Instance()->ApplyFinishLevel(level, {}, true, false, 80, 0, false);
  EventManager::Fire(Social_FriendsChange{});
  EXPECT_EQ(myScore(), "80");
}
