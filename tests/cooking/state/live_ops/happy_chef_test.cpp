#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "base/format.h"

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/leave_windows.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/ui/happy_chef/happy_chef_windows.h"
#include "cooking/ui/window_events/event_happy_chef_windows.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/happy_chef_events.h"
#include "events/level_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "lobby/ui/regional/regional_popup.h"
#include "support/campaign_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using HappyChef::BonusType;

/// The clock starts on 2027-01-04 10:00, inside the first event. Steps at streaks 0, 2 and 5.
constexpr const char* Config = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <events>
    <event cfg_ver="2" name="Chef" start="2027-01-04 00-00" duration="24">
      <steps>
        <step progress="2"><bonus cfg_ver="1" name="TimedWaiter" duration="20"/></step>
        <step progress="0"><bonus cfg_ver="1" name="ReadyDish"/></step>
        <step progress="5"><bonus cfg_ver="1" name="GoldVisitor"/><bonus cfg_ver="1" name="TimedWaiter" duration="40"/></step>
      </steps>
    </event>
    <event cfg_ver="2" name="Next" start="2027-01-05 00-00" duration="24"><steps><step progress="1"/></steps></event>
  </events>
</root>)xml";

class HappyChefTest : public CampaignTest {
 protected:
  void Start(const std::string& config = Config) {
    AddFile("Configs/Events/HappyChefConfig.xml", config);
    StartCampaign({}, {}, "happy_chef='true'");
    State().TryRefreshConfigs();
    RunFrames(2);
    _token = EventManager::Subscribe<HappyChef_ProgressChanged>(
        this, [this](const HappyChef_ProgressChanged& e) { _changes.push_back(e.WinLevel); });
  }
  void TearDown() override {
    EventManager::Unsubscribe<HappyChef_ProgressChanged>(_token);
    CampaignTest::TearDown();
  }
  static Controller_Happy_Chef& Chef() { return *Controller_Happy_Chef::Instance(); }
  /// Starts and ends a level as the kitchen does.
  static void Play(bool win, const LevelId& level = {"Paris", 0, 0}) {
    Starter_Kitchen::HaveExistedTutorial() = false;
    Chef().OnLevelStarted(level);
    EventManager::Fire(Level_End{level, win});
  }

  std::vector<bool> _changes;
  ListenerToken _token;
};

// Each of the chef's three popups is due for its own moment: the start until it was seen, the progress after a win,
// and the end only once the event has ended.
TEST_F(HappyChefTest, EachOfTheChefsPopupsIsDueForItsOwnMoment) {
  Start();
  LobbyState& lobby = LobbyState::Registered();
  const auto shopSaleOpen = std::exchange(lobby.ShopSaleOpen, [] { return true; });
  Event_Happy_Chef_Start_Window start;
  Event_Happy_Chef_Window progress;
  Event_Happy_Chef_End_Window end;
  const auto due = [&] {
    std::string names;
    for (Event_Base_Window* event : std::initializer_list<Event_Base_Window*>{&start, &progress, &end}) {
      event->CheckEvent();
      names += event->HaveToShow ? "1" : "0";
    }
    return names;
  };
  EXPECT_EQ(due(), "100") << "start, progress, end";
  Chef().SetCanFirstWindowShow(false);
  Play(true);
  EXPECT_EQ(due(), "010");
  Chef().SetCanProgressWindowShow(false);
  EXPECT_EQ(due(), "000");
  lobby.ShopSaleOpen = shopSaleOpen;
}

TEST_F(HappyChefTest, WinsClimbTheStepsAndALossDropsTheStreak) {
  Start();
  ASSERT_TRUE(Chef().IsEventActive());
  EXPECT_TRUE(Chef().CanFirstWindowShow());
  EXPECT_EQ(Chef().MaxProgress(), 5);
  // The threshold-0 step applies from the start.
  ASSERT_EQ(Chef().CurrentLevelBonuses().size(), 1u);
  EXPECT_EQ(Chef().CurrentLevelBonuses()[0].BonusType, BonusType::ReadyDish);

  Play(true);
  EXPECT_EQ(Chef().CurrentProgress(), 1);
  EXPECT_TRUE(Chef().CanProgressWindowShow());
  Play(true);
  EXPECT_EQ(Chef().GetBoosterDuration(BonusType::TimedWaiter), 20);
  for (int i = 0; i < 4; ++i) Play(true);
  // The top step holds; a win there is no change.
  EXPECT_EQ(Chef().CurrentProgress(), 5);
  EXPECT_EQ(Chef().GetBonusVisitorName(), "happy_chef");
  EXPECT_EQ(Chef().GetBoosterDuration(BonusType::TimedWaiter), 40);
  EXPECT_EQ(_changes, (std::vector<bool>{true, true, true, true, true}));

  Play(false);
  EXPECT_EQ(Chef().CurrentProgress(), 0);
  EXPECT_EQ(Chef().LastProgressValue(), 5);
  EXPECT_EQ(_changes.back(), false);
  Play(false);  // nothing to lose at 0
  EXPECT_EQ(_changes.size(), 6u);
}

// The reports carry the event with each step's bonuses and goal and the streak; a level of the event's names the
// streak and the bonuses it plays with.
TEST_F(HappyChefTest, TheReportsCarryEachStepsBonusesAndTheStreak) {
  Start();
  Play(true);
  Play(true);
  Controller_Level::Instance()->SetDebugCurSubLevelId({{"Paris", 0, 0}, 0});
  const JsonValue data =
      *Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Location | StatisticsGroups::HappyChef);
  // The steps are numbered by their index, which follows their goals, not the order the config lists them in.
  EXPECT_EQ(data["chefevent"], JsonValue::parse(R"({"event": "Chef", "start_date": "2027-01-04",
    "end_date": "2027-01-05", "bonus1_desc": "readydish", "bonus1_goal": "0", "bonus2_desc": "20_sec_waiter",
    "bonus2_goal": "2", "bonus3_desc": "goldvisitor_plus_40_sec_waiter", "bonus3_goal": "5", "bonus_level": "2"})"));
  EXPECT_EQ(data["location"]["chefsweep_streak"], "2");
  EXPECT_EQ(data["location"]["chefsweep_effects"], "20_sec_waiter");
}

// Leaving warns only of a streak the level started with.
TEST_F(HappyChefTest, TheLeaveWarningIsDueOnlyForAStreakTheLevelStartedWith) {
  Start();
  Chef().OnLevelStarted({"Paris", 0, 0});
  EXPECT_FALSE(Window_Leave_Happy_Chef::CanShowWindow()) << "no streak yet";
  Play(true);
  Chef().OnLevelStarted({"Paris", 0, 0});
  EXPECT_TRUE(Window_Leave_Happy_Chef::CanShowWindow());
}

TEST_F(HappyChefTest, OnlyCampaignLevelsCount) {
  Start();
  Play(true);
  for (const LevelId& level :
       {LevelId(RegionId("Paris", 0), -1), LevelId(RegionId("Paris", 0), 0, LevelType::ExtraMap)}) {
    EXPECT_FALSE(Chef().IsEnabledForLevelId(level));
    Play(false, level);
  }
  EXPECT_EQ(Chef().CurrentProgress(), 1);
}

// A lesson that ran before the bonuses were handed out leaves the streak as the level found it.
TEST_F(HappyChefTest, ALevelWhoseLessonCameBeforeTheBonusesLeavesTheStreak) {
  Start();
  Play(true);
  Starter_Kitchen::HaveExistedTutorial() = true;
  Starter_Kitchen::IsStartedHappyChefCompute() = false;
  EventManager::Fire(Level_End{LevelId("Paris", 0, 0), true});
  EXPECT_EQ(Chef().CurrentProgress(), 1);
  EXPECT_EQ(_changes.size(), 1u);
  Starter_Kitchen::HaveExistedTutorial() = false;
}

// With the flag, only the newest city's levels count; another city's neither count nor break the streak.
TEST_F(HappyChefTest, AnEventForTheNewestCityLeavesTheOtherCitiesAlone) {
  std::string config = Config;
  config.replace(config.find("name=\"Chef\""), 11, "name=\"Chef\" ignore_custom_level=\"true\"");
  Start(config);
  ASSERT_TRUE(Chef().IgnoreCustomLevel());
  const std::string newest = Controller_Progress::Instance()->UnlockedMaxCityName();
  const LevelId here(newest, 0, 0), elsewhere(newest == "Paris" ? "NewYork" : "Paris", 0, 0);
  EXPECT_TRUE(Chef().IsEnabledForLevelId(here));
  EXPECT_FALSE(Chef().IsEnabledForLevelId(elsewhere));
  Play(true, here);
  Play(false, elsewhere);
  Play(true, elsewhere);
  EXPECT_EQ(Chef().CurrentProgress(), 1);
}

// The popup's bar fills from the streak the last level began with to the streak now, and the step reached is lit;
// once seen, the next showing stands still.
TEST_F(HappyChefTest, TheProgressPopupFillsFromTheLastLevelsStartAndLightsTheStepReached) {
  Start();
  Play(true);
  Play(true);
  ASSERT_EQ(Chef().CurrentProgress(), 2);
  const auto show = [] {
    UIViewController::ShowView(ViewDB::HappyChef);
    RunFrames(2);
    return Get<Image>("Bar/Fill")->FillAmount();
  };
  const auto lit = [](int step) { return Get<Transform>(Format("Step{0}/On", step))->GetObject().IsActiveSelf(); };
  EXPECT_NEAR(show(), 1.f / 5, 0.05f) << "from the streak the level began with";
  RunSeconds(2.5);
  EXPECT_FLOAT_EQ(Get<Image>("Bar/Fill")->FillAmount(), 2.f / 5);
  EXPECT_EQ(std::vector({lit(1), lit(2), lit(3)}), std::vector({false, true, false}));
  EXPECT_FALSE(Chef().CanProgressWindowShow());
  UIViewController::HideView(ViewDB::HappyChef);
  RunFrames(30);
  EXPECT_FLOAT_EQ(show(), 2.f / 5);
  TakeErrors();
}

class HappyChefPlayTest : public HappyChefTest {
 protected:
  /// What the progress popup's play button opens: the region popup of a town.
  static std::string RegionOfPlay() {
    UIViewController::ShowView(ViewDB::HappyChef);
    RunFrames(2);
    Get<Button>("Play")->OnClick();
    RunFrames(2);
    const Ref<RegionalPopup> regional = UIViewController::CheckView<RegionalPopup>(ViewDB::Regional);
    return regional ? regional->CityName() : std::string();
  }
};

TEST_F(HappyChefPlayTest, ThePlayButtonOpensTheRegionOfThePlayersTown) {
  Start();
  EXPECT_EQ(RegionOfPlay(), "Paris");
  TakeErrors();
}

// Past the last town that ships, the play button opens that town's region.
TEST_F(HappyChefPlayTest, PastTheLastShippedTownThePlayButtonOpensThatTown) {
  Start();
  for (const char* city : {"Paris", "Rome"}) {
    for (const RegionInfo& region : Cities().GetCityRegions(city)) Complete(region.Id);
  }
  ASSERT_EQ(Campaign().CurrentCityName(), "Dummy");
  EXPECT_EQ(RegionOfPlay(), "Rome");
  TakeErrors();
}

// After a loss the popup's bar empties from the streak the level began with.
TEST_F(HappyChefTest, AfterALossTheBarEmptiesFromTheStreakTheLevelBeganWith) {
  Start();
  for (int i = 0; i < 3; ++i) Play(true);
  UIViewController::ShowView(ViewDB::HappyChef);
  RunSeconds(2.5);
  UIViewController::HideView(ViewDB::HappyChef);
  RunFrames(30);
  Play(false);
  UIViewController::ShowView(ViewDB::HappyChef);
  RunFrames(2);
  EXPECT_NEAR(Get<Image>("Bar/Fill")->FillAmount(), 3.f / 5, 0.05f);
  RunSeconds(2.5);
  EXPECT_FLOAT_EQ(Get<Image>("Bar/Fill")->FillAmount(), 0);
  TakeErrors();
}

// The map's time label writes a new time once a minute and again in a new language; the map's icon stands while the
// event runs and goes with its end.
TEST_F(HappyChefTest, TheMapsTimeTicksByTheMinuteAndItsIconGoesWithTheEvent) {
  Start();
  const Ref<SceneObject> label =
      Spawn(R"(<Object><Timer_Happy_Chef TimerText="@Text"/><Object name="Text"><Text/></Object></Object>)");
  Text& text = *label->GetTransform().Find("Text")->GetObject().GetComponent<Text>();
  const TimeDelta left{TimeSpan::FromMinutes(65) + TimeSpan::FromSeconds(30)};
  EventManager::Fire(HappyChef_TimerChanged{left});
  EXPECT_EQ(text.GetText(), left.PrettyShortWithDays());
  text.SetText("stale");
  EventManager::Fire(HappyChef_TimerChanged{TimeDelta{TimeSpan::FromMinutes(65) + TimeSpan::FromSeconds(10)}});
  EXPECT_EQ(text.GetText(), "stale") << "the same minute";
  EventManager::Fire(Settings_LanguageChange{});
  EXPECT_EQ(text.GetText(), left.PrettyShortWithDays()) << "the time last written, in the new language";

  ASSERT_TRUE(Chef().IsEventActive());
  const Ref<SceneObject> icon = Spawn("<Object><Icon_Happy_Chef/></Object>");
  RunFrames(1);
  EXPECT_TRUE(icon->IsActiveSelf());
  EventManager::Fire(HappyChef_EndEvent{});
  EXPECT_FALSE(icon->IsActiveSelf());
  TakeErrors();
}

// The window's plain step stands out, larger and moved, on the step the streak came from, and moves over to the step
// it has reached: at once when forced, else after its delay.
TEST_F(HappyChefTest, AWindowsStepStandsOutOnTheStreaksStepAndMovesOverWithIt) {
  Start();
  Play(true);
  Play(true);
  const auto step = [this](int streak) {
    return Spawn(Format(R"(<Object><View_Happy_Chef_Step StepIndex="{0}" CoefScale="1.5" OffsetPosition="0 20 0"
        TweenDuration="0.5" Delay="0.5"/></Object>)",
                        HappyChefViews::StepOf(streak)))
        ->GetComponent<View_Happy_Chef_Step>();
  };
  const Ref<View_Happy_Chef_Step> left = step(1), reached = step(2);
  ASSERT_NE(HappyChefViews::StepOf(1), HappyChefViews::StepOf(2));
  for (const auto& view : {left, reached}) view->Init();
  EXPECT_FLOAT_EQ(left->GetTransform().LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(left->GetTransform().LocalPosition().y, 20);
  EXPECT_FLOAT_EQ(reached->GetTransform().LocalScale().x, 1);
  reached->UpdateView(false);
  left->UpdateView(true);
  EXPECT_FLOAT_EQ(left->GetTransform().LocalScale().x, 1) << "forced: at once";
  EXPECT_FLOAT_EQ(left->GetTransform().LocalPosition().y, 0);
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(reached->GetTransform().LocalScale().x, 1) << "still in its delay";
  RunSeconds(0.7);
  EXPECT_FLOAT_EQ(reached->GetTransform().LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(reached->GetTransform().LocalPosition().y, 20);
  TakeErrors();
}

// On the window's first opening its glows light up in turn, each fading in and out again.
TEST_F(HappyChefTest, TheFirstOpeningLightsEachGlowInTurn) {
  const Ref<SceneObject> glows =
      Spawn(R"(<Object><Animation_Happy_Chef_First_Open BonusGlows="@A @B" TweenDuration="0.5"/>
      <Object name="A"><CanvasGroup/></Object><Object name="B"><CanvasGroup/></Object></Object>)");
  const auto alpha = [&glows](const char* name) {
    return glows->GetTransform().Find(name)->GetObject().GetComponent<CanvasGroup>()->Alpha();
  };
  EXPECT_EQ(std::pair(alpha("A"), alpha("B")), std::pair(0.f, 0.f)) << "dark until played";
  glows->GetComponent<Animation_Happy_Chef_First_Open>()->Play();
  RunSeconds(0.5);
  EXPECT_NEAR(alpha("A"), 1, 0.05f);
  EXPECT_EQ(alpha("B"), 0);
  RunSeconds(1);
  EXPECT_NEAR(alpha("A"), 0, 0.05f);
  EXPECT_NEAR(alpha("B"), 1, 0.05f);
  RunSeconds(0.6);
  EXPECT_NEAR(alpha("B"), 0, 0.05f);
}

// The start popup counts as seen, and its button leads on to the progress popup.
TEST_F(HappyChefTest, TheStartPopupIsSeenOnceAndLeadsToTheProgress) {
  Start();
  ASSERT_TRUE(Chef().CanFirstWindowShow());
  UIViewController::ShowView(ViewDB::HappyChefStart);
  RunFrames(2);
  EXPECT_FALSE(Chef().CanFirstWindowShow());
  EXPECT_FALSE(Get<Text>("Timer/Label")->GetText().empty());
  Get<Button>("Go")->OnClick();
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::HappyChefStart));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::HappyChef));
  TakeErrors();
}

// After a lost level the start window's icon plays the fail clip of the step the streak had, not of the streak now,
// and that clip hides itself once it has played.
TEST_F(HappyChefTest, AfterALossTheStartWindowsIconPlaysTheLostStepsFailClip) {
  Start();
  Play(true);
  Play(true);
  Play(false);
  const int lost = HappyChefViews::StepOf(2), now = HappyChefViews::StepOf(0);
  ASSERT_NE(lost, now);
  const Ref<SceneObject> icon = Spawn(Format(R"(<Object><Animation_Happy_Chef_Icon><ProgressFailAnimations>
      <Item SwfController="@Lost:VectorClip" StepIndex="{0}" Sequence="lose"/>
      <Item SwfController="@Now:VectorClip" StepIndex="{1}" Sequence="lose"/></ProgressFailAnimations>
    </Animation_Happy_Chef_Icon>
    <Object name="Lost"><VectorClip Clips="cooking/windows/common/happy_chef_icon" AutoPlay="false"/></Object>
    <Object name="Now"><VectorClip Clips="cooking/windows/common/happy_chef_icon" AutoPlay="false"/></Object>
    <Object name="Start"><Controller_Window Type="PlayWindow"/></Object></Object>)",
                                             lost, now));
  const auto clip = [&](const char* name) {
    return icon->GetTransform().Find(name)->GetObject().GetComponent<VectorClip>();
  };
  const Ref<Controller_Window> window =
      icon->GetTransform().Find("Start")->GetObject().GetComponent<Controller_Window>();
  EventManager::Fire(Window_Appear{window});
  EventManager::Fire(Window_Show{window});
  EXPECT_TRUE(clip("Lost")->GetObject().IsActiveSelf());
  EXPECT_TRUE(clip("Lost")->IsPlaying());
  EXPECT_FALSE(clip("Now")->GetObject().IsActiveSelf());
  RunSeconds(3);
  EXPECT_FALSE(clip("Lost")->GetObject().IsActiveSelf()) << "a lost step's clip goes out as it ends";
}

TEST_F(HappyChefTest, AStreakLeftInAClosedLevelIsLost) {
  Start();
  Play(true);
  Play(true);
  Chef().OnLevelStarted({"Paris", 0, 0});
  RestartCooking();
  State().TryRefreshConfigs();
  RunFrames(2);
  EXPECT_EQ(Chef().CurrentProgress(), 0);
}

TEST_F(HappyChefTest, TheEventEndsByTimeAndTheNextWaitsForARefresh) {
  Start();
  EXPECT_FALSE(Chef().CanEndWindowShow());  // nothing has ended for a new player
  const XmlDocument bare = XmlDocument::Parse("<happy_chef/>");
  Chef().Load(bare.Node().SelectFirstNode("happy_chef"));
  EXPECT_FALSE(Chef().CanEndWindowShow()) << "nor for a save that does not say";
  Chef().PostLoad();
  RunFrames(2);
  Skip(TimeSpan::FromHours(15));
  RunFrames(2);
  EXPECT_FALSE(Chef().IsEventActive());
  EXPECT_TRUE(Chef().CanEndWindowShow());
  EXPECT_FALSE(Chef().SavedState().CompletedEvents.At("Chef"));
  RunFrames(2);
  EXPECT_FALSE(Chef().IsEventActive());
  State().TryRefreshConfigs();
  RunFrames(2);
  EXPECT_EQ(Chef().CurrentEventName(), "Next");
}

// An ended event's goodbye is due once: showing it settles it.
TEST_F(HappyChefTest, TheGoodbyeIsDueOnceTheEventHasEndedAndShowingItSettlesIt) {
  Start();
  Skip(TimeSpan::FromHours(15));
  RunFrames(2);
  ASSERT_TRUE(Chef().CanEndWindowShow());
  UIViewController::ShowView(ViewDB::HappyChefEnd);
  RunFrames(30);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::HappyChefEnd));
  EXPECT_FALSE(Chef().CanEndWindowShow());
  TakeErrors();
}

// The event tells of its time left every frame and of its end; the next event's start is told too.
TEST_F(HappyChefTest, TheEventTellsItsTimeLeftItsEndAndTheNextOnesStart) {
  Start();
  std::vector<TimeDelta> times;
  std::vector<bool> ends;
  int starts = 0;
  const int listener = 0;
  EventManager::Subscribe<HappyChef_TimerChanged>(&listener,
                                                  [&](const HappyChef_TimerChanged& e) { times.push_back(e.Time); });
  EventManager::Subscribe<HappyChef_EndEvent>(&listener, [&](const HappyChef_EndEvent& e) { ends.push_back(e.Win); });
  EventManager::Subscribe<HappyChef_StartEvent>(&listener, [&](const HappyChef_StartEvent&) { ++starts; });
  RunFrames(3);
  ASSERT_EQ(times.size(), 3u) << "one a frame";
  EXPECT_NEAR(times.back().Span.TotalHours(), 14, 0.01) << "from 10:00 to the day's end";
  EXPECT_NEAR(Chef().EventTimer().Span.TotalHours(), 14, 0.01);
  Skip(TimeSpan::FromHours(15));
  RunFrames(2);
  EXPECT_EQ(ends, std::vector<bool>{false}) << "ended by time, and so lost";
  const size_t told = times.size();
  RunFrames(2);
  EXPECT_EQ(times.size(), told) << "an ended event tells no time";
  EXPECT_EQ(Chef().EventTimer().Span, TimeSpan());
  State().TryRefreshConfigs();
  RunFrames(2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Chef().CurrentEventName(), "Next");
}

// Until the player reaches the unlocking level no event runs; reaching it starts the one whose day it is.
TEST_F(HappyChefTest, NoEventRunsBeforeItsUnlockingLevelAndOneStartsOnceItIsReached) {
  std::string config = Config;
  config.replace(config.find("(Paris,0,0)"), 11, "(Paris,1,0)");
  Start(config);
  EXPECT_FALSE(Chef().IsEventsUnlocked());
  EXPECT_FALSE(Chef().IsEventActive());
  EXPECT_TRUE(Chef().CurrentLevelBonuses().empty());
  EXPECT_FALSE(Chef().CanFirstWindowShow());
  Complete({"Paris", 0});
  RunFrames(2);
  EXPECT_TRUE(Chef().IsEventsUnlocked());
  EXPECT_EQ(Chef().CurrentEventName(), "Chef");
}

// An event already finished does not run again, though its day is not over.
TEST_F(HappyChefTest, AFinishedEventDoesNotRunAgainWithinItsDay) {
  Start();
  const XmlDocument saved =
      XmlDocument::Parse(R"(<happy_chef><completed_events name="Chef" value="false"/></happy_chef>)");
  Chef().Load(saved.Node().SelectFirstNode("happy_chef"));
  Chef().PostLoad();
  RunFrames(2);
  EXPECT_FALSE(Chef().IsEventActive());
  EXPECT_EQ(Chef().CurrentEventName(), "");
}

// Below the lowest step there is no step and no bonus.
TEST_F(HappyChefTest, BelowTheLowestStepNoStepAndNoBonusApply) {
  Start(R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
    <event cfg_ver="2" name="Chef" start="2027-01-04 00-00" duration="24"><steps>
      <step progress="3"><bonus cfg_ver="1" name="GoldVisitor"/></step>
      <step progress="1"><bonus cfg_ver="1" name="TimedWaiter" duration="20"/></step></steps></event>
  </events></root>)xml");
  ASSERT_TRUE(Chef().IsEventActive());
  EXPECT_FALSE(Chef().FindStepInfo(0));
  EXPECT_TRUE(Chef().CurrentLevelBonuses().empty());
  EXPECT_EQ(Chef().GetBonusVisitorName(), "");
  EXPECT_EQ(Chef().GetBoosterDuration(BonusType::TimedWaiter), 0);
  Play(true);
  EXPECT_EQ(Chef().GetBoosterDuration(BonusType::TimedWaiter), 20);
  EXPECT_EQ(Chef().FindStepInfo(2)->Progress, 1);
  EXPECT_EQ(Chef().FindStepInfo(9)->Progress, 3);
}

// Switched off, the feature loads nothing and runs no event.
TEST_F(HappyChefTest, SwitchedOffTheFeatureRunsNoEvent) {
  AddFile("Configs/Events/HappyChefConfig.xml", Config);
  StartCampaign({}, {}, "happy_chef='false'");
  State().TryRefreshConfigs();
  RunFrames(2);
  EXPECT_FALSE(Chef().IsEventActive());
  EXPECT_EQ(Chef().CurrentEventName(), "");
}

// The testers' streak cheats act only behind the gate, within the steps, and tell of the change as a win.
TEST_F(HappyChefTest, TheStreakCheatsActOnlyBehindTheGate) {
  Start();
  Chef().CheatProgress(3);
  EXPECT_EQ(Chef().CurrentProgress(), 0);
  Configs::Current().EnableDebugGUI = true;
  Chef().CheatProgress(9);
  EXPECT_EQ(Chef().CurrentProgress(), 5) << "no further than the top step";
  Chef().CheatResetProgress();
  Configs::Current().EnableDebugGUI = false;
  EXPECT_EQ(Chef().CurrentProgress(), 0);
  EXPECT_EQ(Chef().LastProgressValue(), 5);
  EXPECT_EQ(_changes, (std::vector<bool>{true, true}));
}

}  // namespace

namespace {

/// A step drawn by clips, standing for the step of a streak of 2.
class HappyChefClipStepTest : public HappyChefTest {
 protected:
  void SetUp() override {
    Start();
    Play(true);
    Play(true);
    _object =
        Spawn(Format(R"(<Object><View_Happy_Chef_Swf_Cup_Step StepIndex="{0}" ProgressSwfController="@Fill:VectorClip"
        UnProgressSwfController="@Empty:VectorClip"/>
      <Object name="Fill"><VectorClip Clips="cooking/windows/common/happy_chef_icon" Sequence="grow" AutoPlay="false"/></Object>
      <Object name="Empty"><VectorClip Clips="cooking/windows/common/happy_chef_icon" Sequence="lose" AutoPlay="false"/></Object>
      </Object>)",
                     HappyChefViews::StepOf(2)));
    _step = _object->GetComponent<View_Happy_Chef_Swf_Cup_Step>();
  }
  Ref<VectorClip> Clip(const char* name) const {
    return _object->GetTransform().Find(name)->GetObject().GetComponent<VectorClip>();
  }
  Ref<SceneObject> _object;
  Ref<View_Happy_Chef_Swf_Cup_Step> _step;
};

}  // namespace

// The cup fills as the streak reaches its step, and empties once a loss has left it; forced, it stands where each
// clip ends, and a step the streak neither reaches nor leaves stays empty.
TEST_F(HappyChefClipStepTest, TheCupFillsAsTheStreakReachesItsStepAndEmptiesAsItLeaves) {
  const Ref<VectorClip> fill = Clip("Fill"), empty = Clip("Empty");
  _step->Init();
  EXPECT_FALSE(fill->GetObject().IsActiveSelf()) << "the streak came from below: empty";
  EXPECT_TRUE(empty->GetObject().IsActiveSelf());
  EXPECT_EQ(empty->CurrentFrame(), empty->FrameCount() - 1);

  _step->UpdateView(false);
  EXPECT_TRUE(fill->GetObject().IsActiveSelf());
  EXPECT_FALSE(empty->GetObject().IsActiveSelf());
  EXPECT_TRUE(fill->IsPlaying());
  RunSeconds(2);
  EXPECT_FALSE(fill->IsPlaying());

  _step->UpdateView(true);
  EXPECT_FALSE(fill->GetObject().IsActiveSelf()) << "forced full: the emptying clip at its start";
  EXPECT_EQ(empty->CurrentFrame(), 0);

  Play(false);
  _step->UpdateView(false);
  EXPECT_TRUE(empty->IsPlaying()) << "the step just left empties";
  RunSeconds(2);
  EXPECT_FALSE(empty->IsPlaying());
  Play(false);
  _step->UpdateView(false);
  EXPECT_FALSE(empty->IsPlaying()) << "neither reached nor left: it stands empty";
  EXPECT_EQ(empty->CurrentFrame(), empty->FrameCount() - 1);
}
