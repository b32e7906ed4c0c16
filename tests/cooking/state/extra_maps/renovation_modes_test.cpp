#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "cooking/kitchen/ui/leave_windows.h"
#include "cooking/kitchen/ui/win_window.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_scenes.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "ids/notice_message_types.h"
#include "support/cooking_test.h"
#include "support/logged_errors.h"

namespace {

const std::string Level =
    "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";

/// Two runs of five levels with checkpoints at 2 and 4, and a side road of three levels off level 1: the first
/// sends a lost level back to its checkpoint, the second a lost side-road level back to the side road's start.
const std::string Config = Format(R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
  <event name="Linear" mode="LinearLoseProgress" region="(NewYork,0)" start="2027-01-04 10-00" duration="48"
         map_scene="Map_NewYork"><steps><step level_count="2"/><step level_count="4"/></steps></event>
  <event name="Branches" mode="BranchesLoseProgress" region="(NewYork,0)" start="2027-01-10 10-00" duration="48"
         map_scene="Map_NewYork"><steps><step level_count="2"/><step level_count="4"/></steps></event></events>
  <levels_defs><city name="NewYork"><region>
    <branches><branch name="Side" parent_level_index="1"><open_cost extra_level_points="0"/><levels>{0}{0}{0}</levels>
    </branch></branches>{0}{0}{0}{0}{0}</region></city></levels_defs></root>)xml",
                                  Level);

class RenovationModesTest : public CookingTest {
 protected:
  void SetUp() override {
    StartWith(Config);
    ASSERT_TRUE(Event().IsEventActive());
  }
  void StartWith(const std::string& config, bool openMap = true) {
    AddFile("Configs/Events/ExtraContentEventConfig.xml", config);
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Event().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    if (openMap) EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  static Controller_Extra_Content_Event& Event() { return *Controller_Extra_Content_Event::Instance(); }
  static LevelId Main(int index) { return {Event().CurRegionId(), index, LevelType::ExtraContent}; }
  static LevelId Side(int index) { return {Event().CurRegionId(), 1, LevelType::ExtraContent, "Side", index}; }
  static RoadBranch& Branch() { return *Event().GetRoadBranch("Side"); }
  static void Play(const LevelId& level, bool win) {
    Event().SetStartedMaxLevel(std::max(Event().StartedMaxLevel(), level.LevelIndex()));
    Event().ApplyFinishLevel({level, 0}, {}, win, false);
    Event().ResetLevelState();
  }
  /// The record as saved, changed, and read back: a game saved at another moment.
  static void Reload(const std::function<void(XmlNode)>& change) {
    const XmlDocument document = XmlDocument::Parse("<root/>");
    Event().Save(document.Root());
    change(document.Root());
    Event().Load(document.Root());
  }
  /// The lost levels told once the map is up again after `play`.
  std::vector<LevelId> ToldLost(const std::function<void()>& play) {
    std::vector<LevelId> lost;
    const ListenerToken token = EventManager::Subscribe<ExtraMap_LevelLose>(
        this, [&lost](const ExtraMap_LevelLose& e) { lost.push_back(e.LevelId); });
    play();
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart2);
    EventManager::Unsubscribe<ExtraMap_LevelLose>(token);
    return lost;
  }
  static void OpenSide() {
    Play(Main(0), true);
    Play(Main(1), true);
    ASSERT_TRUE(Event().RoadBranchAvailable(Branch()));
    ASSERT_TRUE(Branch().TryBuyAndOpen());
  }
};

TEST_F(RenovationModesTest, TheLeaveWarningNamesASideRoadByWhereItLeavesTheRoadAndTheRoadByItsCheckpoint) {
  using Window_Leave_Event_Content_Level::ProgressLossPlace;
  OpenSide();
  Play(Main(2), true);
  ASSERT_EQ(Event().GerCurCheckpointStartLevel(), 2);
  EXPECT_EQ(ProgressLossPlace(Side(1)), "2-1");  // the side road leaves from level 1, the second
  EXPECT_EQ(ProgressLossPlace(Main(3)), "3");
  EXPECT_EQ(ProgressLossPlace({RegionId("NewYork", 0), 1, LevelType::ExtraContent, "Nowhere", 0}), "1-1");
}

// The win window's row lights a won level counted from the checkpoint's first level, as the row counts; the
// renovation's extra shift and the towns' levels light none, and the truck's row counts from its start.
TEST_F(RenovationModesTest, TheWinsRowLightsTheLevelCountedFromTheCheckpoint) {
  OpenSide();
  Play(Main(2), true);
  ASSERT_EQ(Event().GerCurCheckpointStartLevel(), 2);
  Reload([](XmlNode node) { Main(4).Save(node, "extra_shift_"); });
  const LevelId shift = Event().ExtraShiftLevel();
  ASSERT_EQ(shift, Main(4));
  const LevelId won = Main(3);
  const auto step = WinWindow::NextLevelStepFor(won);
  ASSERT_TRUE(step);
  EXPECT_TRUE(step->Offset);
  EXPECT_EQ(step->Shown, LevelId(won.RegionId(), 1, LevelType::ExtraContent)) << "the checkpoint's second level";
  const auto side = WinWindow::NextLevelStepFor(Side(1));
  ASSERT_TRUE(side);
  EXPECT_EQ(side->Shown.IndexInBranch(), 1) << "a side road's level keeps its place on the side road";
  EXPECT_EQ(side->Shown.Branch(), "Side");
  EXPECT_FALSE(WinWindow::NextLevelStepFor(shift)) << "the extra shift";
  EXPECT_FALSE(WinWindow::NextLevelStepFor({RegionId("NewYork", 0), 3}));

  const LevelId truck(RegionId("NewYork", 0), 3, LevelType::ExtraMap);
  const auto onTruck = WinWindow::NextLevelStepFor(truck);
  ASSERT_TRUE(onTruck);
  EXPECT_FALSE(onTruck->Offset);
  EXPECT_EQ(onTruck->Shown, truck);
}

/// The same runs, with the town's windows in a dress of their own, as a renovation town's are: the leave warning's
/// is a message over a brick.
class DressedRoadTest : public RenovationModesTest {
 protected:
  void SetUp() override {
    AddFile("test/windows_kitchen_newyork/bundle.xml", "<Bundle name='windows_kitchen_newyork'/>");
    AddFile("test/windows_kitchen_newyork/Window_Leave_Event_Level_ExtraContent_NewYork.xml",
            R"(<Object name='Dress' size='440 200'>
      <Window_Leave_Event_Content_Level.Content_Extra_Content Content='@Panel' MessageText='@Panel/Back:Text'/>
      <Object name='Panel' size='440 200'><Object name='Brick' sprite='renovation/brick' size='120'/>
        <Object name='Back' style='body' size='720 90'/></Object></Object>)");
    const std::string packaged = R"(<bundle name="windows_larkhollow" tag="startup"/>)";
    SetDefsSection(packaged, packaged, packaged + "<bundle name='windows_kitchen_newyork' tag='startup'/>");
    RenovationModesTest::SetUp();
  }
};

// The leave window's dress writes where the road would start again: a side road by where it leaves the road, the
// road by its checkpoint.
TEST_F(DressedRoadTest, TheLeaveWarningsDressSaysWhereTheRoadWouldStartAgain) {
  OpenSide();
  Play(Main(2), true);
  for (const auto& [level, place] : {std::pair{Main(3), "3"}, std::pair{Side(1), "2-1"}}) {
    SCOPED_TRACE(place);
    Controller_Level::Instance()->SetDebugCurSubLevelId({level, 0});
    // Each showing is a window of its own.
    const Ref<SceneObject> window = Spawn("<Object use='cooking/windows/kitchen/Window_Leave_Event_Level'/>");
    window->GetComponent<Window_Leave_Event_Level>()->Show(false, LevelType::ExtraContent);
    RunFrames(5);
    const Window_Leave_Event_Content_Level::Initializer_Content& dressing =
        *window->GetComponentInChildren<Window_Leave_Event_Content_Level::Initializer_Content>();
    ASSERT_TRUE(
        dynamic_cast<const Window_Leave_Event_Content_Level::Content_Extra_Content*>(dressing.ContentBase.Get()));
    ASSERT_EQ(dressing.ExtraContentRoot->ChildCount(), 1u);
    const Ref<Text> message = dressing.ExtraContentRoot->GetChild(0)->GetComponentInChildren<Text>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->GetText(), Format("Leave now and the road starts again at level {0}.", place));
    window->Destroy();
  }
}

TEST_F(RenovationModesTest, InTheLinearLoseModeALossGoesBackToTheCheckpointAndASideRoadLossToNothing) {
  ASSERT_EQ(Event().CurrEventMode(), ExtraContentEventMode::LinearLoseProgress);
  OpenSide();
  Play(Main(2), true);
  ASSERT_EQ(Event().CurLevelId(), Main(3));
  EXPECT_EQ(Event().GerCurCheckpointStartLevel(), 2);
  EXPECT_TRUE(Event().CanLoseProgress(Main(3)));
  // Neither loss is told as a lost level: the checkpoint takes the first, a side road the second.
  EXPECT_TRUE(ToldLost([] { Play(Main(3), false); }).empty());
  EXPECT_EQ(Event().CurLevelId(), Main(2));  // back to the first level of its checkpoint
  Play(Side(0), true);
  EXPECT_TRUE(ToldLost([] { Play(Side(1), false); }).empty());
  EXPECT_EQ(Branch().CurrentLevelIndex(), 1);  // a side road keeps its place
  EXPECT_EQ(Event().CurLevelId(), Main(2));
  // Past the last checkpoint a loss goes back no further than that checkpoint's own start.
  Play(Main(2), true);
  Play(Main(3), true);
  Play(Main(4), false);
  EXPECT_EQ(Event().CurLevelId(), Main(4));
}

TEST_F(RenovationModesTest, InTheBranchesLoseModeOnlyASideRoadLossPastItsFirstLevelStartsItAgain) {
  Event().EndEvent();
  Event().ApplyEventEnd();
  Skip(TimeSpan::FromDays(6));
  RunFrames(2);
  ASSERT_EQ(Event().CurEventName(), "Branches");
  ASSERT_TRUE(Event().IsBranchesLoseProgressMode());
  OpenSide();
  EXPECT_EQ(ToldLost([] { Play(Main(2), false); }), std::vector{Main(2)});
  EXPECT_EQ(Event().CurLevelId(), Main(2));  // the main road keeps its place
  const std::pair<LevelId, bool> losing[] = {
      {Main(2), false}, {Side(0), false}, {Side(1), true}, {Side(2), true}, {LevelId("NewYork", 0, 1), false}};
  for (const auto& [level, loses] : losing)
    EXPECT_EQ(Event().CanLoseProgress(level), loses) << level.Branch() << level.IndexInBranch() << level.LevelIndex();
  Play(Side(0), true);
  Play(Side(1), true);
  ASSERT_EQ(Branch().CurrentLevelIndex(), 2);
  EXPECT_TRUE(ToldLost([] { Play(Side(2), false); }).empty()) << "a side road's loss is not told";
  EXPECT_EQ(Branch().CurrentLevelIndex(), 0);
  // Its first level loses nothing to speak of, yet a loss there starts it again too.
  Play(Side(0), true);
  Play(Side(1), false);
  EXPECT_EQ(Branch().CurrentLevelIndex(), 0);
}

// A side road moves on only from its current level, and each of its levels shows where the side road stands; an id
// that names it from another fork is no level of it.
TEST_F(RenovationModesTest, ASideRoadMovesOnOnlyFromItsCurrentLevel) {
  const auto states = [] {
    std::vector<LevelProgressState> all;
    for (int i = 0; i < 3; ++i) all.push_back(Event().GetLevelProgressState(Side(i)));
    return all;
  };
  using enum LevelProgressState;
  EXPECT_EQ(states(), (std::vector{Locked, Locked, Locked})) << "the road has not passed the fork";
  OpenSide();
  EXPECT_EQ(states(), (std::vector{UnLocked, Locked, Locked}));
  Play(Side(0), true);
  Play(Side(0), true);  // played again
  Play(Side(2), true);  // ahead of the side road
  EXPECT_EQ(Branch().CurrentLevelIndex(), 1);
  EXPECT_EQ(states(), (std::vector{Completed, UnLocked, Locked}));
  const LevelId otherFork{Event().CurRegionId(), 2, LevelType::ExtraContent, "Side", 0};
  EXPECT_FALSE(Event().GetLevelInfo(otherFork));
  EXPECT_FALSE(Event().HasLevel(otherFork));
  EXPECT_TRUE(Event().HasLevel(Side(0)));
  EXPECT_EQ(Event().GetLevelProgressState({Event().CurRegionId(), 1, LevelType::ExtraContent, "Nowhere", 0}), Locked);
}

// Where the road stands against its checkpoints at 2 and 4, level by level.
TEST_F(RenovationModesTest, TheCheckpointQueriesFollowTheRoad) {
  struct Row {
    int Index, StartLevel;
    bool OnCurrent, OnLast, AtStart, SecondStepOpen;
  };
  const Row rows[] = {{0, 0, false, false, false, false}, {0, 0, true, false, false, false},
                      {1, 2, false, true, true, true},    {1, 2, true, true, false, true},
                      {2, 4, false, false, true, true},   {2, 4, false, false, false, true}};
  for (int progress = 0; progress < 6; ++progress) {
    const Row& row = rows[progress];
    ASSERT_EQ(Event().CurProgressLevel(), progress);
    EXPECT_EQ(Event().GetCurCheckpointIndex(), row.Index) << progress;
    EXPECT_EQ(Event().GerCurCheckpointStartLevel(), row.StartLevel) << progress;
    EXPECT_EQ(Event().IsOnCurrentCheckpoint(), row.OnCurrent) << progress;
    EXPECT_EQ(Event().IsOnLastCheckpoint(), row.OnLast) << progress;
    EXPECT_EQ(Event().IsCurLevelCheckpointStart(), row.AtStart) << progress;
    EXPECT_EQ(Event().IsStepAvailable(1), row.SecondStepOpen) << progress;
    if (progress < 5) Play(Main(progress), true);
  }
}

// The extra shift offered once the road is done is any of its levels but the last, drawn anew after each win; a map
// that starts on a done road without one draws it.
TEST_F(RenovationModesTest, TheExtraShiftIsNeverTheRoadsLastLevel) {
  for (int i = 0; i < 5; ++i) Play(Main(i), true);
  ASSERT_TRUE(Event().IsAllLevelsCompleted());
  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(Event().ExtraShiftLevel().IsExists());
    drawn.insert(Event().ExtraShiftLevel().LevelIndex());
    Play(Event().ExtraShiftLevel(), true);
  }
  EXPECT_EQ(drawn, (std::set{0, 1, 2, 3}));
  Reload([](XmlNode node) {
    for (const char* attr : {"extra_shift_city", "extra_shift_region", "extra_shift_level", "extra_shift_type"})
      node.RemoveAttr(attr);
  });
  ASSERT_FALSE(Event().ExtraShiftLevel().IsExists());
  Event().StartMap("NewYork");
  RunSeconds(2);
  EXPECT_TRUE(Event().ExtraShiftLevel().IsExists());
  TakeErrors();
}

/// A run whose road is a single level.
class OneLevelRoadTest : public RenovationModesTest {
 protected:
  void SetUp() override {
    StartWith(Format(R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
  <event name="Short" region="(NewYork,0)" start="2027-01-04 10-00" duration="48" map_scene="Map_NewYork">
    <steps><step level_count="1"/></steps></event></events>
  <levels_defs><city name="NewYork"><region>{0}</region></city></levels_defs></root>)xml",
                     Level));
  }
};

// A region of one level has only that level to offer again, and the draw says its range is empty.
TEST_F(OneLevelRoadTest, ARoadOfOneLevelOffersItAgainAndSaysItsDrawIsEmpty) {
  ASSERT_EQ(Event().CurEventName(), "Short");
  Play(Main(0), true);
  EXPECT_EQ(Event().ExtraShiftLevel(), Main(0));
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Utils: RandUtils. GetRandom. Wrong diapason!"});
}

// A side road's level that the app stopped in starts that side road again in the mode where side roads lose, and
// nothing else.
TEST_F(RenovationModesTest, ASideRoadLevelTheAppStoppedInStartsItsSideRoadAgainWhereSideRoadsLose) {
  Event().EndEvent();
  Event().ApplyEventEnd();
  Skip(TimeSpan::FromDays(6));
  RunFrames(2);
  ASSERT_TRUE(Event().IsBranchesLoseProgressMode());
  OpenSide();
  Play(Side(0), true);
  Play(Side(1), true);
  Event().StartMap("NewYork");
  RunSeconds(1);
  Event().GoToLevel(Side(2), {});
  RunFrames(2);
  ASSERT_EQ(Event().SavedState().BranchStarted, "Side");
  RestartCooking();
  EXPECT_EQ(Branch().CurrentLevelIndex(), 0);
  EXPECT_FALSE(Event().IsLevelActive());
  EXPECT_TRUE(Event().SavedState().BranchStarted.empty());
  EXPECT_EQ(Event().CurLevelId(), Main(2)) << "the main road keeps its place";
  TakeErrors();
}

// Off the map its ways out refuse, and on it a second start refuses; a lost level's notice leads back to the town.
TEST_F(RenovationModesTest, TheMapsWaysOutNeedItOpenAndALossNoticeLeadsBackToTheTown) {
  const std::pair<const char*, std::function<void()>> ways[] = {{"GoToLevel", [] { Event().GoToLevel(Main(0), {}); }},
                                                                {"GoToWorldMap", [] { Event().GoToWorldMap(); }},
                                                                {"GoToStart", [] { Event().GoToStart(); }},
                                                                {"GoToStartUp", [] { Event().GoToStartUp(); }}};
  for (const auto& [name, go] : ways) {
    try {
      go();
      ADD_FAILURE() << name;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), Format("Controller_Extra_Content_Event. {0}. Map isn't started!", name));
    }
  }
  Event().StartMap("NewYork");
  RunSeconds(1);
  EXPECT_THROW(Event().StartMap("NewYork"), Exception);
  EventManager::Fire(Window_Notice_Action{NoticeMessageTypes::large_ft_lose, true});
  EXPECT_TRUE(Event().IsMapActive()) << "another map's notice";
  EventManager::Fire(Window_Notice_Action{NoticeMessageTypes::extra_content_lose, true});
  EXPECT_FALSE(Event().IsMapActive());
  TakeErrors();
}

// The time running out during a level ends the run once the level is over, and a level played makes it a win.
TEST_F(RenovationModesTest, TimeRunningOutDuringALevelEndsTheRunOnceTheLevelIsOver) {
  Reload([](XmlNode node) { node.AddAttrValue("level_started", true); });
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_TRUE(Event().IsEventActive()) << "a level is being played";
  Event().ResetLevelState();
  RunFrames(2);
  EXPECT_FALSE(Event().IsEventActive());
  EXPECT_TRUE(Event().IsWinnedEvent("Linear"));
}

// Progress kept under a run's name comes back when a run of that name starts, and of the kept progress and a later
// one's the further stays.
TEST_F(RenovationModesTest, AStartTakesUpTheProgressKeptUnderItsNameAndTheFurtherProgressStays) {
  Reload([](XmlNode node) {
    node.AddAttrValue("active", false);
    node.AddAttrValue("cur_name", std::string());
    XmlNode saved = node.AddChild("saved_progress");
    saved.AddAttrValue("name", std::string("Linear"));
    saved.AddAttrValue("progress", 3);
    saved.AddAttrValue("reward_level", 0);
  });
  RunFrames(2);
  ASSERT_TRUE(Event().IsEventActive());
  EXPECT_EQ(Event().CurLevelId(), Main(3));
  EXPECT_EQ(Event().SavedState().RewardLevel, 0);
  Play(Main(3), false);
  ASSERT_EQ(Event().CurLevelId(), Main(2)) << "back to its checkpoint";
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Event().IsEventActive());
  EXPECT_EQ(Event().SavedState().SavedProgress.Find("Linear")->Progress, 3);
}

TEST_F(RenovationModesTest, AFurtherProgressReplacesTheOneKeptUnderItsName) {
  Reload([](XmlNode node) {
    node.AddAttrValue("active", false);
    node.AddAttrValue("cur_name", std::string());
    node.AddChild("saved_progress").AddAttrValue("name", std::string("Linear"));
  });
  RunFrames(2);
  ASSERT_EQ(Event().CurLevelId(), Main(0));
  Play(Main(0), true);
  Play(Main(1), true);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Event().IsEventActive());
  EXPECT_EQ(Event().SavedState().SavedProgress.Find("Linear")->Progress, 2);
}

// A run saved as running while the clock reads before its own start is dropped without a history.
TEST_F(RenovationModesTest, ARunWhoseStartIsStillToComeIsDroppedWithoutAHistory) {
  Reload([](XmlNode node) { node.AddAttrValue("cur_name", std::string("Branches")); });
  RunFrames(1);
  EXPECT_NE(Event().CurEventName(), "Branches");
  EXPECT_FALSE(Event().IsEndedEvent("Branches"));
  EXPECT_FALSE(Event().NeedToEndLastEvent()) << "nothing to hand over";
}

// A record's mode is read by its member name; without a readable one the run is an ordinary road, and nothing is
// said. Only a renovation's record reads and writes what it has built.
TEST_F(RenovationModesTest, TheRecordsModeAndWhatOnlyARenovationKeeps) {
  using enum ExtraContentEventMode;
  const struct {
    const char* mode;
    ExtraContentEventMode read;
    int built;
  } cases[] = {{nullptr, LinearProgress, 0},
               {"Sideways", LinearProgress, 0},
               {"BranchesLoseProgress", BranchesLoseProgress, 0},
               {"MapUpgrade", MapUpgrade, 5}};
  for (const auto& c : cases) {
    const std::string name = c.mode ? c.mode : "(none)";
    const LoggedErrors errors;
    Reload([&c](XmlNode node) {
      if (c.mode) {
        node.AddAttrValue("mode", std::string(c.mode));
      } else {
        node.RemoveAttr("mode");
      }
      node.AddChild("map_meta").AddAttrValue("progress", 5);
    });
    EXPECT_EQ(Event().SavedState().Mode, c.read) << name;
    EXPECT_EQ(Event().SavedState().MapMeta.Progress, c.built) << name;
    EXPECT_EQ(errors.Count(), 0) << name;
    const XmlDocument saved = XmlDocument::Parse("<root/>");
    Event().Save(saved.Root());
    EXPECT_EQ(saved.Root().GetAttrValue("mode", ""), EnumName(c.read)) << name;
    EXPECT_EQ(static_cast<bool>(saved.Root().SelectFirstNode("map_meta")), c.read == MapUpgrade) << name;
  }
}

/// Runs in file order, with the two levels of one region.
std::string Schedule(const std::string& events, const std::string& unlock = "(NewYork,0,0)") {
  return Format(R"xml(<root><common unlock_level="{2}"/><events>{0}</events>
    <levels_defs><city name="NewYork"><region>{1}{1}</region></city></levels_defs></root>)xml",
                events, Level, unlock);
}

std::string Entry(const std::string& name, const std::string& start, int hours,
                  const std::string& region = "(NewYork,0)") {
  return Format(R"x(<event name="{0}" region="{3}" start="{1}" duration="{2}" map_scene="Map_NewYork"/>)x", name, start,
                hours, region);
}

class RenovationScheduleTest : public RenovationModesTest {
 protected:
  void SetUp() override {}
};

TEST_F(RenovationScheduleTest, OfRunsThatOverlapTheLaterInTheFileStarts) {
  StartWith(Schedule(Entry("Early", "2027-01-04 08-00", 48) + Entry("Late", "2027-01-04 09-00", 48)));
  // The loader says so, as the calendar's check would have refused it; the later run still starts.
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_EQ(Event().CurEventName(), "Late");
}

TEST_F(RenovationScheduleTest, ARunFromTheOriginStartsWhenItIsFoundAndOnlyWhileItWouldStillLast) {
  StartWith(Schedule(Entry("Past", "1970-01-01 00-00", 48) + Entry("Later", "2027-02-01 00-00", 48)));
  EXPECT_FALSE(Event().IsEventActive());  // two days from the origin ended long ago
}

TEST_F(RenovationScheduleTest, ARunFromTheOriginThatStillLastsStartsNow) {
  StartWith(Schedule(Entry("Origin", "1970-01-01 00-00", 600000)));
  ASSERT_EQ(Event().CurEventName(), "Origin");
  EXPECT_LE(EventMaps::ServerTime() - Event().GetCurrentEventStartTime(), TimeSpan::FromMinutes(2));
  // Saved with a start still to come, it is taken up from now.
  const DateTime now = EventMaps::ServerTime();
  Reload([&](XmlNode node) { node.AddAttrValue("cur_start", (now + TimeSpan::FromHours(3)).ToUnixSeconds()); });
  RunFrames(1);
  ASSERT_TRUE(Event().IsEventActive());
  EXPECT_LE(Event().GetCurrentEventStartTime() - now, TimeSpan::FromMinutes(1));
}

// A run that passed while the game was closed is lost, with its own start, at the first map opening.
TEST_F(RenovationScheduleTest, ARunThatPassedWhileTheGameWasClosedIsLostAtTheFirstMapOpening) {
  StartWith(Schedule(Entry("Gone", "2027-01-01 00-00", 24) + Entry("Now", "2027-01-04 09-00", 48)));
  ASSERT_TRUE(Event().IsLosedEvent("Gone"));
  EXPECT_EQ(*Event().SavedState().LoseEvents.Find("Gone"), DateTime(2027, 1, 1).ToUnixSeconds());
  EXPECT_EQ(Event().CurEventName(), "Now");
}

// The schedule waits for the first map opening, which brings the history up to date first.
TEST_F(RenovationScheduleTest, NothingStartsBeforeTheFirstMapOpening) {
  StartWith(Schedule(Entry("Now", "2027-01-04 09-00", 48)), false);
  RunFrames(2);
  EXPECT_FALSE(Event().IsEventActive());
  EventManager::Fire(Map_Open{});
  RunFrames(1);
  EXPECT_EQ(Event().CurEventName(), "Now");
}

// A player short of the unlock level meets no run, though the reminders still know the coming one.
TEST_F(RenovationScheduleTest, ARunWaitsForThePlayerToReachTheUnlockLevel) {
  StartWith(Schedule(Entry("Now", "2027-01-04 09-00", 48), "(NewYork,0,5)"));
  ASSERT_EQ(Event().UnlockLevelId(), LevelId(RegionId("NewYork", 0), 5));
  EXPECT_FALSE(Event().IsEventsUnlocked());
  EXPECT_FALSE(Event().IsEventActive());
  EXPECT_EQ(Event().GetCurrentOrAvailableEventName(), "Now");
}

// A run on a map the game lacks never starts, and is neither won nor lost while its time lasts.
TEST_F(RenovationScheduleTest, ARunWhoseRegionIsMissingNeverStartsAndStaysACandidate) {
  StartWith(Schedule(Entry("Lost", "2027-01-04 09-00", 48, "(NewYork,9)")));
  RunFrames(2);
  EXPECT_FALSE(Event().IsEventActive());
  EXPECT_FALSE(Event().IsEndedEvent("Lost"));
  EXPECT_EQ(Event().GetCurrentOrAvailableEventName(), "Lost");
}

// A run in which no level was begun ends lost; one with a level begun, or with its road done, ends won. Each end is
// told, and holds back the next run until it is handed over.
TEST_F(RenovationScheduleTest, ARunEndsLostUnlessALevelWasBegunOrItsRoadIsDone) {
  StartWith(Schedule(Entry("First", "2027-01-04 09-00", 48) + Entry("Second", "2027-01-06 09-30", 48) +
                     Entry("Third", "2027-01-08 10-00", 48)));
  ASSERT_EQ(Event().CurEventName(), "First");
  // Its notice is due until it is shown or the map has appeared.
  EXPECT_TRUE(Event().CanShowNotice());
  Event().SetIsNoticeShown(true);
  EXPECT_FALSE(Event().CanShowNotice());
  Event().SetIsNoticeShown(false);
  Event().ApplyEventAppear();
  EXPECT_TRUE(Event().IsEventAppeared());
  EXPECT_FALSE(Event().CanShowNotice());
  std::vector<std::string> completed;
  int changes = 0;
  const ListenerToken complete =
      EventManager::Subscribe<ExtraMap_EventComplete>(this, [&completed](const ExtraMap_EventComplete& e) {
        EXPECT_EQ(e.LevelType, LevelType::ExtraContent);
        EXPECT_FALSE(e.IsFinal);
        completed.push_back(e.Name);
      });
  const ListenerToken change = EventManager::Subscribe<ExtraMap_EventActiveChange>(this, [&changes] { ++changes; });
  std::vector<ExtraMap_TimerChange> ticks;
  const ListenerToken tick =
      EventManager::Subscribe<ExtraMap_TimerChange>(this, [&ticks](const ExtraMap_TimerChange& e) {
        if (e.LevelType == LevelType::ExtraContent) ticks.push_back(e);
      });

  // While it runs its countdown ticks every frame; its levels cost no lives, as the run says.
  RunFrames(1);
  ASSERT_FALSE(ticks.empty());
  EXPECT_TRUE(ticks.back().IsAvailable);
  EXPECT_EQ(ticks.back().Timer, Event().EventTimer());
  EXPECT_GT(Event().EventTimer(), TimeDelta::FromValues(1, 22, 0, 0));
  EXPECT_EQ(Event().GetCurrentEventStartTime(), DateTime(2027, 1, 4, 9));
  EXPECT_EQ(Event().GetCurrentEventEndTime(), DateTime(2027, 1, 6, 9));
  EXPECT_FALSE(Event().IsEventRequireLives());

  // Nothing begun: lost, with its start, by the timer.
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Event().IsEventActive());
  EXPECT_EQ(Event().SavedState().LoseEvents.GetOr("First"), DateTime(2027, 1, 4, 9).ToUnixSeconds());
  EXPECT_FALSE(Event().IsWinnedEvent("First"));
  EXPECT_EQ(completed, std::vector<std::string>{"First"});
  EXPECT_GT(changes, 0);
  EXPECT_EQ(Event().LastEventName(), "First");
  EXPECT_EQ(Event().EventTimer(), TimeDelta());
  EXPECT_EQ(Event().CurLevelId(), LevelId());
  EXPECT_EQ(Event().GetCurrentEventEndTime(), DateTime::MinValue());
  EXPECT_TRUE(Event().IsEventRequireLives()) << "with no run, a level costs a life";
  ticks.clear();
  // "Second" is due, but waits for the hand-over.
  ASSERT_TRUE(Event().NeedToEndLastEvent());
  RunFrames(2);
  EXPECT_FALSE(Event().IsEventActive());
  EXPECT_TRUE(ticks.empty()) << "an ended run ticks no more";
  Event().ApplyEventEnd();
  EXPECT_FALSE(Event().NeedToEndLastEvent());
  EXPECT_EQ(Event().LastEventName(), "");
  RunFrames(1);
  ASSERT_EQ(Event().CurEventName(), "Second");
  EXPECT_TRUE(Event().CanShowNotice()) << "a new run brings its own notice";
  RunFrames(1);
  EXPECT_FALSE(ticks.empty());
  Event().ApplyEventEnd();
  EXPECT_TRUE(Event().IsEventActive()) << "a running run has nothing to hand over";

  // A level begun and left: won.
  Event().ResetLevelState();
  Event().EndEvent();
  EXPECT_TRUE(Event().IsWinnedEvent("Second"));
  Event().ApplyEventEnd();

  // Progress kept from before at the road's end: done, and won with no level begun.
  Skip(TimeSpan::FromHours(47));
  Reload([](XmlNode node) {
    XmlNode saved = node.AddChild("saved_progress");
    saved.AddAttrValue("name", std::string("Third"));
    saved.AddAttrValue("progress", 2);
  });
  RunFrames(1);
  ASSERT_EQ(Event().CurEventName(), "Third");
  ASSERT_TRUE(Event().IsAllLevelsCompleted());
  Event().EndEvent();
  EXPECT_TRUE(Event().IsWinnedEvent("Third"));
  EXPECT_EQ(completed, (std::vector<std::string>{"First", "Second", "Third"}));
  EventManager::Unsubscribe<ExtraMap_EventComplete>(complete);
  EventManager::Unsubscribe<ExtraMap_EventActiveChange>(change);
  EventManager::Unsubscribe<ExtraMap_TimerChange>(tick);
}

// Without its config the event says so, starts nothing, ends a run it was in, and answers every question empty.
TEST_F(RenovationScheduleTest, WithoutItsConfigTheLossIsLoggedAndARunningRunEnds) {
  StartWith("<root");
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::find(errors, "ExtraContentEvent: Loading embedded config fail!") != errors.end())
      << ::testing::PrintToString(errors);
  ASSERT_FALSE(Event().Config());
  EXPECT_EQ(Event().UnlockLevelId(), LevelId());
  EXPECT_TRUE(Event().CityBalanceInfo().empty());
  EXPECT_FALSE(Event().HasCityBalanceInfo("NewYork"));
  EXPECT_EQ(Event().GetCurrentOrAvailableEventName(), "");
  EXPECT_EQ(Event().CurrEventMode(), ExtraContentEventMode::Default);

  const int64_t now = EventMaps::ServerTime().ToUnixSeconds();
  Reload([now](XmlNode node) {
    node.AddAttrValue("active", true);
    node.AddAttrValue("cur_name", std::string("Gone"));
    node.AddAttrValue("cur_start", now);
  });
  ASSERT_TRUE(Event().IsEventActive());
  EXPECT_EQ(Event().CurEventInfo(), nullptr);
  RunFrames(1);
  EXPECT_FALSE(Event().IsEventActive());
  EXPECT_TRUE(Event().IsEndedEvent("Gone"));
}

}  // namespace
