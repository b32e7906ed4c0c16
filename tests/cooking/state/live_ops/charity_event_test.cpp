#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/ui/charity/charity_windows.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/window_events/event_charity_windows.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/charity_events.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/charity_drive_config.h"
#include "support/event_timer_check.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using Charity::EventState;

const std::string Config = CharityDriveConfig("(Paris,0,0)");

class CharityEventTest : public CampaignTest {
 protected:
  void Start() {
    AddFile("Configs/Events/CharityEventConfig.xml", Config);
    StartCampaign({}, {}, "charity_event='true'");
    RunFrames(2);
  }
  static Controller_Charity_Event& Drive() { return *Controller_Charity_Event::Instance(); }
  static void WinLevel() { EventManager::Fire(Pre_Level_End{{"Paris", 0, 0}, true}); }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
};

// The drive's notice is due while it runs and the player has not met it: once seen, the player counts as in it.
TEST_F(CharityEventTest, TheDrivesNoticeIsDueOnlyUntilSeen) {
  Start();
  ASSERT_TRUE(Drive().IsEventActive());
  LobbyState& lobby = LobbyState::Registered();
  const auto shopSaleOpen = std::exchange(lobby.ShopSaleOpen, [] { return true; });
  Event_Charity_Event_Start_Window notice;
  notice.CheckEvent();
  EXPECT_TRUE(notice.HaveToShow);
  Drive().ApplyEventAppear();
  notice.CheckEvent();
  EXPECT_FALSE(notice.HaveToShow) << "seen";
  lobby.ShopSaleOpen = shopSaleOpen;
}

TEST_F(CharityEventTest, TheTotalFollowsTheCurveAndPaysOnlyPlayersWhoWon) {
  Start();
  ASSERT_TRUE(Drive().IsEventActive());
  EXPECT_EQ(Drive().CurValue(), 8200);
  EXPECT_EQ(Drive().CurRewardStep(), 0);
  // Without a win, no step is the player's however high the total.
  EXPECT_EQ(Drive().CurState(), EventState::Active);
  EventManager::Fire(Pre_Level_End{{"Paris", 0, 0}, false});
  RunFrames(1);
  EXPECT_EQ(Drive().CurProgress(), 0) << "a lost level gives nothing";
  WinLevel();
  RunFrames(1);
  EXPECT_EQ(Drive().CurProgress(), 1);
  EXPECT_EQ(Drive().CurState(), EventState::SmallReward);

  const int spoons = Spoons();
  Drive().CompleteEventWithReward();
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_EQ(Drive().CurRewardedStep(), 0);
  EXPECT_EQ(Drive().CurState(), EventState::Active);
  // Claimed once only.
  Drive().CompleteEventWithReward();
  EXPECT_EQ(Spoons(), spoons + 1);
}

TEST_F(CharityEventTest, TheDrivesIconShowsOnTheTownMapButNotOnAnEventsMap) {
  Start();
  ASSERT_TRUE(Drive().IsEventActive());
  Controller_Map::Instance()->SumulatorEnterMap("Paris");
  ASSERT_TRUE(MapHandler::Active());
  EXPECT_TRUE(CityMapIconEntry::IsShown(UIIconType::CharityEvent));
  // Leaving for an event's map closes the town's first.
  Controller_Map::Instance()->ClearMapScene();
  Controller_Food_Court::Instance()->StartMap("Paris");
  RunFrames(2);
  ASSERT_TRUE(MapHandler::IsCustomMap());
  EXPECT_FALSE(CityMapIconEntry::IsShown(UIIconType::CharityEvent));
}

TEST_F(CharityEventTest, TheLastStepPaysByRankAndARunOutDriveGrantsWhatIsLeft) {
  Start();
  for (int i = 0; i < 3; ++i) WinLevel();
  Skip(TimeSpan::FromHours(100));  // 182 hours: the second step
  RunFrames(1);
  ASSERT_EQ(Drive().CurState(), EventState::SmallReward);
  EXPECT_EQ(Drive().GetMaxAvailableReward().Price.Real, 1 + 2);
  EXPECT_EQ(Drive().GetMaxAvailableImmortality(), 15);
  // In place of the last step's own reward, the rank of three wins.
  EXPECT_EQ(Drive().GetTotalReward().Price.Real, 1 + 2 + 20);

  RunFrames(60);  // saved
  const int spoons = Spoons();
  RestartCooking(TimeSpan::FromDays(14));
  RunFrames(2);
  EXPECT_FALSE(Drive().IsEventActive());
  // The total had reached the last step by the end: all three pay, the last by the player's rank.
  EXPECT_EQ(Spoons(), spoons + 1 + 2 + 20);
  EXPECT_EQ(Drive().SavedState().CompletedEvents.At("Drive"), "FinalReward");
  EXPECT_TRUE(Drive().CanEndWindowShow());
  EXPECT_EQ(Drive().GetLastProgress(), 3);
  EXPECT_EQ(Drive().GetLastEventRankPercent(3), 20);
  ASSERT_TRUE(Drive().UnclaimedExpiredRewardComponents().has_value());
  Drive().SetupUnclaimedExpiredRewardComponents();
}

// A drive that ran out paid its steps by itself; its end popup shows them once and will not close without its button.
TEST_F(CharityEventTest, TheEndPopupOfADriveThatPaidByItselfShowsItsPrizeOnceBeforeItCloses) {
  Start();
  WinLevel();
  Skip(TimeSpan::FromDays(14));
  RunFrames(2);
  ASSERT_TRUE(Drive().UnclaimedExpiredRewardComponents().has_value());
  const auto label = [] { return Get<Text>("Receive/Label")->GetText(); };
  UIViewController::ShowView(ViewDB::CharityEnd);
  RunFrames(30);
  EXPECT_FALSE(Drive().CanEndWindowShow());
  EXPECT_FALSE(Drive().UnclaimedExpiredRewardComponents().has_value()) << "taken by the popup";
  const std::string claim = label();
  RunScript("back\nwait 1");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CharityEnd)) << "only its button closes it";
  RunScript("tap Receive\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CharityEnd));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  UIViewController::HideView(ViewDB::CookReward);

  // Shown again it has nothing to hand over, says so, and closes as any popup.
  UIViewController::ShowView(ViewDB::CharityEnd);
  RunFrames(30);
  EXPECT_NE(label(), claim);
  RunScript("back\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CharityEnd));
  TakeErrors();
}

// The map's drive window: each step ahead, reached, still to claim or claimed; its button hands over to the reward
// window while a step is due, and that window's close claims it. A step's bubble opens and closes on its tap.
TEST_F(CharityEventTest, TheMapsDriveWindowMarksEachStepAndItsButtonLeadsToTheClaim) {
  Start();
  WinLevel();
  RunFrames(2);
  ASSERT_TRUE(Drive().NeedGiveReward());
  Ref<Window_Charity_Event> window;
  const auto open = [&window] {
    Manager_Window::Instance().ShowWindow<Window_Charity_Event>([&window](Window_Charity_Event& w) {
      window = &w;
      w.Show();
    });
    RunFrames(30);
  };
  // Each step as A ahead or R reached, then G still to claim or C claimed.
  const auto marks = [] {
    std::string all;
    for (int step = 1; step <= 3; ++step) {
      for (const char* part : {"Ahead", "Reached", "Gift", "Check"}) {
        if (Get<Transform>(Format("Steps/Step{0}/{1}", step, part))->GetObject().IsActiveSelf()) all += part[0];
      }
      all += ' ';
    }
    return all;
  };
  open();
  EXPECT_EQ(marks(), "RG AG AG ");

  const auto bubble = [] { return Get<Transform>("Body/Holder")->GetObject().IsActiveSelf(); };
  window->ShowHolder(1);
  RunSeconds(1);
  EXPECT_TRUE(bubble());
  window->ShowHolder(1);
  RunSeconds(1);
  EXPECT_FALSE(bubble()) << "the same step closes it";
  window->ShowHolder(0);
  RunSeconds(1);
  window->ShowHolder(2);
  RunSeconds(1);
  EXPECT_TRUE(bubble()) << "another step swaps them once the first has closed";
  window->ShowHolder(2);
  RunSeconds(1);

  const int spoons = Spoons();
  window->OnConfirmButton();
  RunSeconds(1);
  ASSERT_TRUE(Manager_Window::Instance().FindActiveWindow(WindowType::Window_Charity_Event_Reward));
  Manager_Window::Instance().FindActiveWindow(WindowType::Window_Charity_Event_Reward)->Hide();
  RunSeconds(1);
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_FALSE(Drive().NeedGiveReward());
  open();
  EXPECT_EQ(marks(), "RC AG AG ");
  TakeErrors();
}

// A config that cannot be read pauses the drives; the missing config is said once, not every frame.
TEST_F(CharityEventTest, WithoutAConfigTheDrivesPauseAndSaySoOnce) {
  AddFile("Configs/Events/CharityEventConfig.xml", "<root");
  StartCampaign({}, {}, "charity_event='true'");
  RunFrames(30);
  EXPECT_TRUE(Drive().IsPause());
  EXPECT_FALSE(Drive().IsEventActive());
  int told = 0;
  for (const std::string& error : TakeErrors()) told += Strings::Contains(error, "Config_Charity_Event.config");
  EXPECT_EQ(told, 1);
}

TEST_F(CharityEventTest, ADriveThatRunsOutUnjoinedEndsAsActive) {
  Start();
  Skip(TimeSpan::FromDays(14));
  RunFrames(2);
  EXPECT_EQ(Drive().SavedState().CompletedEvents.At("Drive"), "Active");
  EXPECT_TRUE(Drive().CanEndWindowShow());
}

// Once the last step waits to be claimed, wins add no more points.
TEST_F(CharityEventTest, AWinAddsNoPointWhileTheLastStepWaits) {
  AddFile("Configs/Events/CharityEventConfig.xml",
          Strings::Replace(Config, "value=\"33600\" immortality", "value=\"20000\" immortality"));
  StartCampaign({}, {}, "charity_event='true'");
  RunFrames(2);
  WinLevel();
  Skip(TimeSpan::FromHours(120));  // 202 hours: past the last step
  RunFrames(1);
  ASSERT_EQ(Drive().CurState(), EventState::FinalReward);
  WinLevel();
  EXPECT_EQ(Drive().CurProgress(), 1);
}

// What a save holds is checked once a drive can run again.
class CharitySavedDriveTest : public CharityEventTest {
 protected:
  void StartSaved(const std::string& config, const std::string& completed = {}) {
    AddFile("Configs/Events/CharityEventConfig.xml", config);
    SetCampaignDefs({}, {}, {}, "charity_event='true'");
    StartCooking(Format(R"({{"CookSaveData": "<root><charity_event ever_appeared='true'>{0})"
                        R"(<state name='Drive' progress='2' cur_state='Active'/></charity_event></root>"}})",
                        completed));
    RunFrames(2);
  }
};

TEST_F(CharitySavedDriveTest, ADriveAlreadyInTheHistoryIsClosed) {
  StartSaved(Config, "<completed name='Drive' value='Active'/>");
  EXPECT_FALSE(Drive().IsEventActive());
  EXPECT_TRUE(Drive().CurEventName().empty());
}

// Dropped without entering the history, so that it may run again once it is configured again.
TEST_F(CharitySavedDriveTest, ADriveOfAConfigWithNoDrivesIsDroppedUnrecorded) {
  StartSaved(R"xml(<root><common unlock_level="(Paris,0,0)"/><events/></root>)xml");
  EXPECT_TRUE(Drive().CurEventName().empty());
  EXPECT_FALSE(Drive().SavedState().CompletedEvents.Contains("Drive"));
}

// Once a drive has run for the player, new drives start for them whatever their level.
TEST_F(CharitySavedDriveTest, ADriveOnceRunKeepsTheDrivesOpenBelowTheUnlockLevel) {
  AddFile("Configs/Events/CharityEventConfig.xml", Strings::Replace(Config, "(Paris,0,0)", "(Paris,1,1)"));
  SetCampaignDefs({}, {}, {}, "charity_event='true'");
  StartCooking(R"({"CookSaveData": "<root><charity_event ever_appeared='true'/></root>"})");
  RunFrames(2);
  ASSERT_FALSE(TimedEvents::IsUnlocked(LevelId("Paris", 1, 1)));
  EXPECT_TRUE(Drive().IsEventActive());
}

/// A drive that has ended, and one that starts two hours after the clock's 10:00; its total climbs to 1000 in ten
/// hours and stays there, short of the second step.
constexpr const char* Schedule = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <events>
    <event cfg_ver="1" name="Early" start="2027-01-01 00-00" duration="24">
      <steps><step value="1"><reward real="1"/></step></steps><points><point key="0" value="0"/></points>
    </event>
    <event cfg_ver="1" name="Soon" start="2027-01-04 12-00" duration="48">
      <steps><step value="500" immortality="15"><reward real="1"/></step>
        <step value="5000" immortality="60"><reward real="4"/></step></steps>
      <points><point key="0" value="0"/><point key="10" value="1000"/></points>
    </event>
  </events>
</root>)xml";

class CharityScheduleTest : public CharityEventTest {
 protected:
  void Start(const std::string& config = Schedule) {
    AddFile("Configs/Events/CharityEventConfig.xml", config);
    StartCampaign({}, {}, "charity_event='true'");
    RunFrames(2);
  }
};

// Neither an ended drive nor one still to come runs; the next one's start and length are what the notices are set
// by; a drive starts only once its start has passed.
TEST_F(CharityScheduleTest, ADriveRunsOnlyOnceItsStartHasPassedAndBeforeItsEnd) {
  Start();
  EXPECT_FALSE(Drive().IsEventActive());
  EXPECT_FALSE(Drive().SavedState().CompletedEvents.Contains("Early")) << "never run, never recorded";
  EXPECT_NEAR(Drive().GetNearestStartTimeSpan().TotalHours(), 2, 0.01) << "the first frames took a moment";
  EXPECT_EQ(Drive().GetNearestDuration(), TimeSpan::FromHours(48));
  Skip(Drive().GetNearestStartTimeSpan());
  RunFrames(1);
  ASSERT_TRUE(Drive().IsEventActive());
  EXPECT_EQ(Drive().CurEventName(), "Soon");
  EXPECT_EQ(Drive().GetNearestDuration(), TimeSpan::FromHours(48));
  // Its window leaves out its very start and its end.
  const CharityEventConfig::EventInfo& soon = *Drive().CurEventConfig();
  const TimeSpan tick = TimeSpan::FromMilliseconds(1);
  EXPECT_FALSE(soon.IsActiveAt(soon.Start));
  EXPECT_TRUE(soon.IsActiveAt(soon.Start + tick));
  EXPECT_TRUE(soon.IsActiveAt(soon.EndTime() - tick));
  EXPECT_FALSE(soon.IsActiveAt(soon.EndTime()));
}

// The total runs along the curve between its points and stays at the last one after it.
TEST_F(CharityScheduleTest, TheTotalIsTheCurveBetweenItsPointsAndItsLastAfter) {
  Start();
  Skip(TimeSpan::FromHours(4.5));  // 2.5 hours into the drive; a frame to start it, one to count
  RunFrames(2);
  ASSERT_TRUE(Drive().IsEventActive());
  EXPECT_EQ(Drive().CurValue(), 250);
  Skip(TimeSpan::FromHours(9.5));  // 12 hours in
  RunFrames(2);
  EXPECT_EQ(Drive().CurValue(), 1000);
}

// Offline the total stands where it was, while the player's wins still count.
TEST_F(CharityScheduleTest, OfflineTheTotalStandsAndWinsStillCount) {
  Start();
  Skip(TimeSpan::FromHours(3));  // an hour into the drive: 100
  RunFrames(2);
  ASSERT_EQ(Drive().CurValue(), 100);
  Controller_Download::Instance()->HoldConnection(false);
  Skip(TimeSpan::FromHours(5));
  RunFrames(2);
  EXPECT_EQ(Drive().CurValue(), 100);
  WinLevel();
  EXPECT_EQ(Drive().CurProgress(), 1);
  RunFrames(1);
  EXPECT_EQ(Drive().CurState(), EventState::Active) << "the first step's 500 is not reached offline";
  Controller_Download::Instance()->HoldConnection(std::nullopt);
  RunFrames(2);
  EXPECT_EQ(Drive().CurValue(), 600);
  EXPECT_EQ(Drive().CurState(), EventState::SmallReward);
}

// A player below the unlock level who never met a drive meets none.
TEST_F(CharityScheduleTest, APlayerBelowTheUnlockLevelMeetsNoDrive) {
  Start(Strings::Replace(Schedule, "(Paris,0,0)", "(Paris,1,1)"));
  Skip(TimeSpan::FromHours(3));
  RunFrames(2);
  EXPECT_FALSE(Drive().IsEventsUnlocked());
  EXPECT_FALSE(Drive().IsEventActive());
  EXPECT_TRUE(Drive().CurEventName().empty());
}

// A player who claimed what was reached and reached nothing more gets nothing when the drive runs out.
TEST_F(CharityScheduleTest, ARunOutDriveWithNothingNewReachedGrantsNothing) {
  Start();
  Skip(TimeSpan::FromHours(8));  // 6 hours in: 600, the first step
  RunFrames(2);
  WinLevel();
  RunFrames(1);
  ASSERT_EQ(Drive().CurState(), EventState::SmallReward);
  Drive().CompleteEventWithReward();
  ASSERT_EQ(Drive().CurRewardedStep(), 0);
  const int spoons = Spoons();
  Skip(TimeSpan::FromHours(48));
  RunFrames(2);
  EXPECT_FALSE(Drive().IsEventActive());
  // The claim at the end finds nothing new, so the drive ends where that claim left it.
  EXPECT_EQ(Drive().SavedState().CompletedEvents.At("Soon"), "Active");
  EXPECT_EQ(Spoons(), spoons);
  EXPECT_NEAR(Controller_Immortality::Instance()->ImmortalTimer().Minutes(), 0, 0.1)
      << "the first step's quarter hour ran out long ago, and no more came";
  Drive().SetupUnclaimedExpiredRewardComponents();
}

// The drive's views count a town as the player's own only when it is the furthest one reached; past the last town,
// where the placeholder town stands, the one before it counts.
TEST_F(CharityEventTest, TheFurthestTownIsThePlayersOwnAndThePlaceholderStandsForTheOneBefore) {
  Start();
  EXPECT_TRUE(Drive().IsProgressCity("Paris"));
  EXPECT_FALSE(Drive().IsProgressCity("Rome"));
  EXPECT_FALSE(Drive().IsProgressCity(""));
  for (const char* city : {"Paris", "Rome"}) {
    for (const RegionInfo& region : Cities().GetCityRegions(city)) Complete(region.Id);
  }
  ASSERT_EQ(Campaign().MaxCityName(), "Dummy");
  EXPECT_TRUE(Drive().IsProgressCity("Rome"));
  EXPECT_FALSE(Drive().IsProgressCity("Dummy"));
  EXPECT_FALSE(Drive().IsProgressCity("Paris"));
}

// Two steps that a player's first win reaches together change the state once.
TEST_F(CharityEventTest, TwoStepsReachedAtOnceAreOneChange) {
  Start();
  Skip(TimeSpan::FromHours(70));  // 152 hours: past the second step
  RunFrames(1);
  int changes = 0;
  const ListenerToken change = EventManager::Subscribe<CharityEvent_EventChange>(this, [&changes] { ++changes; });
  WinLevel();
  const int joined = std::exchange(changes, 0);
  RunFrames(1);
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(Drive().CurState(), EventState::SmallReward);
  EXPECT_EQ(changes, 1);
  EventManager::Unsubscribe<CharityEvent_EventChange>(change);
}

TEST_F(CharityEventTest, TheViewsHearAStateChangeBeforeTheStartOrEndItBelongsTo) {
  std::vector<std::string> heard;
  bool unavailable = false;
  const ListenerToken change =
      EventManager::Subscribe<CharityEvent_EventChange>(this, [&](const auto&) { heard.push_back("change"); });
  const ListenerToken active =
      EventManager::Subscribe<CharityEvent_EventActiveChange>(this, [&](const auto&) { heard.push_back("active"); });
  const ListenerToken completed =
      EventManager::Subscribe<CharityEvent_Completed>(this, [&](const auto&) { heard.push_back("completed"); });
  const ListenerToken timer = EventManager::Subscribe<CharityEvent_TimerChange>(
      this, [&](const auto& e) { unavailable = unavailable || !e.IsAvailable; });
  const auto take = [&] { return std::exchange(heard, {}); };

  Start();
  RunFrames(3);
  EXPECT_EQ(take(), (std::vector<std::string>{"change", "active"})) << "frames in the same state say nothing";
  // Joining is told every time, also to a player who has joined already.
  Drive().ApplyEventAppear();
  Drive().ApplyEventAppear();
  EXPECT_EQ(take(), (std::vector<std::string>{"change", "change"}));
  WinLevel();
  RunFrames(1);
  EXPECT_EQ(Drive().CurState(), EventState::SmallReward);
  take();
  // A step before the last goes back to running, and completes nothing.
  Drive().CompleteEventWithReward();
  EXPECT_EQ(take(), std::vector<std::string>{"change"});

  // Run out with the last step reached: the final state, the completion, then the end.
  Skip(TimeSpan::FromDays(14));
  RunFrames(2);
  EXPECT_EQ(take(), (std::vector<std::string>{"change", "completed", "change", "active"}));
  EXPECT_FALSE(unavailable) << "a running drive always knows its time";
  EventManager::Unsubscribe<CharityEvent_EventChange>(change);
  EventManager::Unsubscribe<CharityEvent_EventActiveChange>(active);
  EventManager::Unsubscribe<CharityEvent_Completed>(completed);
  EventManager::Unsubscribe<CharityEvent_TimerChange>(timer);
}

}  // namespace

// The popup marks the steps reached since the last claim as due, and the claimed ones with a check.
TEST_F(CharityEventTest, ThePopupMarksTheStepsDueSinceTheLastClaim) {
  Start();
  // Each step as D for due, C for checked, - for neither.
  const auto show = [] {
    UIViewController::ShowView(ViewDB::Charity);
    RunFrames(30);
    std::string marks;
    for (int step = 1; step <= 3; ++step) {
      const bool due = Get<Transform>(Format("Step{0}/Due", step))->GetObject().IsActiveSelf();
      const bool check = Get<Transform>(Format("Step{0}/Check", step))->GetObject().IsActiveSelf();
      marks += due ? (check ? 'B' : 'D') : (check ? 'C' : '-');
    }
    UIViewController::HideView(ViewDB::Charity);
    RunFrames(30);
    return marks;
  };
  EXPECT_EQ(show(), "---") << "nothing won yet";
  WinLevel();
  EXPECT_EQ(show(), "D--");
  Drive().CompleteEventWithReward();
  EXPECT_EQ(show(), "C--");
  Skip(TimeSpan::FromHours(70));
  RunFrames(2);
  WinLevel();
  ASSERT_EQ(Drive().CurRewardStep(), 1);
  EXPECT_EQ(show(), "CD-");
  TakeErrors();
}

// A step's prize bubble opens on its tap; opening another closes it, and an open one closes by itself after 3 s.
TEST_F(CharityEventTest, OneStepBubbleIsOpenAtATimeAndClosesByItself) {
  Start();
  UIViewController::ShowView(ViewDB::Charity);
  RunFrames(30);
  const auto open = [](int step) { return Get<Transform>(Format("Bubble{0}", step))->GetObject().IsActiveSelf(); };
  Get<Button>("Steps/Step1")->Click();
  RunFrames(2);
  EXPECT_TRUE(open(1));
  Get<Button>("Steps/Step2")->Click();
  RunFrames(2);
  EXPECT_FALSE(open(1));
  EXPECT_TRUE(open(2));
  RunSeconds(2);
  EXPECT_TRUE(open(2));
  RunSeconds(1.5f);
  EXPECT_FALSE(open(2));
  TakeErrors();
}

// The claim's prize flies out of the heart: from there, at no size, to its slot in the row at 0.6 of its size.
TEST_F(CharityEventTest, TheClaimsPrizeFliesFromTheHeartToItsPlaceAtSixTenths) {
  Start();
  WinLevel();
  RunFrames(2);
  ASSERT_TRUE(Drive().NeedGiveReward());
  Manager_Window::Instance().ShowWindow<Window_Charity_Event_Reward>();
  RunFrames(2);
  const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(window && window->GetComponent<Window_Charity_Event_Reward>());
  const Transform& root = window->GetObject().GetTransform();
  const Vector3 from = root.Find("Page/Card/Heart")->Position();
  std::vector<Ref<Transform>> items;
  for (const Ref<RewardItem>& item : root.Find("Page/Card/Prize")->GetObject().GetComponentsInChildren<RewardItem>())
    if (item->GetObject().IsActiveSelf()) items.push_back(&item->GetTransform());
  ASSERT_FALSE(items.empty());
  for (const Ref<Transform>& item : items) {
    EXPECT_EQ(item->LocalScale().x, 0);
    EXPECT_NEAR(item->Position().x, from.x, 1);
    EXPECT_NEAR(item->Position().y, from.y, 1);
  }
  RunSeconds(2.5 + 0.7 * static_cast<double>(items.size()));
  for (const Ref<Transform>& item : items) {
    EXPECT_NEAR(item->LocalScale().x, 0.6f, 0.001f);
    EXPECT_GT(std::abs(item->Position().y - from.y), 50) << "back in the row";
  }
  TakeErrors();
}

// Each of the drive's timers writes its time once its minute changes and leaves it alone within the minute. Those
// that read whether the time is known clear without it; the map's window of steps writes whatever it is given.
TEST_F(CharityEventTest, TheDrivesTimersRewriteOnlyOnANewMinute) {
  Start();
  struct Case {
    const char* name;
    std::function<Ref<Text>()> open;
    std::function<void()> close;
    OnUnknownTime unknown;
  };
  const auto popup = [](const char* view) {
    return [view] {
      UIViewController::ShowView(view);
      RunFrames(30);
      return Get<Text>(Format("{0}/Panel/Body/Timer/Label", view));
    };
  };
  const auto hidePopup = [](const char* view) {
    return [view] {
      UIViewController::HideView(view);
      RunFrames(30);
    };
  };
  const auto window = [](auto show) {
    return [show] {
      show();
      RunFrames(30);
      const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow();
      return Ref<Text>(&*shown->GetObject().GetTransform().Find("Page/Panel/Body/Timer/Label")->GetComponent<Text>());
    };
  };
  const auto hideWindow = [] {
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunFrames(30);
  };
  Ref<SceneObject> icon;
  const std::vector<Case> cases{
      {"lobby popup", popup(ViewDB::Charity), hidePopup(ViewDB::Charity), OnUnknownTime::Unsaid},
      {"lobby start popup", popup(ViewDB::CharityStart), hidePopup(ViewDB::CharityStart), OnUnknownTime::Clears},
      {"map start window", window([] {
         Manager_Window::Instance().ShowWindow<Window_Charity_Event_Start>(
             [](Window_Charity_Event_Start& w) { w.SetupUI(); });
       }),
       hideWindow, OnUnknownTime::Clears},
      {"map window", window([] {
         Manager_Window::Instance().ShowWindow<Window_Charity_Event>([](Window_Charity_Event& w) { w.Show(); });
       }),
       hideWindow, OnUnknownTime::Writes},
      {"map icon",
       [&] {
         icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/charity_event"/>)");
         RunFrames(2);
         return Ref<Text>(&*icon->GetTransform().Find("Timer/Label")->GetComponent<Text>());
       },
       [&] { icon->Destroy(); }, OnUnknownTime::Clears},
  };
  for (const Case& c : cases) {
    const Ref<Text> label = c.open();
    ASSERT_TRUE(label) << c.name;
    ExpectTimerRewritesOnANewMinute<CharityEvent_TimerChange>(*label, c.name, 3, c.unknown);
    c.close();
  }
  TakeErrors();
}

// The lobby's drive popup follows the climbing total on the frames whose minute it has written already.
TEST_F(CharityEventTest, TheLobbyPopupFollowsTheTotalWithinAMinute) {
  Start();
  UIViewController::ShowView(ViewDB::Charity);
  RunFrames(30);
  const Ref<Slider> bar = Get<Slider>("Charity/Panel/Body/Track/Bar");
  const float before = bar->Value();
  // A day on, half a minute in: the minute of the time left holds over the next frames.
  Skip(TimeSpan::FromHours(24) + TimeSpan::FromSeconds(30));
  RunFrames(3);
  EXPECT_NEAR(bar->Value(), static_cast<float>(Drive().CurValue()) / 33600.f, 1e-4f);
  EXPECT_GT(bar->Value(), before);
  TakeErrors();
}

// A drive that ends under its windows closes them: the map's start window and the lobby's popup and start popup.
TEST_F(CharityEventTest, TheDrivesWindowsCloseOnceItEnds) {
  // A second drive follows the first, so that each popup can be open as one ends.
  const std::string config = Config;
  const size_t from = config.find("<event "), to = config.find("</events>");
  std::string second = config.substr(from, to - from);
  second = Strings::Replace(Strings::Replace(second, "\"Drive\"", "\"Drive2\""), "2027-01-01", "2027-01-15");
  AddFile("Configs/Events/CharityEventConfig.xml", config.substr(0, to) + second + config.substr(to));
  StartCampaign({}, {}, "charity_event='true'");
  RunFrames(2);
  const auto endUnder = [](const char* view, bool withWindow) {
    ASSERT_TRUE(Drive().IsEventActive());
    UIViewController::ShowView(view);
    if (withWindow) {
      Manager_Window::Instance().ShowWindow<Window_Charity_Event_Start>(
          [](Window_Charity_Event_Start& w) { w.SetupUI(); });
    }
    RunFrames(30);
    ASSERT_TRUE(UIViewController::CheckView(view)) << view;
    Skip(TimeSpan::FromDays(14));
    RunFrames(60);
    EXPECT_FALSE(UIViewController::CheckView(view)) << view;
    EXPECT_FALSE(Manager_Window::Instance().FindActiveWindow(WindowType::Window_Charity_Event_Start));
  };
  endUnder(ViewDB::Charity, true);
  ASSERT_EQ(Drive().CurEventName(), "Drive2");
  endUnder(ViewDB::CharityStart, false);
  TakeErrors();
}
