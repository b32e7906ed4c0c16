/*
 * Takes a weekly pass through its whole life inside a season: announced, running, ended, settled,
 * and followed by the next. Most tests set the clock, replace the season tables, open a lobby or
 * game scene with a JSON profile, and then move the clock on and run frames so that the controller
 * notices the new day. What they check is the stored record in the profile, the controller's
 * answers, the popups and badges on screen, and the reports sent to a fake analytics service. The
 * clock and the tables have to be in place before the scene opens, and rewards left in an ended
 * pass hold the record on that pass until they are settled. Later fixtures use the shipped tables
 * instead and play on the real screens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "base/json.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "economy/invalidate.h"
#include "engine/audio/audio.h"
#include "engine/content/content_files.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/axis.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/views/periodical_small_views.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/scene_messages.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_popup.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "support/board_test.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// January 4, 2027 is a Monday, so the season holds four passes from Monday to Friday: the 4th to
// the 8th, the 11th to the 15th, the 18th to the 22nd and the 25th to the 29th. They are numbered
// from 0, which is why a test set on the 11th works with pass 1. Quest 2250 opens the season, so
// the profiles below list it as completed.
constexpr const char* Season = R"([{"Key": "Botanical_0", "OpenQuest": 2250, "StartDate": 20270104,
  "EndDate": 20270131, "PassStartDayOfWeek": 1, "PassEndDayOfWeek": 5, "EasyPassKey": "Easy",
  "CompletePassKey": "Done", "PassShopKeyInventory": "PeriodicalPass_Inventory_0",
  "PassShopKeyNormal": "PeriodicalPass_Normal_0", "PassShopKeyComplete": "PeriodicalPass_Complete_0",
  "NoticeName": "EventBotanicalNotice_0", "EndPopupName": "EventBotanicalEnd_0", "NoticeFirstViewCoolTime": 24,
  "ItemCategory": "zhiwu_lianhua", "LastItemType": "zhiwu_lianhua_12"}])";

/// Steps every ten points, to step 10; the easy and the completion tables are the same.
std::string Steps() {
  // Each of the three tables gets eleven rows, for steps 0 to 10, with keys such as Botanical_0_3,
  // which needs 30 points. Step 0 needs none and pays nothing on either track; the others pay 100
  // coins free and 5 diamonds on the golden track. The rows of Botanical_0 come first, so for that
  // table the row number equals the step, and a later test relies on this.
  auto rows = nlohmann::ordered_json::array();
  for (const char* key : {"Botanical_0", "Easy", "Done"}) {
    for (int step = 0; step <= 10; ++step) {
      rows.push_back({{"Key", std::string(key) + "_" + std::to_string(step)},
                      {"DataKey", key},
                      {"Step", step},
                      {"NeedXP", step * 10},
                      {"Reward", step ? "Coin" : ""},
                      {"RewardCount", 100},
                      {"RewardVip", step ? "Diamond" : ""},
                      {"RewardVipCount", 5}});
    }
  }
  return rows.dump();
}

class PeriodicalEventTest : public LobbyTest {
 protected:
  // The clock and the tables are set before the lobby opens, so the season is already there when
  // the lobby first looks for one. A profile passed in replaces the default whole, so it has to
  // list quest 2250 itself if the season is to be open.
  void Open(const char* time, const std::string& profile = R"({"Quest": {"Completed": [2250]}})") {
    At(time);
    LoadSeason();
    OpenLobby(profile);
  }
  /// `days` changes the pass's first and last weekday; `skipped`, a day on which no pass runs.
  /// `change` edits the tables before they load.
  static void LoadSeason(std::pair<int, int> days = {1, 5}, int skipped = 0,
                         const std::function<void(nlohmann::ordered_json&)>& change = {}) {
    // The shipped tables are the base, so everything the season refers to, such as items, texts
    // and shop offers, is still found. Only the season, its runs and its steps are replaced.
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    tables["PeriodicalEvent"] = nlohmann::ordered_json::parse(Season);
    tables["PeriodicalEvent"][0]["PassStartDayOfWeek"] = days.first;
    tables["PeriodicalEvent"][0]["PassEndDayOfWeek"] = days.second;
    if (skipped) {
      // The skip dates are lists, a start and an end for each range. One day is written as a range
      // that begins and ends on it: 20270113 gives [20270113] in both.
      tables["PeriodicalEvent"][0]["PassSkipStartDate"] = {skipped};
      tables["PeriodicalEvent"][0]["PassSkipEndDate"] = {skipped};
    }
    tables["PeriodicalEventRun"] = nlohmann::ordered_json::array();
    tables["LobbyEventSeasonPass"] = nlohmann::ordered_json::parse(Steps());
    // The edit comes last, so it sees the finished season and step rows and can overwrite what was
    // set above. The tables are turned into text and loaded only after it.
    if (change) change(tables);
    GameData::Load(tables.dump());
  }
  // The parsed time is dereferenced without a check, so each literal handed in here has to be a
  // valid date and time. Only the clock moves; nothing in the game notices until frames run, which
  // one test uses to look at the last second of a pass.
  static void At(const char* time) { Clock::Set(*DateTime::TryParse(time)); }
  /// As the lobby does at midnight.
  void NextDay(const char* time) {
    At(time);
    // Seventy frames at sixty a second are a little more than one second of game time. With only a
    // frame or two, the checks after a change of date could still see the day before.
    RunFrames(70);
  }
  static PeriodicalEventController& Pass() { return *PeriodicalEventController::Instance(); }
  static PeriodicalEventLocal& Record() { return *User().PeriodicalEventLocal; }
  // This reads the record kept in the profile, which is what a save writes, while the controller's
  // GetEventPassLocalData gives the copy it works on. A pass that has no record yet makes at()
  // throw, so a test fails here rather than read a default.
  static const PeriodicalEventPassLocal& Stored(int index) { return *Record().PassData.at(index); }
};

TEST_F(PeriodicalEventTest, ASeasonOfMondayToFridayPassesAnnouncesEachOnSundayAndRestsOnSaturday) {
  GameData::Load(DataLoad::JoinSources());
  auto season = nlohmann::ordered_json::parse(Season)[0];
  auto row = FromJson<GameData::PeriodicalEventData>(season.dump());
  // The season's end is given as the last second of the 31st, and the ends below follow the same
  // rule: a pass ends at 23:59:59 of its last day and expires at 23:59:59 of the day before the
  // next announcement. For pass 1 that makes Sunday the 10th, Monday the 11th, Friday the 15th and
  // Saturday the 16th, with no gap and no overlap before pass 2 is announced on the 17th.
  const auto weeks = PeriodicalSchedule::Of(&row, DateTime(2027, 1, 4), DateTime(2027, 1, 31, 23, 59, 59));
  ASSERT_EQ(weeks.Count(), 4);
  EXPECT_EQ(weeks.ComingSoon[1], DateTime(2027, 1, 10));
  EXPECT_EQ(weeks.Start[1], DateTime(2027, 1, 11));
  EXPECT_EQ(weeks.End[1], DateTime(2027, 1, 15, 23, 59, 59));
  EXPECT_EQ(weeks.Expire[1], DateTime(2027, 1, 16, 23, 59, 59));
  EXPECT_EQ(weeks.CurrentIndex(DateTime(2027, 1, 10, 10, 0, 0)), 1);
  EXPECT_EQ(weeks.CurrentIndex(DateTime(2027, 1, 17)), 2);

  // Friday to Monday: announced on Thursday, resting to Wednesday night. A single skipped day skips its week.
  row.PassStartDayOfWeek = 5;
  // The end day is now smaller than the start day, so the pass has to run over the weekend. The
  // first Friday in the season is the 8th, which gives an announcement on the 7th and an end on
  // Monday the 11th. The next pass runs from the 15th to the 18th, and the skipped 16th lies in
  // it, so index 1 is the one listed as skipped.
  row.PassEndDayOfWeek = 1;
  row.PassSkipStartDate = {20270116};
  row.PassSkipEndDate = {20270116};
  const auto turned = PeriodicalSchedule::Of(&row, DateTime(2027, 1, 4), DateTime(2027, 1, 31, 23, 59, 59));
  EXPECT_EQ(turned.ComingSoon[0], DateTime(2027, 1, 7));
  EXPECT_EQ(turned.End[0], DateTime(2027, 1, 11, 23, 59, 59));
  EXPECT_EQ(turned.Expire[0], DateTime(2027, 1, 13, 23, 59, 59));
  EXPECT_EQ(turned.Skipped, std::vector<int>{1});
}

// The first pass may be announced before the season begins; a pass cut off by the season's end is no pass; a pass
// that starts and ends on one weekday runs for eight days; without a season there is no pass at all.
TEST_F(PeriodicalEventTest, ThePassesFitTheSeasonsDaysAndOnlyWholeOnesCount) {
  GameData::Load(DataLoad::JoinSources());
  auto row = FromJson<GameData::PeriodicalEventData>(nlohmann::ordered_json::parse(Season)[0].dump());
  // With the season cut to Wednesday the 27th, four Mondays still fall inside it, the 4th, 11th,
  // 18th and 25th, but only three Fridays. The list of starts therefore has one more entry than
  // Count, and code that walks the passes has to go by Count. An index of 0 is given both for the
  // first pass and when none is current, so the index alone does not say that a pass is on.
  const auto cut = PeriodicalSchedule::Of(&row, DateTime(2027, 1, 4), DateTime(2027, 1, 27, 23, 59, 59));
  EXPECT_EQ(cut.ComingSoon[0], DateTime(2027, 1, 3)) << "the Sunday before the season";
  EXPECT_EQ(cut.Start.size(), 4u);
  EXPECT_EQ(cut.Count(), 3) << "the fourth week's Friday is after the season";
  EXPECT_EQ(cut.CurrentIndex(DateTime(2027, 1, 26)), 0) << "so none is current then";

  // The first Wednesday is the 6th. An end on the same weekday is taken as the one a week later,
  // the 13th, and not as the 6th itself. The next start must come after that end, so the second
  // pass runs from the 20th to the 27th, and a third no longer fits before the 31st. Every other
  // Wednesday is thus an end only.
  row.PassStartDayOfWeek = row.PassEndDayOfWeek = 3;
  const auto week = PeriodicalSchedule::Of(&row, DateTime(2027, 1, 4), DateTime(2027, 1, 31, 23, 59, 59));
  ASSERT_EQ(week.Count(), 2);
  EXPECT_EQ(week.Start[0], DateTime(2027, 1, 6));
  EXPECT_EQ(week.End[0], DateTime(2027, 1, 13, 23, 59, 59));
  EXPECT_EQ(week.Start[1], DateTime(2027, 1, 20)) << "the next Wednesday after the end";
  EXPECT_EQ(week.Expire[0], DateTime(2027, 1, 18, 23, 59, 59)) << "up to the next announcement";

  // Without a season row the dates passed in do not matter: the schedule is empty, and its index
  // falls back to 0 instead of failing.
  const auto none = PeriodicalSchedule::Of(nullptr, DateTime::MinValue(), DateTime::MinValue());
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.CurrentIndex(DateTime(2027, 1, 10)), 0);
}

// Of two seasons on the same day the one earlier in the table is current; at a pass's first second it is both
// announced and running.
TEST_F(PeriodicalEventTest, TheEarlierOfTwoSeasonsIsCurrentAndAPassStartsOnItsAnnouncementsLastSecond) {
  At("2027-01-11T00:00:00");
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["PeriodicalEvent"] = nlohmann::ordered_json::parse(Season);
  auto later = tables["PeriodicalEvent"][0];
  later["Key"] = "Later";
  // The second season begins on the 10th and shares its other values with the first, so on the
  // 11th both are running and something has to decide between them. Its key differs, which is what
  // lets the test tell which one was chosen.
  later["StartDate"] = 20270110;
  tables["PeriodicalEvent"].push_back(later);
  tables["PeriodicalEventRun"] = nlohmann::ordered_json::array();
  tables["LobbyEventSeasonPass"] = nlohmann::ordered_json::parse(Steps());
  GameData::Load(tables.dump());
  OpenLobby(R"({"Quest": {"Completed": [2250]}})");
  EXPECT_EQ(Pass().GetEventKey(), "Botanical_0");
  EXPECT_EQ(PeriodicalEventController::GetEventIndex("Later"), 1);
  // An unknown key gets 0, the same answer as the first season in the table. A caller cannot use
  // the index to find out whether a key exists.
  EXPECT_EQ(PeriodicalEventController::GetEventIndex("Unknown"), 0);
  EXPECT_EQ(Pass().GetPassIndex(), 1);
  EXPECT_TRUE(Pass().IsPassComingSoon());
  EXPECT_TRUE(Pass().IsPassEnabled());
  EXPECT_FALSE(Pass().IsPassEnd());
}

TEST_F(PeriodicalEventTest, ASkippedWeekIsNeitherAnnouncedNorRunNorEndedAndTheNextKeepsItsIndex) {
  // The four values are taken together so that a state which should be off cannot go unnoticed.
  // Their order is the pass index, announced, running, ended. The skipped Wednesday the 13th lies
  // in pass 1, so the index stays at 1 from the Sunday before to the Saturday after with all three
  // flags off, and moves to 2 only with the next announcement on the 17th.
  const auto flags = [] {
    return std::tuple(Pass().GetPassIndex(), Pass().IsPassComingSoon(), Pass().IsPassEnabled(), Pass().IsPassEnd());
  };
  At("2027-01-10T10:00:00");
  LoadSeason({1, 5}, 20270113);
  OpenLobby(R"({"Quest": {"Completed": [2250]}})");
  EXPECT_EQ(flags(), std::tuple(1, false, false, false)) << "its Sunday";
  NextDay("2027-01-12T10:00:00");
  EXPECT_EQ(flags(), std::tuple(1, false, false, false)) << "its Tuesday";
  // Points earned in a skipped week are dropped, not kept for the next pass: the total still reads
  // 0 right after.
  Pass().AddPassEXP(50);
  EXPECT_EQ(Pass().GetPassEXP().Value(), 0);
  NextDay("2027-01-16T10:00:00");
  EXPECT_EQ(flags(), std::tuple(1, false, false, false)) << "its Saturday";
  NextDay("2027-01-17T10:00:00");
  EXPECT_EQ(flags(), std::tuple(2, true, false, false));

  // The flower board's week still marks a skipped week's days as pass days; a weekend is none.
  EXPECT_TRUE(Pass().IsPassEnabledTime(DateTime(2027, 1, 12, 10, 0, 0)));
  // The end of a pass counts as part of it, to the last second of Friday the 22nd; the midnight
  // that follows is already outside.
  EXPECT_TRUE(Pass().IsPassEnabledTime(DateTime(2027, 1, 22, 23, 59, 59)));
  EXPECT_FALSE(Pass().IsPassEnabledTime(DateTime(2027, 1, 23)));
}

TEST_F(PeriodicalEventTest, OnSundayTheNextPassIsAnnouncedAndADeliveryAddsNothing) {
  Open("2027-01-10T10:00:00");
  EXPECT_EQ(Record().EventKey.Value(), "Botanical_0");
  EXPECT_EQ(Pass().GetPassIndex(), 1);
  EXPECT_TRUE(Pass().IsPassComingSoon());
  EXPECT_FALSE(Pass().IsPassEnabled());
  Pass().AddPassEXP(50);
  EXPECT_EQ(Stored(1).Exp.Value(), 0);
  // The purchase is checked against the pass of the moment. On the Sunday none runs yet, so
  // neither the golden track nor the extra basket slot may be given, although this offer brings
  // both while a pass runs.
  Pass().CheckVipPurchase("PeriodicalPass_Inventory_0");
  EXPECT_EQ(std::pair(Stored(1).IsVip.Value(), User().InventoryAmountPeriodicalEvent.Value()), std::pair(false, 0))
      << "an offer bought before its pass runs unlocks nothing";

  NextDay("2027-01-11T00:00:01");
  EXPECT_TRUE(Pass().IsPassEnabled());
  Pass().AddPassEXP(35);
  EXPECT_EQ(Stored(1).Exp.Value(), 35);
  // The step is the highest one whose points are reached: 35 points lie between step 3 at 30 and
  // step 4 at 40, so the answer is 3.
  EXPECT_EQ(Pass().GetObservableCurrentPassStep().Value(), 3);
  // Steps up to the reached one are open, the next one is the one being worked at, the rest and steps past the
  // table are locked.
  using enum SeasonPassStepState;
  EXPECT_EQ(
      std::vector({Pass().GetStepState(3), Pass().GetStepState(4), Pass().GetStepState(5), Pass().GetStepState(999)}),
      std::vector({Unlock, CurrentLock, Lock, Lock}));
  // 35 and 64 make 99, one point short of the 100 that step 10 needs. The single point added next
  // decides it, so the last step counts as reached at exactly its own figure.
  Pass().AddPassEXP(64);
  EXPECT_FALSE(Pass().IsPassCompleted());
  Pass().AddPassEXP(1);
  EXPECT_TRUE(Pass().IsPassCompleted()) << "at the last step's points";
  EXPECT_EQ(std::pair(Pass().GetStepState(10), Pass().GetStepState(11)), std::pair(Unlock, Lock))
      << "no step past the table is worked at";
}

TEST_F(PeriodicalEventTest, ATakenStepIsStoredAtOnceAndRefusedAgainAfterARestart) {
  Open("2027-01-11T10:00:00");
  Pass().AddPassEXP(25);
  // 25 points reach step 2, so step 3 is refused for its points. Step 1 is refused on the golden
  // track alone, for which the points are enough but the purchase is missing; both refusals leave
  // the step free to be taken later.
  EXPECT_FALSE(Pass().AcceptReward(3, false)) << "not reached";
  EXPECT_FALSE(Pass().AcceptReward(1, true)) << "no golden track";
  ASSERT_TRUE(Pass().AcceptReward(1, false));
  // In the same frame: a save now must keep the mark with the coins.
  EXPECT_EQ(Stored(1).GetRewardStep.Items(), std::vector<int>{1});
  EXPECT_FALSE(Pass().AcceptReward(1, false));
  UserProfileSaveController::Instance()->Save(true);

  // The lobby opened after the save has to bring back both the 25 points and the mark on step 1.
  // Step 1 refused and step 2 accepted show the two together: with the points lost the second
  // would fail, and with the mark lost the first would pay twice.
  OpenLobby("");
  EXPECT_FALSE(Pass().CanGetReward(Pass().GetSeasonPassDataKeyFromUserData(), 1, false));
  EXPECT_FALSE(Pass().AcceptReward(1, false));
  EXPECT_TRUE(Pass().AcceptReward(2, false));
}

// The golden track opens with its purchase: the purchase pays nothing but refreshes every counter, and each golden
// step is then paid once, with the fanfare and the reward popup; before it a golden step pays nothing.
TEST_F(PeriodicalEventTest, AGoldenStepIsRefusedBeforeThePurchaseAndPaidOnceAfterItWithItsFanfareAndPopup) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Gives the first report with this name, or null if there is none. The pointer leads into the
  // list of calls itself, so it has to be read before further calls are added or the list is
  // cleared.
  const auto report = [&analytics](const char* name) -> const AnalyticsCall* {
    const auto found = std::ranges::find(analytics.Calls, std::string(name), &AnalyticsCall::Name);
    return found == analytics.Calls.end() ? nullptr : &*found;
  };
  Open("2027-01-11T10:00:00");
  Pass().AddPassEXP(30);
  int fanfares = 0, refreshes = 0;
  // The comparison gives 0 or 1, so only the one sound that marks a golden reward is counted,
  // whatever else starts to play.
  Audio::Started().Add([&fanfares](std::string_view id) { fanfares += id == "xu_shiming_wanquande"; });
  CompositeDisposable bag;
  Invalidate::Receive1(Invalidate::TargetType::All)
      .Subscribe([&refreshes](const Invalidate&) { ++refreshes; })
      .AddTo(bag);
  const int jewels = User().Jewel.Value();
  EXPECT_FALSE(Pass().AcceptReward(3, true));
  EXPECT_FALSE(Pass().CanGetReward("Botanical_0", 3, true));

  // Reports from opening the lobby and from the first points are thrown away, so that what is
  // found next belongs to the purchase.
  analytics.Calls.clear();
  Pass().CheckVipPurchase("PeriodicalPass_Normal_0");
  EXPECT_TRUE(report("SEASON_PASS_PURCHASED"));
  EXPECT_FALSE(report("buy_smallpassgolden")) << "told for the basket offer alone";
  // The purchase marks golden step 0 as taken along with opening the track. That step pays nothing
  // here, so the jewels stay as they were, and the golden list starts with 0 in it. Code that
  // counts golden rewards taken has to allow for this entry.
  EXPECT_EQ(Stored(1).GetRewardStepVip.Items(), std::vector<int>{0});
  EXPECT_EQ(User().InventoryAmountPeriodicalEvent.Value(), 0) << "only the basket offer adds a slot";
  EXPECT_EQ(std::pair(refreshes, fanfares), std::pair(1, 0));
  EXPECT_EQ(User().Jewel.Value(), jewels);
  EXPECT_TRUE(Pass().HasUnreceivedReward());

  ASSERT_TRUE(Pass().AcceptReward(3, true));
  EXPECT_EQ(User().Jewel.Value(), jewels + 5);
  EXPECT_EQ(fanfares, 1);
  // The report is read at once, before any frame runs and adds more calls to the list the pointer
  // leads into.
  const AnalyticsCall* got = report("SEASON_PASS_GET_ITEM");
  ASSERT_TRUE(got);
  EXPECT_EQ(std::tuple(got->Values.At("TYPE").ToString(), got->Values.At("SEQUENCE").ToString(),
                       got->Values.At("EVENT_KEY").ToString(), got->Values.At("EVENT_DAY").ToString()),
            std::tuple("VIP", "3", "Botanical_0", "1"))
      << "the week's pass index as its day";
  RunFrames(30);
  const auto popup = GetRewardPopup::Instance();
  ASSERT_TRUE(popup && popup->IsShown());
  EXPECT_EQ(Get<Text>("Slots/Reward1/Count")->GetText(), "x5");
  EXPECT_TRUE(Strings::Contains(Get<Image>("Slots/Reward1/Icon")->GetSprite().ShortName(), "zuanshi"))
      << "the golden track's diamonds, not the free track's coins";
  EXPECT_FALSE(Pass().AcceptReward(3, true));
  EXPECT_EQ(User().Jewel.Value(), jewels + 5);
  EXPECT_TRUE(Pass().IsAlreadyAcceptReward("Botanical_0", 3, true));
  EXPECT_FALSE(Pass().IsAlreadyAcceptReward("Botanical_0", 3, false));
  EXPECT_TRUE(Pass().CanGetReward("Botanical_0", 3, false)) << "the free track keeps its own list";
  EXPECT_FALSE(Pass().IsAlreadyAcceptReward("NoSuchTable", 3, true)) << "no step is reached in a table without rows";
  // Views hear of the rewards taken once a frame.
  int heard = 0;
  // The subscription is made only now, so the steps taken earlier do not count. One free and one
  // golden step are then taken in the same frame, and the two changes must reach the listener as
  // one.
  Pass().GetObservablePassReceived().Subscribe([&heard] { ++heard; }).AddTo(bag);
  ASSERT_TRUE(Pass().AcceptReward(1, false));
  ASSERT_TRUE(Pass().AcceptReward(2, true));
  RunFrames(2);
  EXPECT_EQ(heard, 1);
  TakeErrors();
}

TEST_F(PeriodicalEventTest, TwoWeakWeeksMakeTheNextEasy) {
  // The first two numbers are the steps reached in the first and the second week, ten points each.
  // Seven of ten steps still count as a weak week and eight do not, so 3 and 7 ease the third week
  // while 3 and 8 do not. The last case has the weak week second, after a strong one, and shows
  // that both have to be weak.
  struct Case {
    int before, current;
    bool easy;
  };
  for (const auto& [before, current, easy] : {Case{3, 7, true}, Case{3, 8, false}, Case{8, 3, false}}) {
    Open("2027-01-04T10:00:00");
    Pass().AddPassEXP(before * 10);
    NextDay("2027-01-11T10:00:00");
    // The first week ended with rewards reached and not taken, and these hold the record on that
    // week. They are paid first and the record is then moved on; only after that do the points
    // added below count for the second week.
    Pass().TryStartPastPassRewards();
    Pass().TryResetLocalData(true);
    Pass().AddPassEXP(current * 10);
    Pass().CheckRebalancing();
    EXPECT_EQ(Stored(1).IsRebalancingReserved.Value(), easy) << before << " then " << current;
    // The choice of table is asked for the week after, index 2. The reservation is stored on week
    // 1, the pass that was judged, and is used by the pass that follows it.
    EXPECT_EQ(Pass().GetSeasonPassDataKeyFromUserData(2), easy ? "Easy" : "Botanical_0");
  }
  // A new lobby begins without the weeks of the last case, so there is no earlier week to compare
  // with.
  Open("2027-01-04T10:00:00");
  Pass().AddPassEXP(30);
  EXPECT_FALSE(Stored(0).IsRebalancingReserved.Value()) << "one week alone says nothing";
}

TEST_F(PeriodicalEventTest, ThePassDaysAreNamedFromTheFirstToTheLastAcrossTheWeekend) {
  struct Case {
    std::pair<int, int> days;
    bool isShort;
    const char* text;
  };
  // From 6 to 2 the names run on past the end of the week: Saturday, Sunday, Monday, Tuesday. When
  // the first and last day are the same the weekday is named once, although such a pass lasts from
  // one Wednesday to the next.
  for (const auto& [days, isShort, text] :
       {Case{{1, 5}, false, "Monday, Tuesday, Wednesday, Thursday, Friday"}, Case{{6, 2}, true, "Sat, Sun, Mon, Tue"},
        Case{{3, 3}, false, "Wednesday"}}) {
    At("2027-01-10T10:00:00");
    LoadSeason(days);
    OpenLobby(R"({"Quest": {"Completed": [2250]}})");
    EXPECT_EQ(Pass().GetEventPassDayOfWeekStr(isShort), text);
  }
}

TEST_F(PeriodicalEventTest, TheSeasonsLastPlantCompletesItAndThePassAfterThatUsesTheCompletionTable) {
  Open("2027-01-11T10:00:00");
  // The collection tells the season of its last plant together with the plant's decoration, which this season has not.
  ItemCollectionController::Instance()->AddCollection(ItemType::zhiwu_lianhua_12);
  // The check is called directly because the plant alone does not bring it about here. It stores
  // the index of the pass that was current when the plant was found, and the choice of table
  // compares against that: pass 1 keeps its own steps, and a later one takes the completion table.
  Pass().CheckEventComplete();
  EXPECT_EQ(Record().EventCompletedPassIndex, 1);
  EXPECT_EQ(Pass().GetSeasonPassDataKeyFromUserData(), "Botanical_0") << "the week it was found in keeps its steps";
  NextDay("2027-01-18T10:00:00");
  // No points were earned in pass 1, so it leaves no rewards behind and the record moves to pass 2
  // without a settlement. This has to hold first, since the table below is chosen for the pass on
  // record.
  ASSERT_EQ(Record().LatestPlayingPassIndex, 2);
  EXPECT_EQ(Pass().GetSeasonPassDataKeyFromUserData(), "Done");
  Pass().AddPassEXP(80);  // a strong week, which alone would not ease the next
  Pass().CheckRebalancing();
  EXPECT_TRUE(Stored(2).IsRebalancingReserved.Value()) << "with the plant found, each week eases";
}

TEST_F(PeriodicalEventTest, TheSeasonsButtonShowsWhileAPassIsAnnouncedOrOnceThePassWasOpenedUntilTheBookSawItComplete) {
  // What the end time means depends on the state. While a pass is announced, the button counts
  // down to the start of that pass; once the pass runs and the player has opened it, it counts to
  // the end of the season. The announcement of the next pass on the 17th turns it back again, so
  // the time can jump from the 31st to the 18th.
  const EventEntry& button = *EventColumnEntry::Find("BotanicalSeason");
  Open("2027-01-10T10:00:00");
  EXPECT_TRUE(button.IsLive());
  EXPECT_EQ(button.EndsAt(), DateTime(2027, 1, 11)) << "the pass's start";
  NextDay("2027-01-12T10:00:00");
  EXPECT_FALSE(button.IsLive()) << "the pass runs, and its popup was never opened";
  Record().IsEventStarted = true;
  EXPECT_TRUE(button.IsLive());
  EXPECT_EQ(button.EndsAt(), DateTime(2027, 1, 31, 23, 59, 59)) << "the season's end";
  NextDay("2027-01-17T10:00:00");
  EXPECT_EQ(button.EndsAt(), DateTime(2027, 1, 18)) << "the next pass's start";
  Record().IsEventCompleteCheck = true;
  EXPECT_FALSE(button.IsLive());
}

// The season's button wears the notice while a pass is announced and the plant book otherwise, each in the season's
// flower, and a tap opens what it wears: the notice, or the book at the season's page.
TEST_F(PeriodicalEventTest, TheSeasonsButtonWearsAndOpensTheNoticeOrTheBook) {
  At("2027-01-10T10:00:00");
  LoadSeason();
  OpenLobby(R"({"Quest": {"Completed": [2250]}})", R"(<Object use="lobby/hud/events/botanical"/>
      <Object use='UI/View/View - EventBotanicalNotice_0'/><Object use='UI/View/View - PlantBook'/>)");
  RunFrames(2);
  // Reads whether a part is switched on by itself, without regard to its parents. A flower can
  // therefore be checked apart from the notice or book that holds it: both flowers are there under
  // the notice, and only the lotus of this season may be on.
  const auto shows = [](const char* part) {
    return Get<Transform>(Format("BotanicalSeasonButton/{0}", part))->GetObject().IsActiveSelf();
  };
  ASSERT_TRUE(Pass().IsPassComingSoon());
  EXPECT_EQ(std::vector({shows("Notice"), shows("Book"), shows("Notice/Lotus"), shows("Notice/Magnolia")}),
            std::vector({true, false, true, false}));
  EventColumnEntry::Find("BotanicalSeason")->Open();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView("EventBotanicalNotice_0"));
  UIViewController::Instance()->HideAll();
  RunSeconds(1);

  NextDay("2027-01-12T10:00:00");
  Record().IsEventStarted = true;
  RunFrames(2);
  ASSERT_FALSE(Pass().IsPassComingSoon());
  EXPECT_EQ(std::vector({shows("Notice"), shows("Book"), shows("Book/Lotus")}), std::vector({false, true, true}));
  // Whatever opened by itself with the new day is put away first. The views checked after the tap
  // are then the ones the tap opened, and a notice left over from the Sunday cannot be taken for a
  // new one.
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  EventColumnEntry::Find("BotanicalSeason")->Open();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::PlantBook));
  EXPECT_FALSE(UIViewController::CheckView("EventBotanicalNotice_0"));
  TakeErrors();
}

// The way to the garden's board shows only while a pass runs: between two passes there is nothing to fill there.
TEST_F(PeriodicalEventTest, ThePassPopupOffersTheGardenOnlyWhileAPassRuns) {
  // Both cases open the same popup with the same profile, and only the clock differs: Sunday the
  // 10th lies between two passes and Tuesday the 12th in the middle of one. The popup itself can
  // be shown on either day, so it has to decide about the button on its own.
  for (const auto& [time, running] :
       {std::pair{"2027-01-10T10:00:00", false}, std::pair{"2027-01-12T10:00:00", true}}) {
    At(time);
    LoadSeason();
    OpenLobby(R"({"Quest": {"Completed": [2250]}, "PeriodicalEventLocal": {"EventKey": "Botanical_0"}})",
              "<Object use='UI/View/View - EventPass_Botanical_0'/>");
    ASSERT_EQ(Pass().IsPassEnabled(), running) << time;
    Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
    RunFrames(2);
    EXPECT_EQ(Get<Transform>("EventPass_Botanical_0/Panel/Body/ToGarden")->GetObject().IsActiveSelf(), running) << time;
    TakeErrors();
  }
}

TEST_F(PeriodicalEventTest, ThePassPopupSaysWhereTheSeasonStandsByItsWeekItsPassAndItsPlant) {
  // The texts follow three questions: which week it is, whether all steps are reached, and whether
  // the plant is in the collection. Without the plant, a week with later ones to come gives texts
  // 1 and 2, the third week 3 and 4, and the last week 5 and 6, the even one each time for a full
  // pass. With the plant, the texts are 7 to 9.
  struct Case {
    const char* time;
    bool full, grown, recorded;
    const char* key;
  };
  // Four weeks: the third is the one before the last. The plant in the collection speaks, not the week it was first
  // seen grown, which the last case records without the plant.
  for (const auto& [time, full, grown, recorded, key] :
       {Case{"2027-01-05T10:00:00", false, false, false, "UIBotanicalPass_Desc_1"},
        Case{"2027-01-05T10:00:00", true, false, false, "UIBotanicalPass_Desc_2"},
        Case{"2027-01-19T10:00:00", false, false, false, "UIBotanicalPass_Desc_3"},
        Case{"2027-01-19T10:00:00", true, false, false, "UIBotanicalPass_Desc_4"},
        Case{"2027-01-26T10:00:00", false, false, false, "UIBotanicalPass_Desc_5"},
        Case{"2027-01-26T10:00:00", true, false, false, "UIBotanicalPass_Desc_6"},
        Case{"2027-01-19T10:00:00", false, true, true, "UIBotanicalPass_Desc_7"},
        Case{"2027-01-19T10:00:00", true, true, true, "UIBotanicalPass_Desc_8"},
        Case{"2027-01-26T10:00:00", true, true, true, "UIBotanicalPass_Desc_9"},
        Case{"2027-01-19T10:00:00", false, false, true, "UIBotanicalPass_Desc_3"}}) {
    At(time);
    LoadSeason();
    // Doubled braces come out as single ones, so only {0} and {1} are filled in. 7752 is the
    // lotus's twelfth and last plant. A completed index of -1 stands for a season in which the
    // plant was not found, since 0 is a real pass.
    OpenLobby(
        Format(
            R"({{"Quest": {{"Completed": [2250]}}, "CollectionItems": {{{0}}}, "PeriodicalEventLocal": {{"EventKey": "Botanical_0", "EventCompletedPassIndex": {1}}}}})",
            grown ? R"("7752": 0)" : "", recorded ? 0 : -1),
        "<Object use='UI/View/View - EventPass_Botanical_0'/>");
    // A hundred points reach step 10, the last one, in one go. The points are added before the
    // popup is shown, so it builds its text from the finished pass.
    if (full) Pass().AddPassEXP(100);
    Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
    RunFrames(2);
    const std::string what =
        Format("{0}{1}{2}{3}", time, full ? " full" : "", grown ? " grown" : "", recorded ? " recorded" : "");
    EXPECT_EQ(Get<Text>("EventPass_Botanical_0/Panel/Body/Head/Description")->GetText(),
              AppUtils::TermFormat(key, AppUtils::TermFormat("ItemName_zhiwu_lianhua_12")))
        << what;
    EXPECT_EQ(Get<Transform>("EventPass_Botanical_0/Panel/Body/Head/Grown")->GetObject().IsActiveSelf(), grown) << what;
    TakeErrors();
  }
}

TEST_F(PeriodicalEventTest, ThePassPopupGlidesToTheFirstStepNotTakenAndStaysPutWhenAllAreTaken) {
  struct Case {
    int taken;
    float start;
    int target;  // the step it glides to; 0 for none
  };
  for (const auto& [taken, start, target] : {Case{0, 0.5f, 1}, Case{4, 0, 5}, Case{10, 0.3f, 0}}) {
    At("2027-01-11T10:00:00");
    LoadSeason();
    OpenLobby(R"({"Quest": {"Completed": [2250]}})", "<Object use='UI/View/View - EventPass_Botanical_0'/>");
    Pass().AddPassEXP(100);
    for (int step = 1; step <= taken; ++step) ASSERT_TRUE(Pass().AcceptReward(step, false));
    RunSeconds(1);
    TakeErrors();
    auto& popup = *Get<BasePopup>("EventPass_Botanical_0");
    const auto scroll = Get<ScrollView>("EventPass_Botanical_0/Panel/Body/Steps");
    // The popup is shown twice. The first time lets the list of steps be built and laid out, as a
    // scroll position means something only when there is a length to scroll. The list is then put
    // at the start the case asks for, and the second showing has to begin its glide from there.
    popup.Show(true, {});
    RunFrames(1);
    scroll->SetHorizontalPosition(start);
    popup.Show(true, {});
    RunFrames(3);
    const float travel = scroll->Travel(Axis::Horizontal);
    ASSERT_GT(travel, 0);
    // A step takes 181 units, and the glide stops one step before the target so that the step
    // already taken stays in view. For step 5 that is 3 times 181, or 543 units, divided by the
    // length that can be scrolled. Step 1 would give a negative figure and is held at 0. With all
    // ten steps taken there is no target, and the list must stay at 0.3.
    const float end = target ? std::max(0.f, (target - 2) * 181.f) / travel : start;
    // Three frames after the showing the list must still be clearly away from its goal, or it has
    // jumped instead of glided. The check is left out when start and end are the same, where there
    // is nothing to travel.
    if (start != end) EXPECT_GT(std::abs(scroll->HorizontalPosition() - end), 0.02f) << taken << ": it glides";
    RunSeconds(1.2);
    EXPECT_NEAR(scroll->HorizontalPosition(), end, 0.01f) << taken;
    TakeErrors();
  }
}

TEST_F(PeriodicalEventTest, TheBookPaysTheChainsJewelsOnceAndOnlyForAWholeChain) {
  // The lotus grown, but the chain's eleventh plant never met.
  std::string items;
  // The ids 7741 to 7752 are the twelve plants of the lotus. Leaving out 7751 gives a collection
  // that holds the last plant but not the whole chain, so a check that looked at the last plant
  // alone would pay here. The separator is written only once something stands before it, which
  // keeps the JSON valid.
  for (int id = 7741; id <= 7752; ++id)
    items += id == 7751 ? "" : Format("{0}\"{1}\": 0", items.empty() ? "" : ", ", id);
  At("2027-01-11T10:00:00");
  LoadSeason();
  OpenLobby(Format(R"({{"Quest": {{"Completed": [2250]}}, "CollectionItems": {{{0}}}}})", items),
            "<Object use='UI/View/View - PlantBook'/>");
  auto& book = *Get<BasePopup>("PlantBook");
  // Each claim shows the book again at tab 0, the lotus, because a paid claim closes it. Pressing
  // the button of a book that is already closed would not show whether a second payment is
  // refused.
  const auto claim = [&book] {
    book.Show(true, {0});
    RunFrames(2);
    Get<Button>("PlantBook/Panel/Body/Page/Buttons/Claim")->Click();
    RunFrames(2);
  };
  const int jewels = User().Jewel.Value();
  claim();
  EXPECT_EQ(User().Jewel.Value(), jewels) << "a chain with a gap pays nothing";
  EXPECT_TRUE(book.IsShown());
  // The missing eleventh plant is added while the lobby runs, so the book has to look at the
  // collection afresh at the next showing. The last claim comes with the chain still whole, and
  // only the mark of the earlier payment can stop it.
  ItemCollectionController::Instance()->AddCollection(ItemType::zhiwu_lianhua_11);
  claim();
  EXPECT_EQ(User().Jewel.Value(), jewels + 50);
  EXPECT_FALSE(book.IsShown());
  claim();
  EXPECT_EQ(User().Jewel.Value(), jewels + 50) << "once";
  TakeErrors();
}

TEST_F(PeriodicalEventTest, ThePassBarShowsThePointsWithinTheStepAndStaysFullAtTheLastStep) {
  struct Case {
    int exp;
    const char *text, *level, *next;
    float value;
  };
  // Steps every ten points up to step 10, whose width is that of the step before it.
  for (const auto& [exp, text, level, next, value] :
       {Case{25, "5 / 10", "2", "3", 0.54f}, Case{100, "10 / 10", "10", "10", 1.08f},
        Case{130, "10 / 10", "10", "10", 1.08f}}) {
    At("2027-01-11T10:00:00");
    LoadSeason();
    OpenLobby(R"({"Quest": {"Completed": [2250]}})", "<Object use='UI/View/View - EventPass_Botanical_0'/>");
    Pass().AddPassEXP(exp);
    Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
    RunFrames(2);
    const std::string head = "EventPass_Botanical_0/Panel/Body/Head/";
    EXPECT_EQ(Get<Text>(head + "Bar/Label")->GetText(), text) << exp;
    // The slider runs to 1.08 rather than to 1. Half a step, 5 of 10 points, is therefore 0.54 and
    // a full one 1.08. With 130 points the player is 30 past the last step, and the bar, its
    // figure and both step numbers stay where they were at 100.
    EXPECT_NEAR(Get<Slider>(head + "Bar")->Value(), value, 0.001f) << exp;
    EXPECT_EQ(Get<Text>(head + "Level/Number")->GetText(), level) << exp;
    EXPECT_EQ(Get<Text>(head + "Next/Number")->GetText(), next) << exp;
    // The step's badge: the current one marked, those reached lit, those ahead not.
    const auto badge = [](int step, const char* part) {
      return Get<Transform>(Format("EventPass_Botanical_0/Panel/Body/Steps/Content/Step{0}/Level/{1}", step, part))
          ->GetObject()
          .IsActiveSelf();
    };
    EXPECT_TRUE(badge(2, "Current") == (exp == 25) && badge(2, "Reached") && !badge(2, "Ahead")) << exp;
    EXPECT_EQ(badge(3, "Ahead"), exp == 25) << exp;
    TakeErrors();
  }
}

TEST_F(PeriodicalEventTest, ThePassButtonStandsWhileThePassRunsAndItsBadgeWhileAReachedRewardWaits) {
  const EventEntry& button = *EventColumnEntry::Find("BotanicalPass");
  Open("2027-01-10T10:00:00");
  EXPECT_FALSE(button.IsLive()) << "the pass is only announced";
  NextDay("2027-01-11T10:00:00");
  EXPECT_TRUE(button.IsLive());
  EXPECT_EQ(button.EndsAt(), DateTime(2027, 1, 15, 23, 59, 59));
  Spawn(R"(<Object name="Reward"><PeriodicalEventPassRedBadget Badge="@Badge"/><Object name="Badge"/></Object>)");
  // Two frames pass before the badge is read, so each check sees the state after the change made
  // just before it. Taking the only reward reached turns the badge off. The purchase turns it on
  // again without any new points, because the golden track has a list of its own in which step 1
  // is still open.
  const auto badge = [] {
    RunFrames(2);
    return Get<Transform>("Reward/Badge")->GetObject().IsActiveSelf();
  };
  EXPECT_FALSE(badge());
  Pass().AddPassEXP(15);
  EXPECT_TRUE(badge()) << "step 1 reached";
  ASSERT_TRUE(Pass().AcceptReward(1, false));
  EXPECT_FALSE(badge());
  Pass().CheckVipPurchase("PeriodicalPass_Inventory_0");
  EXPECT_TRUE(badge()) << "the golden reward of step 1 now waits";
  TakeErrors();
}

// A tap on the pass's button opens the week's pass while it runs; while the next one is still to come, its notice.
TEST_F(PeriodicalEventTest, ThePassButtonOpensTheRunningPassOrTheNoticeOfTheNext) {
  const EventEntry& button = *EventColumnEntry::Find("BotanicalPass");
  Open("2027-01-12T10:00:00");
  ASSERT_TRUE(button.IsLive());
  button.Open();
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView(Pass().GetViewDBName())) << Pass().GetViewDBName();
  UIViewController::Instance()->HideAll();
  RunSeconds(1);

  // No points were earned in the week of the 12th, so the ended pass leaves no rewards that would
  // have to be collected first, and the tap on the Sunday can go to the notice.
  NextDay("2027-01-17T10:00:00");
  ASSERT_TRUE(Pass().IsPassComingSoon());
  button.Open();
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView("EventBotanicalNotice_0"));
  EXPECT_FALSE(UIViewController::CheckView(Pass().GetViewDBName()));
  TakeErrors();
}

// The shop's pass tab ends no later than the pass it sells.
TEST_F(PeriodicalEventTest, TheShopsPassTabEndsNoLaterThanItsPass) {
  Open("2027-01-12T10:00:00");
  ASSERT_TRUE(Pass().IsPassEnabled());
  ShopPopup::Open(DataShop::PeriodicalPass, ShopFrom::Lobby);
  RunSeconds(1);
  const auto shop = UIViewController::CheckView<ShopPopup>(ViewDB::Shop);
  ASSERT_TRUE(shop);
  ASSERT_TRUE(std::ranges::any_of(shop->Tabs(), [](const auto& tab) { return tab.first == DataShop::PeriodicalPass; }));
  ShopItemDailyCollection& daily = User().Shop->GetDailyItems(std::string(DataShop::PeriodicalPass));
  // The tab's end is moved to February 1, well past the pass. Showing the cells again must pull it
  // back to the last second of Friday the 15th. The collection is held by reference, so the
  // corrected end is read from the same variable.
  daily.End = DateTime(2027, 2, 1);
  shop->RefreshActiveCellViews();
  EXPECT_NEAR((daily.End - DateTime(2027, 1, 15, 23, 59, 59)).TotalSeconds(), 0, 1);
  TakeErrors();
}

TEST_F(PeriodicalEventTest, TheNoticeWelcomesANewPlayerThenAnnouncesTheWeekAndCountsDownToItsPass) {
  struct Case {
    // Whether the season was started chooses between the welcome and the weekly texts, and the day
    // then chooses between the Sunday's text and the one for the resting Saturday. The frames run
    // before the reading matter for the figures. At 23:58:30 a little under 90 seconds are left,
    // so 89 whole seconds plus one give 1:30. On the 16th at 10:00 a little under 38 hours are
    // left, which is one day and 13 whole hours.
    const char* time;
    bool started;
    const char *words, *left;
  };
  // Under a day the time left shows its whole seconds plus one, as hours, minutes and seconds; from a day, the whole
  // days and hours, the part of an hour already gone dropped.
  for (const auto& [time, started, words, left] :
       {Case{"2027-01-10T10:00:00", false,
             "A new season opens in the botanic garden! Fill flower orders during "
             "the week to climb the flower pass and grow its rare plant.",
             "14:00:00"},
        Case{"2027-01-10T23:58:30", true, "This week's flower pass is about to open. Get your seeds ready!", "1:30"},
        Case{"2027-01-16T10:00:00", true, "The next flower pass opens on Monday.", "1d 13h"}}) {
    At(time);
    LoadSeason();
    OpenLobby(Format(R"({{"Quest": {{"Completed": [2250]}}, "PeriodicalEventLocal": {{"EventKey": "Botanical_0",
                       "IsEventStarted": {0}}}}})",
                     started ? "true" : "false"),
              "<Object use='UI/View/View - EventBotanicalNotice_0'/>");
    Get<BasePopup>("EventBotanicalNotice_0")->Show(true, {});
    RunFrames(2);
    EXPECT_EQ(Get<Text>("EventBotanicalNotice_0/Panel/Body/Well/Message")->GetText(), words) << time;
    EXPECT_EQ(Get<Text>("EventBotanicalNotice_0/Panel/Body/Timer/Label")->GetText(), left) << time;
    TakeErrors();
  }
  // Three seconds before midnight the notice still has a pass to announce. Four seconds of running
  // take the clock past the start of the pass, and the open notice has to see that by itself.
  At("2027-01-10T23:59:57");
  LoadSeason();
  OpenLobby(R"({"Quest": {"Completed": [2250]}})", "<Object use='UI/View/View - EventBotanicalNotice_0'/>");
  auto& notice = *Get<BasePopup>("EventBotanicalNotice_0");
  notice.Show(true, {});
  RunSeconds(4);
  TakeErrors();
  EXPECT_FALSE(notice.IsShown()) << "it closes as the pass opens";
}

TEST_F(PeriodicalEventTest, APassPopupOpenedWhileAnEndedPassHoldsRewardsCollectsThemFirstAndCannotBeClosed) {
  At("2027-01-11T10:00:00");
  LoadSeason();
  OpenLobby(R"({"Quest": {"Completed": [2250]}, "PeriodicalEventLocal": {"CheckStart": true}})",
            "<Object use='UI/View/View - EventPass_Botanical_0'/><Object use='UI/View/View - PlantBook'/>");
  Pass().AddPassEXP(25);
  NextDay("2027-01-16T10:00:00");
  auto& popup = *Get<BasePopup>("EventPass_Botanical_0");
  popup.Show(true, {std::string("Botanical_0")});
  RunSeconds(2);
  TakeErrors();
  EXPECT_TRUE(Get<Transform>("EventPass_Botanical_0/Panel/Body/Guide")->GetObject().IsActiveSelf())
      << "asked for the normal mode";
  EXPECT_EQ(Get<Text>("EventPass_Botanical_0/Panel/Body/Guide/Well/Text")->GetText(),
            AppUtils::TermFormat("UISeasonStep_TutorialReceiveAll"));
  // Both ways out are tried, the close call and the button that leads to the plant book. Had only
  // the first been held back, a player could leave by the book with the rewards of the ended pass
  // still waiting.
  popup.Close();
  Get<Button>("EventPass_Botanical_0/Panel/Body/Book")->OnClick.Invoke();
  RunSeconds(1);
  TakeErrors();
  EXPECT_TRUE(popup.IsShown()) << "not before the rewards are collected";
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PlantBook));
}

TEST_F(PeriodicalEventTest, AnEndedGoldenPassSaysSoAtTheFirstPressAndStaysOpenUntilTheSecondHasFlownItsRewards) {
  At("2027-01-11T10:00:00");
  LoadSeason();
  OpenLobby(R"({"Quest": {"Completed": [2250]}, "PeriodicalEventLocal": {"CheckStart": true}})",
            "<Object use='UI/View/View - EventPass_Botanical_0'/>");
  Pass().AddPassEXP(25);
  // The golden track is switched on directly, without the purchase and so without its mark on step
  // 0. With 25 points both tracks of steps 1 and 2 are then waiting when the week ends.
  Pass().GetEventPassLocalData().IsVip = true;
  NextDay("2027-01-16T10:00:00");
  auto& popup = *Get<BasePopup>("EventPass_Botanical_0");
  popup.Show(true, {});
  RunSeconds(2);
  TakeErrors();
  const auto guide = [] { return Get<Text>("EventPass_Botanical_0/Panel/Body/Guide/Well/Text")->GetText(); };
  const auto press = [] { Get<Button>("EventPass_Botanical_0/Panel/Body/Guide/ReceiveAll")->OnClick.Invoke(); };
  ASSERT_EQ(guide(), AppUtils::TermFormat("UISeasonStep_TutorialReceiveAll"));
  // The first press already grants the rewards, as the stored mark on step 2 shows; the second
  // only lets them fly to their counters. Closing in between is refused although nothing could be
  // lost any more, and it works again a few seconds after the second press.
  press();
  RunSeconds(1);
  TakeErrors();
  EXPECT_EQ(guide(), AppUtils::TermFormat("UISeasonStep_TutorialAlreadyPurchased"));
  EXPECT_TRUE(Stored(1).GetRewardStepVip.Contains(2)) << "granted at the first press";
  popup.Close();
  RunSeconds(1);
  EXPECT_TRUE(popup.IsShown()) << "not before its rewards have flown";
  press();
  RunSeconds(3);
  TakeErrors();
  popup.Close();
  RunSeconds(1);
  EXPECT_FALSE(popup.IsShown());
}

TEST_F(PeriodicalEventTest, ANewSeasonClearsThePassesButARecordKeepsStandingForItsOwnIndex) {
  PeriodicalEventLocal local;
  // Two passes are made with a gap between their indexes, to show that a record belongs to its
  // index and not to its place. Clear empties the two records but keeps them, so there are still
  // two, and the one at 3 still says that it is 3.
  local.GetPass(0, DateTime::MinValue()).Exp = 5;
  local.GetPass(3, DateTime::MinValue()).Exp = 9;
  local.Clear();
  EXPECT_EQ(local.PassData.size(), 2u);
  EXPECT_EQ(local.FindPass(3)->Exp.Value(), 0);
  EXPECT_EQ(local.GetPass(3, DateTime::MinValue()).Index.Value(), 3);
  EXPECT_EQ(local.EventCompletedPassIndex, -1);

  // A mirror stops forwarding once disposed.
  PeriodicalEventPassLocal stored, mirror;
  // The call does more than copy. Afterwards each change to the mirror, to a value as well as to a
  // list, is passed on to the record it was filled from. Dispose cuts this tie, and the 8 written
  // after it stays in the mirror while the stored record keeps its 4.
  mirror.DeepCopyFrom(stored);
  mirror.Exp = 4;
  mirror.GetRewardStepVip.Add(0);
  EXPECT_EQ(stored.Exp.Value(), 4);
  EXPECT_EQ(stored.GetRewardStepVip.Items(), std::vector<int>{0});
  mirror.Dispose();
  mirror.Exp = 8;
  EXPECT_EQ(stored.Exp.Value(), 4);
}

// The profile keeps every member under its own name and reads each back; passes go under their index as text.
TEST_F(PeriodicalEventTest, TheRecordsKeepEveryMemberUnderItsOwnName) {
  PeriodicalEventLocal local;
  local.EventKey = std::string("Botanical_0");
  local.CheckStart = true;
  local.IsEventStarted = true;
  // Asking for a pass has an effect: it makes the record if there is none, and it stores the index
  // and the end time as those of the pass played last. Nothing in this test sets these two by
  // hand, and they still read 2 and the 16th after the way through JSON.
  PeriodicalEventPassLocal& pass = local.GetPass(2, DateTime(2027, 1, 16, 23, 59, 59));
  pass.Exp = 40;
  pass.IsVip = true;
  pass.GetRewardStep.Add(3);
  pass.GetRewardStepVip.Add(0);
  pass.CheckStart = pass.CheckEnd = pass.IsRebalancingReserved = pass.CheckPassStart = true;
  local.IsEndPopupShown = local.IsEventCompleteCheck = true;
  local.EventCompletedPassIndex = 2;
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(ToJson(local));
  std::vector<std::string> keys, passKeys;
  // The names are compared as ordered lists, so a renamed, missing or additional member fails, and
  // so does a changed order. The names are what a saved profile is read by, and a member under a
  // new name would lose its value in existing saves.
  for (const auto& item : json.items()) keys.push_back(item.key());
  for (const auto& item : json["PassData"]["2"].items()) passKeys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"EventKey", "PassData", "CheckStart", "IsEventStarted",
                                            "LatestPlayingPassIndex", "LatestPayingPassEndTime", "IsEndPopupShown",
                                            "IsEventCompleteCheck", "EventCompletedPassIndex"}));
  EXPECT_EQ(passKeys, (std::vector<std::string>{"Index", "Exp", "IsVip", "GetRewardStep", "GetRewardStepVip",
                                                "CheckStart", "CheckEnd", "IsRebalancingReserved", "CheckPassStart"}));
  const auto back = FromJson<std::shared_ptr<PeriodicalEventLocal>>(ToJson(local));
  ASSERT_TRUE(back);
  EXPECT_EQ(ToJson(*back), ToJson(local));
  EXPECT_EQ(back->LatestPlayingPassIndex, 2);
  EXPECT_EQ(back->LatestPayingPassEndTime, DateTime(2027, 1, 16, 23, 59, 59));
  // The pass played last is found again without moving what was played last.
  EXPECT_EQ(&back->GetPassInitialize(), back->PassData.at(2).get());
  // Index 5 has no record yet. GetPassInitialize makes one for it and leaves the end time at the
  // 16th, unlike GetPass, which is given an end time and stores it.
  back->LatestPlayingPassIndex = 5;
  back->GetPassInitialize();
  EXPECT_EQ(std::pair(back->LatestPlayingPassIndex, back->PassData.at(5)->Index.Value()), std::pair(5, 5));
  EXPECT_EQ(back->LatestPayingPassEndTime, DateTime(2027, 1, 16, 23, 59, 59));
}

TEST_F(PeriodicalEventTest, AnOlderSaveReadsAsAFreshRecordAndANullKeyAsEmpty) {
  // The save has no entry for several members, such as the completed pass index. That one has to
  // be read as -1 and not as 0, because 0 would say that the plant was found in the first pass.
  // The clock stands before the season, so nothing is reset by a new season's start and the old
  // pass record can be checked as it was read.
  Open("2026-12-01T10:00:00", R"({"PeriodicalEventLocal": {"EventKey": null, "IsEndPopupShown": true,
    "PassData": {"2": {"Index": 2, "Exp": 40, "GetRewardStep": [1, 2]}}}})");
  EXPECT_EQ(Record().EventKey.Value(), "");
  EXPECT_TRUE(Record().IsEndPopupShown);
  EXPECT_EQ(Record().EventCompletedPassIndex, -1);
  EXPECT_EQ(Stored(2).GetRewardStep.Items(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(Pass().IsEventEnabled());
  EXPECT_EQ(Pass().GetPassShopKey(), "") << "no offer out of season";
}

TEST_F(PeriodicalEventTest, TheSettlementListsEachStepsFreeRewardBeforeItsGoldenOne) {
  Open("2027-01-11T10:00:00");
  Pass().AddPassEXP(40);
  Pass().GetEventPassLocalData().IsVip = true;
  ASSERT_TRUE(Pass().AcceptReward(1, false));
  ASSERT_TRUE(Pass().AcceptReward(2, false));
  NextDay("2027-01-16T10:00:00");
  // Each entry is a step and whether it is the golden reward. 40 points reach steps 1 to 4. The
  // free rewards of 1 and 2 were taken, so only their golden ones are left, and steps 3 and 4 are
  // listed with both.
  EXPECT_EQ(Pass().GetAllUnreceivedPassRewards(),
            (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}, {3, true}, {4, false}, {4, true}}));
}

TEST_F(PeriodicalEventTest, SaturdaySettlesTheWeekAndThePastPassHoldsTheBindingUntilThen) {
  Open("2027-01-11T10:00:00");
  Pass().AddPassEXP(40);
  ASSERT_TRUE(Pass().AcceptReward(1, false));
  // Only the clock is moved and no frame runs. The question is therefore answered from the time
  // itself: at 23:59:59 the pass still counts as running, and its rewards do not yet belong to a
  // past pass.
  At("2027-01-15T23:59:59");
  EXPECT_FALSE(Pass().HasUnreceivedRewardInPastPasses()) << "the pass's last second";
  NextDay("2027-01-16T10:00:00");
  EXPECT_TRUE(Pass().IsPassEnd());
  EXPECT_TRUE(Pass().HasUnreceivedRewardInPastPasses());
  const auto left = Pass().GetAllUnreceivedPassRewards();
  EXPECT_EQ(left, (std::vector<std::pair<int, bool>>{{2, false}, {3, false}, {4, false}}));
  NextDay("2027-01-17T10:00:00");
  EXPECT_EQ(Pass().GetPassIndex(), 2);
  EXPECT_EQ(Record().LatestPlayingPassIndex, 1) << "held by the rewards left";
  const int gold = User().Gold.Value(), jewels = User().Jewel.Value();
  Pass().TryStartPastPassRewards();
  // Steps 2, 3 and 4 are left, and at 100 coins each they make 300. Step 1 was paid before the
  // week ended and must not be paid again.
  EXPECT_EQ(User().Gold.Value(), gold + 300);
  EXPECT_EQ(User().Jewel.Value(), jewels) << "no golden track was bought";
  EXPECT_TRUE(Stored(1).GetRewardStepVip.Items().empty());
  // Paying out and moving on are two calls. The first marks all four steps, but the record moves
  // from pass 1 to pass 2 only with the second, once no rewards hold it back. In the other order
  // the rewards would still be there when the reset looks.
  Pass().TryResetLocalData(true);
  EXPECT_EQ(Stored(1).GetRewardStep.Items(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Record().LatestPlayingPassIndex, 2);
  EXPECT_FALSE(Pass().HasUnreceivedRewardInPastPasses());
}

// Claimed on the Saturday after, while the lobby still shows the ended pass, and a step that pays nothing: the claim
// marks it with the rest, and nothing the lobby shows writes the old marks back.
TEST_F(PeriodicalEventTest, AClaimOnTheDayAfterThePassKeepsItsMarksAndAStepThatPaysNothingIsMarkedUnlisted) {
  At("2027-01-11T10:00:00");
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["PeriodicalEvent"] = nlohmann::ordered_json::parse(Season);
  tables["PeriodicalEventRun"] = nlohmann::ordered_json::array();
  tables["LobbyEventSeasonPass"] = nlohmann::ordered_json::parse(Steps());
  for (auto& row : tables["LobbyEventSeasonPass"]) {
    // Step 2 loses its free reward but stays a step with its own mark. Among the three steps
    // reached by 30 points, it is the one missing from the list of rewards and present in the list
    // of marks, and the payment comes to 200 coins instead of 300.
    if (row["Key"] == "Botanical_0_2") row["Reward"] = "";
  }
  GameData::Load(tables.dump());
  OpenLobby(R"({"Quest": {"Completed": [2250]}})");
  Pass().AddPassEXP(30);
  NextDay("2027-01-16T10:00:00");
  EXPECT_EQ(Pass().GetAllUnreceivedPassRewards(), (std::vector<std::pair<int, bool>>{{1, false}, {3, false}}));
  const int gold = User().Gold.Value();
  Pass().TryStartPastPassRewards();
  // The frames give the views a chance to react to the claim before the marks are compared. Both
  // the stored record and the copy the controller works on are checked, as the two are tied
  // together and an old copy could overwrite the new marks.
  RunFrames(2);
  EXPECT_EQ(Stored(1).GetRewardStep.Items(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Pass().GetEventPassLocalData().GetRewardStep.Items(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(User().Gold.Value(), gold + 200);
  EXPECT_FALSE(Pass().HasUnreceivedRewardInPastPasses());
}

// The season's notice spot on the map shows no notice while an ended pass still holds rewards: that pass comes first.
TEST_F(PeriodicalEventTest, TheNoticeSpotShowsNoNoticeWhileAnEndedPassHoldsRewards) {
  At("2027-01-11T10:00:00");
  LoadSeason();
  OpenLobby(
      R"({"Quest": {"Completed": [2250]}, "PeriodicalEventLocal": {"CheckStart": true}})",
      "<Object use='UI/View/View - EventPass_Botanical_0'/><Object use='UI/View/View - EventBotanicalNotice_0'/>");
  Pass().AddPassEXP(40);
  NextDay("2027-01-16T10:00:00");
  ASSERT_TRUE(Pass().HasUnreceivedRewardInPastPasses());
  // Popups that opened by themselves with the new day are closed before the spot is clicked, so
  // that a notice seen afterwards could only have come from the click.
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  TakeErrors();
  const Ref<PeriodicalEventInteractionObj> spot =
      Spawn("<Object><PeriodicalEventInteractionObj viewType='Notice'/></Object>")
          ->GetComponent<PeriodicalEventInteractionObj>();
  RunFrames(2);
  spot->onClicked();
  RunSeconds(2);
  EXPECT_FALSE(UIViewController::CheckView("EventBotanicalNotice_0"));
}

// A settlement after the next pass was announced still names the pass it settles.
TEST_F(PeriodicalEventTest, TheSettlementIsReportedUnderThePastPasssOwnDates) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  Open("2027-01-11T10:00:00");
  Pass().AddPassEXP(40);
  NextDay("2027-01-17T10:00:00");
  analytics.Calls.clear();
  // Asking for the list is also what sends the settlement report, so the result can be ignored
  // here, and calling it without need would add a report. The dates in the id, 0111 and 0115, are
  // those of the past pass, although by the 17th the controller's index already points at the next
  // one.
  Pass().GetAllUnreceivedPassRewards();
  std::erase_if(analytics.Calls, [](const AnalyticsCall& call) { return call.Name != "smallpass_settlement"; });
  EXPECT_EQ(analytics.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"}),
            "smallpass_settlement smallpass_id=Botanical_0_V0111_0115 pass_stage=4 is_golden=False");
}

TEST_F(PeriodicalEventTest, TheGoldenTrackSellsOnlyWhileItsPassRuns) {
  Open("2027-01-11T10:00:00");
  const auto inventory = *DataShop::GetData("PeriodicalPass_Inventory_0");
  EXPECT_EQ(Pass().GetPassShopKey(), "PeriodicalPass_Inventory_0");
  EXPECT_TRUE(ShopController::Instance()->IsPurchasable(inventory));
  // Only one variant is on sale at a time. While a basket slot can still be had, the offer with
  // the slot stands and the plain one is refused, even though both would open the same golden
  // track.
  EXPECT_FALSE(ShopController::Instance()->IsPurchasable(*DataShop::GetData("PeriodicalPass_Normal_0")));
  Pass().CheckVipPurchase("PeriodicalPass_Inventory_0");
  EXPECT_TRUE(Stored(1).IsVip.Value());
  EXPECT_EQ(Stored(1).GetRewardStepVip.Items(), std::vector<int>{0});
  EXPECT_EQ(User().InventoryAmountPeriodicalEvent.Value(), 1);
  EXPECT_FALSE(ShopController::Instance()->IsPurchasable(inventory)) << "already golden";

  NextDay("2027-01-16T10:00:00");
  EXPECT_FALSE(ShopController::Instance()->IsPurchasable(*DataShop::GetData(Pass().GetPassShopKey())))
      << "the pass has ended: a purchase would unlock nothing";
}

TEST_F(PeriodicalEventTest, TheGoldenTracksPopupShowsTheVariantOnSaleAndNoBuyOnceThePassHasEnded) {
  struct Case {
    const char* time;
    int inventory;  // basket slots already added
    bool complete, basket, onSale;
    const char* product;
  };
  // The number of slots and the found plant choose the variant: none bought gives the basket
  // offer, 99 is over any limit and gives the plain one, and a plant recorded in an earlier pass
  // gives the completion offer. The last case keeps the key of the basket offer on the Saturday,
  // so the key alone does not mean that something can be bought. The popup has to ask about the
  // pass as well.
  const Case cases[] = {
      {"2027-01-11T10:00:00", 0, false, true, true, "PeriodicalPass_Inventory_0"},
      {"2027-01-11T10:00:00", 99, false, false, true, "PeriodicalPass_Normal_0"},
      {"2027-01-11T10:00:00", 99, true, false, true, "PeriodicalPass_Complete_0"},
      {"2027-01-16T10:00:00", 0, false, true, false, "PeriodicalPass_Inventory_0"},
  };
  for (const Case& c : cases) {
    At(c.time);
    LoadSeason();
    OpenLobby(
        Format(
            R"({{"Quest": {{"Completed": [2250]}}, "InventoryAmountPeriodicalEvent": {0}, "PeriodicalEventLocal": {{"EventKey": "Botanical_0", "EventCompletedPassIndex": {1}}}}})",
            c.inventory, c.complete ? 0 : -1),
        "<Object use='UI/View/View - EventPassPurchase_Botanical_0'/>");
    ASSERT_EQ(Pass().GetPassShopKey(), c.product) << c.time;
    Get<BasePopup>("EventPassPurchase_Botanical_0")->Show(true, {});
    RunFrames(2);
    const std::string body = "EventPassPurchase_Botanical_0/Panel/Body/";
    const auto shown = [&](const char* path) { return Get<Transform>(body + path)->GetObject().IsActiveSelf(); };
    EXPECT_EQ(shown("Well/Inventory"), c.basket) << c.product;
    EXPECT_EQ(shown("Well/Normal"), !c.basket) << c.product;
    EXPECT_EQ(shown("Buy"), c.onSale) << c.product;
    EXPECT_EQ(shown("Well/Ended"), !c.onSale) << c.product;
    if (c.onSale) {
      EXPECT_EQ(Get<Text>(body + "Buy/Label")->GetText(),
                BillingController::Instance()->LocalizedPriceStr(DataShop::GetData(c.product)->InAppKey))
          << c.product;
    }
    TakeErrors();
  }
}

TEST_F(PeriodicalEventTest, ANewWeeksPassSellsItsGoldenOffersAfreshUntilThatPassEnds) {
  Open("2027-01-11T10:00:00");
  // The purchase is entered straight into the shop's count, so the pass itself is not golden. This
  // shows that the count is cleared by the change of week and not by anything the golden track
  // does.
  User().Shop->AddPurchaseCount("PeriodicalPass_Normal_0");
  NextDay("2027-01-12T10:00:00");
  EXPECT_EQ(User().Shop->GetPurchaseCount("PeriodicalPass_Normal_0"), 1) << "the same pass";
  NextDay("2027-01-17T10:00:00");
  EXPECT_EQ(User().Shop->GetPurchaseCount("PeriodicalPass_Normal_0"), 0) << "the next week's pass is announced";
  EXPECT_EQ(User().Shop->GetDailyItems(std::string(DataShop::PeriodicalPass)).End,
            *DateTime::TryParse("2027-01-22T23:59:59"));
}

TEST_F(PeriodicalEventTest, APassesStartAndEndMarksReachItsStoredRecord) {
  Open("2027-01-11T10:00:00");
  // Both start marks are set by the opening of the lobby on the pass's first day, with no points
  // earned and no popup opened.
  EXPECT_TRUE(Stored(1).CheckStart.Value());
  EXPECT_TRUE(Stored(1).CheckPassStart.Value());
  EXPECT_FALSE(Stored(1).CheckEnd.Value());
  NextDay("2027-01-16T10:00:00");
  EXPECT_TRUE(Stored(1).CheckEnd.Value()) << "so that its end is told once, also after a restart";
}

// Each pass tells its start, its steps, its claims, its golden purchase and its end once, and the next pass starts
// afresh.
TEST_F(PeriodicalEventTest, APassReportsItsLifeOnceEach) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto reports = [&analytics] {
    // The list is emptied as it is read, so each call answers for the time since the last one and
    // an empty answer means that nothing new was told. Only names of the pass are kept: two
    // beginnings, and an ending that also lets the report of the golden purchase through.
    std::vector<std::string> names;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {}))
      if (call.Name.starts_with("SEASON_PASS") || call.Name.starts_with("smallpass") || call.Name.ends_with("golden"))
        names.push_back(call.Name);
    return Strings::Join(" ", names);
  };
  Open("2027-01-11T10:00:00");
  EXPECT_EQ(reports(), "SEASON_PASS_STARTED smallpass");
  // A level up looks at the pass again.
  const auto levelUp = [] { User().Level = User().Level.Value() + 1; };
  levelUp();
  EXPECT_EQ(reports(), "") << "told once";
  Pass().AddPassEXP(5);
  EXPECT_EQ(reports(), "") << "no step crossed";
  // 5 and 10 make 15 points and cross step 1 at 10, which tells one step report. Taking the reward
  // then tells two more, one in each naming scheme.
  Pass().AddPassEXP(10);
  ASSERT_TRUE(Pass().AcceptReward(1, false));
  EXPECT_EQ(reports(), "smallpass SEASON_PASS_GET_ITEM smallpass_claim");
  ShopController::Instance()->PurchasedMsg_Force("PeriodicalPass_Inventory_0");
  // The report is looked up while it is still in the list, because the next call to reports
  // empties it.
  const auto purchase = std::ranges::find(analytics.Calls, std::string("SEASON_PASS_PURCHASED"), &AnalyticsCall::Name);
  ASSERT_NE(purchase, analytics.Calls.end());
  EXPECT_EQ(purchase->Values.At("CATEGORY").ToString(), "PeriodicalPass_Inventory_0");
  EXPECT_EQ(reports(), "SEASON_PASS_PURCHASED buy_smallpassgolden");
  NextDay("2027-01-16T10:00:00");
  EXPECT_EQ(reports(), "SEASON_PASS_END");
  levelUp();
  EXPECT_EQ(reports(), "");
  // The purchase opened the golden side of step 1, and that reward was never taken. It keeps the
  // record on the old pass, so on the Monday the new pass cannot tell its start yet.
  NextDay("2027-01-18T10:00:00");
  EXPECT_EQ(reports(), "") << "the past pass holds its golden reward";
  // As the pass popup settles it.
  Pass().TryStartPastPassRewards();
  // After the payment the record may move on. The reset itself does not tell the start of the new
  // pass; that comes when the next day makes the controller look at the pass again.
  Pass().TryResetLocalData(true);
  EXPECT_EQ(reports(), "SEASON_PASS_GET_ITEM smallpass");
  NextDay("2027-01-19T10:00:00");
  EXPECT_EQ(reports(), "SEASON_PASS_STARTED");
}

TEST_F(PeriodicalEventTest, ExperienceThatCrossesThreeStepsIsReportedAsOneStep) {
  Open("2027-01-11T10:00:00");
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  analytics.Calls.clear();
  // 35 points go past the steps at 10, 20 and 30 in one addition. The report is sent once for the
  // addition and not once for each step, while the pass still arrives at step 3.
  Pass().AddPassEXP(35);
  EXPECT_EQ(std::ranges::count(analytics.Calls, std::string("smallpass"), &AnalyticsCall::Name), 1);
  EXPECT_EQ(Pass().GetPassStep("Botanical_0"), 3);
}

TEST_F(PeriodicalEventTest, TheShopShowsOnlyTheGoldenOfferOnSale) {
  // Collects the keys of the offers the shop would show in the pass's tab. An empty list means
  // that the tab has nothing to sell.
  const auto onShow = [] {
    std::vector<std::string> keys;
    for (const auto& data : DataShop::GetAppearedDatas())
      if (data.TabID == DataShop::PeriodicalPassTabKey) keys.push_back(data.Key);
    return keys;
  };
  Open("2027-01-11T10:00:00");
  EXPECT_EQ(onShow(), std::vector<std::string>{"PeriodicalPass_Inventory_0"});
  User().InventoryAmountPeriodicalEvent = 10;
  EXPECT_EQ(onShow(), std::vector<std::string>{"PeriodicalPass_Normal_0"}) << "the basket slots are all bought";
  Pass().CheckVipPurchase("PeriodicalPass_Normal_0");
  EXPECT_TRUE(onShow().empty()) << "already golden";
  // The golden track belongs to one week's record. The basket slots are still all bought in the
  // new week, so the plain offer comes back and not the one with a slot.
  NextDay("2027-01-18T10:00:00");
  EXPECT_EQ(onShow(), std::vector<std::string>{"PeriodicalPass_Normal_0"}) << "a new week's pass sells again";
  NextDay("2027-01-23T10:00:00");
  EXPECT_TRUE(onShow().empty()) << "no pass runs on a Saturday";
}

TEST_F(PeriodicalEventTest, TheEndPopupIsDueOnceAfterASeasonThatWasPlayed) {
  Open("2027-01-11T10:00:00");
  NextDay("2027-02-01T10:00:00");
  EXPECT_TRUE(Pass().IsEventEnd());
  EXPECT_FALSE(Pass().IsEventEndPopupEnable()) << "a season without a point played";

  // The lobby is opened again as of the 11th, with a fresh profile. Five points reach no step, yet
  // they are enough for the season to count as played. The popup then needs the season to be over
  // and its shown mark to be off as well.
  Open("2027-01-11T10:00:00");
  Pass().AddPassEXP(5);
  EXPECT_FALSE(Pass().IsEventEndPopupEnable()) << "the season runs";
  NextDay("2027-02-01T10:00:00");
  EXPECT_TRUE(Pass().IsEventEnd());
  EXPECT_TRUE(Pass().IsEventEndPopupEnable());
  Record().IsEndPopupShown = true;
  EXPECT_FALSE(Pass().IsEventEndPopupEnable());
}

TEST_F(PeriodicalEventTest, TheOnOffViewsFollowThePassItsGoldenTrackAndTheSeasonAndTheTimerItsEnd) {
  Open("2027-01-10T10:00:00");
  // The views are spawned on the Sunday and left in place, so each later check is about how they
  // react and not about how they start. Golden and Plain are opposites only while a pass runs: on
  // the Sunday and on the Saturday both are off, the latter even though the track was bought.
  Spawn(R"(<Object name="Views">
    <Object name="During"><OnOffByPeriodicalEvent Active="true"/></Object>
    <Object name="Between"><OnOffByPeriodicalEvent Active="false"/></Object>
    <Object name="Golden"><OnOffyPeriodicalEventPassPurchased ActiveWhenVip="true"/></Object>
    <Object name="Plain"><OnOffyPeriodicalEventPassPurchased ActiveWhenVip="false"/></Object>
    <Object name="Resting"><PeriodicalEventNoticeOnOff OnEvent="false"/></Object>
    <Object name="Timer"><PeriodicalEventTimerView Timer="@Text" Enable="@Text" Over="@Over"/>
      <Object name="Text"><Text/></Object><Object name="Over"/></Object></Object>)");
  RunFrames(3);
  // Each name that is on is added with a space in front, so the expected texts begin with one. The
  // order is that of the list here and not that of the scene.
  const auto shown = [] {
    std::string names;
    for (const char* name : {"During", "Between", "Golden", "Plain", "Resting", "Timer/Text", "Timer/Over"}) {
      if (Get<Transform>(std::string("Views/") + name)->GetObject().IsActiveSelf()) names += std::string(" ") + name;
    }
    return names;
  };
  EXPECT_EQ(shown(), " Between Resting Timer/Over") << "Sunday: the pass is announced";
  NextDay("2027-01-11T00:00:01");
  EXPECT_EQ(shown(), " During Plain Timer/Text");
  EXPECT_EQ(Get<Text>("Views/Timer/Text")->GetText(), TimeUtil::ToDayTimeString(Pass().GetPassRemainTime()));
  Pass().CheckVipPurchase("PeriodicalPass_Inventory_0");
  RunFrames(1);
  EXPECT_EQ(shown(), " During Golden Timer/Text") << "at the purchase, on the same screen";
  NextDay("2027-01-16T00:00:01");
  EXPECT_EQ(shown(), " Between Resting Timer/Over") << "Saturday: the week's pass has ended";
}

TEST_F(PeriodicalEventTest, TheSmallViewsFollowTheWeekdayTheGoldenOfferAndTheBadgesHolder) {
  Open("2027-01-14T10:00:00");
  // Shown on Mondays and Fridays (34).
  const Ref<SceneObject> lastDay = Spawn(R"(<Object name="LastDay"><ItemDayOfWeekOnOff DayOfWeek="34"/></Object>)");
  RunFrames();
  EXPECT_FALSE(lastDay->IsActiveSelf()) << "Thursday";
  NextDay("2027-01-15T00:00:01");
  EXPECT_TRUE(lastDay->IsActiveSelf()) << "Friday, from its midnight";

  // The offer's ribbon: a basket slot while one can still be bought, else the plain golden track.
  const auto offer = [this] {
    return Spawn(
        R"(<Object name="Offer" active="false"><ShopBotanicalPassSelectorItemView ItemInventory="@Slot" ItemNormal="@Plain"/>
      <Object name="Slot" active="false"/><Object name="Plain" active="false"/></Object>)");
  };
  const Ref<SceneObject> withSlot = offer();
  withSlot->SetActive(true);
  EXPECT_TRUE(Get<Transform>("Offer/Slot")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Offer/Plain")->GetObject().IsActiveSelf());
  // The first offer is destroyed before the second is spawned. Both have the same names, and the
  // lookups by path could otherwise find the old one.
  withSlot->DestroyNow();
  User().InventoryAmountPeriodicalEvent = 10;
  const Ref<SceneObject> plain = offer();
  plain->SetActive(true);
  EXPECT_FALSE(Get<Transform>("Offer/Slot")->GetObject().IsActiveSelf());
  EXPECT_TRUE(Get<Transform>("Offer/Plain")->GetObject().IsActiveSelf());

  // A badge under a task's lobby-event badges earns by their kind; the holder finds its badges, hidden ones too.
  const Ref<SceneObject> task = Spawn(R"(<Object name="Task"><CanEarnEventPointsObjView EarnType="Main_Task"/>
      <CanEarnPeriodicalEventPointsObjView/>
      <Object name="Badge"><CanEarnPeriodicalEventPointView Text="@Value" EarnType="FlowerBoard_Task"/>
        <Object name="Value"><Text/></Object></Object>
      <Object name="Hidden" active="false"><CanEarnPeriodicalEventPointView Text="@Value"/><Object name="Value"><Text/></Object></Object>
    </Object>)");
  RunFrames();
  const auto& badges = task->GetComponent<CanEarnPeriodicalEventPointsObjView>()->CanEarnEventPoints();
  ASSERT_EQ(badges.size(), 2u);
  badges.front()->SetText(12);
  EXPECT_FALSE(Get<Transform>("Task/Badge")->GetObject().IsActiveSelf()) << "a quest's task pays no pass points";

  // A holder named in the editor wins over the one above the badge.
  const Ref<SceneObject> order = Spawn(R"(<Object name="Order"><CanEarnEventPointsObjView EarnType="Main_Task"/>
      <Object name="Badge"><CanEarnPeriodicalEventPointView Text="@Value" Parent="@Garden:CanEarnEventPointsObjView"/>
        <Object name="Value"><Text/></Object>
        <Object name="Garden"><CanEarnEventPointsObjView EarnType="FlowerBoard_Task"/></Object></Object>
    </Object>)");
  RunFrames();
  order->GetTransform().Find("Badge")->GetComponent<CanEarnPeriodicalEventPointView>()->SetText(12);
  EXPECT_TRUE(Get<Transform>("Order/Badge")->GetObject().IsActiveSelf());

  // A flower planted for a decoration earns pass points too; a badge with nothing to give hides, and one with points
  // goes when the pass does.
  const Ref<SceneObject> planting = Spawn(R"(<Object name="Planting">
      <CanEarnPeriodicalEventPointView Text="@Value" EarnType="FlowerPlanting"/><Object name="Value"><Text/></Object>
    </Object>)");
  RunFrames();
  CanEarnPeriodicalEventPointView& badge = *planting->GetComponent<CanEarnPeriodicalEventPointView>();
  badge.SetText(12);
  EXPECT_TRUE(planting->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Planting/Value")->GetText(), "12");
  badge.SetText(0);
  EXPECT_FALSE(planting->IsActiveSelf()) << "nothing to earn";
  // The badge was hidden by the 0 and must come back with a new figure. It is left on with 5
  // points, so that its going on the Saturday comes from the end of the pass and not from its
  // text.
  badge.SetText(5);
  ASSERT_TRUE(planting->IsActiveSelf());
  NextDay("2027-01-16T00:00:01");
  EXPECT_FALSE(planting->IsActiveSelf()) << "Saturday: the pass has ended";
}

}  // namespace

namespace {

TEST_F(PeriodicalEventTest, TheBarCrossesIntoAStepAsWideWithoutRunningFull) {
  // Every step here is ten wide, so from 5 to 15 the bar goes from half to half: the width decides, not the step.
  At("2027-01-11T10:00:00");
  LoadSeason();
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 6, "Quest": {"Completed": [2250]}})");
  RunSeconds(2);
  GetEffectController::Instance()->ShowSlider_PeriodicalEvent("Botanical_0", 5, 15, {});
  const auto bar = Get<Slider>("LoadingSlider_BotanicGarden_0/Panel/Bar");
  float peak = 0;
  // The highest value over two seconds is kept because a bar that ran full and came back would end
  // at the same half. Both ends are at 0.5, so a peak under 0.6 leaves no room for such a run.
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    peak = std::max(peak, bar->Value());
  }
  EXPECT_LT(peak, 0.6f);
  EXPECT_NEAR(bar->Value(), 0.5f, 0.01f);
  EXPECT_EQ(Get<Text>("LoadingSlider_BotanicGarden_0/Panel/Level/Number")->GetText(), "1");
  EXPECT_EQ(Get<Text>("LoadingSlider_BotanicGarden_0/Panel/Bar/Label")->GetText(), "5 / 10");
}

// The bar shows what the next step brings, not the step reached.
TEST_F(PeriodicalEventTest, TheBarShowsTheRewardOfTheNextStep) {
  At("2027-01-11T10:00:00");
  LoadSeason({1, 5}, 0, [](nlohmann::ordered_json& tables) {
    for (auto& row : tables["LobbyEventSeasonPass"]) {
      // Only step 1 gets a count of 111, so the figure on the bar tells which step it belongs to.
      // From 2 to 5 points the pass stays below step 1, the next one to reach.
      if (row["Key"] == "Botanical_0_1") row["RewardCount"] = 111;
    }
  });
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 6, "Quest": {"Completed": [2250]}})");
  RunSeconds(2);
  GetEffectController::Instance()->ShowSlider_PeriodicalEvent("Botanical_0", 2, 5, {});
  RunFrames(2);
  const std::string count = Get<Text>("LoadingSlider_BotanicGarden_0/Panel/Next/Count")->GetText();
  EXPECT_NE(count.find("111"), std::string::npos) << count;
}

TEST_F(PeriodicalEventTest, APressOnAStepsRewardTakesItShakesOrSaysHowToGetIt) {
  struct Case {
    const char* cell;
    bool info;  // the press on the reward itself, rather than on its glow while it can be taken
    bool shakes;
    const char* view;  // the view it opens; empty for none
    int taken = 1;     // free rewards taken after it
  };
  // Step 2 reached, the free reward of step 1 taken, no golden track.
  const Case cases[] = {
      {"Step3/Free", false, true, "TutorialEventPeriodical"},  // not reached yet
      {"Step1/Free", false, true, ""},                         // taken
      {"Step1/Vip", false, true, "EventPassPurchase_Botanical_0"},
      {"Step2/Free", true, false, ""},  // can be taken: the press on its glow takes it
      {"Step1/Free", true, true, ""},
      {"Step1/Vip", true, true, "EventPassPurchase_Botanical_0"},
      {"Step2/Free", false, false, "", 2},
  };
  // Each case starts from a new lobby, as a press can take a reward and would change what the
  // following cases find.
  for (const Case& c : cases) {
    At("2027-01-11T10:00:00");
    LoadSeason();
    OpenLobby(R"({"Quest": {"Completed": [2250]}})",
              "<Object use='UI/View/View - EventPass_Botanical_0'/><Object use='UI/View/View - "
              "EventPassPurchase_Botanical_0'/><Object use='UI/View/View - TutorialEventPeriodical'/>");
    Pass().AddPassEXP(25);
    ASSERT_TRUE(Pass().AcceptReward(1, false));
    // Taking step 1 brings up its reward popup. It gets time to appear, and everything is then
    // closed, so that the views checked after the press come from the press alone.
    RunSeconds(1);
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
    TakeErrors();
    Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
    RunSeconds(1.5);
    const std::string cell = std::string("EventPass_Botanical_0/Panel/Body/Steps/Content/") + c.cell;
    // A reward has two buttons, the cell itself and the glow over it named Take. Only the glow
    // takes a reward: on step 2 a press on it raises the count to 2, while a press on the cell
    // leaves it at 1 and does not shake it.
    Get<Button>(c.info ? cell : cell + "/Take")->OnClick.Invoke();
    RunFrames(2);
    const std::string what = Format("{0}{1}", c.cell, c.info ? " info" : "");
    // Two frames after the press the shake must still be playing. A later look would find it
    // finished and could not tell it from a press that did nothing.
    EXPECT_EQ(Tween::IsPlayingOn(Get<Transform>(cell)), c.shakes) << what;
    for (const char* view : {"TutorialEventPeriodical", "EventPassPurchase_Botanical_0"}) {
      EXPECT_EQ(UIViewController::CheckView(view), std::string_view(view) == c.view) << what << ": " << view;
    }
    EXPECT_EQ(Stored(1).GetRewardStep.Count(), c.taken) << what;
    RunSeconds(1);
    TakeErrors();
  }
}

// Without the golden track its rewards wear their crown and a lock, and the popup offers the track; bought, the
// locks go and the popup says the track is the player's.
TEST_F(PeriodicalEventTest, TheGoldenRewardsWearALockUntilTheTrackIsBought) {
  At("2027-01-11T10:00:00");
  LoadSeason();
  OpenLobby(R"({"Quest": {"Completed": [2250]}})", "<Object use='UI/View/View - EventPass_Botanical_0'/>");
  const std::string popup = "EventPass_Botanical_0/Panel/Body/";
  const auto shown = [&](const std::string& part) { return Get<Transform>(popup + part)->GetObject().IsActiveSelf(); };
  Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
  RunSeconds(1.5);
  EXPECT_TRUE(shown("Steps/Content/Step1/Vip/Crown"));
  EXPECT_TRUE(shown("Steps/Content/Step1/Vip/Lock"));
  EXPECT_FALSE(shown("Golden/On"));
  EXPECT_TRUE(shown("Golden/Off"));
  TakeErrors();

  Pass().CheckVipPurchase("PeriodicalPass_Inventory_0");
  ASSERT_TRUE(Pass().IsPassVip());
  // The popup is closed and shown again after the purchase, so this checks what a new showing
  // draws. The crown stays on as the sign of the golden track; only the lock depends on the
  // purchase.
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
  RunSeconds(1.5);
  EXPECT_TRUE(shown("Steps/Content/Step1/Vip/Crown"));
  EXPECT_FALSE(shown("Steps/Content/Step1/Vip/Lock"));
  EXPECT_TRUE(shown("Golden/On"));
  EXPECT_FALSE(shown("Golden/Off"));
  TakeErrors();
}

// A press on a reward not reached yet tells what it is: a plant of a season opens that season's page of the plant
// book, a coin the pass's rules.
TEST_F(PeriodicalEventTest, APressOnAPlantNotReachedOpensItsPageOfThePlantBook) {
  At("2027-01-11T10:00:00");
  LoadSeason({1, 5}, 0, [](nlohmann::ordered_json& tables) {
    // Row 3 is step 3 of Botanical_0, because that table's rows come first and begin with step 0.
    // No points are added in this test, so steps 3 and 4 are both out of reach and differ only in
    // what they would pay.
    tables["LobbyEventSeasonPass"][3]["Reward"] = "zhiwu_lianhua_01";  // the third step's free reward
  });
  OpenLobby(R"({"Quest": {"Completed": [2250]}})",
            "<Object use='UI/View/View - EventPass_Botanical_0'/><Object use='UI/View/View - PlantBook'/>"
            "<Object use='UI/View/View - TutorialEventPeriodical'/>");
  Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
  RunSeconds(1.5);
  const std::string steps = "EventPass_Botanical_0/Panel/Body/Steps/Content/";
  Get<Button>(steps + "Step4/Free")->OnClick.Invoke();
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView("TutorialEventPeriodical")) << "a coin";
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PlantBook));
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
  RunSeconds(1.5);
  Get<Button>(steps + "Step3/Free")->OnClick.Invoke();
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::PlantBook));
  EXPECT_FALSE(UIViewController::CheckView("TutorialEventPeriodical"));
  TakeErrors();
}

// A pass whose golden track has nothing on sale: a press on a golden reward only shakes it.
TEST_F(PeriodicalEventTest, WithNoGoldenTrackOnSaleAGoldenRewardOnlyShakes) {
  At("2027-01-11T10:00:00");
  LoadSeason({1, 5}, 0, [](nlohmann::ordered_json& tables) {
    // With all three variants empty, GetPassShopKey has no offer to name. The golden rewards then
    // have no purchase popup to lead to, and both the glow and the cell itself are pressed to
    // check this.
    for (const char* key : {"PassShopKeyInventory", "PassShopKeyNormal", "PassShopKeyComplete"})
      tables["PeriodicalEvent"][0][key] = "";
  });
  OpenLobby(R"({"Quest": {"Completed": [2250]}})",
            "<Object use='UI/View/View - EventPass_Botanical_0'/><Object use='UI/View/View - "
            "EventPassPurchase_Botanical_0'/><Object use='UI/View/View - TutorialEventPeriodical'/>");
  ASSERT_TRUE(Pass().GetPassShopKey().empty());
  Get<BasePopup>("EventPass_Botanical_0")->Show(true, {});
  RunSeconds(1.5);
  const std::string cell = "EventPass_Botanical_0/Panel/Body/Steps/Content/Step1/Vip";
  for (const std::string& press : {cell + "/Take", cell}) {
    Get<Button>(press)->OnClick.Invoke();
    RunFrames(2);
    EXPECT_TRUE(Tween::IsPlayingOn(Get<Transform>(cell))) << press;
    EXPECT_FALSE(UIViewController::CheckView("EventPassPurchase_Botanical_0")) << press;
    EXPECT_FALSE(UIViewController::CheckView("TutorialEventPeriodical")) << press;
    RunSeconds(1);
  }
  TakeErrors();
}

TEST_F(PeriodicalEventTest, TheRulesNameTheSeasonsRewardsAndDatesAndKeepTheirOwnWordsOutOfSeason) {
  using AppUtils::TermFormat;
  const auto open = [this](const char* time) {
    At(time);
    LoadSeason();
    OpenLobby(R"({"Quest": {"Completed": [2250]}})", "<Object use='UI/View/View - TutorialEventPeriodical'/>");
    Get<BasePopup>("TutorialEventPeriodical")->Show(true, {});
    RunFrames(2);
    const auto text = [](const char* path) {
      return Get<Text>(std::string("TutorialEventPeriodical/Panel/Body/") + path)->GetText();
    };
    return std::tuple(text("Activity"), text("Reward/Text"), text("Dates/Start"), text("Dates/End"));
  };
  // The season began on the 4th, but the start shown is the 11th, the first day of the week's
  // pass, while the end is the last day of the season. Out of season there is no reward line, and
  // both dates fall back to the smallest date instead of keeping those of an earlier season.
  EXPECT_EQ(open("2027-01-11T10:00:00"),
            std::tuple(TermFormat("Popup_Desc_EventBotanicalGarden_Info_2"),
                       TermFormat("Tutorial_Botanical_Main_4", TermFormat("ItemName_zhiwu_xiyoude_zhongzi_hezi_01"),
                                  TermFormat("ItemName_zhiwu_lianhua_12")),
                       TermFormat("Tutorial_Botanical_StartDate", DateTime(2027, 1, 11)),
                       TermFormat("Tutorial_Botanical_EndDate", DateTime(2027, 1, 31))));
  EXPECT_EQ(open("2026-12-01T10:00:00"), std::tuple(TermFormat("Popup_Desc_EventBotanicalGarden_Info"), std::string(),
                                                    TermFormat("Tutorial_Botanical_StartDate", DateTime::MinValue()),
                                                    TermFormat("Tutorial_Botanical_EndDate", DateTime::MinValue())));
  TakeErrors();
}

TEST_F(PeriodicalEventTest, ABarWithNoGainStillPulsesAndGoesBackAndOneSwitchedOffStopsWhereItIs) {
  At("2027-01-11T10:00:00");
  LoadSeason();
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 6, "Quest": {"Completed": [2250]}})");
  RunSeconds(2);
  GetEffectController::Instance()->ShowSlider_PeriodicalEvent("Botanical_0", 5, 5, {});
  const auto bar = Get<Transform>("LoadingSlider_BotanicGarden_0");
  // The parent is noted while the bar is running. A bar that ends its run goes back to the pool,
  // so finding the same parent later shows that it did not.
  const auto parent = bar->Parent();
  EXPECT_EQ(Get<Text>("LoadingSlider_BotanicGarden_0/Panel/Gain")->GetText(), "+0");
  float peak = 0;
  // The pulse is over within a moment, so the largest scale seen over half a second is kept. A
  // single look at the end could miss it.
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    peak = std::max(peak, Get<Transform>("LoadingSlider_BotanicGarden_0/Panel")->LocalScale().x);
  }
  EXPECT_GT(peak, 1.1f) << "it pulses";
  EXPECT_NEAR(Get<Slider>("LoadingSlider_BotanicGarden_0/Panel/Bar")->Value(), 0.5f, 0.01f);
  RunSeconds(3);
  EXPECT_FALSE(bar->GetObject().IsActiveInHierarchy()) << "back in the pool";

  GetEffectController::Instance()->ShowSlider_PeriodicalEvent("Botanical_0", 5, 8, {});
  ASSERT_EQ(Get<Transform>("LoadingSlider_BotanicGarden_0"), bar) << "the pooled bar again";
  RunSeconds(0.8);
  // Switched off 0.8 seconds into its run, the bar stays off for longer than a whole run takes.
  // Once it is switched on again, nothing may be left that would move it back to the pool or hide
  // it.
  bar->GetObject().SetActive(false);
  RunSeconds(4);
  bar->GetObject().SetActive(true);
  RunFrames(1);
  EXPECT_EQ(bar->Parent(), parent) << "its run ended where it was switched off, without going back";
  EXPECT_TRUE(bar->GetObject().IsActiveInHierarchy());
}

TEST_F(PeriodicalEventTest, HoldingABotanicDayOfTheFlowerBoardShowsItsTipAboveTheWeek) {
  At("2027-01-11T10:00:00");
  LoadSeason();
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 6, "Quest": {"Completed": [2250]}})");
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::FlowerBoardQuest);
  RunSeconds(1.5);
  const std::string week = "FlowerBoardQuest/Panel/Body/Rows/Week/";
  ASSERT_TRUE(Get(week + "Day0/Botanic")->IsActiveInHierarchy());
  const auto tip = Get(week + "Tip");
  const Vector2 monday = AreaOf(week + "Day0").Center();
  // A short tap must not bring up the tip; only a press that is held does, and letting go takes it
  // away. The tap comes first, as a tip left over from it would make the check of the long press
  // worthless.
  Tap(monday);
  RunSeconds(1);
  EXPECT_FALSE(tip->IsActiveSelf());
  Press(monday);
  RunSeconds(0.5);
  ASSERT_TRUE(tip->IsActiveSelf());
  // From the 11th at 10:00 to the last second of the 31st there are just under 20 days and 14
  // hours, which the tip shows as 21.
  EXPECT_EQ(Get<Text>(week + "Tip/Days")->GetText(), "21 days left");
  for (int day = 0; day < 7; ++day) {
    const std::string cell = week + "Day" + std::to_string(day);
    EXPECT_FALSE(AreaOf(week + "Tip").Overlaps(AreaOf(cell))) << cell;
  }
  Release();
  EXPECT_FALSE(tip->IsActiveSelf());
}

// The seasons here are the shipped ones; no test of this fixture puts its own in their place. A
// change to the shipped dates, plants, quests or texts can therefore fail these tests although the
// code is unchanged.
class ShippedSeasonsTest : public LobbyTest {
 protected:
  static bool ShownInBook(const std::string& path) {
    return Get<Transform>("PlantBook/Panel/Body/" + path)->GetObject().IsActiveSelf();
  }
};

TEST_F(ShippedSeasonsTest, ASeasonIsBoundOnEveryDayButTheDaysBetweenTwo) {
  Clock::Set(DateTime(2027, 1, 10, 10, 0, 0));
  OpenLobby(R"({"Level": 6, "Quest": {"Completed": [2250, 2260]}})");
  // Sunday the 10th lies between two weekday passes. The season stays bound on such a day, and the
  // index already names the pass that starts on the 11th.
  EXPECT_EQ(User().PeriodicalEventLocal->EventKey.Value(), "Botanical_0");
  EXPECT_EQ(PeriodicalEventController::Instance()->GetPassIndex(), 1);
}

// Other passes ask the season pass's controller by their key: a botanic key answers with the running pass's start.
TEST_F(ShippedSeasonsTest, APassKeyTellsItsKindAndTheBotanicOneItsRunningPassesStart) {
  Clock::Set(DateTime(2027, 1, 13, 10, 0, 0));
  OpenLobby(R"({"Level": 6, "Quest": {"Completed": [2250, 2260]}})");
  const auto pass = SeasonPassController::Instance();
  ASSERT_TRUE(pass);
  using Type = SeasonPassController::PassEventType;
  for (const auto& [key, type] : std::vector<std::pair<std::string, Type>>{
           {"Botanical_0", Type::PeriodicalEvent}, {"Easter_2", Type::LobbyEvent}, {"Nope_0", Type::None}}) {
    EXPECT_EQ(SeasonPassController::GetPassType(key), type) << key;
  }
  EXPECT_EQ(pass->GetPassStartTime("Botanical_0"), DateTime(2027, 1, 11));
  EXPECT_EQ(pass->GetPassStartTime("Nope_0"), DateTime::MinValue());
}

namespace {

/// The lotus's chain, from its first plant to its twelfth.
std::string LotusChain() {
  std::string items;
  for (int id = 7741; id <= 7752; ++id) items += Format("{0}\"{1}\": 0", items.empty() ? "" : ", ", id);
  return items;
}

}  // namespace

TEST_F(ShippedSeasonsTest, ThePlantBooksTabSaysWhatThePlayerCanDoWithItsPlant) {
  struct Case {
    int tab;
    bool owned, rewarded;
    const char* desc;
    bool claim, plant, garden, timer, badge;
    int on;  // the tab drawn on top
  };
  // The claim shows only for a whole chain not yet paid; once paid, planting takes its place.
  // Timer and badge never show together here: the one counts while the plant can still be grown,
  // the other marks a claim that waits. Asking for tab 2, which is locked, falls back to the first
  // tab.
  const Case cases[] = {
      {0, false, false, "PlantBook_Desc_During_0", false, false, true, true, false, 0},
      {0, true, false, "PlantBook_Desc_Found_0", true, false, false, false, true, 0},
      {0, true, true, "PlantBook_Desc_Rewarded_0", false, true, true, false, false, 0},
      {1, false, false, "PlantBook_Desc_Before_1", false, false, false, false, false, 1},
      {2, false, false, "PlantBook_Desc_During_0", false, false, true, true, false, 0},  // the locked tab
  };
  for (const Case& c : cases) {
    Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
    // The plants found and the chains paid are kept apart in the profile. 7740 among the
    // categories marks the lotus's chain as paid, and the ids from 7741 on are its plants.
    OpenLobby(
        Format(
            R"({{"Level": 6, "Quest": {{"Completed": [2250, 2260]}}, "CollectionItems": {{{0}}}, "CollectionCategories": [{1}]}})",
            c.owned ? LotusChain() : "", c.rewarded ? "7740" : ""),
        "<Object use='UI/View/View - PlantBook'/>");
    Get<BasePopup>("PlantBook")->Show(true, {c.tab});
    RunFrames(2);
    EXPECT_EQ(Get<Text>("PlantBook/Panel/Body/Page/Description")->GetText(), AppUtils::TermFormat(c.desc)) << c.tab;
    EXPECT_EQ(ShownInBook("Page/Buttons/Claim"), c.claim) << c.desc;
    EXPECT_EQ(ShownInBook("Page/Buttons/PlantIt"), c.plant) << c.desc;
    EXPECT_EQ(ShownInBook("Page/Buttons/ToGarden"), c.garden) << c.desc;
    EXPECT_EQ(ShownInBook("Page/Plant/Timer"), c.timer) << c.desc;
    EXPECT_EQ(ShownInBook("Tabs/Lotus/Badge"), c.badge) << c.desc;
    EXPECT_EQ(ShownInBook("Tabs/Lotus/On"), c.on == 0) << c.desc;
    EXPECT_EQ(ShownInBook("Tabs/Magnolia/On"), c.on == 1) << c.desc;
    TakeErrors();
  }
}

TEST_F(ShippedSeasonsTest, ThePlantBookOpenedByTheCollectionBookPaysWithoutPlanting) {
  for (const bool fromBook : {true, false}) {
    Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
    OpenGameScene(Format(
        R"({{"IsFirstPlay": 1, "Level": 6, "Quest": {{"Completed": [2250, 2260, 71999, 72660]}}, "CollectionItems": {{{0}}}}})",
        LotusChain()));
    RunSeconds(2);
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
    const int jewels = User().Jewel.Value();
    // The two arguments are the tab and whether the collection book opened this one. The jewels
    // are paid and the book closes in both cases. The flag decides only what comes after, and with
    // it set the view for choosing the plant's spot must stay away.
    UIViewController::ShowView(ViewDB::PlantBook, 0, fromBook);
    RunSeconds(1);
    auto& book = *Get<BasePopup>("PlantBook");
    Get<Button>("PlantBook/Panel/Body/Page/Buttons/Claim")->Click();
    RunSeconds(3);
    TakeErrors();
    EXPECT_EQ(User().Jewel.Value(), jewels + 50) << fromBook;
    EXPECT_FALSE(book.IsShown()) << fromBook;
    EXPECT_EQ(UIViewController::CheckView("ChangeObject"), !fromBook) << "the lotus's spot offered";
  }
}

TEST_F(ShippedSeasonsTest, ThePlantBooksLastMinuteCountsSecondsAndThenClosesTheSeasonsTab) {
  Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
  OpenLobby(R"({"Level": 6, "Quest": {"Completed": [2250, 2260]}})", "<Object use='UI/View/View - PlantBook'/>");
  const DateTime end = PeriodicalEventController::Instance()->GetEventEndTime();
  ASSERT_GT(end, DateTime(2027, 1, 11));
  // The clock is set to half a minute before the end. A few frames pass until the label is read,
  // so a little less than 30 seconds are left, and the part of a second counts as a whole one. The
  // 32 seconds run below then take the open book past the end, and it has to change without being
  // shown again.
  Clock::Set(end.AddSeconds(-30));
  RunFrames(2);
  Get<BasePopup>("PlantBook")->Show(true, {0});
  RunFrames(2);
  EXPECT_EQ(Get<Text>("PlantBook/Panel/Body/Page/Plant/Timer/Label")->GetText(),
            AppUtils::TermFormat("DurationInfo_Seconds", 30))
      << "29 whole seconds and a part left";
  RunSeconds(32);
  TakeErrors();
  EXPECT_FALSE(ShownInBook("Page/Plant/Timer"));
  EXPECT_FALSE(ShownInBook("Page/Buttons/ToGarden"));
  EXPECT_EQ(Get<Text>("PlantBook/Panel/Body/Page/Description")->GetText(),
            AppUtils::TermFormat("PlantBook_Desc_Before_0"));
}

TEST_F(ShippedSeasonsTest, TheOpeningLevelIsWrittenWithTheLanguagesGroupSeparator) {
  constexpr const char* Path = "tables/Quest.json";
  auto quests = nlohmann::ordered_json::parse(ContentFiles::Read(Path));
  for (auto& row : quests) {
    if (row["Id"] == 71999) row["NeedLevel"] = 1200;
  }
  // The changed table is added before the lobby opens, so the quests are loaded with a level of
  // 1200. A number of four digits is needed here, as the usual level 6 would look the same with or
  // without a separator.
  AddFile(Path, quests.dump());
  OpenLobby();
  UIViewController::ShowView("TutorialOpenBotanicalGarden");
  RunFrames(3);
  EXPECT_EQ(Get<Text>("TutorialOpenBotanicalGarden/Panel/Body/Level/Number")->GetText(), "1,200");
}

TEST_F(ShippedSeasonsTest, TheSeasonsWaitForTheirOpeningLevelAndSayWhichItIs) {
  Clock::Set(DateTime(2027, 1, 10, 10, 0, 0));
  OpenLobby(R"({"Level": 5, "Quest": {"Completed": [2250, 2260]}})");
  auto& periodical = *PeriodicalEventController::Instance();
  EXPECT_FALSE(periodical.IsEventEnabled());
  EXPECT_EQ(periodical.GetAwaitedOpeningLevel(), 6);
  UIViewController::ShowView("TutorialOpenBotanicalGarden");
  RunFrames(3);
  EXPECT_EQ(Get<Text>("TutorialOpenBotanicalGarden/Panel/Body/Level/Number")->GetText(), "6");

  // The level is raised in the running lobby. Within a few frames it has to complete quest 71999,
  // open the one that follows and enable the season, with no restart in between.
  User().Level = 6;
  RunFrames(3);
  EXPECT_TRUE(User().Quest->Completed.Contains(71999));
  EXPECT_TRUE(User().Quest->Opened.Contains(72660)) << "the corner for the plants opens in the same session";
  EXPECT_TRUE(periodical.IsEventEnabled());
  EXPECT_EQ(periodical.GetAwaitedOpeningLevel(), 0);
}

TEST_F(ShippedSeasonsTest, TheSeasonsChainShowsEachItemInItsSlotFadedUntilFoundUnderTheSeasonsDecoration) {
  Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
  OpenLobby(R"({"Level": 6, "Quest": {"Completed": [2250, 2260]}, "CollectionItems": {"7741": 0, "7742": 0}})");
  UIViewController::ShowView("PeriodicalBook");
  RunFrames(3);
  const auto cell = [](int i, const char* child) {
    return Get<SceneObject>(Format("PeriodicalBook/Panel/Body/Chain/Item{0}{1}", i, child));
  };
  // The slot keeps its own picture; the item sits on it.
  EXPECT_EQ(cell(1, "")->GetComponent<Image>()->GetSprite().Name(), "ui/slot");
  // The profile holds 7741 and 7742, so of the three slots looked at only the first is found.
  // Slots count from 1, like the numbers in the item names, and the last one checks that the chain
  // is filled to its end.
  for (const auto& [i, type, found] :
       {std::tuple{1, ItemType::zhiwu_lianhua_01, true}, std::tuple{3, ItemType::zhiwu_lianhua_03, false},
        std::tuple{12, ItemType::zhiwu_lianhua_12, false}}) {
    const auto icon = cell(i, "/Icon")->GetComponent<Image>();
    EXPECT_EQ(icon->GetSprite(), AtlasConfig::Instance().GetItemIcon(type)) << i;
    EXPECT_EQ(icon->IsGrey(), !found) << i;
    EXPECT_NEAR(icon->Alpha(), found ? 1.0f : 0.51f, 0.01f) << i;
    EXPECT_EQ(cell(i, "/Unknown")->IsActiveSelf(), !found) << i;
  }
  EXPECT_EQ(Get<Transform>("PeriodicalBook/Panel/Body/Fx")->ChildCount(), 1);
  // A second showing replaces the decoration rather than adding one.
  UIViewController::ShowView("PeriodicalBook");
  RunFrames(3);
  EXPECT_EQ(Get<Transform>("PeriodicalBook/Panel/Body/Fx")->ChildCount(), 1);
}

TEST_F(ShippedSeasonsTest, TheSeasonsBookSaysHowFarThePlayerIsAndWhenTheSeasonEnds) {
  struct Case {
    DateTime at;
    const char* profile;
    const char *words, *date;
    bool seen;
  };
  const char* dates = "The season ends January 31. Passes run on Mon, Tue, Wed, Thu, Fri.";
  for (const auto& [at, profile, words, date, seen] : {
           Case{DateTime(2027, 1, 11, 10, 0, 0), R"({"Level": 6, "Quest": {"Completed": [2250, 2260]}})",
                "Popup_Desc_EventBotanicalGarden_Info_2", dates, false},
           Case{DateTime(2027, 1, 11, 10, 0, 0), R"({"Level": 6, "Quest": {"Completed": [2250, 2260, 72660]}})",
                "Popup_Desc_EventBotanicalGarden_Info", dates, false},
           Case{DateTime(2027, 1, 11, 10, 0, 0),
                R"({"Level": 6, "Quest": {"Completed": [2250, 2260]}, "CollectionItems": {"7752": 0}})",
                "Popup_Desc_EventBotanicalGarden_Info_5", dates, true},
           Case{DateTime(2027, 2, 1, 10, 0, 0), R"({"Level": 6, "Quest": {"Completed": [2250, 2260]}})",
                "Popup_Desc_EventBotanicalGarden_Info_2", "No season is running in the botanic garden now.", false},
       }) {
    Clock::Set(at);
    OpenLobby(profile);
    UIViewController::ShowView("PeriodicalBook");
    RunFrames(3);
    EXPECT_EQ(Get<Text>("PeriodicalBook/Panel/Body/Description")->GetText(), AppUtils::TermFormat(words)) << profile;
    EXPECT_EQ(Get<Text>("PeriodicalBook/Panel/Body/Date")->GetText(), date) << at.ToString();
    // Showing the book to a player who has the last plant also sets the mark that the season was
    // seen complete, and this mark takes the season's button out of the lobby. The other cases
    // must leave it off.
    EXPECT_EQ(User().PeriodicalEventLocal->IsEventCompleteCheck, seen) << profile;
    TakeErrors();
  }
}

TEST_F(ShippedSeasonsTest, TheSeasonsBookShowsTheChainItIsGivenWithItsNextButton) {
  Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
  OpenLobby(R"({"Level": 6, "Quest": {"Completed": [2250, 2260]}})");
  // The category can arrive as the enum or as a plain number. A std::any gives its value back only
  // as the exact type it holds, so each form has to be read by itself. The false that follows it
  // makes the book show Next in the place of Close.
  for (const std::any& category :
       {std::any(ItemCategory::zhiwu_mulan), std::any(static_cast<int>(ItemCategory::zhiwu_mulan))}) {
    UIViewController::ShowView("PeriodicalBook", category, false);
    RunFrames(3);
    EXPECT_EQ(Get<Image>("PeriodicalBook/Panel/Body/Chain/Item1/Icon")->GetSprite(),
              AtlasConfig::Instance().GetItemIcon(ItemType::zhiwu_mulan_01))
        << category.type().name();
    EXPECT_TRUE(Get<Transform>("PeriodicalBook/Panel/Body/Next")->GetObject().IsActiveSelf());
    EXPECT_FALSE(Get<Transform>("PeriodicalBook/Panel/Body/Close")->GetObject().IsActiveSelf());
    UIViewController::HideView("PeriodicalBook");
    RunFrames(3);
    TakeErrors();
  }
}

TEST_F(ShippedSeasonsTest, EachSeasonsStartDialogueIsShipped) {
  GameData::Load(DataLoad::JoinSources());
  EXPECT_EQ(GameData::Find<GameData::PeriodicalEventData>("Botanical_0")->StartDialogue, 2022051201);
  EXPECT_EQ(GameData::Find<GameData::PeriodicalEventData>("Botanical_1")->StartDialogue, 2022081004);
  // The magnolia's three that follow on from the summer are chosen by number.
  for (const int group : {2022051201, 2022081004, 2022081003, 2022072701, 2022072700}) {
    const auto first = DialogueController::GetDiaglogueData(group, DialogueController::FirstIndex);
    ASSERT_EQ(first.size(), 1u) << group;
    EXPECT_EQ(first.front()->CoolTime, -1) << group << " plays once";
  }
}

TEST_F(ShippedSeasonsTest, TheMagnoliasStartDialogueFollowsOnFromTheSummerTheyMet) {
  // The magnolia's first pass day of 2027; a player who never met the summer's pass hears its own opening.
  for (const bool metSummer : {false, true}) {
    std::vector<int> started;
    // Collects the dialogue groups in the order in which they begin, and a group that follows
    // itself is kept once. The subscription ends with the loop's pass, so the second player's list
    // holds nothing of the first player's.
    const Disposable listening = MessageBroker::Receive<DialoguePassed>().Subscribe([&](const DialoguePassed& line) {
      if (line.IsStart && (started.empty() || started.back() != line.Group)) started.push_back(line.Group);
    });
    Clock::Set(DateTime(2027, 2, 2, 10, 0, 0));
    // The summer the player met is the latest run of its kind; the first pass through loads the tables.
    const std::string summer = metSummer ? LobbyEventController::KeyOf("Summer_0") : std::string();
    OpenGameScene(Format(R"({{"IsFirstPlay": 1, "Level": 6, "Quest": {{"Completed": [2250, 2260, 71999]}}{0}}})",
                         metSummer ? Format(R"(, "LobbyEventLocal": {{"LobbyEventDatas": {{"{0}": {{"EventKey": "{0}",
                                              "PassDialogue": 1}}}}}})",
                                            summer)
                                   : std::string()));
    RunSeconds(3);
    ASSERT_EQ(PeriodicalEventController::Instance()->GetEventKey(), "Botanical_1");
    ASSERT_FALSE(started.empty()) << metSummer;
    EXPECT_EQ(started.front() == 2022081003, !metSummer) << started.front();
    TakeErrors();
  }
}

TEST_F(ShippedSeasonsTest, BeforeTheTerraceIsDoneNoLevelIsAwaited) {
  Clock::Set(DateTime(2027, 1, 10, 10, 0, 0));
  OpenLobby(R"({"Level": 9, "Quest": {"Completed": [2250]}})");
  EXPECT_FALSE(User().Quest->Completed.Contains(71999));
  EXPECT_FALSE(PeriodicalEventController::Instance()->IsEventEnabled());
  // 0 is also the answer once the seasons are open, so it only means that no level is being waited
  // for. This player is above level 6 and still has no season, because quest 2260 is not
  // completed.
  EXPECT_EQ(PeriodicalEventController::Instance()->GetAwaitedOpeningLevel(), 0);
}

}  // namespace

namespace {

/// Orders delivered on the garden's board, on the real screen.
class PassDeliveryTest : public BoardTest {
 protected:
  /// Answers whether the order showed the pass points it pays.
  bool Deliver(const char* time) {
    // The profile brings an open order, and the flower it asks for is put on the board by hand.
    // The garden's board has to be chosen before the screen changes to it, and the two tutorials
    // are completed before the first tap on the orders.
    Clock::Set(*DateTime::TryParse(time));
    OpenGameScene(
        R"({"IsFirstPlay": 1, "Level": 6, "Exp": 30, "DialogueData": {"CompletedOneTime": [2022051201]}, "Quest": {"Completed": [2250, 2260]},
      "FlowerBoardQuestLocal": {"Opened": {"_data": [{"Index": 0, "QuestID": 1, "Rate": 0}]}}})");
    RunSeconds(2);
    MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(2);
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
    Put(ItemType::hua_baihe_04, {0, 0});
    // The mark on the orders button is read before the orders are opened, and the points on the
    // order before it is delivered. After the delivery the order is gone, and neither could be
    // told from the state of the screen.
    _marked = Get<Transform>("Orders/Pass")->GetObject().IsActiveInHierarchy();
    RunScript("tap Orders\nwait 1");
    const bool shown = Get<Transform>("Slot0/PassPoints")->GetObject().IsActiveInHierarchy();
    RunScript("tap Slot0/Panel/Deliver\nwait 0.5");
    return shown;
  }
  static int Exp() { return PeriodicalEventController::Instance()->GetPassEXP().Value(); }
  /// Whether the garden's orders button wore the pass's mark.
  bool _marked = false;
};

TEST_F(PassDeliveryTest, AnOrderPaysPassPointsOnlyWhileThePassRunsAndItsBarFliesUp) {
  EXPECT_FALSE(Deliver("2027-01-10T10:00:00"));
  EXPECT_TRUE(User().FlowerBoardQuestLocal->Opened.Get(0)->IsComplete);
  EXPECT_EQ(Exp(), 0) << "Sunday announces the pass";
  EXPECT_FALSE(_marked);

  // The second delivery opens a new scene with the same profile, so the 12 points come from this
  // order alone. The only difference from the first is the day.
  EXPECT_TRUE(Deliver("2027-01-11T10:00:00"));
  EXPECT_EQ(Exp(), 12) << "a flower of level 4 pays 12";
  EXPECT_TRUE(_marked);
  EXPECT_TRUE(Get<Transform>("LoadingSlider_BotanicGarden_0")->GetObject().IsActiveInHierarchy());
  RunSeconds(3);
  EXPECT_FALSE(Get<Transform>("LoadingSlider_BotanicGarden_0")->GetObject().IsActiveInHierarchy());
}

TEST_F(PassDeliveryTest, TheBarRunsFullFirstOnlyWhenTheStepItReachesIsWider) {
  Clock::Set(*DateTime::TryParse("2027-01-11T10:00:00"));
  OpenGameScene(
      R"({"IsFirstPlay": 1, "Level": 6, "Exp": 30, "DialogueData": {"CompletedOneTime": [2022051201]}, "Quest": {"Completed": [2250, 2260]}})");
  RunSeconds(2);
  // Points earned fly the bar from where the pass stood before them to where it stands after.
  PeriodicalEventController::Instance()->AddPassEXP(15, {});
  const auto earned = Get<Slider>("LoadingSlider_BotanicGarden_0/Panel/Bar");
  RunFrames(1);
  // One frame in, the bar must still be near its start. A bar that began at the new total would
  // stand at 0.75 at once, and the check after two seconds could not tell.
  EXPECT_LT(earned->Value(), 0.1f) << "from no points";
  RunFrames(119);
  EXPECT_NEAR(earned->Value(), 15.f / 20, 0.01f);
  EXPECT_EQ(Get<Text>("LoadingSlider_BotanicGarden_0/Panel/Bar/Label")->GetText(), "15 / 20");
  RunSeconds(2);
  // The shipped steps stand at 20, 45, ..., 735 and 825: each wider than the one before, but for the last.
  struct Case {
    int from, to;
    bool fullFirst;
    float end;
    const char* rate;
  };
  // Step 1 stands at 20 and step 2 at 45, so the way between them is 25 wide: 40 points are 20 of
  // 25, and 30 points are 10 of 25. From 735 to 825 it is 90, and 830 points would be 95 of it but
  // are held at 90.
  const Case cases[] = {
      {25, 40, false, 20.f / 25, "20 / 25"},  // within one step
      {10, 30, true, 10.f / 25, "10 / 25"},   // into a wider step: full, then down to where it stands
      {740, 830, false, 1, "90/90"},          // into the last step, as wide: past its width the figure stops
  };
  for (const Case& c : cases) {
    GetEffectController::Instance()->ShowSlider_PeriodicalEvent("Botanical_0", c.from, c.to, {});
    const auto bar = Get<Slider>("LoadingSlider_BotanicGarden_0/Panel/Bar");
    float peak = 0, last = 0;
    for (int frame = 0; frame < 120; ++frame) {
      RunFrames(1);
      peak = std::max(peak, bar->Value());
      // Frame 70, counted from 0, is about 1.2 seconds into the run. A bar that ran full has
      // turned back by then but has not arrived, which tells a slow way down from a jump to the
      // final value.
      if (frame == 70) last = bar->Value();
    }
    // The peak says nothing when the bar is meant to end full, because it gets there in any case.
    // The last case is therefore checked only by its end and its figure.
    if (c.end < 1) EXPECT_EQ(peak > 0.99f, c.fullFirst) << c.from << " to " << c.to;
    EXPECT_NEAR(bar->Value(), c.end, 0.01f) << c.from << " to " << c.to;
    if (c.fullFirst) EXPECT_GT(last, c.end + 0.1f) << "on its way down at 1.2 s";
    EXPECT_EQ(Get<Text>("LoadingSlider_BotanicGarden_0/Panel/Bar/Label")->GetText(), c.rate);
    RunSeconds(2);
  }
}

/// The lotus grown on the garden's board, on the real screen.
/// A week of the shipped season whose first step gives the café's geranium planter, and its second its chalkboard.
class PassDecorationTest : public LobbyTest {
 protected:
  PassDecorationTest() {
    constexpr const char* Path = "tables/LobbyEventSeasonPass.json";
    auto steps = nlohmann::ordered_json::parse(ContentFiles::Read(Path));
    for (auto& row : steps) {
      // All botanic tables are changed, not only that of the first season, so the two decorations
      // are there whichever of them the pass uses. A count of 1 replaces the shipped one, as a
      // decoration is a single piece.
      if (!row["DataKey"].get<std::string>().starts_with("Botanical")) continue;
      if (row["Step"] == 1 || row["Step"] == 2) {
        row["Reward"] = row["Step"] == 1 ? "Deco_Hall_Planter_Geraniums" : "Deco_Hall_Menu_Chalkboard";
        row["RewardCount"] = 1;
      }
    }
    AddFile(Path, steps.dump());
    Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
    // The scene opens on the first day of a pass. The season's opening dialogue is listed as
    // already heard, so it does not play over the popups the tests wait for.
    OpenGameScene(R"({"IsFirstPlay": 1, "Level": 6, "DialogueData": {"CompletedOneTime": [2022051201]},
                      "PeriodicalEventLocal": {"CheckStart": true}, "Quest": {"Completed": [1010, 2250, 2260]}})");
    RunSeconds(2);
  }
};

TEST_F(PassDecorationTest, ADecorationOfAStepGoesToItsSpotOnceItsRewardPopupHasClosed) {
  auto& pass = *PeriodicalEventController::Instance();
  ASSERT_TRUE(pass.IsPassEnabled());
  // The points are read from the table the pass uses at the moment, not written as a number. The
  // shipped steps can then change without breaking this.
  pass.AddPassEXP(LobbyEventPassStepData::GetData(pass.GetSeasonPassDataKeyFromUserData(), 1)->NeedXP);
  ASSERT_TRUE(pass.AcceptReward(1, false));
  RunSeconds(1);
  EXPECT_TRUE(User().LobbyObjectData->HaveObject("Deco_Hall_Planter_Geraniums"));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ChangeObject)) << "not while the reward is shown";
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::GetReward));
  Tap({0, 0});  // the popup goes at a tap anywhere
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::ChangeObject));
  const ChangeableObjData* spot = User().MapData->GetChangeable("CH_Hall", 0);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->DataKey, "Deco_Hall_Planter_Geraniums");
  TakeErrors();
}

TEST_F(PassDecorationTest, ASettledPassPutsADecorationItLeftOnItsSpotAtOnceAndNamesTheLast) {
  auto& pass = *PeriodicalEventController::Instance();
  // The points for step 2 reach step 1 as well, so the ended pass leaves two decorations. That is
  // needed to see which of them is named.
  pass.AddPassEXP(LobbyEventPassStepData::GetData(pass.GetSeasonPassDataKeyFromUserData(), 2)->NeedXP);
  Clock::Set(DateTime(2027, 1, 16, 10, 0, 0));
  RunFrames(70);
  UIViewController::Instance()->HideAll();
  std::string decoration;
  // Asking for the rewards left also places the decorations among them and writes a name into the
  // string passed in. The caller gets one name even when there are several; it is that of the last
  // step, while each decoration goes to its own spot.
  const auto left = pass.GetAllUnreceivedPassRewards(&decoration);
  ASSERT_EQ(left, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}}));
  EXPECT_EQ(decoration, "Deco_Hall_Menu_Chalkboard") << "the last one named";
  const ChangeableObjData* spot = User().MapData->GetChangeable("CH_Hall", 0);
  ASSERT_NE(spot, nullptr) << "on its spot before the claim";
  EXPECT_EQ(spot->DataKey, "Deco_Hall_Planter_Geraniums");
  TakeErrors();
}

TEST_F(PassDecorationTest, ATapOnTheSeasonsButtonOpensAnEndedPassThatHoldsRewardsInsteadOfTheBook) {
  auto& pass = *PeriodicalEventController::Instance();
  // The season's button is live during a pass, or after one, only if the player has opened the
  // season. The mark is set by hand here, as no popup was opened for it.
  pass.GetEventLocalData().IsEventStarted = true;
  pass.AddPassEXP(LobbyEventPassStepData::GetData(pass.GetSeasonPassDataKeyFromUserData(), 1)->NeedXP);
  Clock::Set(DateTime(2027, 1, 16, 10, 0, 0));
  RunFrames(70);
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  ASSERT_TRUE(pass.IsPassEnd());
  EventColumnEntry::Find("BotanicalSeason")->Open();
  RunSeconds(2);
  TakeErrors();
  EXPECT_TRUE(UIViewController::CheckView(pass.GetViewDBName()));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PlantBook));
}

/// The same week on the real screen, where the popups that open by themselves wait their turn.
class PassEndPopupTest : public PassDecorationTest {};

// An ended pass holding rewards opens its popup itself, a second after it is asked and never over a quest's
// presentation; without rewards left it leaves the caller to show its own popup.
TEST_F(PassEndPopupTest, TheEndedPassOpensItsPopupASecondLaterAndOnlyOnceAQuestPresentationHasEnded) {
  auto& pass = *PeriodicalEventController::Instance();
  EXPECT_FALSE(pass.CheckShowPassEndPopup()) << "nothing left";
  pass.AddPassEXP(LobbyEventPassStepData::GetData(pass.GetSeasonPassDataKeyFromUserData(), 2)->NeedXP);
  Clock::Set(DateTime(2027, 1, 16, 10, 0, 0));
  RunFrames(70);
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  ASSERT_EQ(pass.GetViewDBName(), "EventPass_Botanical_0");
  SceneGame::Instance()->DoingQuest = true;
  ASSERT_TRUE(pass.CheckShowPassEndPopup());
  RunSeconds(3);
  EXPECT_FALSE(UIViewController::CheckView("EventPass_Botanical_0")) << "the quest's presentation runs";
  // The flag is cleared before the message is sent, so whoever hears the message finds the quest
  // finished. The popup's own second has long passed by then, and two frames are enough for it to
  // open.
  SceneGame::Instance()->DoingQuest = false;
  MessageBroker::Publish(SceneGameQuestFinished{});
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView("EventPass_Botanical_0"));

  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  // Asking again after the popup was closed has to work, since the rewards are still there. This
  // time no quest holds it back, so the delay itself is measured: nothing after 0.9 seconds, open
  // after 1.2.
  ASSERT_TRUE(pass.CheckShowPassEndPopup());
  RunSeconds(0.9);
  EXPECT_FALSE(UIViewController::CheckView("EventPass_Botanical_0")) << "not within its second";
  RunSeconds(0.3);
  EXPECT_TRUE(UIViewController::CheckView("EventPass_Botanical_0"));
  TakeErrors();
}

// Plays the moment in which the last plant of the season is added while the player stands on the
// garden's board, with the shipped tables and on the real screen.
class GrownPlantTest : public BoardTest {
 protected:
  /// Grows the lotus and closes the book that it opens; answers the screen that follows.
  ScreenState ScreenAfterGrowing(const char* profile) {
    // The board is chosen and entered first, and popups that came up by themselves are closed. The
    // plant is then added to the collection directly, not merged, and the book has to open from
    // that alone. Three seconds after the book is hidden, a change of screen would have taken
    // place, so the screen read then is where the player ends up.
    Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
    OpenGameScene(profile);
    RunSeconds(2);
    MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(2);
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
    ItemCollectionController::Instance()->AddCollection(ItemType::zhiwu_lianhua_12);
    RunSeconds(1);
    EXPECT_TRUE(UIViewController::CheckView(ViewDB::PlantBook));
    UIViewController::HideView(ViewDB::PlantBook);
    RunSeconds(3);
    return ScreenController::Instance()->ScreenState().Value();
  }
};

TEST_F(GrownPlantTest, ItsBookLeavesThePlayerOnTheBoardBeforeTheFlowerBedsAreOpen) {
  // The profile has quests 2250 and 2260 completed but not 72660, the corner for the plants. There
  // is no spot yet to which the lotus could be taken, so the screen must not change.
  EXPECT_EQ(ScreenAfterGrowing(R"({"IsFirstPlay": 1, "Level": 6, "Quest": {"Completed": [2250, 2260]}})"),
            ScreenState::MissionGame);
}

}  // namespace
