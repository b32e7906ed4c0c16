#include <gtest/gtest.h>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/advent/advent_calendar_windows.h"
#include "cooking/ui/shop/shop_effects.h"
#include "cooking/ui/window_events/event_live_ops_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/chests_events.h"
#include "events/login_reward_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/profile_writes.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The clock starts on 2027-01-04 10:00, four days into a regular calendar of a week.
constexpr const char* Config = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <events>
    <event cfg_ver="1" name="NoviceCollectionBox" start="2020-01-01 00-00" duration="72">
      <rewards><day count="1"><reward real="1"/></day><day count="2"><reward real="2"/></day><day count="3"><reward gold="30" build_points="4" battle_pass_points="9" city="Rome"/></day></rewards>
    </event>
    <event cfg_ver="1" name="Week" start="2027-01-01 00-00" duration="168">
      <rewards>
        <day count="1"><reward real="10"/></day><day count="2"><reward real="20"/></day><day count="3"><reward real="30"/></day>
        <day count="4"><reward real="40"/></day><day count="5"><reward real="50"/></day>
      </rewards>
    </event>
  </events>
</root>)xml";

class AdventCalendarTest : public CampaignTest {
 protected:
  void Start(const std::string& profile = R"({"Jewel":100})") {
    AddFile("Configs/Events/AdventCalendarConfig.xml", Config);
    SetCampaignDefs({}, {}, {}, "advent_calendar='true'");
    StartCooking(profile);
    State().TryRefreshConfigs();
    RunFrames(2);
  }
  static Controller_Advent_Calendar& Calendar() { return *Controller_Advent_Calendar::Instance(); }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  static void Claim(int day) {
    Calendar().SetDayReward(day);
    Calendar().ApplyCombineReward(day);
  }
};

TEST_F(AdventCalendarTest, ANewPlayerOpensTheNoviceBoxOneDayAtATime) {
  Start();
  ASSERT_TRUE(Calendar().IsNoviceCollectionBox());
  // Its own start, cut to the hour, whatever the config's dates.
  EXPECT_EQ(Calendar().SavedState().Info_Event_Progress.Start, DateTime(2027, 1, 4, 10));
  EXPECT_EQ(Calendar().DaysCount(), 3);
  EXPECT_TRUE(Calendar().IsAvailableRewards());
  EXPECT_FALSE(Calendar().CheckDayReward(1));  // only today's

  const int spoons = Spoons();
  Claim(0);
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_EQ(Calendar().SavedState().Info_Event_Progress.ClaimedRewardDays, (std::vector<int>{1, 0, 0}));
  EXPECT_FALSE(Calendar().IsAvailableRewards());
  EXPECT_EQ(Calendar().GetReward().Price.Real, 2) << "the first day not claimed";
  Claim(0);
  EXPECT_EQ(Spoons(), spoons + 1);

  // The next gift opens at midnight; a day skipped stays open.
  Skip(TimeSpan::FromHours(14));
  RunFrames(2);
  EXPECT_EQ(Calendar().CurrentEventDay(), 1);
  EXPECT_TRUE(Calendar().CheckDayReward(1));
  EXPECT_FALSE(Calendar().CheckSkippedReward(1)) << "today's is not skipped";
  EXPECT_TRUE(Calendar().CheckSkippedReward(2));
  // A gift's coins are those of the town the player is in, whatever the config names.
  ASSERT_EQ(Controller_Progress::Instance()->CurrentCityName(), "Paris");
  const PriceInfo third = Calendar().GetFixedReward(3).Price;
  EXPECT_EQ(third.CityName, "Paris");
  EXPECT_EQ(third.Gold, 30);
  EXPECT_EQ(third.BuildPoints, 4) << "a gift's build points are the town's too";
  EXPECT_EQ(third.BattlePassPoints, 0) << "the pass's points are not a calendar's to give";
}

// Below the calendar's level nothing runs, and the novice box waits; the frame the player reaches it, the box starts.
TEST_F(AdventCalendarTest, NothingRunsBelowTheCalendarsLevelAndTheBoxStartsOnceItIsReached) {
  AddFile("Configs/Events/AdventCalendarConfig.xml",
          Strings::Replace(Config, "unlock_level=\"(Paris,0,0)\"", "unlock_level=\"(Paris,0,1)\""));
  SetCampaignDefs({}, {}, {}, "advent_calendar='true'");
  StartCooking(R"({"Jewel":100})");
  State().TryRefreshConfigs();
  RunFrames(2);
  EXPECT_FALSE(Calendar().IsEventActive());
  EXPECT_FALSE(Calendar().IsAvailableRewards());
  EXPECT_EQ(Calendar().SavedState().NoviceCollectionBox, 0);
  EXPECT_EQ(Calendar().CurEventName(), "");

  Win(Paris(0, 0));
  RunFrames(2);
  EXPECT_TRUE(Calendar().IsNoviceCollectionBox());
  EXPECT_EQ(Calendar().SavedState().NoviceCollectionBox, 1);
  EXPECT_EQ(Calendar().SavedState().Info_Event_Progress.Start, DateTime(2027, 1, 4, 10)) << "from the hour it starts";
}

// A regular calendar that runs out is lost with the days it had left, and the next one in its window starts.
TEST_F(AdventCalendarTest, ACalendarThatRunsOutIsLostAndTheNextStarts) {
  std::string config = Config;
  config.insert(config.find("</events>"), R"xml(<event cfg_ver="1" name="Later" start="2027-01-08 00-00" duration="168">
      <rewards><day count="1"><reward real="7"/></day></rewards></event>)xml");
  AddFile("Configs/Events/AdventCalendarConfig.xml", config);
  SetCampaignDefs({}, {}, {}, "advent_calendar='true'");
  StartCooking(R"({"Jewel":100, "CookSaveData": "<root><advent_calendar_rewards novice_collection_box='2'/></root>"})");
  State().TryRefreshConfigs();
  RunFrames(2);
  ASSERT_EQ(Calendar().CurEventName(), "Week");
  Skip(TimeSpan::FromDays(4));  // past the week's end
  RunFrames(2);
  EXPECT_FALSE(Calendar().SavedState().CompletedEvents.At("Week"));
  EXPECT_EQ(Calendar().CurEventName(), "Later");
  EXPECT_TRUE(Calendar().IsEventActive());
}

// A gift left unopened stays today's, however many gates pass; the next opens a day after the one it is taken on.
TEST_F(AdventCalendarTest, AnUnopenedGiftStaysTodaysUntilItIsTaken) {
  Start();
  Claim(0);
  Skip(TimeSpan::FromHours(14));  // past midnight
  RunFrames(2);
  ASSERT_EQ(Calendar().CurrentEventDay(), 1);
  Skip(TimeSpan::FromHours(25));
  RunFrames(2);
  EXPECT_EQ(Calendar().CurrentEventDay(), 1);
  EXPECT_TRUE(Calendar().CheckDayReward(1));
  Claim(1);
  Skip(TimeSpan::FromHours(23));
  RunFrames(2);
  EXPECT_EQ(Calendar().CurrentEventDay(), 1) << "the gate stands a day after it was last passed";
  Skip(TimeSpan::FromHours(2));
  RunFrames(2);
  EXPECT_EQ(Calendar().CurrentEventDay(), 2);
}

// The shop button settles its gift marks on this notice, so it follows every claim, one that found nothing too.
TEST_F(AdventCalendarTest, EveryClaimEndsByTellingTheGiftIsAppliedEvenWhenNothingWasLeft) {
  Start();
  int applied = 0;
  const ListenerToken heard = EventManager::Subscribe<AdventCalendar_RewardApplied>(
      this, [&](const AdventCalendar_RewardApplied&) { ++applied; });
  // The counters are told to redraw before the chests hear of the gift as paid.
  std::string told;
  const ListenerToken balance =
      EventManager::Subscribe<UpdateUI_Balance>(this, [&told](const UpdateUI_Balance&) { told += "balance; "; });
  const ListenerToken chests =
      EventManager::Subscribe<ChestsTicketEventCompleteReward>(this, [&told](const ChestsTicketEventCompleteReward& e) {
        told += Format("chests {0} {1} {2}; ", EnumName(e.Type), e.RewardLevel, e.Reward.Price.Real);
      });
  Claim(0);
  EventManager::Unsubscribe<UpdateUI_Balance>(balance);
  EventManager::Unsubscribe<ChestsTicketEventCompleteReward>(chests);
  EXPECT_TRUE(told.ends_with("balance; chests AdventCalendar -1 1; ")) << told;
  EXPECT_EQ(applied, 1);
  const int spoons = Spoons();
  Calendar().ApplyCombineReward(0);
  EXPECT_EQ(applied, 2) << "a claim with nothing pending";
  EXPECT_EQ(Spoons(), spoons);
  EventManager::Unsubscribe<AdventCalendar_RewardApplied>(heard);
}

TEST_F(AdventCalendarTest, AKillAfterAnyWriteOfAClaimLeavesTheDaysGiftPaidOnceOrStillOpen) {
  Start();
  const int spoons = Spoons();
  const std::vector<std::string> states = KillStates([] { Claim(0); });
  ASSERT_EQ(Spoons(), spoons + 1);
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";

  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    RunFrames(2);
    if (Calendar().CheckDayReward(0)) Claim(0);
    EXPECT_EQ(Spoons(), spoons + 1) << "after write " << k << " of " << states.size() - 1;
    EXPECT_TRUE(Calendar().SavedState().Info_Event_Progress.IsClaimed(0)) << k;
  }
}

TEST_F(AdventCalendarTest, AClaimOnTheLastDayEndsTheNoviceBoxAndTheRegularCalendarOfItsDays) {
  Start();
  Claim(0);
  Skip(TimeSpan::FromHours(50));  // under a day left
  RunFrames(2);
  ASSERT_TRUE(Calendar().CheckDayReward(1));
  Claim(1);
  EXPECT_EQ(Calendar().SavedState().NoviceCollectionBox, 2);
  EXPECT_TRUE(Calendar().SavedState().CompletedEvents.At("NoviceCollectionBox"));
  EXPECT_TRUE(Calendar().SavedState().CompletedEvents.Contains("Week"));
  EXPECT_FALSE(Calendar().IsEventActive());
  // Its time running out later does not take back the win.
  Skip(TimeSpan::FromHours(30));
  RunFrames(2);
  EXPECT_TRUE(Calendar().SavedState().CompletedEvents.At("NoviceCollectionBox"));
}

TEST_F(AdventCalendarTest, AnUpgradedProfileGetsTheDaysItMissedAtOnce) {
  // A profile from before the calendar, in the middle of the week's calendar, with its first day claimed.
  Controller_Advent_Calendar::IsOldPlayer() = true;
  const int before = 100;
  Start(
      R"({"Jewel":100, "CookSaveData": "<root><advent_calendar_rewards novice_collection_box='2'>)"
      R"(<event_progress_info name='Week' start='1798761600' duration='604800000'><claimed_reward_days value='1'/>)"
      R"(<claimed_reward_days/><claimed_reward_days/><claimed_reward_days/><claimed_reward_days/><claimed_reward_days/>)"
      R"(<claimed_reward_days/></event_progress_info></advent_calendar_rewards></root>"})");
  // Days 2 to 4 are granted when caught up, not when their popup shows, which a closed game would never reach.
  EXPECT_EQ(Spoons(), before + 20 + 30 + 40);
  EXPECT_TRUE(Calendar().CanEndWindowShow());
  EXPECT_EQ(Calendar().SavedState().Info_Event_Progress.ClaimedRewardDays, (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
  RestartCooking();
  State().TryRefreshConfigs();
  RunFrames(2);
  EXPECT_EQ(Spoons(), before + 20 + 30 + 40);
  EXPECT_FALSE(Calendar().IsAvailableRewards());
}

// While a calendar runs, the map's shop icon follows its gift rather than the daily reward's: the big gift hands over
// to the small one after a while, and both go once the day's gift is taken.
// Coming back to the game on a map tells the shop's icon that a gift of the calendar waits; leaving it does not.
TEST_F(AdventCalendarTest, ComingBackToTheMapTellsOfAWaitingGift) {
  Start();
  ASSERT_TRUE(Calendar().IsAvailableRewards());
  Controller_Map::Instance()->SetCurCityName("Paris");
  Spawn("<Object><MapStarter/></Object>");
  RunFrames(2);
  TakeErrors();  // the tests' own starter came first
  int told = 0;
  const ListenerToken token =
      EventManager::Subscribe<AdventCalendar_HasAvailableReward>(this, [&told](const auto&) { ++told; });
  Lifecycle::TellFocus(false);
  EXPECT_EQ(told, 0);
  Lifecycle::TellFocus(true);
  EXPECT_EQ(told, 1);
  EventManager::Unsubscribe<AdventCalendar_HasAvailableReward>(token);
}

// Once its first opening was shown, the calendar calls for its window once a run: a flag kept up after that would
// hold back the popups that wait for no other to be due.
TEST_F(AdventCalendarTest, TheCalendarsWindowIsCalledForOnceARun) {
  Start();
  ASSERT_TRUE(Calendar().IsAvailableRewards());
  Event_Advent_Calendar_Window due;
  due.CheckEvent();
  EXPECT_FALSE(due.HaveToShow) << "its first opening is shown first";
  Controller_Tutorial::Instance()->FinishTutorial("AdventCalendar" + Calendar().CurrentDecorations() + "FirstOpen");
  due.CheckEvent();
  ASSERT_TRUE(due.HaveToShow);
  EXPECT_TRUE(due.TryShow());
  RunSeconds(1);
  due.CheckEvent();
  EXPECT_FALSE(due.HaveToShow);
  EXPECT_FALSE(due.TryShow());
  TakeErrors();
}

TEST_F(AdventCalendarTest, TheShopIconShowsTheCalendarsGiftUntilItIsTaken) {
  Start();
  ASSERT_TRUE(Calendar().IsEventActive());
  const Ref<SceneObject> icon = Spawn(R"(<Object>
      <ShopEffect Glow="@Glow" GiftPanel="@GiftPanel" GiftBig="@GiftPanel/Gift" GiftSmall="@GiftSmall"/>
      <Object name="Glow"/><Object name="GiftPanel"><Object name="Gift"/></Object><Object name="GiftSmall"/>
    </Object>)");
  RunFrames(2);
  const auto shown = [&icon](const char* name) { return icon->GetTransform().Find(name)->GetObject().IsActiveSelf(); };
  EventManager::Fire(DailyReward_HasAvailableReward{});
  EXPECT_FALSE(shown("GiftPanel")) << "the daily reward's gift is not the icon's while a calendar runs";

  EventManager::Fire(AdventCalendar_HasAvailableReward{});
  EXPECT_TRUE(shown("GiftPanel"));
  EXPECT_TRUE(shown("Glow"));
  RunSeconds(14);
  EXPECT_TRUE(shown("GiftPanel"));
  RunSeconds(2);
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_TRUE(shown("GiftSmall"));

  Claim(0);
  RunFrames(2);
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_FALSE(shown("GiftSmall"));
  EXPECT_FALSE(shown("Glow"));

  // A daily claim still puts the gift away, calendar or not.
  EventManager::Fire(AdventCalendar_HasAvailableReward{});
  ASSERT_TRUE(shown("GiftPanel"));
  EventManager::Fire(DailyReward_RewardApplied{});
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_FALSE(shown("Glow"));
}

}  // namespace

// The calendar's days on the lobby's popup: today's gift opens at its own tap only, the days ahead wait, and the
// seventh day has its own colour.
TEST_F(AdventCalendarTest, ThePopupsDaysShowTodayAndAheadAndOnlyTodaysOpens) {
  Start(R"({"Jewel":100, "CookSaveData": "<root><advent_calendar_rewards novice_collection_box='2'/></root>"})");
  ASSERT_EQ(Calendar().CurEventName(), "Week");
  ASSERT_EQ(Calendar().CurrentEventDay(), 0);
  UIViewController::ShowView(ViewDB::CollectBox);
  RunFrames(30);
  const auto look = [](int day) {
    const Ref<SceneObject> cell = SceneObject::Find("Day" + std::to_string(day));
    if (!cell) return std::string("none");
    const auto on = [&](const char* part) { return cell->GetTransform().Find(part)->GetObject().IsActiveSelf(); };
    std::string text = on("Current") ? "current" : on("Complete") ? "complete" : on("Next") ? "next" : "?";
    return text + " " +
           std::string(cell->GetTransform().Find("DayBg")->GetObject().GetComponent<Image>()->GetSprite().ShortName());
  };
  const std::vector<std::string> before{"current button_green", "next button_tan", "next button_tan",
                                        "next button_tan",      "next button_tan", "next button_tan",
                                        "next button_orange"};
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(look(day), before[day - 1]) << day;

  const int spoons = Spoons();
  SceneObject::Find("Day2")->GetTransform().Find("Current/Claim")->GetObject().GetComponent<Button>()->Click();
  RunFrames(2);
  EXPECT_EQ(Spoons(), spoons) << "a day ahead does not open";
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CookReward));
  EXPECT_EQ(look(2), "next button_tan");
  SceneObject::Find("Day1")->GetTransform().Find("Current/Claim")->GetObject().GetComponent<Button>()->Click();
  RunFrames(30);
  EXPECT_FALSE(Calendar().CheckDayReward(0)) << "today's opens";
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  UIViewController::HideView(ViewDB::CookReward);
  RunFrames(30);
  EXPECT_EQ(look(1), "complete button_tan") << "just opened, it keeps its opened look";
  EXPECT_EQ(SceneObject::Find("Day1")->GetTransform().Find("Day")->GetObject().GetComponent<Text>()->GetText(),
            "Day 1");
  TakeErrors();

  // The next day, the one opened is past: opened, under its mask; today's is the next.
  UIViewController::HideView(ViewDB::CollectBox);
  Skip(TimeSpan::FromHours(14));
  RunFrames(30);
  UIViewController::ShowView(ViewDB::CollectBox);
  RunFrames(30);
  EXPECT_EQ(look(1), "complete button_tan");
  EXPECT_TRUE(SceneObject::Find("Day1")->GetTransform().Find("Mask")->GetObject().IsActiveSelf());
  EXPECT_EQ(look(2), "current button_green");
  TakeErrors();
}

// The last gift waits in its glow and takes a tap only once the glow is in; the tap flies it off, tells the window's
// owner at a second, and closes the window at three.
TEST_F(AdventCalendarTest, TheLastGiftTakesATapOnceItsGlowIsInAndClosesAfterItsFlight) {
  Start();
  RewardInfo reward = RewardInfo::FromPrice("Paris", 40, 25);
  reward.ChestsTickets[ChestName::Bronze] = 6;
  int told = 0;
  Manager_Window::Instance().ShowWindow<Window_Advent_Calendar_End>(
      [&](Window_Advent_Calendar_End& window) { window.Show(reward, {this, [&told] { ++told; }}); });
  // It is shown as soon as it is made.
  for (int frame = 0; frame < 120 && !SceneObject::Find("Window_Advent_Calendar_End"); ++frame) RunFrames(1);
  const Ref<Button> gift = Get<Button>("Window_Advent_Calendar_End/Page/Back/Gift");
  RunSeconds(0.8);
  EXPECT_FALSE(gift->IsInteractable()) << "the glow is still coming in";
  RunSeconds(0.3);
  ASSERT_TRUE(gift->IsInteractable());
  gift->Click();
  EXPECT_FALSE(gift->IsInteractable());
  RunSeconds(0.9);
  EXPECT_EQ(told, 0);
  RunSeconds(0.2);
  EXPECT_EQ(told, 1) << "told once, at a second";
  RunSeconds(1.7);
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Advent_Calendar_End))
      << "the icons are still on their way";
  RunSeconds(0.5);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Advent_Calendar_End));
  EXPECT_EQ(told, 1);
  TakeErrors();
}

// The cooking side's calendar window is a shell: the calendar is the lobby's popup. Opened, it shows no calendar and
// no button of its own, and only its frame's close leads away.
TEST_F(AdventCalendarTest, TheCookingCalendarWindowShowsNoCalendarOfItsOwn) {
  Start();
  Manager_Window::Instance().ShowWindow<Holder_Advent_Calendar_Window>(
      [](Holder_Advent_Calendar_Window& window) { window.Show(); });
  RunFrames(60);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Advent_Calendar));
  EXPECT_FALSE(Get("Holder_Advent_Calendar_Window/Page/Panel/Body/Close")->IsActiveSelf());
  EXPECT_EQ(Get<Transform>("Holder_Advent_Calendar_Window/Page/Panel/Body/Content")->ChildCount(), 0u);
  TakeErrors();  // our calendars ship no cooking-side content for it to drop
  FindComponent<Holder_Advent_Calendar_Window>()->Hide();
  RunFrames(60);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Advent_Calendar));
}
