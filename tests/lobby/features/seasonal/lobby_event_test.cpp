/*
 * Tests the seasonal events from their table rows to the screen. LobbyEventController answers
 * whether a run takes points, still sells or has ended, from the clock, the loaded LobbyEvent rows
 * and the player's record in LobbyEventLocal; passes, merge drops, shop offers, buttons, popups
 * and period views are then checked against those answers. Many tests load a small table of their
 * own and pin the clock before they open a lobby, while the shipped-table suite opens one without
 * loading rows. Clock, tables and user are reached through statics, so moving the clock or
 * completing a task in the middle of a test changes the next answer at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/analytics_controller.h"
#include "base/fields.h"
#include "base/format.h"
#include "base/json.h"
#include "base/message_broker.h"
#include "base/random.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/audio/audio.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/views/ui_view.h"
#include "lobby/board/logic/mission_game_event_manager.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/periodical_event_progress.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_progress.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/lobby_event_pass_progress.h"
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"
#include "lobby/features/seasonal/views/lobby_event_shop_list.h"
#include "lobby/features/seasonal/views/lobby_event_timer_view.h"
#include "lobby/features/seasonal/views/remain_text.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/widgets/scroll_to_row.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using Category = AnalyticsController::EventPointEarnedCategory;
using Result = LobbyEventController::ShopResult;

/// A pass run and a point run of March 2027, each opened by task 1040, and a small shop.
constexpr const char* Rows = R"({
  "LobbyEvent": [
    {"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2, "NoticeStartDate": 20270226, "PointStartDate": 20270301,
     "PointStartDateMin": 20270331, "PointEndDate": 20270331, "ShopStartDate": 20270301, "ShopEndDate": 20270403,
     "EarnPointType": [0], "StartQuest": [1040], "PointExchangeRate": 0.5, "MaxPointExchange": 100},
    {"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "ItemCategoryName": "Shell", "NoticeStartDate": 20270226,
     "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331, "ShopStartDate": 20270301,
     "ShopEndDate": 20270403, "EarnPointType": [99], "StartQuest": [1040], "PointExchangeRate": 0.123,
     "MaxPointExchange": 100}],
  "LobbyEventShop": [
    {"Key": "Summer_9_Deco", "LobbyEvent": "Summer_9", "Cost": 200, "PurchasableCount": 1, "StartDate": 20270301,
     "EndDate": 20270403, "LobbyObject": "Deco_Event_Parasol"},
    {"Key": "Summer_9_Energy", "LobbyEvent": "Summer_9", "Cost": 30, "PurchasableCount": 1, "ResetType": 1,
     "StartDate": 20270301, "EndDate": 20270403, "ItemKey": ["Energy"], "ItemCount": [30]},
    {"Key": "Summer_9_Coins", "LobbyEvent": "Summer_9", "Cost": 10, "PurchasableCount": -1, "StartDate": 20270301,
     "EndDate": 20270403, "ItemKey": ["Coin"], "ItemCount": [5], "NeedPurchaseItems": ["Summer_9_Energy"]},
    {"Key": "Summer_9_Hidden", "LobbyEvent": "Summer_9", "Index": -1, "Cost": 1, "PurchasableCount": -1,
     "StartDate": 20270301, "EndDate": 20270403, "ItemKey": ["Coin"], "ItemCount": [1]},
    {"Key": "Summer_9_FrontGate_Main", "LobbyEvent": "Summer_9", "GroupKey": "Gate", "Cost": 50,
     "PurchasableCount": 1, "StartDate": 20270301, "EndDate": 20270310, "NeedCompleteQuest": [1050],
     "LobbyObject": "Deco_Event_Parasol"},
    {"Key": "Summer_9_GateLamp", "LobbyEvent": "Summer_9", "GroupKey": "Gate", "Index": 1, "Cost": 5,
     "PurchasableCount": 1, "StartDate": 20270301, "EndDate": 20270403, "NeedCompleteQuest": [1050],
     "ItemKey": ["Coin"], "ItemCount": [5]}],
  "LobbyObject": [{"Key": "Deco_Event_Parasol", "MapArea": "CH_Hall"}],
  "LobbyEventSeasonPass": [
    {"Key": "Spring_0_0", "DataKey": "Spring_0", "Step": 0, "NeedXP": 0, "Reward": "Coin", "RewardCount": 10},
    {"Key": "Spring_0_1", "DataKey": "Spring_0", "Step": 1, "NeedXP": 100, "Reward": "Coin", "RewardCount": 20,
     "RewardVip": "Diamond", "RewardVipCount": 5},
    {"Key": "Spring_0_2", "DataKey": "Spring_0", "Step": 2, "NeedXP": 250, "RewardVip": "Energy", "RewardVipCount": 9}]
})";

// The first access in January lies before both runs' PointStartDateMin of 20270331 and task 1040
// is done, so this player takes part in the pass run and in the point run.
constexpr const char* Player = R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})";

/// Where the first entry of a kind stands in the quest list, or -1.
template <class Kind>
int IndexOf(const std::vector<std::shared_ptr<IQuestProgress>>& entries) {
  // The cast gives null for an entry of another type, so the predicate accepts only a Kind or
  // something derived from it.
  const auto found = std::ranges::find_if(entries, [](const auto& e) { return dynamic_cast<const Kind*>(e.get()); });
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

// The pinned noon of 10 March is inside both runs' point and shop windows. It is also the last day
// of the FrontGate offer, which the listing test relies on.
class LobbyEventTest : public LobbyTest {
 protected:
  void SetUp() override {
    At("2027-03-10T12:00:00");
    GameData::Load(Rows);
    OpenLobby(Player);
  }
  static void At(const char* time) { Clock::Set(*DateTime::TryParse(time)); }
  static LobbyEventController& Events() { return *LobbyEventController::Instance(); }
  static LobbyEventLocal& Local() { return *User().LobbyEventLocal; }
};

// Needs the tables only, so it runs without a lobby or a player.
TEST(LobbyEventPassStepTest, XpReachesTheHighestStepWhoseThresholdItMeets) {
  GameData::Load(Rows);
  // The span holds the points made inside the current stretch and the length of that stretch. For
  // 175 points, step 1 begins at 100 and step 2 at 250, which gives 75 of 150. On the last step
  // the final stretch is kept, so 900 points give 800 of 150 and the first number passes the
  // second.
  struct Case {
    int xp, step, next;
    std::pair<int, int> span;
  };
  for (const auto& [xp, step, next, span] :
       {Case{0, 0, 1, {0, 100}}, Case{99, 0, 1, {99, 100}}, Case{100, 1, 2, {0, 150}}, Case{175, 1, 2, {75, 150}},
        Case{250, 2, 2, {150, 150}}, Case{900, 2, 2, {800, 150}}}) {
    EXPECT_EQ(LobbyEventPassStepData::GetDataByExp("Spring_0", xp).Step, step) << xp;
    EXPECT_EQ(LobbyEventPassStepData::GetNextDataByExp("Spring_0", xp).Step, next) << xp;
    EXPECT_EQ(LobbyEventPassStepData::GetStepCurrentMax("Spring_0", xp), span) << xp;
  }
  // Step 2 has only a golden reward in the table, so its free side must come back empty and not as
  // a reward of nothing.
  EXPECT_FALSE(LobbyEventPassStepData::GetReward("Spring_0", 2, false)) << "an empty reward gives nothing";
  // Summer_0 is a point run and has no step rows. Listing them gives an empty list, but asking for
  // the step of an amount throws, so callers have to know that the run is a pass.
  EXPECT_TRUE(LobbyEventPassStepData::GetAllData("Summer_0").empty());
  EXPECT_ANY_THROW(LobbyEventPassStepData::GetDataByExp("Summer_0", 0)) << "a pass without steps is a fault";
}

TEST_F(LobbyEventTest, TheQuestListLeadsWithThePassWhileItTakesPointsAndDropsItAfter) {
  // Fetches the list anew on each call, so a call after the clock has moved sees the list of the
  // new time. It gives the place of the first pass row and its run, or -1 and an empty key.
  const auto passRow = [] {
    const auto entries = QuestController::Instance()->GetSortProgresses(false);
    for (size_t i = 0; i < entries.size(); ++i) {
      if (const auto* pass = dynamic_cast<const LobbyEventPassProgressVisible*>(entries[i].get()))
        return std::pair(static_cast<int>(i), pass->EventKey);
    }
    return std::pair(-1, std::string());
  };
  const auto [row, key] = passRow();
  // Without this check a missing row would leave -1, and the loop below would start at the wrong
  // place and read entry -1.
  ASSERT_GE(row, 0);
  EXPECT_EQ(key, "Spring_9");
  const auto entries = QuestController::Instance()->GetSortProgresses(false);
  for (int i = row + 1; i < static_cast<int>(entries.size()); ++i)
    EXPECT_LT(entries[i]->SortOrder(), entries[row]->SortOrder()) << "the quests come after it";
  // PointEndDate is 20270331 and that day counts whole, so midnight of 1 April is the first moment
  // without points.
  At("2027-04-01T00:00:00");
  EXPECT_EQ(passRow().first, -1) << "its points are over";
}

// The pass's row of the quest list opens the pass once the views have closed; pressed just after its points are over,
// it only closes them.
TEST_F(LobbyEventTest, ThePassRowOfTheQuestListOpensThePassOnlyWhileItTakesPoints) {
  // Ten minutes before the points end: late enough to be the last day, early enough that the
  // seconds run below do not cross midnight by themselves.
  At("2027-03-31T23:50:00");
  OpenGameScene(Player);
  // The game's own tables, with this test's runs in place of the calendar's.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  const auto ours = nlohmann::ordered_json::parse(Rows);
  // Only the runs are replaced. The pass steps and the rest stay those of the shipped game, which
  // the scene and its views need.
  tables["LobbyEvent"] = ours["LobbyEvent"];
  GameData::Load(tables.dump());
  RunSeconds(2);
  // The earning case comes first because the other one moves the clock into April, where the pass
  // takes no more points.
  for (const bool earning : {true, false}) {
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1.5);
    // The clock jumps after the list has been drawn, so the row is still on screen when it is
    // tapped. The tap itself has to ask again whether the run takes points.
    if (!earning) At("2027-04-01T00:00:00");
    RunScript("tap LobbyEventPassTemplate/Go\nwait 1");
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest)) << earning;
    EXPECT_EQ(UIViewController::CheckView("EventPass_Spring_0"), earning);
    // Clears whatever the tap opened, so that the second turn starts from the bare lobby.
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
  }
}

// The pass's row sits under the season's and the flower pass's, its bar and time follow the run, and a press clicks
// and opens that run's pass.
TEST_F(LobbyEventTest, ThePassRowFollowsTheOtherPassesShowsTheRunAndClicksAsItOpens) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["LobbyEvent"] = nlohmann::ordered_json::parse(Rows)["LobbyEvent"];
  GameData::Load(tables.dump());
  // Task 71999 opens the flower garden and its pass.
  OpenGameScene(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040, 71999]}})");
  RunSeconds(2);
  const auto entries = QuestController::Instance()->GetSortProgresses(false);
  const int spring = IndexOf<LobbyEventPassProgressVisible>(entries);
  const int season = IndexOf<SeasonProgressVisible>(entries);
  const int flowers = IndexOf<PeriodicalEventProgressVisible>(entries);
  // IndexOf answers -1 for a missing entry, and -1 would pass the comparisons below without
  // proving an order.
  ASSERT_TRUE(spring >= 0 && season >= 0 && flowers >= 0) << "a season and the flower pass run beside it";
  EXPECT_LT(season, spring);
  EXPECT_LT(flowers, spring);

  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1.5);
  const Ref<Transform> row = Get<Transform>("LobbyEventPassTemplate");
  Local().AddEventPoint("Spring_9", 60);
  RunSeconds(1.1);
  // The steps come from the shipped table here, since only the runs were replaced. The expected
  // bar is therefore worked out from the table instead of being written as fixed numbers.
  const auto [into, span] = LobbyEventPassStepData::GetStepCurrentMax("Spring_0", 60);
  const std::string bar = Format("{0} / {1}", into, span);
  EXPECT_EQ(row->Find("Bar/Label")->GetComponent<Text>()->GetText(), bar);
  EXPECT_EQ(row->Find("Timer/Label")->GetComponent<Text>()->GetText(),
            TimeUtil::ToDayTimeString(Events().GetRemainTime("Spring_9")));

  std::vector<std::string> sounds;
  // The listener writes into a local vector, so it has to be cleared before that vector goes out
  // of scope.
  Audio::Started().Add([&](std::string_view id) { sounds.emplace_back(id); });
  row->Find("Go")->GetComponent<Button>()->Click();
  RunSeconds(1);
  Audio::Started().Clear();
  // Both the press and the opening of the pass could sound the click. It must be heard once, not
  // twice and not never.
  EXPECT_EQ(std::ranges::count(sounds, EnumName(SFX::xu_changjiande_dianji)), 1);
  ASSERT_TRUE(UIViewController::CheckView("EventPass_Spring_0"));
  EXPECT_EQ(Get<Text>("EventPass_Spring_0/Panel/Body/Progress/Bar/Label")->GetText(), bar)
      << "the pass of the row's run";
  TakeErrors();
}

// The golden side of step 0 comes with the ticket: taking it only marks it, even where the table names a reward.
TEST_F(LobbyEventTest, TheGoldenStepZeroIsMarkedTakenWithoutPayingAnything) {
  auto tables = nlohmann::ordered_json::parse(Rows);
  // Entry 0 is the Spring_0_0 row. It is given fifty Diamonds on the golden side so that a payment
  // would show in the jewel count.
  tables["LobbyEventSeasonPass"][0]["RewardVip"] = "Diamond";
  tables["LobbyEventSeasonPass"][0]["RewardVipCount"] = 50;
  GameData::Load(tables.dump());
  // The ticket is set on the record and not through Events().SetPassVip, which marks the golden
  // step 0 as taken by itself. AcceptReward would then refuse the step as a repeat, and its own
  // handling would not be reached.
  Local().TryAddLobbyEventData("Spring_9")->SetPassVip();
  const int jewels = User().Jewel.Value();
  std::vector<std::string> sounds;
  Audio::Started().Add([&](std::string_view id) { sounds.emplace_back(id); });
  ASSERT_TRUE(Events().AcceptReward("Spring_9", 0, true));
  // Lets a sound or a reward popup appear if one was asked for, since both are expected to be
  // absent.
  RunFrames(2);
  Audio::Started().Clear();
  EXPECT_TRUE(Local().GetLobbyEventData("Spring_9")->GetRewardStepVip->Contains(0));
  EXPECT_EQ(User().Jewel.Value(), jewels);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::GetReward));
  EXPECT_FALSE(Events().AcceptReward("Spring_9", 0, true)) << "once";
}

TEST_F(LobbyEventTest, ThePassButtonsBadgeShowsWhileAReachedRewardWaitsAndTheGoldenOnesOnlyWithTheTicket) {
  const auto* entry = EventColumnEntry::Find("LobbyEventPass_Spring_0");
  ASSERT_TRUE(entry && entry->IsLive());
  // Step 0 has a NeedXP of 0 and so is reached with 10 points, while step 1 at 100 is not. Its
  // free coins are the one thing to collect.
  Local().AddEventPoint("Spring_9", 10);
  EXPECT_EQ(entry->Badge(), 1) << "step 0's coins wait";
  ASSERT_TRUE(Events().AcceptReward("Spring_9", 0, false));
  EXPECT_EQ(entry->Badge(), 0) << "nothing reached waits";
  // 10 + 110 = 120 points reach step 1, and its twenty coins are taken at once. Only the five
  // Diamonds of the golden side remain.
  Local().AddEventPoint("Spring_9", 110);
  ASSERT_TRUE(Events().AcceptReward("Spring_9", 1, false));
  EXPECT_EQ(entry->Badge(), 0) << "step 1's golden reward waits for the ticket";
  // The ticket counts the golden step 0 as taken, so the badge now comes from step 1's Diamonds
  // alone.
  Events().SetPassVip("Spring_9");
  EXPECT_EQ(entry->Badge(), 1);
  At("2027-04-01T00:00:00");
  EXPECT_FALSE(entry->IsLive());
  EXPECT_EQ(entry->Badge(), 0) << "not once its points are over";
}

// The pass's button counts down to its run's end, keys its bar to the run (making the run's record if no point has yet)
// and opens the pass of its kind.
TEST_F(LobbyEventTest, ThePassButtonCountsDownToItsRunsEndKeysItsBarAndOpensItsPass) {
  const auto* entry = EventColumnEntry::Find("LobbyEventPass_Spring_0");
  ASSERT_TRUE(entry && entry->IsLive());
  EXPECT_EQ(entry->EndsAt(), Events().GetEventEndTime("Spring_9"));
  // No point has been earned yet, so the record found after the spawn can only have been made by
  // the button.
  ASSERT_FALSE(Local().GetLobbyEventData("Spring_9"));
  Spawn(R"(<Object use="lobby/hud/events/lobby_event_pass"/>)");
  RunFrames(2);
  EXPECT_TRUE(Local().GetLobbyEventData("Spring_9")) << "the bar follows the run's record";
  Local().AddEventPoint("Spring_9", 60);
  RunSeconds(1);
  // 60 points lie between step 0 at 0 and step 1 at 100, so the bar is neither empty nor wrapped
  // round to a new step.
  EXPECT_GT(Get<Slider>("Bar")->Value(), 0.f) << "the bar follows the run's points";
  entry->Open();
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView("EventPass_Spring_0"));
  TakeErrors();
}

TEST_F(LobbyEventTest, ARecordKeepsEveryFieldThroughASaveAndGetsThePassMembersOfAPassEvent) {
  // Saved while the run had no row: no pass members. What no field claims stays too.
  const std::string saved = R"({"HasSeenHalloweenNotice": true, "Later": [1], "LobbyEventDatas": {
    "Spring_9": {"EventKey": "Spring_9", "EventStartTime": "2027-03-02T08:00:00", "EventPoint": 120,
                 "PassDialogue": 1, "Kept": "yes",
                 "ShopGroups": {"B": {"GroupKey": "B", "OpenType": 2}, "A": {"GroupKey": "A"}}}}})";
  // This record stands apart from the user's, but reading it still consults the loaded tables:
  // they say that Spring_9 is a pass, and so the missing pass members are filled in.
  LobbyEventLocal local;
  ReadJsonText(saved, FieldRefOf(local));
  const auto spring = local.GetLobbyEventData("Spring_9");
  ASSERT_TRUE(spring && spring->IsVip && spring->GetRewardStep && spring->GetRewardStepVip);
  EXPECT_FALSE(local.IsPassVip("Spring_9"));
  EXPECT_EQ(spring->EventStartTime, *DateTime::TryParse("2027-03-02T08:00:00"));
  // The groups keep the order of the saved text, B before A. Sorting them would change which group
  // counts as the next one.
  EXPECT_EQ(local.GetShopGroupKeys("Spring_9"), (std::vector<std::string>{"B", "A"}));
  // A is the last group, so nothing follows it. A key that is not in the list at all gets the
  // first group instead of nothing.
  EXPECT_EQ(local.GetNextShopGroupKey("Spring_9", "A"), std::nullopt);
  EXPECT_EQ(local.GetNextShopGroupKey("Spring_9", "Z"), "B");
  // The saved OpenType is 2, and the lower value 1 must not take it back.
  local.SetShopGroupOpened("Spring_9", "B", 1);
  EXPECT_EQ(local.GetShopGroupData("Spring_9", "B")->OpenType, 2) << "it only grows";

  // Members no field claims, \"Later\" on the outer record and \"Kept\" on the run's, are written
  // out again, so a save made with them loses nothing by passing through here. The pass members
  // filled in on reading appear with their empty values.
  const std::string written = ToJson(local);
  for (const char* kept : {R"("Later":[1])", R"("Kept":"yes")", R"("PassDialogue":1)", R"("IsVip":false)",
                           R"("GetRewardStep":[])", R"("EventPoint":120)"}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept << " in " << written;
  }
  EXPECT_EQ(written.find("GetRewardGroup"), std::string::npos) << "absent members stay absent";

  // Asking for the points makes the summer record, which the next line then reads through. This
  // differs from the look-ups that leave no record behind.
  Local().GetEventPoint("Summer_9");
  EXPECT_FALSE(Local().GetLobbyEventData("Summer_9")->IsVip) << "a point event has no pass";
}

TEST_F(LobbyEventTest, PointsAreSpentUncheckedAReplacedShopGroupKeepsItsPlaceAndTheStepTellsOnlyItsChanges) {
  Local().AddEventPoint("Spring_9", 120);
  Local().UseEventPoint("Spring_9", 150);
  EXPECT_EQ(Local().GetEventPoint("Spring_9").Value(), -30) << "only the spender's own check keeps it above 0";

  // Groups without times are enough here, as only their order and the later replacement matter.
  for (const char* key : {"A", "B", "C"}) Local().SetShopProgresses("Spring_9", LobbyEventShopGroup(key, {}, {}));
  // Replacing A takes over the new times but leaves A in front; adding it again at the end would
  // reorder the groups for GetNextShopGroupKey.
  Local().SetShopProgresses("Spring_9", LobbyEventShopGroup("A", DateTime(2027, 3, 5), DateTime(2027, 3, 9)));
  EXPECT_EQ(Local().GetShopGroupKeys("Spring_9"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Local().GetShopGroupData("Spring_9", "A")->EndTime, DateTime(2027, 3, 9));

  // Brings the balance from -30 back to 0, so that the watching below starts on step 0.
  Local().AddEventPoint("Spring_9", 30);
  std::vector<int> steps;
  // A new subscriber is told the current step at once, which is the leading 0 in the result. The
  // handle is held in a local so that the subscription lasts through the loop.
  const auto watch = Local().GetLobbyEventData("Spring_9")->ObserveRewardStep().Subscribe([&steps](int step) {
    steps.push_back(step);
  });
  // The totals run 50, 99, 100 and 250. The first two stay on step 0 and tell nothing, 100 reaches
  // step 1 and 250 reaches step 2.
  for (const int points : {50, 49, 1, 150}) Local().AddEventPoint("Spring_9", points);
  EXPECT_EQ(steps, (std::vector{0, 1, 2})) << "at once, then at 100 and 250 points only";
}

TEST_F(LobbyEventTest, LookUpsOfAnUntouchedEventLeaveNoRecordAndRewardLevelsAreKeptOnce) {
  // These readers answer with a zero, a null or MinValue when there is no record. If one of them
  // made a record, merely looking at an event would give it a start time.
  EXPECT_EQ(Local().GetPurchaseCount("Summer_9", "Summer_9_Energy"), 0);
  EXPECT_EQ(Local().GetFlowerCount("Summer_9"), 0);
  EXPECT_EQ(Local().GetBoosterCount("Summer_9"), 0);
  EXPECT_FALSE(Local().GetBooster("Summer_9"));
  EXPECT_EQ(Local().GetMultipleEndTime("Summer_9"), DateTime::MinValue());
  // Opening a group of a run without a record is dropped and does not make the record.
  Local().SetShopGroupOpened("Summer_9", "Gate", 1);
  EXPECT_FALSE(Local().GetLobbyEventData("Summer_9")) << "none of these makes a record";

  // A key without a shop row is only counted.
  const DateTime touched = AppUtils::GetGameTime();
  // A purchase does make the record, stamped with the game time of this moment. The key has no
  // shop row, so there is nothing to give, but the count is still kept.
  Local().PurchaseItem("Summer_9", "Summer_9_Gone");
  const auto summer = Local().GetLobbyEventData("Summer_9");
  ASSERT_TRUE(summer);
  EXPECT_EQ(summer->EventStartTime, touched);
  EXPECT_TRUE(summer->IsPurchased("Summer_9_Gone"));

  EXPECT_FALSE(summer->IsGetReward("Gate", 2));
  ASSERT_TRUE(summer->GetRewardGroup) << "asking makes the map";
  // The repeated 2 is ignored and the levels stay in the order they first came, which gives 2 and
  // then 1.
  for (const int level : {2, 1, 2}) summer->AddGetReward("Gate", level);
  EXPECT_TRUE(summer->IsGetReward("Gate", 2));
  EXPECT_FALSE(summer->IsGetReward("Lamp", 2));
  EXPECT_EQ(*summer->GetRewardGroup->Find("Gate"), (std::vector{2, 1}));
}

TEST_F(LobbyEventTest, EarnedPointsAreAnnouncedWithTheirRunAndItsKind) {
  // Holds the run's key beside its type, because listeners need both: which run it was, and
  // whether it is a pass or a point event.
  std::vector<std::pair<std::string, LobbyEventType>> told;
  Object receiver;
  MessageBroker::Receive<LobbyEventPointEarnedMsg>().Subscribe(
      &receiver, [&told](const LobbyEventPointEarnedMsg& earned) { told.emplace_back(earned.Key, earned.EventType); });
  Events().AddEventPoint("Spring_9", 30, {});
  Events().AddEventPoint("Summer_9", 30, {});
  // Zero points are no earning, so this third call sends no message and the expected list has two
  // entries.
  Events().AddEventPoint("Summer_9", 0, {});
  EXPECT_EQ(told, (std::vector<std::pair<std::string, LobbyEventType>>{{"Spring_9", LobbyEventType::EventPass},
                                                                       {"Summer_9", LobbyEventType::EventPoint}}));
}

TEST_F(LobbyEventTest, AMergeDropsTheEventsItemUnlessItMadeEventPointsButDrawsAlikeEitherWay) {
  using namespace MissionGameEventManager;
  // A tile merge, and a spring point item whose tap gives event points.
  GameData::Load(R"({"Item": [{"Key": "601", "Type": 600, "Level": 1, "Name": "Tile_01"},
      {"Key": "603", "Type": 600, "Level": 3, "Name": "Tile_03"},
      {"Key": "7262", "Type": 7260, "Level": 2, "Name": "chuntian_22_jingyanzhi_02", "ItemTap": "Spring"}],
    "ItemTap": [{"Key": "Spring", "LobbyEventXP": 3}],
    "LobbyEventMissiongameEarn": [{"Key": "Summer_9_Board", "MergeChance": 1, "SpawnItem": "601"}],
    "LobbyEvent": [{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "ItemCategoryName": "Shell",
      "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
      "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [99], "StartQuest": [1040],
      "PointExchangeRate": 0.123, "MaxPointExchange": 100, "MissiongameEarnType": "Summer_9_Board"}]})");
  // Starts from the same seed each time, makes one merge and then draws one value more. That extra
  // value tells how far the generator has moved, so two merges with an equal value used the same
  // number of draws.
  const auto drawsAfter = [](ItemType made) {
    uint64_t state = 5;
    const auto drops = GetRandomCreates(CreateType::Merge, ItemType::None, made, BoardChance(state));
    return std::pair(drops, BoardChance(state).Value());
  };
  // MergeChance is 1, so the drop is certain: item 601, which is Tile_01.
  const auto [drops, next] = drawsAfter(ItemType::Tile_03);
  EXPECT_EQ(drops, std::vector{ItemType::Tile_01});
  // The made item gives event points when tapped, so its merge drops nothing. The equal next value
  // shows that the roll was made all the same, so later results on the board do not depend on
  // which item was merged.
  EXPECT_EQ(drawsAfter(ItemType::chuntian_22_jingyanzhi_02), std::pair(std::vector<ItemType>{}, next));
  uint64_t state = 5;
  // The single form answers with an optional where the list form answers with a vector, and must
  // agree with it in both cases.
  EXPECT_EQ(GetRandomCreate(CreateType::Merge, ItemType::None, ItemType::Tile_03, BoardChance(state)),
            std::optional(ItemType::Tile_01));
  EXPECT_EQ(GetRandomCreate(CreateType::Merge, ItemType::None, ItemType::chuntian_22_jingyanzhi_02, BoardChance(state)),
            std::nullopt);
}

TEST_F(LobbyEventTest, TheRareTableRollsFirstAndAPassAtItsLastStepDropsNothingWhileTheOtherEventStillRolls) {
  using namespace MissionGameEventManager;
  // Both runs drop on every merge: spring by its rare table, summer by its normal one as its rare never drops.
  GameData::Load(R"({"Item": [{"Key": "603", "Type": 600, "Level": 3, "Name": "Tile_03"},
      {"Key": "7261", "Type": 7260, "Level": 1, "Name": "chuntian_22_jingyanzhi_01"},
      {"Key": "7263", "Type": 7260, "Level": 3, "Name": "chuntian_22_jingyanzhi_03"},
      {"Key": "7831", "Type": 7830, "Level": 1, "Name": "xiatian_22_jingyanzhi_01"},
      {"Key": "7833", "Type": 7830, "Level": 3, "Name": "xiatian_22_jingyanzhi_03"}],
    "LobbyEventMissiongameEarn": [{"Key": "Spring_9_Board", "MergeChance": 1, "SpawnItem": "7261"},
      {"Key": "Spring_9_Rare", "MergeChance": 1, "SpawnItem": "7263"},
      {"Key": "Summer_9_Board", "MergeChance": 1, "SpawnItem": "7831"},
      {"Key": "Summer_9_Rare", "MergeChance": 0, "SpawnItem": "7833"}],
    "LobbyEvent": [
      {"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2, "NoticeStartDate": 20270226, "PointStartDate": 20270301,
       "PointStartDateMin": 20270331, "PointEndDate": 20270331, "ShopStartDate": 20270301, "ShopEndDate": 20270403,
       "EarnPointType": [0], "StartQuest": [1040], "MissiongameEarnType": "Spring_9_Board",
       "MissiongameSpecialEarnType": "Spring_9_Rare"},
      {"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "NoticeStartDate": 20270226,
       "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
       "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [99], "StartQuest": [1040],
       "MissiongameEarnType": "Summer_9_Board", "MissiongameSpecialEarnType": "Summer_9_Rare"}],
    "LobbyEventSeasonPass": [
      {"Key": "Spring_0_0", "DataKey": "Spring_0", "Step": 0, "NeedXP": 0, "Reward": "Coin", "RewardCount": 10},
      {"Key": "Spring_0_1", "DataKey": "Spring_0", "Step": 1, "NeedXP": 100, "Reward": "Coin", "RewardCount": 20}]})");
  uint64_t state = 5;
  // The lambda shares one state across calls, so each merge goes on from where the previous one
  // left the generator.
  const auto merge = [&state] {
    return GetRandomCreates(CreateType::Merge, ItemType::None, ItemType::Tile_03, BoardChance(state));
  };
  // Spring's rare table hits with chance 1 and gives item 7263, so its normal table is not rolled.
  // Summer's rare chance is 0, so its normal table follows and gives 7831.
  EXPECT_EQ(merge(), (std::vector{ItemType::chuntian_22_jingyanzhi_03, ItemType::xiatian_22_jingyanzhi_01}));
  const float next = BoardChance(state).Value();
  // Starts again from the same seed and counts by hand: after three draws the fourth value must
  // equal the one that followed the merge.
  state = 5;
  for (int draw = 0; draw < 3; ++draw) BoardChance(state).Value();
  EXPECT_EQ(BoardChance(state).Value(), next) << "one draw for spring's rare table, then two for summer's";

  // The steps loaded here end at 100 points, so this amount puts the pass on its last step.
  Local().AddEventPoint("Spring_9", 100);
  ASSERT_TRUE(Events().IsMaxStep(LobbyEvent::Spring_0));
  // More points would be of no use to the finished pass, so it drops nothing. It must not end the
  // search, as summer's table still has to be rolled.
  EXPECT_EQ(merge(), std::vector{ItemType::xiatian_22_jingyanzhi_01});
  EXPECT_EQ(GetRandomCreate(CreateType::Merge, ItemType::None, ItemType::Tile_03, BoardChance(state)),
            std::optional(ItemType::xiatian_22_jingyanzhi_01));
}

TEST_F(LobbyEventTest, AnEventTakesPointsInItsWindowOnceItsTaskIsDoneAndOnlyOfItsCategories) {
  // Turns the kind, which stays the same from year to year, into the key of the run going on now.
  EXPECT_EQ(LobbyEventController::KeyOf(LobbyEvent::Spring_0), "Spring_9");
  EXPECT_TRUE(Events().CanEarnEventPoint(LobbyEvent::Spring_0));
  // A run can be asked for by its kind as well as by its key. The type has to match too, so the
  // point run Summer_9 is refused when a pass is asked for.
  EXPECT_TRUE(Events().CanEarnEventPoint(LobbyEventType::EventPass, "Spring_0"));
  EXPECT_FALSE(Events().CanEarnEventPoint(LobbyEventType::EventPass, "Summer_9"));
  EXPECT_EQ(Events().GetCurrentEvents(LobbyEventType::EventPass), std::vector<std::string>{"Spring_9"});
  EXPECT_FALSE(EventColumnEntry::Find("LobbyEventPoint")->IsLive()) << "the points button is the harvest's";

  // Spring lists category 0 and takes the 40 points of the task but not the 7 of the merge. Summer
  // lists 99 and takes both: 40 + 7 = 47.
  Events().AddCurrentEventPoint(40, 1050, {}, Category::Main_Task);
  Events().AddCurrentEventPoint(7, 0, {}, Category::Merge_Item);
  EXPECT_EQ(Events().GetEventPoint("Spring_9"), 40);
  EXPECT_EQ(Events().GetEventPoint("Summer_9"), 47) << "category 99 takes every one";
  EXPECT_FALSE(Events().IsVip("Spring_9"));

  // A player who began after the earliest point start, or has not done the task, takes no part.
  User().FirstAccessDate = *DateTime::TryParse("2027-04-01T00:00:00");
  // The clock still stands in March. It is the first access of 1 April, after the
  // PointStartDateMin of 20270331, that shuts the player out.
  EXPECT_FALSE(Events().CanEarnEventPoint("Spring_9"));
  // Each condition is put right again before the next one is broken, so that every refusal has a
  // single cause.
  User().FirstAccessDate = *DateTime::TryParse("2027-01-10T00:00:00");
  User().Quest->Completed.Clear();
  EXPECT_FALSE(Events().CanEarnEventPoint("Spring_9"));
  User().Quest->Completed.Add(1040);
  // PointEndDate has passed but ShopEndDate is 20270403, so earning and spending give different
  // answers in these last days.
  At("2027-04-01T00:00:00");
  EXPECT_FALSE(Events().CanEarnEventPoint("Spring_9"));
  EXPECT_TRUE(Events().CanUseEventPoint("Summer_9")) << "the shop stays three days more";
}

TEST_F(LobbyEventTest, PassStepsAreTakenOnceAndTheGoldenTicketOpensItsTrack) {
  // With 120 points step 1 at 100 is open and step 2 at 250 is the one being worked towards, hence
  // CurrentLock. Step 3 has no row and counts as plainly locked.
  Local().AddEventPoint("Spring_9", 120);
  EXPECT_EQ(Events().GetStepState("Spring_9", 1), SeasonPassStepState::Unlock);
  EXPECT_EQ(Events().GetStepState("Spring_9", 2), SeasonPassStepState::CurrentLock);
  EXPECT_EQ(Events().GetStepState("Spring_9", 3), SeasonPassStepState::Lock);

  const int gold = User().Gold.Value();
  EXPECT_TRUE(Events().AcceptReward("Spring_9", 1, false));
  EXPECT_EQ(User().Gold.Value(), gold + 20);
  // The refusals each have a different cause: already taken, too few points, and no ticket for the
  // golden side. None of them may pay or mark anything.
  EXPECT_FALSE(Events().AcceptReward("Spring_9", 1, false)) << "a repeat is refused";
  EXPECT_FALSE(Events().AcceptReward("Spring_9", 2, false)) << "not reached";
  EXPECT_FALSE(Events().AcceptReward("Spring_9", 1, true)) << "no ticket";
  // The free coins of step 0 have not been taken, as the list further down shows, yet the answer
  // is 0. This count therefore leaves step 0 out.
  EXPECT_EQ(Events().HaveUnreceivedRewardsWithoutVip("Spring_9"), 0);

  Events().SetPassVip("Spring_9");
  const auto record = Local().GetLobbyEventData("Spring_9");
  EXPECT_TRUE(Events().IsVip("Spring_9"));
  EXPECT_TRUE(record->GetRewardStepVip->Contains(0)) << "the ticket marks its empty step 0";
  // Each pair is a step and whether it is the golden side. Step 0 golden is missing because the
  // ticket marked it, step 1 free because it was taken, and step 2 because 120 is below 250.
  EXPECT_EQ(Events().GetAllUnreceivedPassRewards("Spring_9"),
            (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
  const int jewels = User().Jewel.Value();
  EXPECT_TRUE(Events().AcceptReward("Spring_9", 1, true));
  EXPECT_EQ(User().Jewel.Value(), jewels + 5);
  // The free steps keep a list of their own: the golden step 1 taken just before does not show up
  // in it.
  EXPECT_EQ(std::vector<int>(record->GetRewardStep->begin(), record->GetRewardStep->end()), std::vector<int>{1});
}

TEST_F(LobbyEventTest, WithoutItsRecordAPassHasNoStepAndThePassControllerAnswersByKey) {
  // Removes the record in case one was made, so that the controller meets a run it knows from the
  // table but has no saved data for.
  Local().LobbyEventDatas.Remove("Spring_9");
  // Step 0 needs no points, yet without a record even it counts as locked.
  EXPECT_EQ(Events().GetStepState("Spring_9", 0), SeasonPassStepState::Lock);
  EXPECT_FALSE(Events().AcceptReward("Spring_9", 0, false));
  EXPECT_FALSE(Local().GetLobbyEventData("Spring_9")) << "a refused step makes no record";

  const auto pass = SeasonPassController::Instance();
  ASSERT_TRUE(pass);
  // Unknown and empty keys are answered with nothing instead of a throw, so callers have to test
  // the result before they use it.
  EXPECT_FALSE(pass->GetPassEXP("Nope_0"));
  EXPECT_FALSE(pass->GetObservablePassReceived(""));
  Local().AddEventPoint("Spring_9", 120);
  const auto exp = pass->GetPassEXP("Spring_9");
  ASSERT_TRUE(exp);
  EXPECT_EQ(exp->Value(), 120);
  EXPECT_EQ(pass->GetStepState("Spring_9", 0), SeasonPassStepState::Unlock);
  // The start is the moment the player's own record began, not the PointStartDate in the table.
  EXPECT_EQ(pass->GetPassStartTime("Spring_9"), Local().GetLobbyEventData("Spring_9")->EventStartTime);

  // Unbought, the golden side counts as reachable only when the ticket is not asked about.
  EXPECT_TRUE(pass->CanGetReward("Spring_9", 1, true, false));
  // The third argument picks the golden side and the fourth says whether the ticket is asked
  // about. With the ticket unbought, only that last one turns the answer from true to false.
  EXPECT_FALSE(pass->CanGetReward("Spring_9", 1, true, true));
  EXPECT_FALSE(pass->CanGetReward("Spring_9", 2, false, false)) << "not reached";
  int received = 0;
  const auto watch = pass->GetObservablePassReceived("Spring_9")->Subscribe([&received] { ++received; });
  EXPECT_TRUE(pass->AcceptReward("Spring_9", 1, false));
  // The announcement is read after a frame, so it may come in the same call or on the next update;
  // either way it must come exactly once.
  RunFrames(1);
  EXPECT_EQ(received, 1);
  EXPECT_FALSE(pass->CanGetReward("Spring_9", 1, false, true)) << "taken";
}

TEST_F(LobbyEventTest, StepOnesGoldenRewardNamesTheShowPieceOnlyWhenThatIsARealDecoration) {
  std::string rows = Rows;
  // 22 is the length of the text being replaced, so both have to change together or the JSON is
  // cut in the wrong place. The search finds the golden reward of step 1, the only Diamond in the
  // rows.
  rows.replace(rows.find(R"("RewardVip": "Diamond")"), 22, R"("RewardVip": "Deco_Event_Parasol")");
  for (const bool pieceExists : {false, true}) {
    std::string shown = rows;
    if (pieceExists) {
      // The opening bracket in the search text matters: shop rows earlier in the table have a
      // LobbyObject member too, with a plain string. 16 is again the length of the searched text.
      shown.replace(shown.find(R"("LobbyObject": [)"), 16,
                    R"("LobbyObject": [{"Key": "Spring_0_FlowerGardenEvent_FlowerDancer", "MapArea": "CH_Hall"}, )");
    }
    GameData::Load(shown);
    OpenLobby(Player);
    Local().AddEventPoint("Spring_9", 120);
    Events().SetPassVip("Spring_9");
    std::string decoration;
    // The second argument is filled in with the name of the decoration to show. Without a row for
    // the show piece it must fall back on the step's own reward.
    Events().GetAllUnreceivedPassRewards("Spring_9", &decoration);
    EXPECT_EQ(decoration, pieceExists ? "Spring_0_FlowerGardenEvent_FlowerDancer" : "Deco_Event_Parasol");
  }
}

// A row with items is an item, one without is a decoration, and a key the table no longer has counts as neither.
TEST_F(LobbyEventTest, ASpendReportsTheEventsPurchasesByKind) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Deco twice makes 2 decorations; Coins twice and GateLamp once make 3 items. Summer_9_Gone has
  // no row and is left out of the total as well, which stays at 2 + 3 = 5.
  const auto event = Local().TryAddLobbyEventData("Summer_9");
  for (const char* key :
       {"Summer_9_Deco", "Summer_9_Deco", "Summer_9_Coins", "Summer_9_Coins", "Summer_9_GateLamp", "Summer_9_Gone"})
    event->AddPurchaseCount(key);
  Local().AddEventPoint("Summer_9", 5);
  // Forgets what the preparation reported, so that only the spend is looked at.
  analytics.Calls.clear();
  // The spend names GateLamp but does not count a purchase itself, so the numbers sent are those
  // counted above.
  ASSERT_TRUE(Events().UseEventPoint("Summer_9", 5, "Summer_9_GateLamp",
                                     AnalyticsController::EventPointSpentCategory::Buy_Item));
  std::erase_if(analytics.Calls, [](const AnalyticsCall& call) { return call.Name != "EVENT_POINT_SPENT"; });
  ASSERT_EQ(analytics.Calls.size(), 1u);
  const auto& sent = analytics.Calls[0].Values;
  EXPECT_EQ(sent.At("SEQUENCE_DECO").ToString() + " " + sent.At("SEQUENCE_ITEM").ToString() + " " +
                sent.At("SEQUENCE_TOTAL").ToString(),
            "2 3 5");
}

TEST_F(LobbyEventTest, TheShopSellsForExactlyItsCostAndCountsDailyOffersByTheDay) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  // The fake has to be installed before the analytics start up, and the check finished before the
  // first event, or the calls would not reach the fake.
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto shortages = [&analytics] {
    std::vector<std::string> found;
    // Taking the calls out with an exchange empties the list, so each use of the lambda reports
    // only the shortages since the one before.
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "CURRENCY_LACK") {
        found.push_back(call.Values.At("CATEGORY").ToString() + " " + call.Values.At("CATEGORY_DETAIL").ToString() +
                        " " + call.Values.At("AMOUNT").ToString());
      }
    }
    return found;
  };
  Local().AddEventPoint("Summer_9", 30);
  // The coins name Summer_9_Energy in NeedPurchaseItems, so they stay locked until the energy has
  // been bought once.
  EXPECT_TRUE(Events().IsShopItemLocked("Summer_9", "Summer_9_Coins"));
  // 30 points against a cost of 30: an exact match is enough and leaves 0.
  EXPECT_EQ(Events().TryPurchase("Summer_9_Energy"), Result::Bought);
  EXPECT_EQ(Events().GetEventPoint("Summer_9"), 0);
  EXPECT_EQ(Local().GetPurchaseCount("Summer_9", "Summer_9_Energy"), 1);
  EXPECT_FALSE(Events().IsShopItemLocked("Summer_9", "Summer_9_Coins"));
  EXPECT_FALSE(Events().IsShopItemPurchasable("Summer_9", "Summer_9_Energy"));

  Local().AddEventPoint("Summer_9", 9);
  // 9 points against a cost of 10. Nothing is taken, and the shortage is reported with the full
  // price of 10, not with the one point missing.
  EXPECT_EQ(Events().TryPurchase("Summer_9_Coins"), Result::NeedMorePoints);
  EXPECT_EQ(Events().GetEventPoint("Summer_9"), 9);
  EXPECT_EQ(shortages(), std::vector<std::string>{"Purchase Summer_9_Coins 10"});

  // ResetType 1 starts the count again with the calendar day and not 24 hours after the purchase.
  // The energy was bought at noon, and is still sold out a minute before midnight.
  At("2027-03-10T23:59:00");
  EXPECT_FALSE(Events().IsShopItemPurchasable("Summer_9", "Summer_9_Energy"));
  At("2027-03-11T00:01:00");
  EXPECT_TRUE(Events().IsShopItemPurchasable("Summer_9", "Summer_9_Energy")) << "a new day";

  // A decoration is left to its popup, which pays and gives it.
  EXPECT_FALSE(Events().BuyDecoration("Summer_9_Deco"));
  // A decoration's shortage goes under a category of its own, LobbyObject, so it can be told from
  // the Purchase of an ordinary offer.
  EXPECT_EQ(shortages(), std::vector<std::string>{"LobbyObject Summer_9_Deco 200"});
  // 9 + 191 = 200, exactly the cost of the decoration.
  Local().AddEventPoint("Summer_9", 191);
  // TryPurchase stops at a decoration and spends nothing, as the untouched 200 points show. Only
  // BuyDecoration pays, counts the purchase and hands the object over.
  EXPECT_EQ(Events().TryPurchase("Summer_9_Deco"), Result::Decoration);
  EXPECT_EQ(Events().GetEventPoint("Summer_9"), 200);
  std::vector<std::string> announced;
  Object receiver;
  MessageBroker::Receive<PurchaseLobbyObjectMsg>().Subscribe(&receiver, [&](const PurchaseLobbyObjectMsg& bought) {
    announced.push_back(bought.EventKey + " " + bought.ObjectKey);
  });
  EXPECT_TRUE(Events().BuyDecoration("Summer_9_Deco"));
  EXPECT_EQ(announced, std::vector<std::string>{"Summer_9 Deco_Event_Parasol"}) << "the event column looks again";
  EXPECT_EQ(Events().GetEventPoint("Summer_9"), 0);
  EXPECT_EQ(Local().GetPurchaseCount("Summer_9", "Summer_9_Deco"), 1);
  EXPECT_TRUE(User().LobbyObjectData->HaveObject("Deco_Event_Parasol"));
  EXPECT_FALSE(Events().BuyDecoration("Summer_9_Deco")) << "sold out";
}

TEST_F(LobbyEventTest, TheShopListsOneGroupInItsDatesBuyableFirstAndTellsWhatALockedOfferWaitsFor) {
  // Returns the keys in the order in which they are listed, since the order is as much under test
  // as the choice.
  const auto keys = [](std::string_view group) {
    std::vector<std::string> keys;
    for (const auto* row : LobbyEventShopOffers("Summer_9", group)) keys.push_back(row->Key);
    return keys;
  };
  EXPECT_EQ(keys(""), (std::vector<std::string>{"Summer_9_Deco", "Summer_9_Energy", "Summer_9_Coins"}))
      << "no group, no negative index, locked last";
  // Both gate offers still wait for task 1050 and are listed all the same: a locked offer is moved
  // back, not left out.
  EXPECT_EQ(keys("Gate"), (std::vector<std::string>{"Summer_9_FrontGate_Main", "Summer_9_GateLamp"}));
  Local().AddEventPoint("Summer_9", 30);
  ASSERT_EQ(Events().TryPurchase("Summer_9_Energy"), Result::Bought);
  EXPECT_EQ(keys(""), (std::vector<std::string>{"Summer_9_Deco", "Summer_9_Coins", "Summer_9_Energy"}))
      << "sold out goes last, the bought one unlocked the coins";
  At("2027-03-10T23:59:59");
  // The FrontGate row ends on 20270310, and the last second of that day still lists it. Two
  // seconds later only the lamp remains.
  EXPECT_EQ(keys("Gate").size(), 2u) << "the last day is listed whole";
  At("2027-03-11T00:00:01");
  EXPECT_EQ(keys("Gate"), (std::vector<std::string>{"Summer_9_GateLamp"}));

  // Both gate offers wait for the same task 1050, but the main gate has words of its own while the
  // lamp gets the general ones.
  EXPECT_EQ(LobbyEventShopLockedTerm("Summer_9_FrontGate_Main"), "LobbyObjectShop_NeedToCompleteQuests_SummerGate");
  EXPECT_EQ(LobbyEventShopLockedTerm("Summer_9_GateLamp"), "LobbyObjectShop_NeedToCompleteQuestsItems");
  EXPECT_EQ(LobbyEventShopLockedTerm("Summer_9_Coins"), "") << "its offer is bought";
  // Forgetting the purchases locks the coins again, which shows that the lock is worked out from
  // the counts each time and not stored once it has been lifted.
  Local().GetLobbyEventData("Summer_9")->LobbyEventShopDatas.Clear();
  EXPECT_EQ(LobbyEventShopLockedTerm("Summer_9_Coins"), "LobbyObjectShop_NeedToPurchaseItems");
  // Completing the task is enough to lift the lock. An empty term means that the offer waits for
  // nothing.
  User().Quest->Completed.Add(1050);
  EXPECT_EQ(LobbyEventShopLockedTerm("Summer_9_GateLamp"), "");
}

// An offer that waits for another is listed after the open ones, even before a later index.
class LobbyEventShopOrderTest : public LobbyEventTest {
 protected:
  // Gives the decoration a later index than its neighbours before the tables are loaded. In the
  // shared rows these offers name no index, so the order of index and lock could not be told apart
  // there.
  void SetUp() override {
    At("2027-03-10T12:00:00");
    auto rows = nlohmann::ordered_json::parse(Rows);
    for (auto& row : rows["LobbyEventShop"]) {
      if (row["Key"] == "Summer_9_Deco") row["Index"] = 2;
    }
    GameData::Load(rows.dump());
    OpenLobby(Player);
  }
};

TEST_F(LobbyEventShopOrderTest, ALockedOfferComesAfterAnOpenOneOfALaterIndex) {
  std::vector<std::string> keys;
  for (const auto* row : LobbyEventShopOffers("Summer_9", "")) keys.push_back(row->Key);
  // Energy leads with the lowest index. The coins name the same lowest index but wait for the
  // energy, so the decoration with index 2 still goes before them.
  EXPECT_EQ(keys, (std::vector<std::string>{"Summer_9_Energy", "Summer_9_Deco", "Summer_9_Coins"}));
}

TEST_F(LobbyEventTest, AnObjectOfTheEventsWeeksPlaysItsTuneWhileShownAndGivesTheLobbyItsOwnBackOnceHidden) {
  const auto playing = [](BGM bgm) { return Audio::IsPlaying(EnumName(bgm)); };
  // With onOff set to true the object stands during the event; set to false it stands only outside
  // it. The tune is named by the BGM entry it plays.
  const auto tune = Spawn(R"(<Object name="Tune"><DuringEventPeriodView _lobbyEvent="Summer_0" onOff="true"
                      _playedBGM="xu_xiatian_tanchu_huanxing"/></Object>)");
  RunFrames(4);
  EXPECT_TRUE(tune->IsActiveSelf());
  EXPECT_TRUE(playing(BGM::xu_xiatian_tanchu_huanxing));
  // The lobby's own tune has to stop while the event's plays, or the two would sound together.
  EXPECT_FALSE(playing(BGM::xu_datang_huanjing));
  At("2027-04-01T10:00:00");
  // No one touches the object after the clock jumps. It has to notice the end by itself within
  // about a second, hide, and hand the music back.
  RunSeconds(1.1);
  EXPECT_FALSE(tune->IsActiveSelf()) << "the points are over";
  EXPECT_FALSE(playing(BGM::xu_xiatian_tanchu_huanxing));
  EXPECT_TRUE(playing(BGM::xu_datang_huanjing));
}

TEST_F(LobbyEventTest, AnEventsPointTextFollowsItsPointsAsTheyChange) {
  const auto points = Spawn(R"(<Object name="Points" text=""><LobbyEventPointText _lobbyEvent="Summer_0"/></Object>)");
  // The text was given the kind Summer_0, while points are kept under the run's key, so the test
  // looks the key up in the same way.
  const std::string key = LobbyEventController::KeyOf(LobbyEvent::Summer_0);
  const int before = Local().GetEventPoint(key).Value();
  RunFrames(1);
  const Ref<Text> text = points->GetComponent<Text>();
  EXPECT_EQ(text->GetText(), std::to_string(before));
  Local().AddEventPoint(key, 25);
  RunFrames(1);
  EXPECT_EQ(text->GetText(), std::to_string(before + 25));
  Local().UseEventPoint(key, 10);
  RunFrames(1);
  // 25 points earned and 10 spent leave 15 more than before, so the text has to follow spending as
  // well as earning.
  EXPECT_EQ(text->GetText(), std::to_string(before + 15));
}

TEST_F(LobbyEventTest, AnObjectOfTheMapThatWakesBeforeTheControllersFollowsTheEventOnceTheyAreMade) {
  // The lobby's areas wake before its controllers are made.
  // The plain sign stands only outside the event.
  OpenCanvas({}, R"(<Object name="Lights"><DuringEventPeriodView _lobbyEvent="Summer_0" onOff="true"/></Object>
                   <Object name="PlainSign"><DuringEventPeriodView _lobbyEvent="Summer_0" onOff="false"/></Object>)");
  const auto shown = [](const char* name) { return Get<Transform>(name)->GetObject().IsActiveSelf(); };
  // Makes sure the canvas has no controller yet. With one present the checks below would pass
  // without proving anything about the early wake.
  ASSERT_FALSE(LobbyEventController::Instance());
  EXPECT_FALSE(shown("Lights")) << "no event runs without its controller";
  EXPECT_TRUE(shown("PlainSign"));
  // These two make the controllers. The objects above woke earlier and found none, so they must
  // look again and not settle on their first answer.
  Spawn("<Object name='Context'><SceneContext/><GameInstaller/></Object>");
  RunFrames(4);
  EXPECT_TRUE(shown("Lights"));
  EXPECT_FALSE(shown("PlainSign"));
  At("2027-04-01T10:00:00");
  RunSeconds(1.1);
  EXPECT_FALSE(shown("Lights")) << "the points are over";
  EXPECT_TRUE(shown("PlainSign"));
}

TEST_F(LobbyEventTest, APointBadgeWearsTheTokenOfItsEventOrOfTheFirstRunningOneThatHasOne) {
  // The icon starts with the plain event coin, so a badge that finds no token can be told by its
  // unchanged sprite. The icon is read straight after SetText, without a frame in between.
  const auto badge = [this](const char* event) {
    const auto object = Spawn(Format(R"(<Object><CanEarnEventPointView Text_Point="@Text" Icon="@Icon" Event="{0}"/>
        <Object name="Text" text=""/><Object name="Icon" sprite="icons/event_coin"/></Object>)",
                                     event));
    object->GetComponent<CanEarnEventPointView>()->SetText(30);
    return object->GetTransform().Find("Icon")->GetComponent<Image>()->GetSprite().Name();
  };
  EXPECT_EQ(badge(""), "seasonal/point_Shell") << "the spring run has no token of its own";
  // The token's picture comes from the run's ItemCategoryName, here Shell. Spring_9 has no such
  // member, so naming spring keeps the plain coin, while naming no event passes over spring to
  // summer.
  EXPECT_EQ(badge("Summer_0"), "seasonal/point_Shell");
  EXPECT_EQ(badge("Spring_0"), "icons/event_coin");
}

TEST_F(LobbyEventTest, ATimerTellsTheShopsTimeLeftAtOnceWhenShownAndItsOverMarkOnceTheShopHasClosed) {
  // The text is both the label and the object shown while the time runs; the other object takes
  // its place when the time is over.
  const auto timer = Spawn(R"(<Object><LobbyEventTimerView TextTimer="@Text" GoEnable="@Text" GoOver="@Over"
      DataKey="Summer_9"/><Object name="Text" text=""/><Object name="Over" active="false"/></Object>)");
  const auto text = [&] { return timer->GetTransform().Find("Text")->GetComponent<Text>(); };
  const auto over = [&] { return &timer->GetTransform().Find("Over")->GetObject(); };
  RunFrames(1);
  // ShopEndDate counts to the last second of its day. From noon on 10 March that leaves 24 days,
  // 11 hours, 59 minutes and 59 seconds.
  EXPECT_EQ(text()->GetText(), TimeUtil::ToDayTimeString(*DateTime::TryParse("2027-04-03T23:59:59") -
                                                         *DateTime::TryParse("2027-03-10T12:00:00")));
  EXPECT_FALSE(over()->IsActiveSelf());

  // The timer is hidden while the time passes the end, so it cannot notice on its own. A single
  // frame after it is shown again must be enough, without waiting for its next tick.
  timer->SetActive(false);
  At("2027-04-04T00:00:00");
  timer->SetActive(true);
  RunFrames(1);
  EXPECT_TRUE(over()->IsActiveSelf()) << "shown again after the shop's end, it says so at once";
  EXPECT_FALSE(text()->GetObject().IsActiveSelf());
}

TEST_F(LobbyEventTest, TheEndExchangesLeftoverPointsButAPassEventKeepsItsSteps) {
  // The points have ended and the shop has not, which is when leftover points are still there to
  // be exchanged.
  At("2027-04-02T10:00:00");
  Local().AddEventPoint("Summer_9", 1234);
  const int gold = User().Gold.Value();
  // 1234 x 0.12 is about 148 coins, and MaxPointExchange cuts that to 100. The full 1234 points
  // are used up all the same.
  const auto exchange = Events().ExchangeAtEnd("Summer_9");
  EXPECT_EQ(std::pair(exchange.Points, exchange.Coins), std::pair(1234, 100)) << "0.123 rounds to 0.12, capped";
  EXPECT_EQ(User().Gold.Value(), gold + 100);
  EXPECT_EQ(Events().GetEventPoint("Summer_9"), 0);

  Local().AddEventPoint("Spring_9", 300);
  // The spring row has an exchange rate and a cap too, but a pass is left out by its type. Its 300
  // points stay, which keeps step 2 at 250 reached.
  const auto none = Events().ExchangeAtEnd("Spring_9");
  EXPECT_EQ(std::pair(none.Points, none.Coins), std::pair(0, 0));
  EXPECT_EQ(Events().GetRewardPassStep("Spring_9"), 2);
}

TEST_F(LobbyEventTest, TheEndPopupCollectsOnlyOnceItsExchangeIsShownAndAPassRunLeadsOnToItsPass) {
  // Both shops ended on 3 April, so this is a visit after the end of either run.
  At("2027-04-05T10:00:00");
  OpenLobby(Player,
            "<Object use='UI/View/View - SummerEnd'/><Object use='UI/View/View - SpringEnd'/>"
            "<Object use='UI/View/View - EventPass_Spring_0'/>");
  // Counts a view that is still opening as shown. The false asks only for a view that already
  // exists, so a missing one gives a null result, tested before it is used.
  const auto shown = [](const char* view) {
    const auto found = UIViewController::GetView<UIView>(view, false);
    return found && (found->IsShowing() || found->IsVisible());
  };
  Local().AddEventPoint("Summer_9", 1234);
  auto& summer = *Get<BasePopup>("SummerEnd");
  const int energy = User().Energy.Value();
  summer.Show(true, {std::string("Summer_9")});
  RunFrames(1);
  // The fifty energy are given when the popup shows, so leaving it without pressing the button
  // loses nothing.
  EXPECT_EQ(User().Energy.Value(), energy + 50) << "given as it shows, before any tap";
  EXPECT_NEAR((AppUtils::GetGameTime() - User().FirstViewTime.GetOr("SummerEnd", DateTime())).TotalSeconds(), 0, 1)
      << "noted as shown";
  const std::string exchange = "SummerEnd/Panel/Body/Exchange/";
  const auto number = [&exchange](const char* part) { return Get<Text>(exchange + part + "/Value")->GetText(); };
  for (const char* part : {"Points", "Arrow", "Coins"}) {
    EXPECT_FALSE(Get<Transform>(exchange + part)->GetObject().IsActiveSelf()) << part << " pops in later";
  }
  EXPECT_EQ(number("Points"), "1234");
  const auto collect = Get<Button>("SummerEnd/Panel/Body/Get");
  EXPECT_FALSE(collect->GetObject().IsActiveSelf()) << "not while the points turn into coins";
  // The click is invoked directly because the button is inactive and a tap could not reach it.
  // This checks that the handler itself refuses while the exchange still runs.
  collect->OnClick.Invoke();
  RunSeconds(0.2f);
  EXPECT_TRUE(summer.IsShown()) << "a tap during the exchange does nothing";
  RunSeconds(3);
  ASSERT_TRUE(collect->GetObject().IsActiveSelf());
  // The points have counted down to 0 and the coins up to the capped 100, and only now may the
  // button be used.
  EXPECT_EQ(std::pair(number("Points"), number("Coins")), std::pair(std::string("0"), std::string("100")));
  collect->OnClick.Invoke();
  EXPECT_TRUE(Audio::IsPlaying(EnumName(SFX::xu_qingqiao_huoli)));
  RunSeconds(1);
  EXPECT_FALSE(summer.IsShown());
  EXPECT_FALSE(shown("EventPass_Spring_0")) << "a point run has no pass";

  // A pass run's free steps still wait: closing its end popup opens its pass.
  Local().AddEventPoint("Spring_9", 120);
  auto& spring = *Get<BasePopup>("SpringEnd");
  spring.Show(true, {std::string("Spring_9")});
  RunFrames(1);
  EXPECT_TRUE(Get<Button>("SpringEnd/Panel/Body/Get")->GetObject().IsActiveSelf()) << "nothing to exchange: at once";
  EXPECT_FALSE(Get<Transform>("SpringEnd/Panel/Body/Exchange")->GetObject().IsActiveSelf());
  // Fifty from the summer popup and fifty from this one. The energy belongs to each showing and
  // does not ask whether there were points to exchange.
  EXPECT_EQ(User().Energy.Value(), energy + 100) << "every show gives its energy";
  RunSeconds(3);
  // This time the popup is hidden without its button, so the way on to the pass must hang on the
  // closing and not on the press.
  spring.Hide();
  RunSeconds(1);
  TakeErrors();
  EXPECT_TRUE(shown("EventPass_Spring_0"));
}

TEST_F(LobbyEventTest, AnEndedPassLeadsOnWhileRewardsWaitOrTheTicketIsStillOfferedFor36Hours) {
  Local().AddEventPoint("Spring_9", 120);
  // Takes both free steps that 120 points reach, so that waiting rewards cannot be the reason for
  // the answers that follow.
  Events().AcceptReward("Spring_9", 0, false);
  Events().AcceptReward("Spring_9", 1, false);
  At("2027-03-31T20:00:00");
  EXPECT_FALSE(Events().NeedToShowPassAfterEnd("Spring_9")) << "the points still run";
  // The shop ends at 23:59:59 on 3 April. Adding 36 hours gives 11:59:59 on 5 April, so 10:00 is
  // still within the offer and 13:00 is not.
  At("2027-04-05T10:00:00");
  EXPECT_TRUE(Events().NeedToShowPassAfterEnd("Spring_9")) << "within 36 hours of the shop's end";
  At("2027-04-05T13:00:00");
  EXPECT_FALSE(Events().NeedToShowPassAfterEnd("Spring_9"));
  // The offer time is over, but buying the ticket makes step 1's Diamonds collectable, and a
  // waiting reward is a reason of its own.
  Events().SetPassVip("Spring_9");
  EXPECT_TRUE(Events().NeedToShowPassAfterEnd("Spring_9")) << "the ticket's step 1 waits";
  // Collects what the ended pass still owes. With that done and the ticket bought, neither reason
  // is left.
  Events().TryStartPastPassRewards("Spring_9");
  EXPECT_FALSE(Events().NeedToShowPassAfterEnd("Spring_9"));
}

// The spring pass is sold while its event runs and until it is bought; the Easter pass, whose event does not run, is
// not sold at all.
TEST_F(LobbyEventTest, TheSpringPassIsSoldWhileItsEventRunsAndUntilItIsBought) {
  const BaseShopData spring{.Key = "SpringSeasonPass_0", .TabID = "SpringPass22"};
  // No Easter run stands in the loaded rows, so this pass has no event to be sold with.
  const BaseShopData easter{.Key = "EasterSeasonPass_0", .TabID = "EasterPass22"};
  // The pass is asked for by its kind, and must have time left, or the refusal after the purchase
  // could come from an ended event.
  ASSERT_GT(Events().GetRemainTime("Spring_0"), TimeSpan::Zero());
  EXPECT_TRUE(DataShop::CheckCondition(spring));
  EXPECT_FALSE(DataShop::CheckCondition(easter));
  Events().SetPassVip("Spring_0");
  ASSERT_TRUE(Events().IsVip("Spring_0"));
  EXPECT_FALSE(DataShop::CheckCondition(spring)) << "bought";
}

using ShippedLobbyEventsTest = LobbyTest;

TEST_F(ShippedLobbyEventsTest, OnAnyDateFrom2026To2031SomeSeasonalEventTakesPoints) {
  // Loads no rows, so the calendar shipped with the game is what is under test.
  OpenLobby(R"({"FirstAccessDate": "2025-11-01T09:00:00", "Quest": {"Completed": [1040]}})");
  // A fixed seed makes the ten dates the same on every run, so a failure can be repeated. The date
  // is printed with each check.
  Random::Seed(2031);
  const DateTime first(2026, 1, 1);
  // Counts the days up to 1 January 2032, which is 2191 with the leap day of 2028, so that the
  // picks can fall anywhere in the six years.
  const int days = static_cast<int>((DateTime(2032, 1, 1) - first).TotalDays());
  for (int i = 0; i < 10; ++i) {
    Clock::Set(first.AddDays(Random::Range(0, days)).AddHours(Random::Range(0, 24)));
    // Looks at the same question from the buttons' side: the point shop or one of the two passes
    // must be on offer whenever points can be earned.
    const auto live = [] {
      return EventColumnEntry::Find("LobbyEventShop")->IsLive() ||
             EventColumnEntry::Find("LobbyEventPass_Spring_0")->IsLive() ||
             EventColumnEntry::Find("LobbyEventPass_Easter_0")->IsLive();
    };
    EXPECT_TRUE(LobbyEventController::Instance()->CanEarnEventPoint()) << Clock::Now().ToString("s");
    EXPECT_TRUE(live()) << Clock::Now().ToString("s");
    // A player who starts that day takes part too.
    User().FirstAccessDate = Clock::Now();
    EXPECT_TRUE(LobbyEventController::Instance()->CanEarnEventPoint()) << Clock::Now().ToString("s");
    EXPECT_TRUE(live()) << Clock::Now().ToString("s");
    // The next date may be earlier than this one, and the player would then seem to have started
    // after it, so the old first access is put back.
    User().FirstAccessDate = DateTime(2025, 11, 1);
  }
}

TEST_F(ShippedLobbyEventsTest, PurchasesEarnDoublePointsInAPointRunsLastWeek) {
  OpenLobby(R"({"FirstAccessDate": "2025-11-01T09:00:00", "Quest": {"Completed": [1040]}})");
  const auto events = LobbyEventController::Instance();
  // Both dates fall in the same summer run. Only the second lies in its last week, which shows
  // that doubling depends on the time left and not on the run.
  Clock::Set(DateTime(2027, 8, 10, 12, 0, 0));
  EXPECT_FALSE(events->CanMultiplePoint());
  Clock::Set(DateTime(2027, 8, 26, 12, 0, 0));
  ASSERT_TRUE(events->CanMultiplePoint());
  const std::string summer = LobbyEventController::KeyOf(LobbyEvent::Summer_0);
  // The product's name marks the points as bought, so 50 count as 100. The next 50 come without a
  // product and count once: 100 + 50 = 150.
  events->JustAddCurrentEventPoint(50, "any_product");
  EXPECT_EQ(events->GetEventPoint(summer), 100);
  events->JustAddCurrentEventPoint(50, "");
  EXPECT_EQ(events->GetEventPoint(summer), 150) << "points that no product earned are not doubled";
}

TEST_F(ShippedLobbyEventsTest, EachSeasonsMergesNowAndThenDropItsOwnPointItemAndADayWithoutOneDrawsNothing) {
  using namespace MissionGameEventManager;
  OpenLobby(R"({"FirstAccessDate": "2025-11-01T09:00:00", "Quest": {"Completed": [1040]}})");
  // Pairs each seasonal event with a day inside its run and the chain of items its drops must
  // belong to.
  struct Case {
    LobbyEvent event;
    DateTime day;
    ItemCategory chain;
  };
  for (const auto& [event, day, chain] :
       {Case{LobbyEvent::Halloween_0, DateTime(2026, 10, 15, 12, 0, 0), ItemCategory::wanshengjie_jingyanzhi},
        Case{LobbyEvent::Christmas_0, DateTime(2026, 12, 10, 12, 0, 0), ItemCategory::dongtian_21_jingyanzhi},
        Case{LobbyEvent::Spring_0, DateTime(2027, 3, 10, 12, 0, 0), ItemCategory::chuntian_22_jingyanzhi},
        Case{LobbyEvent::Easter_0, DateTime(2027, 4, 20, 12, 0, 0), ItemCategory::fuhuojie_22_jingyanzhi},
        Case{LobbyEvent::Summer_0, DateTime(2027, 7, 1, 12, 0, 0), ItemCategory::xiatian_22_jingyanzhi}}) {
    Clock::Set(day);
    const std::string name(EnumName(event));
    ASSERT_TRUE(LobbyEventController::Instance()->CanEarnEventPoint(event)) << name;
    // Each season starts from the same seed, so its result does not depend on the seasons checked
    // before it.
    uint64_t state = 30;
    int drops = 0;
    constexpr int Merges = 400;
    for (int i = 0; i < Merges; ++i) {
      // Low and high merges, so that the rolled levels of a high one are seen too.
      const ItemType made = i % 2 ? ItemType::hudie_03 : ItemType::hudie_06;
      for (const ItemType drop : GetRandomCreates(CreateType::Merge, ItemType::None, made, BoardChance(state))) {
        // Counts single items and not merges, so a merge that gave two would count twice.
        ++drops;
        EXPECT_EQ(DataItem::GetCategory(drop), chain) << name;
        EXPECT_GT(CalcItem::GetLobbyEventExp(drop), 0) << name << ": its tap gives the event's points";
        // The summer shells keep after their season; the others turn to coins then, so they must belong to it.
        if (event != LobbyEvent::Summer_0) EXPECT_EQ(GetEventFromItem(drop), std::optional(event)) << name;
      }
    }
    // Of 400 merges more than 20 and fewer than 100 items must come. The wide bounds leave room
    // for the odds to be tuned while still catching a table that never drops or nearly always
    // does.
    EXPECT_GT(drops, Merges / 20) << name;
    EXPECT_LT(drops, Merges / 4) << name << ": a drop every several merges, not every one";
  }

  // The anniversary takes points on the first days of 2027 but drops nothing, and rolls nothing either.
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  // Makes sure an event really runs on this day. Otherwise the empty drops would only show that
  // nothing was going on.
  ASSERT_TRUE(LobbyEventController::Instance()->CanEarnEventPoint());
  uint64_t state = 7;
  EXPECT_TRUE(GetRandomCreates(CreateType::Merge, ItemType::None, ItemType::hudie_03, BoardChance(state)).empty());
  EXPECT_TRUE(GetRandomCreates(CreateType::Product, ItemType::hudie_01, ItemType::None, BoardChance(state)).empty());
  EXPECT_EQ(GetRandomCreate(CreateType::Merge, ItemType::None, ItemType::hudie_03, BoardChance(state)), std::nullopt);
  // The state is still the seed itself, so not one value was drawn. A draw here would shift what
  // the board rolls next on a day without drops.
  EXPECT_EQ(state, 7u) << "the board's chance is untouched";
}

}  // namespace

namespace {

using LobbyEventNoticeTest = LobbyTest;

TEST_F(LobbyEventNoticeTest, TheNoticeButtonShowsFromItsDayUntilThePointsOnceItsNoticeQuestsAreDone) {
  GameData::Load(R"({"LobbyEvent": [
    {"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "NoticeStartDate": 20270226, "PointStartDate": 20270301,
     "PointStartDateMin": 20270331, "PointEndDate": 20270331, "ShopStartDate": 20270301, "ShopEndDate": 20270403,
     "EarnPointType": [0], "StartQuest": [1040], "StartNoticeQuest": [1050], "NoticeName": "SummerNotice"}]})");
  // The day lies between the notice day of 26 February and the first points on 1 March, so the
  // dates allow the button and only the task can hold it back.
  Clock::Set(DateTime(2027, 2, 27, 12, 0, 0));
  OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})");
  const auto* notice = EventColumnEntry::Find("LobbyEventNotice");
  ASSERT_TRUE(notice);
  EXPECT_FALSE(notice->IsLive()) << "quest 1050 is not done";
  // StartNoticeQuest names 1050, while the done task 1040 is the run's StartQuest. The button asks
  // about the first list, not the second.
  User().Quest->Completed.Add(1050);
  EXPECT_TRUE(notice->IsLive());
  Clock::Set(DateTime(2027, 2, 25, 12, 0, 0));
  EXPECT_FALSE(notice->IsLive()) << "before its notice day";
  // The start is taken exactly: at the first instant of PointStartDate the plain notice button is
  // already gone.
  Clock::Set(DateTime(2027, 3, 1, 0, 0, 0));
  EXPECT_FALSE(notice->IsLive()) << "the points have begun";
}

TEST_F(LobbyEventNoticeTest, WithItsShowConditionTheButtonStaysIntoThePointsWhileTheStartTaskWaits) {
  GameData::Load(R"({"LobbyEvent": [
    {"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "NoticeStartDate": 20270226, "PointStartDate": 20270301,
     "PointStartDateMin": 20270331, "PointEndDate": 20270331, "ShopStartDate": 20270301, "ShopEndDate": 20270403,
     "ShopDuration": 48, "EarnPointType": [0], "StartQuest": [1040], "NoticeName": "SummerNotice"}]})");
  Clock::Set(DateTime(2027, 2, 27, 12, 0, 0));
  // This player has not done task 1040, which is what keeps the button standing after the points
  // have begun. The condition itself is set on the spawned button, not in the table.
  OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00"})",
            "<Object><LobbyEventNoticeButton LobbyEventNoticeView='ShowCondition'/></Object>");
  const auto* notice = EventColumnEntry::Find("LobbyEventNotice");
  ASSERT_TRUE(notice);
  // ShopDuration is 48 hours and the shop ends at 23:59:59 on 3 April, so the limit falls at
  // 23:59:59 on 1 April. Noon of that day is before it, and noon of 2 April is after it.
  const struct {
    DateTime Now;
    bool Live;
    const char* Why;
  } cases[] = {{DateTime(2027, 2, 27, 12, 0, 0), true, "before the points, as ever"},
               {DateTime(2027, 3, 10, 12, 0, 0), true, "the points have begun and task 1040 waits"},
               {DateTime(2027, 4, 1, 12, 0, 0), true, "more than 48 hours before the shop ends"},
               {DateTime(2027, 4, 2, 12, 0, 0), false, "within the shop's last 48 hours"},
               {DateTime(2027, 4, 5, 12, 0, 0), false, "the shop has ended"}};
  for (const auto& c : cases) {
    Clock::Set(c.Now);
    EXPECT_EQ(notice->IsLive(), c.Live) << c.Why;
  }
  // The same moment as the second case, which was live. The completed task is the only difference.
  Clock::Set(DateTime(2027, 3, 10, 12, 0, 0));
  User().Quest->Completed.Add(1040);
  EXPECT_FALSE(notice->IsLive()) << "the start task is done";
  Clock::Set(DateTime(2027, 2, 27, 12, 0, 0));
  // Back before the points the done task no longer counts against the button, so the task is asked
  // about only from PointStartDate on.
  EXPECT_TRUE(notice->IsLive()) << "before the points it shows whatever the tasks";
}

// Loads no rows and opens no lobby, so the contest's dates do not come from the event tables. The
// end is inclusive to the second: midnight of 21 June still shows the button and one second later
// does not.
TEST(LobbyEventFanArtTest, TheContestsButtonStandsFromItsFirstDayThroughTheMidnightItEnds) {
  const auto* fanArt = EventColumnEntry::Find("FanArtContest");
  ASSERT_TRUE(fanArt);
  for (const auto& [time, live] : {std::pair("2022-06-09T23:59:59", false), std::pair("2022-06-10T00:00:00", true),
                                   std::pair("2022-06-21T00:00:00", true), std::pair("2022-06-21T00:00:01", false)}) {
    Clock::Set(*DateTime::TryParse(time));
    EXPECT_EQ(fanArt->IsLive(), live) << time;
  }
}

TEST_F(LobbyEventNoticeTest, WithShowUpdateATapOnceThePointsHaveBegunAsksForTheUpdateExceptAtTheAnniversary) {
  GameData::Load(R"({"LobbyEvent": [
    {"Key": "Anniversary_9", "Kind": "Anniversary1st", "EventType": 1, "NoticeStartDate": 20270610,
     "PointStartDate": 20270613, "PointStartDateMin": 20270630, "PointEndDate": 20270630, "ShopStartDate": 20270613,
     "ShopEndDate": 20270703, "EarnPointType": [0], "NoticeName": "AnniversaryNotice"},
    {"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "NoticeStartDate": 20270226, "PointStartDate": 20270301,
     "PointStartDateMin": 20270331, "PointEndDate": 20270331, "ShopStartDate": 20270301, "ShopEndDate": 20270403,
     "EarnPointType": [0], "NoticeName": "SummerNotice"}]})");
  // Of the two runs loaded, only the summer one has reached its notice day. Later in the test the
  // clock moves to the other.
  Clock::Set(DateTime(2027, 2, 27, 12, 0, 0));
  OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00"})",
            "<Object><LobbyEventNoticeButton LobbyEventNoticeView='ShowUpdate'/></Object>");
  const auto* notice = EventColumnEntry::Find("LobbyEventNotice");
  ASSERT_TRUE(notice);
  // Gives false for a view that has not been made, so the absent popup can be checked as easily as
  // the present one.
  const auto shown = [](const char* view) {
    const auto found = UIViewController::GetView<UIView>(view, false);
    return found && (found->IsShowing() || found->IsVisible());
  };

  notice->Open();
  RunSeconds(1);
  EXPECT_TRUE(shown("SummerNotice")) << "before the points, the notice";
  EXPECT_FALSE(shown("Update"));
  // Put away before the next press, or the check that this notice does not show would find it
  // still open.
  Get<UIView>("SummerNotice")->Hide();
  RunSeconds(1);

  Clock::Set(DateTime(2027, 3, 10, 12, 0, 0));
  // Without ShowUpdate the button would be gone by now, as the points began on 1 March.
  ASSERT_TRUE(notice->IsLive()) << "it stays after the points begin";
  notice->Open();
  RunSeconds(1);
  EXPECT_TRUE(shown("Update"));
  EXPECT_FALSE(shown("SummerNotice"));
  Get<UIView>("Update")->Hide();
  RunSeconds(1);

  // 20 June lies between the anniversary's first points on the 13th and its end on the 30th, so it
  // stands where summer stood above, and only the kind makes the press open the notice.
  Clock::Set(DateTime(2027, 6, 20, 12, 0, 0));
  notice->Open();
  RunSeconds(1);
  EXPECT_TRUE(shown("AnniversaryNotice")) << "the anniversary keeps its notice";
  EXPECT_FALSE(shown("Update"));
}

}  // namespace

namespace {

TEST(LobbyEventRemainTextTest, UnderAMinuteTheSecondsPlusOneElseTwoUnitsOfTheWholeMinutes) {
  // Below a minute the fraction is cut and one is added: 0.4 gives 1 and 59.9 gives 60. A negative
  // time is treated as 0 and also gives 1. From 60 seconds on, the seconds are dropped: 3:59:59 is
  // 3 x 60 + 59 = 239 minutes, with nothing added.
  const struct {
    double Seconds;
    std::string Shown;
  } cases[] = {{-5, AppUtils::GetDuration_Sec(1)},
               {0.4, AppUtils::GetDuration_Sec(1)},
               {59.9, AppUtils::GetDuration_Sec(60)},
               {60, AppUtils::GetTwoDuration_Min(1)},
               {3 * 3600 + 59 * 60 + 59, AppUtils::GetTwoDuration_Min(239)}};
  for (const auto& c : cases) {
    EXPECT_EQ(LobbyEventRemainText(TimeSpan::FromSeconds(c.Seconds)), c.Shown) << c.Seconds;
  }
}

// Loads the spring run but opens no lobby in SetUp, because each test first has to choose its
// time. The player of Open has done no task, so the run's StartQuest still waits.
class LobbyEventNoticePopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    GameData::Load(R"({"LobbyEvent": [
      {"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2, "NoticeStartDate": 20270226, "PointStartDate": 20270301,
       "PointStartDateMin": 20270331, "PointEndDate": 20270331, "ShopStartDate": 20270301, "ShopEndDate": 20270403,
       "EarnPointType": [0], "StartQuest": [1040], "NoticeName": "SpringNotice"}]})");
  }
  // The clock is set before the popup is shown, since the popup chooses its words and its
  // countdown by whether the points have begun.
  void Open(const char* time) {
    Clock::Set(*DateTime::TryParse(time));
    OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00"})", "<Object use='UI/View/View - SpringNotice'/>");
    Popup().Show(true, {std::string("Spring_9")});
    RunSeconds(0.1f);
  }
  static BasePopup& Popup() { return *Get<BasePopup>("SpringNotice"); }
  static std::string TextOf(std::string_view path) { return Get<Text>(path)->GetText(); }
};

TEST_F(LobbyEventNoticePopupTest, BeforeThePointsItCountsDownAndClosesWhenTheyBegin) {
  Open("2027-02-28T23:59:50");
  EXPECT_EQ(TextOf("Words1"), AppUtils::TermFormat("UISpringNotice_Desc1"));
  EXPECT_EQ(TextOf("Words2"), AppUtils::TermFormat("UISpringNotice_Desc2"));
  // A tenth of a second has passed, so about 9.9 seconds remain, and the whole seconds plus one
  // give 10.
  EXPECT_EQ(TextOf("Timer/Label"), AppUtils::GetDuration_Sec(10));
  EXPECT_TRUE(Get<Transform>("Timer")->GetObject().IsActiveSelf());
  // Jumps to the exact start instead of waiting ten seconds. The open popup has to notice it and
  // close on its own.
  Clock::Set(DateTime(2027, 3, 1, 0, 0, 0));
  RunSeconds(1.5f);
  EXPECT_FALSE(Popup().IsShown()) << "the points have begun";
}

TEST_F(LobbyEventNoticePopupTest, TheAnniversarysNoticeOutlivesItsCountdownAndAClosedNoticeGivesTheLobbyItsTuneBack) {
  GameData::Load(R"({"LobbyEvent": [
    {"Key": "Anniversary_9", "Kind": "Anniversary1st", "EventType": 1, "NoticeStartDate": 20270610,
     "PointStartDate": 20270613, "PointStartDateMin": 20270630, "PointEndDate": 20270630, "ShopStartDate": 20270613,
     "ShopEndDate": 20270703, "EarnPointType": [0], "NoticeName": "AnniversaryNotice"}]})");
  Clock::Set(*DateTime::TryParse("2027-06-12T23:59:50"));
  OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00"})", "<Object use='UI/View/View - AnniversaryNotice'/>");
  auto& notice = *Get<BasePopup>("AnniversaryNotice");
  notice.Show(true, {std::string("Anniversary_9")});
  RunSeconds(0.1f);
  // The countdown must be running first, so that its absence later can only come from the points
  // having begun.
  ASSERT_TRUE(Get<Transform>("Timer")->GetObject().IsActiveSelf());
  Clock::Set(DateTime(2027, 6, 13, 0, 0, 0));
  RunSeconds(1.5f);
  EXPECT_TRUE(notice.IsShown()) << "it stays, without its countdown";
  EXPECT_FALSE(Get<Transform>("Timer")->GetObject().IsActiveSelf());

  // Starts another tune by hand, so that the lobby's own can only be heard again if hiding the
  // notice brings it back.
  GameSoundController::Instance()->PlayBGM(BGM::xu_xiatian_tanchu_huanxing);
  notice.Hide();
  RunSeconds(0.5f);
  EXPECT_TRUE(Audio::IsPlaying(EnumName(BGM::xu_datang_huanjing)));
}

TEST_F(LobbyEventNoticePopupTest, OnceThePointsHaveBegunItSaysToClearTheAreaFirst) {
  // The points began the day before and task 1040 is not done, so the notice speaks of what the
  // player still has to do.
  Open("2027-03-02T12:00:00");
  EXPECT_EQ(TextOf("Words1"), AppUtils::TermFormat("UISpringNotice_ClearAreaDesc1"));
  EXPECT_EQ(TextOf("Words2"), AppUtils::TermFormat("UISpringNotice_ClearAreaDesc2"));
  EXPECT_FALSE(Get<Transform>("Timer")->GetObject().IsActiveSelf());
  EXPECT_TRUE(Popup().IsShown()) << "nothing counts down after the start";
}

// Each kind says its own words before and after its points begin; a spring whose start task is done says to clear
// the area in both lines, the anniversary has one line only, and a run without a row shows no notice.
TEST_F(LobbyEventNoticePopupTest, EachKindSaysItsOwnWordsBeforeAndAfterItsPointsBegin) {
  // A null in words2 means that this kind has no second line of its own to set.
  const struct {
    const char *kind, *view, *time;
    bool taskDone;
    const char *words1, *words2;
  } cases[] = {
      {"Spring_0", "SpringNotice", "2027-03-02T12:00:00", true, "UISpringNotice_ClearAreaDesc1",
       "UISpringNotice_ClearAreaDesc1"},
      {"Easter_0", "EasterNotice", "2027-02-27T12:00:00", false, "UIEasterNotice_Desc1", "UIEasterNotice_Desc2"},
      {"Anniversary1st", "AnniversaryNotice", "2027-02-27T12:00:00", false, "UI_1stAnniversaryNoticeDesc", nullptr},
      {"Anniversary1st", "AnniversaryNotice", "2027-03-02T12:00:00", false, "UI_1stAnniversaryNoticeDesc2", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.time);
    // The doubled braces come out of Format as single ones for the JSON, and only {0} and {1} are
    // filled in. One run key serves every case, so the kind alone decides the words.
    GameData::Load(Format(R"({{"LobbyEvent": [{{"Key": "Run_9", "Kind": "{0}", "EventType": 2,
      "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
      "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0], "StartQuest": [1040],
      "NoticeName": "{1}"}}]}})",
                          c.kind, c.view));
    Clock::Set(*DateTime::TryParse(c.time));
    OpenLobby(c.taskDone ? R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})"
                         : R"({"FirstAccessDate": "2027-01-10T09:00:00"})",
              Format("<Object use='UI/View/View - {0}'/>", c.view));
    // Read before the popup is shown, while the line still holds the text from its layout. It is
    // the expected value for the kinds that leave the line alone.
    const std::string words2 = Get<Text>(std::string(c.view) + "/Panel/Body/Words2")->GetText();
    auto& notice = *Get<BasePopup>(c.view);
    notice.Show(true, {std::string("Run_9")});
    RunSeconds(0.1f);
    ASSERT_TRUE(notice.IsShown());
    EXPECT_EQ(Get<Text>(std::string(c.view) + "/Panel/Body/Words1")->GetText(), AppUtils::TermFormat(c.words1));
    EXPECT_EQ(Get<Text>(std::string(c.view) + "/Panel/Body/Words2")->GetText(),
              c.words2 ? AppUtils::TermFormat(c.words2) : words2)
        << "without a word of its own the line keeps its own";
    notice.Hide();
    RunSeconds(0.5f);
    // The same popup was just shown with a good key, so its refusal here comes from the key
    // without a row and not from the view.
    notice.Show(true, {std::string("Nobody_9")});
    RunSeconds(0.1f);
    EXPECT_FALSE(notice.IsShown()) << "a run without a row";
  }
  TakeErrors();
}

TEST_F(LobbyEventNoticePopupTest, TheHarvestsNoticeOpensTheHarvestForAPlayerWhoseStartTaskWaits) {
  GameData::Load(R"({"LobbyEvent": [
    {"Key": "Halloween_9", "Kind": "Halloween_0", "EventType": 1, "NoticeStartDate": 20271001,
     "PointStartDate": 20271004, "PointStartDateMin": 20271031, "PointEndDate": 20271031, "ShopStartDate": 20271004,
     "ShopEndDate": 20271103, "EarnPointType": [0], "StartQuest": [1040], "NoticeName": "HalloweenNotice"}]})");
  Clock::Set(*DateTime::TryParse("2027-10-10T12:00:00"));
  OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00"})", "<Object use='UI/View/View - HalloweenNotice'/>");
  const auto events = LobbyEventController::Instance();
  ASSERT_TRUE(events);
  // The date is inside the point window, so the waiting task is the only thing that keeps the
  // harvest shut.
  EXPECT_FALSE(events->CanEarnEventPoint(LobbyEvent::Halloween_0)) << "task 1040 is not done";

  // Showing the notice sets the seen mark, and that mark opens the harvest in place of the start
  // task, which is still not done.
  Get<BasePopup>("HalloweenNotice")->Show(true, {std::string("Halloween_9")});
  RunSeconds(0.1f);
  EXPECT_TRUE(UserData::Instance()->LobbyEventLocal->HasSeenHalloweenNotice);
  EXPECT_TRUE(events->CanEarnEventPoint(LobbyEvent::Halloween_0));
  // Read back from the saved profile and not from the user in memory, so a mark that was only set
  // and not written would fail here.
  EXPECT_TRUE(UserProfileSaveController::Load(false)->LobbyEventLocal->HasSeenHalloweenNotice) << "saved at once";
}

TEST_F(LobbyEventNoticePopupTest, ThePointPopupCountsDownToTheShopsEndAndThenGoesOnceNoEventTakesPoints) {
  // The harvest's points ended a day before its shop.
  GameData::Load(R"({"LobbyEvent": [
    {"Key": "Halloween_9", "Kind": "Halloween_0", "EventType": 1, "NoticeStartDate": 20271001,
     "PointStartDate": 20271004, "PointStartDateMin": 20271031, "PointEndDate": 20271031, "ShopStartDate": 20271004,
     "ShopEndDate": 20271101, "EarnPointType": [0], "StartQuest": [1040]}]})");
  // The points ended with 31 October and the shop has four seconds left, so the countdown can only
  // be the shop's.
  Clock::Set(*DateTime::TryParse("2027-11-01T23:59:56"));
  OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})",
            "<Object use='UI/View/View - HalloweenPoint'/>");
  auto& popup = *Get<BasePopup>("HalloweenPoint");
  popup.Show(true, {});
  RunSeconds(0.1f);
  // The shop's last day lasts to 23:59:59: a little under three seconds, shown as the whole seconds plus one.
  EXPECT_EQ(Get<Text>("HalloweenPoint/Panel/Body/Timer/Label")->GetText(), AppUtils::GetDuration_Sec(3));
  // One second later about 1.9 seconds remain, shown as 2.
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("HalloweenPoint/Panel/Body/Timer/Label")->GetText(), AppUtils::GetDuration_Sec(2));
  EXPECT_TRUE(popup.GetObject().IsActiveSelf());
  // About 5.1 seconds after 23:59:56 it is past midnight. With the shop over and no run taking
  // points, the popup has nothing left to count towards.
  RunSeconds(4);
  EXPECT_FALSE(popup.GetObject().IsActiveSelf()) << "no event takes points";
  TakeErrors();
}

// Past the shop's end the popup goes while no event takes points, and comes back the moment one does.
TEST_F(LobbyEventNoticePopupTest, ThePointPopupComesBackWhenAnEventBeginsToTakePoints) {
  GameData::Load(R"({"LobbyEvent": [
    {"Key": "Halloween_9", "Kind": "Halloween_0", "EventType": 1, "NoticeStartDate": 20271001,
     "PointStartDate": 20271004, "PointStartDateMin": 20271031, "PointEndDate": 20271031, "ShopStartDate": 20271004,
     "ShopEndDate": 20271101, "EarnPointType": [0]},
    {"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "NoticeStartDate": 20271025,
     "PointStartDate": 20271101, "PointStartDateMin": 20271130, "PointEndDate": 20271130, "ShopStartDate": 20271101,
     "ShopEndDate": 20271203, "EarnPointType": [0], "StartQuest": [1040]}]})");
  // The summer run begins on this same day, so as the harvest's shop ends there is already another
  // run by date. It is held back by its StartQuest alone.
  Clock::Set(*DateTime::TryParse("2027-11-01T23:59:58"));
  OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00"})", "<Object use='UI/View/View - HalloweenPoint'/>");
  auto& popup = *Get<BasePopup>("HalloweenPoint");
  popup.Show(true, {});
  // Three seconds from 23:59:58 lead one second past the end of the harvest's shop.
  RunSeconds(3);
  ASSERT_FALSE(popup.GetObject().IsActiveSelf()) << "the summer waits for its start task";
  UserData::Instance()->Quest->Completed.Add(1040);
  // The clock is not moved, so the completed task must be what brings the popup back. It has to
  // react while its own object is inactive.
  RunFrames(2);
  ASSERT_TRUE(LobbyEventController::Instance()->CanEarnEventPoint());
  EXPECT_TRUE(popup.GetObject().IsActiveSelf());
  TakeErrors();
}

// A case names the kind, its notice view, whether the start task is done, whether the camera
// should move, and the term of the second line.
struct NoticeCameraCase {
  const char *kind, *view;
  bool taskDone, moves;
  const char* words2;
  // GoogleTest calls this to name a case in its messages; without it the struct would be printed
  // as raw bytes.
  friend void PrintTo(const NoticeCameraCase& c, std::ostream* os) { *os << c.kind; }
};

/// Closing a notice once the points have begun shows spring and summer players the area of their first start task,
/// task 1040 on the hall's fourth spot, while it waits.
class LobbyEventNoticeCameraTest : public LobbyTest, public testing::WithParamInterface<NoticeCameraCase> {};

TEST_P(LobbyEventNoticeCameraTest, ClosingItAfterThePointsBeganShowsTheFirstStartTasksAreaUntilTheTaskIsDone) {
  const NoticeCameraCase& c = GetParam();
  // Puts a table with this single run in place of the shipped one before the scene opens, as the
  // scene reads its tables from the files.
  AddFile("tables/LobbyEvent.json", Format(R"([{{"Key": "{0}_9", "Kind": "{0}_0", "EventType": 1,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0], "StartQuest": [1040],
    "NoticeName": "{1}"}}])",
                                           c.kind, c.view));
  Clock::Set(*DateTime::TryParse("2027-03-02T12:00:00"));
  // The two players differ only in task 1040, the run's start task. The three tasks before it are
  // done in both.
  OpenGameScene(c.taskDone ? R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 1020, 1030, 1040]}})"
                           : R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 1020, 1030]}})");
  RunSeconds(1);
  UIViewController::ShowView(c.view, std::string(c.kind) + "_9");
  RunSeconds(1);
  EXPECT_EQ(Get<Text>(std::string(c.view) + "/Panel/Body/Words2")->GetText(), AppUtils::TermFormat(c.words2));
  const Vector3 spot = MapController::Instance()->GetPlaceable("CH_Hall", 4)->Position();
  // Only goes into the failure message, where it tells whether the camera stood still or stopped
  // on the way.
  const float before = Distance(CameraController::Main()->GetTarget()->Position(), spot);
  Get<BasePopup>(c.view)->Hide();
  RunSeconds(0.5f);
  // The camera counts as arrived within 0.01 of the spot. Comparing with the case's flag checks
  // both ways: spring and summer must arrive, and the others must not.
  EXPECT_EQ(Distance(CameraController::Main()->GetTarget()->Position(), spot) < 0.01f, c.moves)
      << "from " << before << " away";
  TakeErrors();
}

// Easter's task waits as spring's does, yet its camera stays, so the kind matters as well as the
// task. Summer appears with the task done and undone, which separates the two conditions.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LobbyEventNoticeCameraTest,
    testing::Values(NoticeCameraCase{"Spring", "SpringNotice", false, true, "UISpringNotice_ClearAreaDesc2"},
                    NoticeCameraCase{"Summer", "SummerNotice", false, true, "UISummerNotice_ClearAreaDesc2"},
                    NoticeCameraCase{"Summer", "SummerNotice", true, false, "UISummerNotice_Desc3"},
                    NoticeCameraCase{"Easter", "EasterNotice", false, false, "UIEasterNotice_ClearAreaDesc2"}),
    [](const testing::TestParamInfo<NoticeCameraCase>& info) {
      // Test names have to be unique within the suite, and Summer occurs twice, so the state of
      // the task is added: SummerTaskWaits and SummerTaskDone.
      return std::string(info.param.kind) + (info.param.taskDone ? "TaskDone" : "TaskWaits");
    });

}  // namespace

namespace {

using LobbyEventPeriodViewTest = LobbyTest;

TEST_F(LobbyEventPeriodViewTest, AWindowViewPlaysItsTuneEvenHiddenAndTheHarvestOpensWithItsNotice) {
  // Before the first summer's window: hidden, and its tune plays all the same.
  Clock::Set(DateTime(2022, 6, 1, 12, 0, 0));
  OpenLobby();
  RunFrames(3);
  const Ref<SceneObject> beach = Spawn(
      "<Object name='Beach'><DuringJustEventPeriodView _lobbyEvent='Summer_0' _playedBGM='xu_xiatian_tanchu_huanxing'/>"
      "</Object>");
  // One frame is enough for the view to hide its object and still start the tune. Listeners must
  // not take the tune as a sign that the object is visible.
  RunFrames(1);
  EXPECT_FALSE(beach->IsActiveSelf());
  EXPECT_TRUE(Audio::IsPlaying(EnumName(BGM::xu_xiatian_tanchu_huanxing)));
  // The date is the same both times, inside the harvest's window. Only the seen mark in the
  // profile differs, and it decides whether the object stands.
  for (const bool seen : {false, true}) {
    Clock::Set(DateTime(2021, 10, 15, 12, 0, 0));
    OpenLobby(seen ? R"({"LobbyEventLocal": {"HasSeenHalloweenNotice": true}})" : "{}",
              "<Object name='Pumpkins'><DuringJustEventPeriodView _lobbyEvent='Halloween_0'/></Object>");
    EXPECT_EQ(Get<Transform>("Pumpkins")->GetObject().IsActiveSelf(), seen);
  }
}

using LobbyEventTitleViewTest = UiTest;

TEST_F(LobbyEventTitleViewTest, OnTheTitleBeforeAProfileIsLoadedAWindowViewFollowsItsDatesAlone) {
  Clock::Set(DateTime(2021, 10, 15, 12, 0, 0));
  OpenCanvas(
      "<Object name='Pumpkins'><DuringJustEventPeriodView _lobbyEvent='Halloween_0' fromTitle='true'/></Object>");
  // Shows that there is no user here. The view may not reach for the notice mark then, and has to
  // go by the dates alone.
  ASSERT_FALSE(UserData::Instance());
  EXPECT_TRUE(Get<Transform>("Pumpkins")->GetObject().IsActiveSelf()) << "no notice to have seen yet";
}

TEST_F(LobbyEventPeriodViewTest, ADisabledWindowViewGivesTheLobbyItsTuneBackButOnTheTitleItsOwnTuneStays) {
  // Inside the summer window, so the object stands and its tune plays before it is switched off.
  Clock::Set(DateTime(2022, 7, 1, 12, 0, 0));
  OpenLobby();
  RunFrames(3);
  for (const bool fromTitle : {false, true}) {
    const Ref<SceneObject> beach = Spawn(
        Format("<Object><DuringJustEventPeriodView _lobbyEvent='Summer_0' _playedBGM='xu_xiatian_tanchu_huanxing' "
               "fromTitle='{0}'/></Object>",
               fromTitle ? "true" : "false"));
    RunFrames(1);
    ASSERT_TRUE(Audio::IsPlaying(EnumName(BGM::xu_xiatian_tanchu_huanxing)));
    // Switching the object off in the lobby has to bring the lobby's tune back. With fromTitle set
    // the event's tune goes on, and the lobby's must not start beside it.
    beach->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(Audio::IsPlaying(EnumName(BGM::xu_xiatian_tanchu_huanxing)), fromTitle) << fromTitle;
    EXPECT_EQ(Audio::IsPlaying(EnumName(BGM::xu_datang_huanjing)), !fromTitle) << fromTitle;
    // Removes the first object, so that in the second turn only one view has a say in the music.
    beach->Destroy();
  }
}

TEST_F(LobbyEventPeriodViewTest, AnHourViewShowsWithinItsHoursAcrossMidnightAndOnlyForTheEventsItCountsAsOpened) {
  // A startTime of 20 and an endTime of 6 span midnight, so an hour fits when it is at least 20 or
  // below 6. 20:00 and 05:59 are inside, 19:59 and 06:00 are outside. The later rows are at 21:00,
  // a fitting hour, so something other than the hour hides them.
  const struct {
    const char* Kind;
    const char* Time;
    bool Shown;
  } cases[] = {{"Christmas_0", "2021-12-10T20:00:00", true},    {"Christmas_0", "2021-12-11T05:59:00", true},
               {"Christmas_0", "2021-12-11T06:00:00", false},   {"Christmas_0", "2021-12-10T19:59:00", false},
               {"Christmas_0", "2022-02-01T21:00:00", false},   {"Spring_0", "2022-04-01T21:00:00", false},
               {"Anniversary1st", "2022-08-30T21:00:00", false}};
  for (const auto& c : cases) {
    Clock::Set(*DateTime::TryParse(c.Time));
    OpenLobby("{}", Format("<Object name='Star'><DuringJustEventPeriodTimeView _lobbyEvent='{0}' startTime='20' "
                           "endTime='6'/></Object><Object name='AllDay'><DuringJustEventPeriodView "
                           "_lobbyEvent='{0}'/></Object>",
                           c.Kind));
    EXPECT_EQ(Get<Transform>("Star")->GetObject().IsActiveSelf(), c.Shown) << c.Kind << " " << c.Time;
  }
  // The day view counts spring as opened, the hour view does not.
  Clock::Set(*DateTime::TryParse("2022-04-01T21:00:00"));
  // The same kind at the same moment as the hidden case above, but with the view that knows no
  // hours, so the two views differ in which events they count as opened.
  OpenLobby("{}", "<Object name='AllDay'><DuringJustEventPeriodView _lobbyEvent='Spring_0'/></Object>");
  EXPECT_TRUE(Get<Transform>("AllDay")->GetObject().IsActiveSelf());
}

}  // namespace

namespace {

// Works on the two March runs with the shop's view in the lobby. The shop is opened with a run and
// a group, where an empty group means the offers that belong to none.
class LobbyEventShopPopupTest : public LobbyEventTest {
 protected:
  void SetUp() override {
    At("2027-03-10T12:00:00");
    GameData::Load(Rows);
    OpenLobby(Player, "<Object use='UI/View/View - LobbyEventShop'/>");
  }
  void ShowGroup(const char* group) {
    Get<BasePopup>("LobbyEventShop")->Show(true, {std::string("Summer_9"), std::string(group)});
    RunSeconds(0.2f);
    // The small table names no pictures or words of the shipped game; the rows are what is looked at.
    TakeErrors();
  }
  static std::vector<std::string> CellsOfRow(int index) {
    std::vector<std::string> names;
    // Inactive children are passed over, because a row may keep cells that it does not use at the
    // moment.
    const auto row = Get<Transform>(Format("LobbyEventShopItemView_{0}", index));
    for (int i = 0; i < row->ChildCount(); ++i) {
      if (row->GetChild(i)->GetObject().IsActiveSelf()) names.push_back(row->GetChild(i)->GetObject().Name());
    }
    return names;
  }
};

TEST_F(LobbyEventShopPopupTest, OffersStandInRowsOfThreeAndTheLastIsFilledWithEmptyPlacesDrawnAsNothing) {
  ShowGroup("Gate");
  // The gate group has two offers, so the third place of the row is filled with an empty cell,
  // which keeps the row's spacing.
  EXPECT_EQ(CellsOfRow(0), (std::vector<std::string>{"Offer1", "Offer2", "Empty"}));
  EXPECT_FALSE(Get<Image>("Empty")->IsEnabled()) << "an empty place has no card";
  EXPECT_FALSE(Get<Transform>("Empty/Name")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Empty/Price")->GetObject().IsActiveSelf());
  EXPECT_TRUE(Get<Image>("Offer1")->IsEnabled());

  // Without a group, the three offers fill one row, and a row keeps the cell of an offer it still shows.
  ShowGroup("");
  EXPECT_EQ(CellsOfRow(0), (std::vector<std::string>{"Offer1", "Offer2", "Offer3"}));
  // Held across the next showing, to compare the cell itself and not just its name.
  const Ref<Transform> energy = Get<Transform>("Offer2");
  ShowGroup("");
  EXPECT_EQ(Get<Transform>("Offer2"), energy);
}

TEST_F(LobbyEventShopPopupTest, ASoldOutDailyOfferShowsItsMarkUntilMidnightAndAnEndlessOneNever) {
  const auto sold = [](const char* cell) {
    return std::pair(Get<Transform>(Format("{0}/Purchased", cell))->GetObject().IsActiveSelf(),
                     Get<Transform>(Format("{0}/Price", cell))->GetObject().IsActiveSelf());
  };
  // 30 for the energy and 10 for the coins. The energy has to be bought first, because the coins
  // stay locked until it is.
  Local().AddEventPoint("Summer_9", 40);
  ASSERT_EQ(Events().TryPurchase("Summer_9_Energy"), Result::Bought);
  ASSERT_EQ(Events().TryPurchase("Summer_9_Coins"), Result::Bought);
  ShowGroup("");
  EXPECT_EQ(sold("Offer2"), std::pair(false, true)) << "the coins, bought but endless";
  // Sold out, the energy has moved behind the coins to the third place, and its price gives way to
  // the mark.
  EXPECT_EQ(sold("Offer3"), std::pair(true, false)) << "the day's energy";

  At("2027-03-11T00:01:00");
  ShowGroup("");
  // With the daily count over, the energy returns to the second place, so the same cell name now
  // stands for the other offer.
  EXPECT_EQ(sold("Offer2"), std::pair(false, true)) << "the energy is back on a new day";
}

TEST_F(LobbyEventShopPopupTest, ABoughtOfferIsSavedAChosenDecorationIsComeBackToAndAShopThatClosesWhileOpenCloses) {
  // Nine coin offers listed ahead of the decoration put it in the fourth row.
  std::string rows = Rows;
  std::string coins;
  // Nine coins, the decoration, the energy and the old coins make twelve offers. In rows of three
  // the decoration is Offer10 and the energy Offer11, both in the fourth row, which has index 3.
  for (int i = 1; i <= 9; ++i) {
    coins += R"({"Key": "Summer_9_Coin)" + std::to_string(i) + R"(", "LobbyEvent": "Summer_9", "Cost": 1,
        "PurchasableCount": -1, "StartDate": 20270301, "EndDate": 20270403, "ItemKey": ["Coin"], "ItemCount": [1]}, )";
  }
  // 19 is the length of the searched text, which is put back with the new rows behind it.
  rows.replace(rows.find(R"("LobbyEventShop": [)"), 19, R"("LobbyEventShop": [)" + coins);
  GameData::Load(rows);
  Local().AddEventPoint("Summer_9", 30);
  ShowGroup("");
  const auto shop = Get<BasePopup>("LobbyEventShop");
  const auto scroll = Get<ScrollView>("Well/Scroll");
  ASSERT_GT(scroll->Travel(Axis::Vertical), 0) << "the list is taller than its view";
  EXPECT_EQ(scroll->VerticalPosition(), 1) << "a fresh opening starts at the top";

  // Spends exactly the 30 points given above, which also leaves the shop with nothing for the
  // refusal tested further on.
  Get<Button>("Offer11/Price/Buy")->OnClick.Invoke();
  // Loads the saved profile afresh right after the press, with no frame in between, so the save
  // cannot wait for the list to be redrawn.
  EXPECT_EQ(UserProfileSaveController::Load(false)->LobbyEventLocal->GetPurchaseCount("Summer_9", "Summer_9_Energy"), 1)
      << "saved with its points before the list is drawn again";
  RunSeconds(0.5f);
  TakeErrors();
  // Sold out for the day it moves behind the coins, and the list follows it there.
  EXPECT_TRUE(Get<Transform>("Offer12/Purchased")->GetObject().IsActiveSelf()) << "the energy, last now";
  // The bought energy is now Offer12, still in the fourth row, and the list has scrolled from the
  // top so that this row leads the view.
  EXPECT_LT(scroll->VerticalPosition(), 1);
  EXPECT_EQ(scroll->VerticalPosition(), ScrollPositionOfRowTop(*scroll, *Get<Transform>("LobbyEventShopItemView_3")));

  // Its exact cost left nothing: a coin for one point is refused with the points' name, and nothing changes.
  EXPECT_EQ(Events().GetEventPoint("Summer_9"), 0);
  // The refusal is told through a toast, so the stack that shows it has to stand in the scene
  // before the press.
  Spawn(R"(<Object name="Toasts" use="common/toast_stack"/>)");
  Get<Button>("Offer1/Price/Buy")->OnClick.Invoke();
  RunSeconds(0.2f);
  std::string toasted;
  // The toast may be made of several texts, so they are joined before being compared with the
  // whole sentence.
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_EQ(toasted, AppUtils::TermFormat("LobbyObjectShop_NeedMoreCurrencies", Events().GetCurrencyName("Summer_9")));
  EXPECT_EQ(Local().GetPurchaseCount("Summer_9", "Summer_9_Coin1"), 0);
  EXPECT_EQ(Events().GetEventPoint("Summer_9"), 0);

  // Choosing the decoration leaves the shop for its popup; coming back from there scrolls to it.
  Get<Button>("Offer10/Price/Buy")->OnClick.Invoke();
  RunSeconds(0.5f);
  TakeErrors();
  EXPECT_FALSE(shop->IsShown());
  // Goes back to the top by hand, so that the row can only be reached if the shop scrolls there
  // itself.
  scroll->SetVerticalPosition(1);
  // Passes false where a group's name stood before. Opened this way the shop returns to the offer
  // chosen last and does not start at the top.
  shop->Show(true, {std::string("Summer_9"), false});
  RunSeconds(0.2f);
  TakeErrors();
  EXPECT_LT(scroll->VerticalPosition(), 1) << "back at the decoration's row";
  EXPECT_EQ(scroll->VerticalPosition(), ScrollPositionOfRowTop(*scroll, *Get<Transform>("LobbyEventShopItemView_3")));

  // ShopEndDate is 20270403 and lasts to 23:59:59, so this is two seconds later. The open popup
  // has to find that out by itself.
  At("2027-04-04T00:00:01");
  RunSeconds(1.1f);
  EXPECT_FALSE(shop->IsShown()) << "the shop has closed";
}

TEST_F(LobbyEventShopPopupTest, TheWinterShopsFirstRoadDecorationIsFreeWithItsLessonWhileItCanBeTaken) {
  // The road's base costs 100 in the table and the player has no points, so it can only be had as
  // a gift. The lamp beside it, at 5, shows that the gift covers that one offer and not the group.
  GameData::Load(R"({
    "LobbyEvent": [
      {"Key": "Christmas_9", "Kind": "Christmas_0", "EventType": 1, "ItemCategoryName": "SnowStar",
       "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331,
       "PointEndDate": 20270331, "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0],
       "StartQuest": [1040]}],
    "LobbyEventShop": [
      {"Key": "Christmas_9_CentralRoad_Base", "LobbyEvent": "Christmas_9", "GroupKey": "MapWinery", "Cost": 100,
       "PurchasableCount": 1, "StartDate": 20270301, "EndDate": 20270403, "LobbyObject": "Deco_Event_Parasol"},
      {"Key": "Christmas_9_Lamp", "LobbyEvent": "Christmas_9", "GroupKey": "MapWinery", "Index": 1, "Cost": 5,
       "PurchasableCount": 1, "StartDate": 20270301, "EndDate": 20270403, "ItemKey": ["Coin"], "ItemCount": [5]}],
    "LobbyObject": [{"Key": "Deco_Event_Parasol", "MapArea": "CH_Hall"}]})");
  // The winery's window was opened first, which makes its road's base the lesson's gift.
  Local().SetShopProgresses("Christmas_9",
                            LobbyEventShopGroup("MapWinery", DateTime(2027, 3, 1), DateTime(2027, 4, 3)));
  const auto show = [this] {
    Get<BasePopup>("LobbyEventShop")->Show(true, {std::string("Christmas_9"), std::string("MapWinery")});
    RunSeconds(0.2f);
    TakeErrors();
  };
  show();
  // A group's shop is titled and described by its group.
  EXPECT_EQ(Get<Text>("LobbyEventShop/Panel/Title/Label")->GetText(),
            AppUtils::TermFormat("Tooltip_DecorateTarget", AppUtils::TermFormat("NameKey_MapWinery")));
  EXPECT_EQ(Get<Text>("LobbyEventShop/Panel/Body/Words")->GetText(),
            AppUtils::TermFormat("popup_WinterShop_Desc_MapWinery"));
  // The cell says free although the row's cost is 100. The lamp next to it still shows its own
  // price of 5.
  EXPECT_EQ(Get<Text>("Offer1/Price/Buy/Cost")->GetText(), AppUtils::TermFormat("Text_Free"));
  EXPECT_EQ(Get<Text>("Offer2/Price/Buy/Cost")->GetText(), "5");
  // The lesson and the pointing hand come together, and both depend on the gift still being there
  // to take.
  EXPECT_TRUE(Get<Transform>("LobbyEventShop/Panel/Body/Tutorial")->GetObject().IsActiveSelf());
  EXPECT_TRUE(GuideHandClick::IsShow());
  Get<BasePopup>("LobbyEventShop")->Hide();
  RunSeconds(0.5f);
  // Once taken, no lesson and no hand; the offer still says what it cost, free.
  Local().PurchaseItem("Christmas_9", "Christmas_9_CentralRoad_Base");
  show();
  // The purchase was counted without going through the popup, so the lesson has to be decided anew
  // from the record each time the shop is shown.
  EXPECT_FALSE(Get<Transform>("LobbyEventShop/Panel/Body/Tutorial")->GetObject().IsActiveSelf());
  EXPECT_FALSE(GuideHandClick::IsShow());
}

}  // namespace
