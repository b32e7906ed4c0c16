/*
 * Runs the popup queue of Helper_Window frame by frame and reads the outcome from a log in which
 * each fake event writes its letter, so the order of letters is the order of turns. Events are
 * added first, then RunChecks restarts the wait and runs enough frames for the wanted number of
 * turns. The cases cover priorities, start windows and their budget, and what holds popups back:
 * windows, views, touches and the start-up pass. The remaining cases check when a rating is asked,
 * which bundle is previewed, and the notices for a failed download and a full disk.
 */
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/flow/starter_loading.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/window_events/event_live_ops_windows.h"
#include "cooking/ui/window_events/event_rating_window.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/window_events/start_window_budget.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "events/marathon_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/io_exception_filter.h"
#include "framework/xml/xml_document.h"
#include "support/cooking_test.h"
#include "views/ui_view_controller.h"

namespace {

/// Writes its letter when it shows, and the capital when it is marked as seen.
struct FakeEvent final : Event_Base_Start_Window {
  FakeEvent(std::string& log, char letter, int priority, int startDay = 0, bool ignoreTutorial = false)
      : Event_Base_Start_Window(priority, ignoreTutorial), Log(log), Letter(letter), StartDay(startDay) {}

  // HaveToShow is set afresh from IsDue at each check, so an event that has shown does not come
  // due again and its letter appears once.
  void CheckEvent() override {
    HaveToShow = IsDue;
    ++Checks;
  }
  bool TryShow() override {
    // A refusal leaves HaveToShow and IsDue as they are, so the event stays a candidate for later
    // turns.
    if (IsBlocked) return false;
    Log += Letter;
    HaveToShow = IsDue = false;
    return true;
  }
  // Day 0 gives the default DateTime, which stands for having no start time.
  DateTime GetStartTime() override { return DateTime().AddHours(24 * StartDay); }
  std::string_view StartEntry() const override { return Entry; }
  void ApplyAppear() override {
    Log += static_cast<char>(std::toupper(Letter));
    IsDue = false;
  }

  // A reference to the fixture's string, shared by its events; the fixture must outlive any call
  // to them.
  std::string& Log;
  char Letter;
  int StartDay;
  int Checks = 0;
  bool IsDue = true;
  bool IsBlocked = false;
  std::string Entry;
};

/// Bears the name of one of the streak's events, which the queue checks again the moment the streak changes.
struct Event_Marathon_End_Window final : Event_Base_Window {
  Event_Marathon_End_Window() : Event_Base_Window(99) {}
  void CheckEvent() override { ++Checks; }
  // It never shows, so Checks is the only thing that changes.
  bool TryShow() override { return false; }
  int Checks = 0;
};

class WindowEventsTest : public CookingTest {
 protected:
  WindowEventsTest() { StartCooking(); }

  Ref<FakeEvent> Add(char letter, int priority, bool ignoreTutorial = false) {
    const auto event = MakeRef<FakeEvent>(Log, letter, priority, 0, ignoreTutorial);
    Helper_Window::AddWindowEvent(event);
    return event;
  }
  void AddStart(char letter, int priority, int day) {
    Helper_Window::AddStartWindowEvent(MakeRef<FakeEvent>(Log, letter, priority, day));
  }
  static void RunChecks(int count) {
    Helper_Window::OnMapLoad();
    Helper_Window::SuppressWindowEventsForShortTime();
    // The hold makes the first turn come a whole wait later, so count waits hold count turns; the
    // extra frame is slack after the last one.
    RunFrames(count * Helper_Window::UpdateEveryNthFrame + 1);
  }

  std::string Log;
};

TEST_F(WindowEventsTest, OneShowsAtEachCheckAndNegativeOnesWaitForAllOthers) {
  // Expected order: a (5), then b and c (both 3, in the order added), then s (0), and n (-1) last.
  // While s is blocked it is still due, so n gets no turn in the five further checks.
  Add('n', -1), Add('b', 3), Add('c', 3), Add('a', 5);
  const Ref<FakeEvent> stuck = Add('s', 0);
  stuck->IsBlocked = true;
  RunChecks(1);
  EXPECT_EQ(Log, "a");
  RunChecks(5);
  EXPECT_EQ(Log, "abc");
  stuck->IsBlocked = false;
  RunChecks(2);
  EXPECT_EQ(Log, "abcsn");
}

// A start window past the visit's few waits on its button and holds back none of the others: the level list that a
// won level brings back, one of the last, still comes.
// A short hold keeps every popup back for a whole wait, a regained focus for half of one.
TEST_F(WindowEventsTest, AHoldWaitsAWholeTurnAndARegainedFocusHalfOfOne) {
  Helper_Window::Instance();
  RunFrames(2 * Helper_Window::UpdateEveryNthFrame);
  Add('a', 5), Add('b', 4);
  Helper_Window::OnMapLoad();
  Helper_Window::SuppressWindowEventsForShortTime();
  // One frame short of a whole wait nothing may show; the next frame completes it and brings a.
  RunFrames(Helper_Window::UpdateEveryNthFrame - 1);
  EXPECT_EQ(Log, "");
  RunFrames(1);
  EXPECT_EQ(Log, "a");
  Helper_Window::OnAppFocus();
  // The focus comes right after a's turn, so b is due after half a wait instead of a whole one.
  RunFrames(Helper_Window::UpdateEveryNthFrame / 2 - 1);
  EXPECT_EQ(Log, "a");
  RunFrames(1);
  EXPECT_EQ(Log, "ab");
}

// The streak's events do not wait for the next turn to learn of its change.
TEST_F(WindowEventsTest, AStreakChangeChecksItsEventsAtOnce) {
  const auto streak = MakeRef<Event_Marathon_End_Window>();
  Helper_Window::AddWindowEvent(streak);
  Helper_Window::Instance();
  RunFrames(1);
  const int checks = streak->Checks;
  // No frame runs between the event and the expectation, so the check has to happen inside Fire
  // itself.
  EventManager::Fire(Marathon_EventChange{});
  EXPECT_EQ(streak->Checks, checks + 1);
  EventManager::Fire(Marathon_EventActiveChange{});
  EXPECT_EQ(streak->Checks, checks + 2);
}

TEST_F(WindowEventsTest, AStartWindowThatWaitsOnItsButtonHoldsNothingBack) {
  namespace Budget = StartWindowBudget;
  Budget::NewVisit();
  // Uses up both places of the visit, so the budget refuses BattlePass when its turn comes.
  ASSERT_TRUE(Budget::Take("ExtraMap") && Budget::Take("Marathon"));
  Add('p', 4)->Entry = "BattlePass";
  Add('n', -3);
  RunChecks(2);
  // A negative priority waits until no other event is due, so n can show only because p, once
  // refused, no longer counts as due.
  EXPECT_EQ(Log, "n");
  EXPECT_TRUE(Budget::Waits("BattlePass"));
}

TEST_F(WindowEventsTest, OnlyTheNewestOfTheHighestStartEventsShows) {
  AddStart('z', 2, 0);
  RunChecks(1);
  EXPECT_EQ(Log, "") << "it has no start time";
  AddStart('a', 2, 1), AddStart('b', 2, 5), AddStart('c', 1, 9);
  RunChecks(3);
  // Priority is compared before start time: c has the latest day, 9, but only priority 1, so b
  // wins with day 5 over a with day 1. Then all four are marked as seen, even z, which has no
  // start time, and none of the losers shows later.
  EXPECT_EQ(Log, "bBZAC");
}

TEST_F(WindowEventsTest, NothingShowsOverAWindowOrAView) {
  const Ref<FakeEvent> a = Add('a', 5);
  Add('t', 1, true);
  Helper_Window::Instance();
  Manager_Window::Instance().ShowWindow<Window_Lives>();
  const int checks = a->Checks;
  // Long enough for two turns: the checks must go on while the window is open, though nothing may
  // show.
  RunFrames(2 * Helper_Window::UpdateEveryNthFrame + 1);
  EXPECT_GE(a->Checks, checks + 2) << "a window holds the popups back, not the checks";
  Manager_Window::Instance().OnSceneUnloaded();
  UIViewController::ShowView(ViewDB::Dialog);
  const int checksUnderView = a->Checks;
  RunFrames(2 * Helper_Window::UpdateEveryNthFrame + 1);
  EXPECT_EQ(a->Checks, checksUnderView) << "a lobby popup stops the clock";
  RunChecks(2);
  EXPECT_EQ(Log, "");

  UIViewController::HideView(ViewDB::Dialog);
  // Spawned straight into the scene instead of being shown through Manager_Window, so the stack
  // does not know of it. It still holds back a, while t passes because it ignores tutorials.
  Spawn(R"(<Object><Controller_Window Type="HelpWindow"/></Object>)");
  RunChecks(3);
  EXPECT_EQ(Log, "t") << "a window outside the stack holds back all but those that ignore tutorials";
}

TEST_F(WindowEventsTest, NothingShowsUnderAHeldFingerOrBeforeTheStartUpPassHasHadItsTurns) {
  Add('a', 5);
  Input::Post({InputEvent::Type::Down, {300, 300}});
  RunChecks(2);
  EXPECT_EQ(Log, "") << "it would take the finger's press";
  Input::Post({InputEvent::Type::Up, {300, 300}});
  // IsStartUpPassRunning returns a reference to shared state, so the test has to set it back to
  // false before anything can show.
  Helper_Window::IsStartUpPassRunning() = true;
  RunChecks(2);
  EXPECT_EQ(Log, "");
  Helper_Window::IsStartUpPassRunning() = false;
  RunChecks(1);
  EXPECT_EQ(Log, "a");
}

TEST_F(WindowEventsTest, APressOnTheQuietScreenKeepsThePopupsBackUntilItIsQuietAgain) {
  const auto tap = [] {
    Input::Post({InputEvent::Type::Down, {300, 300}});
    Input::Post({InputEvent::Type::Up, {300, 300}});
    RunFrames(2);
  };
  Helper_Window::Instance();
  // Lets the screen become quiet before the tap; the event is added only afterwards, or it could
  // show during these frames.
  RunFrames(60);
  Add('a', 5);
  tap();
  RunChecks(4);
  EXPECT_EQ(Log, "") << "it would open over what the player is about to tap";

  UIViewController::ShowView(ViewDB::Dialog);
  RunFrames(2);
  UIViewController::HideView(ViewDB::Dialog);
  RunFrames(2);
  tap();
  RunChecks(2);
  EXPECT_EQ(Log, "a") << "a view came and went, and a tap at once after it belongs to what closed";
}

TEST_F(WindowEventsTest, APopupDueOnceTakesItsTurnByPriorityAndGoesWithItsOwner) {
  Add('b', 3);
  const Ref<SceneObject> map = Spawn("<Object/>");
  // The comma expression appends the letter and then returns true, which reports the popup as
  // shown. The map passed along is its owner: once that is destroyed the entry is dropped,
  // although 9 is the highest priority here.
  Helper_Window::Enqueue(9, {map, [this] { return Log += 'x', true; }});
  Helper_Window::Enqueue(4, [this] { return Log += 'o', true; });
  map->Destroy();
  RunChecks(4);
  EXPECT_EQ(Log, "ob") << "once each, and none of a scene that has gone";
}

TEST_F(WindowEventsTest, AReturnToTheLobbyIsAnnouncedOnce) {
  const ListenerToken token = EventManager::Subscribe<OpenRegion>(this, [this](const OpenRegion&) { Log += 'r'; });
  RunChecks(2);
  Starter_Loading::AfterSceneType() = SceneTypes::GameScene;
  // Three turns but a single r: the first announcement must use up the scene type set above.
  RunChecks(3);
  EXPECT_EQ(Log, "r");
  EventManager::Unsubscribe<OpenRegion>(token);
}

TEST_F(WindowEventsTest, ARatingIsAskedOnlyWhileTheLevelSitsOnAMilestoneAndOnceEach) {
  Controller_Progress& progress = *Controller_Progress::Instance();
  const auto reach = [&](int globalIndex) {
    const LevelId level = LevelId::FromGlobalIndex(globalIndex);
    Progress::State state{level, {level, 0}};
    state.UnlockedMaxLevel = level;
    progress.Load(XmlDocument::CreateFrom(state).Root());
    Event_Rating_Window::RatingShow() = false;
  };
  const auto asks = [] {
    // A new event for each question, so whatever is remembered between them lives in RatingShow
    // and in the progress, not in the event.
    Event_Rating_Window event;
    event.CheckEvent();
    return event.HaveToShow;
  };
  reach(38);
  EXPECT_FALSE(asks()) << "past a milestone";
  reach(37);
  EXPECT_TRUE(asks());
  EXPECT_TRUE(Event_Rating_Window::RatingShow());
  EXPECT_FALSE(asks()) << "while the prompt is due";
  // With the prompt no longer due, only the 37 kept in Ratings can cause the refusal.
  Event_Rating_Window::RatingShow() = false;
  EXPECT_FALSE(asks()) << "asked already";
  EXPECT_EQ(progress.Ratings(), std::vector<int>{37});

  reach(13);
  // Level 13 is not among the ratings asked, so the refusal does not come from that list.
  UserData::Instance()->InduceRating = 1;
  EXPECT_FALSE(asks()) << "answered for good";
}

/// Five bundles on sale: two themed packs of one price after a cheaper one, one that is no super bundle and one
/// without a pack, both dearer.
class VanityBundleTest : public CookingTest {
 protected:
  VanityBundleTest() {
    std::string purchases = "<root>", sales = R"xml(<root cfg_ver="1"><common unlock_level="(NewYork,0,0)"/><sales/>
      <bundle_sales>)xml";
    for (const auto& [name, tier, more] : {std::tuple{"cheap", "4.99", R"( super_bundle_pack="true")"},
                                           {"first", "9.99", R"( super_bundle_pack="true")"},
                                           {"second", "9.99", R"( super_bundle_pack="true")"},
                                           {"plain", "19.99", R"( custom_bundle_pack="true")"},
                                           {"empty", "29.99", R"( super_bundle_pack="true")"}}) {
      // The bundle named empty gets no reward, which leaves the dearest one without a pack.
      const std::string reward = std::string(name) == "empty" ? "" : Format(R"(<reward content="{0}"/>)", name);
      purchases += Format(R"(<purchase name="{0}" product_id="{0}" price_tier="{1}"{2}>{3}</purchase>)", name, tier,
                          more, reward);
      sales += Format(R"(<bundle_sale cfg_ver="2" name="{0}_sale" purchase="{0}" start="2027-01-04 00-00"
        duration="72"><user_segment not_paying="true"/></bundle_sale>)",
                      name);
    }
    UseSales(purchases + "</root>", sales + "</bundle_sales></root>");
    StartCooking();
  }
};

TEST_F(VanityBundleTest, TheDearestSuperBundleWithAPackIsPreviewedAndOfEqualPricesTheFirst) {
  // Of the five, empty (29.99) has no pack and plain (19.99) is no super bundle. That leaves first
  // and second at 9.99 above cheap at 4.99, and the earlier of the two wins.
  EXPECT_EQ(Event_Vanity_Bundle_Preview::FindBundle(), "first");
}

/// In the lobby, whose map starter opens the notices.
class NoticeEventsTest : public WindowEventsTest {
 protected:
  void SetUp() override {
    WindowEventsTest::SetUp();
    OpenGameScene();
    // Popups are held back while the start-up pass runs, so the tests wait for its end, for at
    // most 600 frames.
    for (int frame = 0; frame < 600 && Helper_Window::IsStartUpPassRunning(); ++frame) RunFrames();
    RunFrames(30);
  }
  static bool IsNoticeShown() { return Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Notice); }
};

TEST_F(NoticeEventsTest, AFailedDownloadSaysSoAndLetsThePassGoOn) {
  // The lowest priority in the queue: its letter after a single check proves that the notice did
  // not use up the turn.
  Add('z', -9);
  Helper_Window::Instance().IsDownloadError = true;
  RunChecks(1);
  EXPECT_TRUE(IsNoticeShown());
  EXPECT_EQ(Log, "z") << "the notice takes no turn";
  EXPECT_FALSE(Helper_Window::Instance().IsDownloadError);
}

TEST_F(NoticeEventsTest, AFullDiskWarnsOnceAndOnlyForTheCookingSave) {
  // The recorded failures are shared state, so any left from before must go first.
  IOExceptionFilter::Clear();
  const auto fail = [](const std::string& file) {
    IOExceptionFilter::Handle("data/" + file, 10, std::make_exception_ptr(IOException("Disk full")));
  };
  fail("photo.png");
  IOExceptionFilter::Handle("data/" + Serializer_Game_State::GetStateName(false), 10,
                            std::make_exception_ptr(IOException("Permission denied")));
  RunChecks(2);
  EXPECT_FALSE(IsNoticeShown()) << "neither the cooking save nor a full disk";

  fail(Serializer_Game_State::GetStateName(true));
  RunChecks(2);
  EXPECT_TRUE(IsNoticeShown());
  // Closes the notice, so that one seen after the next three turns could only be a second warning
  // for the same failure.
  Manager_Window::Instance().OnSceneUnloaded();
  RunChecks(3);
  EXPECT_FALSE(IsNoticeShown()) << "the warning took the failures with it";
}

}  // namespace
