/*
 * Runs the quest controller against small quest tables and profiles written as JSON, and reads the
 * outcome from the profile, the view state and the recorded analytics. The first group of tests
 * uses a lobby without the game scene, so quests open and complete there with no area to change;
 * the later groups open the game scene, where openings, dialogues, arrows and area changes take
 * time to play. The usual order is to load the tables, open the profile, let some frames run and
 * then fetch the controller, because the start already checks the saved quest lists against the
 * loaded rows. Time moves on through RunFrames and RunSeconds, so a check placed before them sees
 * what a call does at once, and one placed after them sees what follows. The last test needs no
 * lobby and calls the seasonal point rule directly.
 */
#include "lobby/features/quests/quest_controller.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "backend/environment.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "base/task.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "economy/adverts/ads_controller.h"
#include "economy/adverts/base_ads_manager.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/audio/audio.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "events/board_events.h"
#include "ids/item_type.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/data_item.h"
#include "lobby/economy/level_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_tables.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A chain of three quests, and one that asks for nothing.
constexpr const char* Tables = R"({"Quest": [
  {"Key": "1010", "Id": 1010, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1], "CompleteOpenQuest": [1020]},
  {"Key": "1020", "Id": 1020, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [3], "CompleteOpenQuest": [1030]},
  {"Key": "1030", "Id": 1030, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [2]},
  {"Key": "1040", "Id": 1040, "AreaGroupKey": "Garden"}
]})";

// The quest lists and the purses on a lobby without the game scene. Tests that need items, levels
// or further rows load their own tables in place of Open.
class QuestTest : public LobbyTest {
 protected:
  // Loads the small quest tables, opens the profile and hands back the controller of that lobby.
  // The tables must come first: the start drops list ids that have no row and opens the follow-ups
  // of completed quests, both by the rows loaded at that moment. The three frames let that work
  // finish before a test reads the lists.
  Ref<QuestController> Open(const std::string& profile) {
    GameData::Load(Tables);
    OpenLobby(profile);
    RunFrames(3);
    return Resolve<QuestController>();
  }
  // Goes through User() on each call, so a test that completes a quest and asks again sees the
  // lists as they stand then, not a copy taken earlier.
  static const QuestLocal& Lists() { return *User().Quest; }
  static int Stars() { return User().Star.Value(); }
};

// A profile without quest lists is given 1010 by the start. Completing it moves 1010 to the
// completed list and opens 1020, the id in its CompleteOpenQuest.
TEST_F(QuestTest, ANewPlayerGetsTheFirstQuestAndItsFollowUpOnceItIsDone) {
  const auto quests = Open(R"({"Star": 1})");
  EXPECT_EQ(Lists().Opened.Items(), std::vector<int>{1010});

  // The first quest waits for a won star but does not spend it.
  EXPECT_TRUE(quests->IsQuestComplete(1010));
  EXPECT_TRUE(quests->CompleteQuest(1010));
  // The lists are read after a few frames, which gives the follow-up time to open.
  RunFrames(3);
  EXPECT_EQ(Stars(), 1);
  EXPECT_EQ(Lists().Completed.Items(), std::vector<int>{1010});
  EXPECT_EQ(Lists().Opened.Items(), std::vector<int>{1020});
  // Asking again for a quest that is done and cannot be repeated answers false, as does an id with
  // no row. Callers can therefore rely on the returned value instead of looking at the lists
  // first.
  EXPECT_FALSE(quests->CompleteQuest(1010));
  EXPECT_FALSE(quests->CompleteQuest(4242)) << "a quest without a row";
}

// The price is the star count in the quest's needs: 1020 asks for 3, so 4 stars leave 1. Its
// follow-up 1030 asks for 2, which that one star does not cover, so IsQuestComplete answers false
// for it although it is open.
TEST_F(QuestTest, CompletingSpendsTheStarPriceAndOpensTheNext) {
  const auto quests = Open(R"({"Star": 4, "Quest": {"Opened": [1020], "Completed": [1010]}})");
  EXPECT_TRUE(quests->IsQuestComplete(1020));
  quests->CompleteQuest(1020);
  RunFrames(3);
  EXPECT_EQ(Stars(), 1);
  EXPECT_EQ(Lists().Opened.Items(), std::vector<int>{1030});
  // One star short: the popup refuses, and nothing is spent.
  EXPECT_FALSE(quests->IsQuestComplete(1030));
  EXPECT_EQ(Stars(), 1);
  // The pair is the area's task count and then how many of them are done. Hall has the rows 1010,
  // 1020 and 1030, of which the first two are completed, hence 3 and 2.
  EXPECT_EQ(quests->GetAreaCompleteProgress("Hall"), std::pair(3, 2));
}

// 1040 has neither NeedItem nor NeedItemCount, so it can be completed at once and the five stars
// stay. It is also Garden's one row, which makes the whole area completed with it.
TEST_F(QuestTest, AQuestWithoutNeedsCostsNothing) {
  const auto quests = Open(R"({"Star": 5, "Quest": {"Opened": [1040], "Completed": [1010]}})");
  EXPECT_TRUE(quests->IsQuestComplete(1040));
  EXPECT_TRUE(quests->CompleteQuest(1040));
  EXPECT_EQ(Stars(), 5);
  EXPECT_TRUE(quests->IsAreaCompleted("Garden"));
}

/// The quest marked done, its stars spent and all its rewards reach the disk in one write, even where its experience
/// brings a level whose reward saves on its way.
TEST_F(QuestTest, AKillAfterAnyWriteOfACompletionLeavesTheQuestPaidWholeOrNotDone) {
  // The shipped tables give the levels (loaded first, for the experience a level needs); the quests are these, the
  // second paying a level's experience and gems.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // The game's own quests are replaced by the four small ones, while the other tables stay as
  // shipped. Index 1 further down is therefore the row of 1020.
  tables["Quest"] = nlohmann::ordered_json::parse(Tables)["Quest"];
  GameData::Load(tables.dump());
  // NeedExp reads the loaded tables, which is why the first load has to come before this line. The
  // changed reward reaches the game data with the load that follows.
  tables["Quest"][1]["Reward"] = {Format("XP-{0}", LevelController::NeedExp(1)), "Diamond-5"};
  GameData::Load(tables.dump());
  OpenLobby(R"({"Star": 4, "Jewel": 10, "Quest": {"Opened": [1020], "Completed": [1010]}})");
  RunFrames(3);
  const auto quests = Resolve<QuestController>();
  // Collects the saved profile as it stood at each step of the completion. The first entry is the
  // state before the completion wrote anything, so a list of size n stands for n - 1 writes, and
  // the size check below asks for at least one.
  const std::vector<std::string> states = KillStates([&] { ASSERT_TRUE(quests->CompleteQuest(1020)); });
  ASSERT_EQ(User().Level.Value(), 2);
  // The quest pays 5 gems on top of the 10 in the profile, and the level reached may pay more. The
  // full amount is therefore read from the live profile, with 15 as its lower bound, instead of
  // being written out here.
  const int gems = User().Jewel.Value();
  ASSERT_GE(gems, 15);
  ASSERT_GT(states.size(), 1u);
  // Each saved state has to be entirely before or entirely after the completion. Before it there
  // are 4 stars, level 1 and 10 gems; after it there are 4 - 3 = 1 star, level 2 and the full
  // gems. A save made between spending the stars and paying the rewards would show a mixture and
  // fail here.
  for (size_t k = 0; k < states.size(); ++k) {
    const auto saved = UserProfileSaveController::Load(states[k]);
    ASSERT_TRUE(saved) << k;
    const bool done = saved->Quest->Completed.Contains(1020);
    EXPECT_EQ(saved->Star.Value(), done ? 1 : 4) << "after write " << k << " of " << states.size() - 1;
    EXPECT_EQ(saved->Level.Value(), done ? 2 : 1) << k;
    EXPECT_EQ(saved->Jewel.Value(), done ? gems : 10) << k;
  }
}

// Every completion, forced or paid, brings the quest's VIP points; a paid one also fills the VIP bank and tells its
// place among the completions.
TEST_F(QuestTest, ACompletionBringsItsVipPointsAndAPaidOneTellsItsPlace) {
  // The fake goes in before the analytics controller starts, and the kit is then reported as
  // available. The other tests that read analytics calls keep this same order.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  std::string tables = Tables;
  // Opens up the end of the JSON text to add two more tables. The search has to run from the back,
  // since "]}" also ends the rows whose last field is an array; the final match is the one that
  // closes the quest list and the whole object.
  tables.replace(tables.rfind("]}"), 2, R"(], "Game_Base": [{"Key": "VipPoint_ByQuest", "Var_1": 7},
    {"Key": "TaskAmassDiamond", "Var_1": 4}], "Shop_PiggyBank": [{"Key": "Vip", "MaxPoint": 50, "Vip": true}]})");
  GameData::Load(tables);
  OpenLobby(R"({"Star": 5, "Quest": {"Opened": [1020, 1040], "Completed": [1010]}})");
  RunFrames(3);
  const auto quests = Resolve<QuestController>();
  // Makes sure the added row is really the one in use, since the sums below count on 7 points for
  // each completion.
  ASSERT_EQ(SubscribeVIPController::GetPointByQuest(), 7);
  const int points = User().VipPoint.Value();
  // Counts of the board's work still waiting for their batch go out with the completion.
  User().AppEventData->ItemGeneratedCount["Gold"] = 2;
  User().AppEventData->ItemMergedCount["Gold"] = 1;
  // Drops what the start has sent, so that the searches below find calls made by the completion.
  analytics.Calls.clear();
  ASSERT_TRUE(quests->CompleteQuest(1020));
  RunFrames(3);
  EXPECT_EQ(User().VipPoint.Value(), points + 7);
  EXPECT_NE(std::ranges::find(analytics.Calls, "OBJ_GENERATED_EARLY", &AnalyticsCall::Name), analytics.Calls.end());
  EXPECT_NE(std::ranges::find(analytics.Calls, "OBJ_MERGED_EARLY", &AnalyticsCall::Name), analytics.Calls.end());
  EXPECT_EQ(PiggyBankController::Instance()->GetPoints("Vip"), 4) << "the task's gems go to the VIP bank";
  const auto cleared = std::ranges::find(analytics.Calls, "QUEST_CLEARED", &AnalyticsCall::Name);
  ASSERT_NE(cleared, analytics.Calls.end());
  EXPECT_EQ(cleared->Values.At("QUEST_ORDER").ToString(), "2") << "1010 and 1020";
  ASSERT_TRUE(quests->CompleteQuest_Force(1040));
  // Two completions at 7 points each make 14, so the forced one adds its share as well. The bank
  // stays at the 4 gems that the paid completion of 1020 put in.
  EXPECT_EQ(User().VipPoint.Value(), points + 14);
  EXPECT_EQ(PiggyBankController::Instance()->GetPoints("Vip"), 4) << "a forced one fills no bank";
}

// The testers' rollback takes a completion back: the quest is open again, and the follow-up it opened is not.
TEST_F(QuestTest, ARollbackReopensTheQuestAndClosesWhatItOpened) {
  // The wait after the completion matters: the rollback has to find 1030 already open, otherwise
  // the last check would pass without anything having been closed. RollbackQuest_Force runs as a
  // task that nobody awaits here, so it gets two seconds as well before the lists are read.
  const auto quests = Open(R"({"Star": 5, "Quest": {"Opened": [1020], "Completed": [1010]}})");
  ASSERT_TRUE(quests->CompleteQuest(1020));
  RunSeconds(2);
  ASSERT_TRUE(Lists().Opened.Contains(1030));
  quests->RollbackQuest_Force(1020).Forget();
  RunSeconds(2);
  EXPECT_FALSE(Lists().Completed.Contains(1020));
  EXPECT_TRUE(Lists().Opened.Contains(1020));
  EXPECT_FALSE(Lists().Opened.Contains(1030));
}

// A forced completion sends MAIN_TASK and area_state but not QUEST_CLEARED, which the paid
// completions in the neighbouring tests do send. The values checked on MAIN_TASK are the quest's
// id, its area group, the area's progress and the folded areas.
TEST_F(QuestTest, AForcedCompletionReportsTheMainTaskButNotTheClear) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto quests = Open(R"({"Star": 5, "Quest": {"Opened": [1020], "Completed": [1010]}})");
  // Builds the quest list once, which folds the areas it shows. Folding Hall again adds no second
  // entry, so the report below names Hall once, followed by Garden.
  quests->GetQuestGroupDatas();
  quests->SetQuestGroupFold("Hall", true);
  quests->SetQuestGroupFold("Garden", true);
  analytics.Calls.clear();
  EXPECT_TRUE(quests->CompleteQuest_Force(1020));
  RunFrames(3);
  std::vector<std::string> names;
  for (const AnalyticsCall& call : analytics.Calls) names.push_back(call.Name);
  EXPECT_THAT(names, testing::Contains("MAIN_TASK"));
  EXPECT_THAT(names, testing::Contains("area_state"));
  EXPECT_THAT(names, testing::Not(testing::Contains("QUEST_CLEARED")));
  const auto task = std::ranges::find(analytics.Calls, "MAIN_TASK", &AnalyticsCall::Name);
  ASSERT_NE(task, analytics.Calls.end());
  EXPECT_EQ(task->Values.At("CATEGORY").ToString(), "1020");
  EXPECT_EQ(task->Values.At("ZONE").ToString(), "Hall");
  // Whole percent with the remainder dropped, and the quest just completed already counted: 2 of
  // Hall's 3 tasks give 200 / 3 = 66.
  EXPECT_EQ(task->Values.At("PROGRESS").ToString(), "66");
  EXPECT_EQ(task->Values.At("FOLD").ToString(), "Hall;Garden");
}

// A completion sends the board's early counts at once, rather than after their two minutes.
TEST_F(QuestTest, ACompletionSendsTheEarlyBoardCountsAtOnce) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto quests = Open(R"({"Star": 5, "Quest": {"Opened": [1040], "Completed": [1010]}})");
  AppEventDataLocal& counters = *User().AppEventData;
  // Forcing both sendings out starts their two-minute wait now. Without this the counts added next
  // might be sent straight away, and there would be nothing left for the completion to send.
  counters.SendItemMergedCountForce();
  counters.SendItemGeneratedCountForce();
  counters.AddItemMergedCount(ItemType::Gold_01, 1, 0);
  counters.AddItemGeneratedCount(ItemType::XP_01, 1);
  ASSERT_EQ(counters.ItemMergedCount.size(), 1u) << "within two minutes of the last sending";
  ASSERT_EQ(counters.ItemGeneratedCount.size(), 1u);
  analytics.Calls.clear();
  // No frame runs between this call and the reading of the calls, so the counts have to leave
  // within CompleteQuest itself.
  EXPECT_TRUE(quests->CompleteQuest(1040));
  std::vector<std::string> early;
  for (const AnalyticsCall& call : analytics.Calls) {
    // The names are those of the item kind without its level: XP_01 is told as XP and Gold_01 as
    // Gold. The generated counts are expected ahead of the merged ones, although the merged one
    // was added first.
    if (call.Name.ends_with("_EARLY")) early.push_back(call.Name + " " + call.Values.At("OBJ_NAME").ToString());
  }
  EXPECT_THAT(early, testing::ElementsAre("OBJ_GENERATED_EARLY XP", "OBJ_MERGED_EARLY Gold"));
  EXPECT_TRUE(counters.ItemMergedCount.empty());
}

// The testers' completion moves the story on as a paid one does: the area's last task owes its celebration, and an
// event's task starts the event, without a star spent.
TEST_F(QuestTest, AForcedCompletionCelebratesTheAreaAndStartsTheEvent) {
  // The needs are set above what the profile holds: 1040 asks for 4 stars and 1050 for 2, with one
  // star in the purse. A forced completion goes through all the same and leaves that star alone.
  GameData::Load(R"({"Quest": [
    {"Key": "1010", "Id": 1010, "AreaGroupKey": "Hall"},
    {"Key": "1040", "Id": 1040, "AreaGroupKey": "Garden", "NeedItem": ["Star"], "NeedItemCount": [4]},
    {"Key": "1050", "Id": 1050, "AreaGroupKey": "Orchard", "Type": "EventOpen", "LocalEvent": "Lemon",
     "NeedItem": ["Star"], "NeedItemCount": [2]}],
    "LocalEvent": [{"Key": "Lemon", "OpenPeriod": 48}]})");
  OpenLobby(R"({"Star": 1, "Quest": {"Opened": [1040, 1050], "Completed": [1010]}})");
  RunFrames(3);
  const auto quests = Resolve<QuestController>();
  EXPECT_TRUE(quests->CompleteQuest_Force(1040));
  // 1040 is Garden's one row, so completing it finishes the area, and the celebration is noted in
  // the saved lists as owed.
  EXPECT_TRUE(Lists().OwedCelebration.Contains("Garden"));
  EXPECT_TRUE(quests->CompleteQuest_Force(1050));
  EXPECT_EQ(User().EventDataLocal->EventKey.Value(), "Lemon");
  // The event keeps the id of the quest that started it, beside its own key.
  EXPECT_EQ(User().EventDataLocal->ProgressQuestID.Value(), 1050);
  // An event's task is no part of its area's count, so it celebrates nothing.
  EXPECT_FALSE(Lists().OwedCelebration.Contains("Orchard"));
  EXPECT_EQ(Stars(), 1);
}

// A quest that can be done again is paid for again, and listed once; each completion is told with its count.
TEST_F(QuestTest, ARepeatableQuestIsPaidAgainAndListedOnce) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  GameData::Load(R"({"Quest": [
    {"Key": "1010", "Id": 1010, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1]},
    {"Key": "3000", "Id": 3000, "AreaGroupKey": "Shed", "RepeatType": 1, "NeedItem": ["Star"], "NeedItemCount": [1]}
  ]})");
  // 3000 stands in both lists at once, which a repeatable quest may do: having been completed
  // before does not stop it from being open.
  OpenLobby(R"({"Star": 6, "Quest": {"Opened": [1010, 3000], "Completed": [3000]}})");
  RunFrames(3);
  const auto quests = Resolve<QuestController>();
  analytics.Calls.clear();
  ASSERT_TRUE(quests->CompleteQuest(1010));
  const auto cleared = std::ranges::find(analytics.Calls, "QUEST_CLEARED", &AnalyticsCall::Name);
  ASSERT_NE(cleared, analytics.Calls.end());
  EXPECT_EQ(cleared->Values.At("QUEST_ORDER").ToString(), "2") << "the repeatable one was done before";

  // The first quest, 1010, needs a star but does not spend it, so 6 stars are left when the rounds
  // start. Two completions of 3000 at one star each bring them to 4, while the completed list
  // keeps its single entry for 3000.
  for (int round = 0; round < 2; ++round) EXPECT_TRUE(quests->CompleteQuest(3000)) << round;
  EXPECT_EQ(Lists().Completed.Items(), (std::vector<int>{3000, 1010}));
  EXPECT_EQ(Stars(), 4);
}

// Either of two quests opens a feature: the answer comes at once, and again with every completion.
TEST_F(QuestTest, EitherOfTwoQuestsClearedIsToldAtOnceAndOnEveryCompletion) {
  // Three answers are expected. Subscribing gives false, the completion of 1020 gives false again
  // because it is neither of the two quests asked about, and the completion of 1040 gives true.
  // Equal answers in a row are not filtered out, so a listener must cope with being told the same
  // thing twice.
  const auto quests = Open(R"({"Star": 5, "Quest": {"Opened": [1020, 1040], "Completed": [1010]}})");
  std::vector<bool> told;
  quests->ObservableQuestClearOr(1030, 1040).Subscribe(quests.Get(), [&](bool cleared) { told.push_back(cleared); });
  quests->CompleteQuest(1020);
  quests->CompleteQuest(1040);
  EXPECT_EQ(told, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(QuestController::GetAreaGroupKeyByCityName("Nowhere"), "");
}

// An area is every row of the quest's area group, itself included; whether any of them is open or done is asked of the
// whole group. An area that has no row is logged and gives none.
TEST_F(QuestTest, AnAreaIsEveryRowOfItsGroupAndAnAreaWithoutRowsIsLogged) {
  // Any quest of an area can stand for it: asking with 1030 finds the whole of Hall, in table
  // order. The same goes for the two yes-or-no questions, where Hall has 1020 open and 1010 done,
  // and Garden has neither.
  const auto quests = Open(R"({"Quest": {"Opened": [1020], "Completed": [1010]}})");
  std::vector<int> hall;
  for (const auto* row : quests->GetDesignateAreaAllQuest(1030)) hall.push_back(row->Id);
  EXPECT_EQ(hall, (std::vector<int>{1010, 1020, 1030}));
  EXPECT_EQ(std::pair(quests->IsAreaQuestAnyOpened(1030), quests->IsAreaQuestAnyClear(1030)), std::pair(true, true));
  EXPECT_EQ(std::pair(quests->IsAreaQuestAnyOpened(1040), quests->IsAreaQuestAnyClear(1040)), std::pair(false, false));
  ASSERT_TRUE(quests->GetFirstQuestByAreaKey("Hall"));
  EXPECT_EQ(quests->GetFirstQuestByAreaKey("Hall")->Id, 1010);
  EXPECT_EQ(quests->GetFirstQuestByAreaKey("Attic"), nullptr);
  // The unknown area leaves one logged error that names its key, next to the null it returns.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Attic")));
}

// A quest's completion and an item's being sought are told afresh whenever what they depend on changes.
TEST_F(QuestTest, ACompletionAndASoughtItemAreToldAfreshOnEachChange) {
  const auto quests = Open(R"({"Star": 0, "Quest": {"Opened": [1020], "Completed": [1010]}})");
  std::vector<bool> complete;
  const Disposable listening =
      quests->ObservableQuestComplete(1020).Subscribe([&](bool value) { complete.push_back(value); });
  // 1020 asks for 3 stars. At 0 the subscription answers false, 2 stars are still too few and
  // bring no further answer, and 3 stars bring true. The list below therefore has two entries for
  // three star counts, unlike the either-or question above, which repeats itself.
  User().Star = 2;
  RunFrames(2);
  User().Star = 3;
  RunFrames(2);
  EXPECT_EQ(complete, (std::vector<bool>{false, true}));

  // The star price is no board item: the quests that ask for it seek the empty type.
  ASSERT_TRUE(quests->IsQuestItem(ItemType::None));
  std::vector<bool> sought;
  const Disposable seeking =
      quests->ObservableIsQuestItem(ItemType::None).Subscribe([&](bool value) { sought.push_back(value); });
  // Spends the 3 stars and opens 1030, which asks for 2. The quest that sought the empty type is
  // gone, yet another one takes over, so the last answer has to be true again.
  ASSERT_TRUE(quests->CompleteQuest(1020));
  RunFrames(2);
  ASSERT_FALSE(sought.empty());
  EXPECT_TRUE(sought.back()) << "its follow-up asks for stars too";
}

// 777 and 888 have no row, and the start takes them out of their lists. It then opens 1020, the
// follow-up of the completed 1010, so the player is not left without a quest. Both ids together
// cause a single logged error.
TEST_F(QuestTest, IdsWithoutRowsLeaveTheListsAtStart) {
  Open(R"({"Quest": {"Opened": [777], "Completed": [1010, 888]}})");
  EXPECT_EQ(Lists().Completed.Items(), std::vector<int>{1010});
  EXPECT_EQ(Lists().Opened.Items(), std::vector<int>{1020});
  EXPECT_EQ(TakeErrors().size(), 1u);
}

// With the board editor on, the start neither removes 777, which has no row, nor opens 1020 as the
// follow-up of 1010. 5999 is still taken out.
TEST_F(QuestTest, TheBoardEditorLeavesTheListsAsLoadedButFor5999) {
  // The flag is global and has to be set before the profile opens, since it changes what the start
  // does. It is set back at the end because it does not belong to this lobby and would carry over
  // into later tests.
  GlobalVars::SetBoardEditor(true);
  Open(R"({"Quest": {"Opened": [777, 5999], "Completed": [1010]}})");
  EXPECT_EQ(Lists().Opened.Items(), std::vector<int>{777});
  EXPECT_EQ(Lists().Completed.Items(), std::vector<int>{1010});
  GlobalVars::SetBoardEditor(false);
}

// Two repairs run on one profile: 5999 is closed while 1150 is not done, and the wreck quests are
// settled by their saved pass data. Once this has happened a flag is kept in the profile, which
// TheWreckMendIsNotRepeated relies on.
TEST_F(QuestTest, AStartMendsListsFromOlderBuildsOnceAndOnlyOnce) {
  auto tables = nlohmann::ordered_json::parse(Tables);
  for (const char* row :
       {R"({"Key": "1150", "Id": 1150, "AreaGroupKey": "Hall"})",
        R"({"Key": "5999", "Id": 5999, "AreaGroupKey": "Hall"})",
        R"({"Key": "91010", "Id": 91010, "AreaGroupKey": "Ship", "CompleteOpenQuest": [1030]})",
        R"({"Key": "91020", "Id": 91020, "AreaGroupKey": "Ship", "CompleteOpenQuest": [1040]})",
        R"({"Key": "91030", "Id": 91030, "AreaGroupKey": "Ship", "CompleteOpenQuest": [1040, 1030]})"}) {
    tables["Quest"].push_back(nlohmann::ordered_json::parse(row));
  }
  GameData::Load(tables.dump());
  // 5999 waits for 1150. A wreck quest that was cleared, or whose follow-ups are all under way, is done.
  OpenLobby(R"({"Quest": {"Completed": [1010], "Opened": [1020, 1040, 5999, 91020, 91030]},
                "QuestPassRateDataLocal": {"2": [{"1": 91010, "2": 2}, {"1": 91020, "2": 1}, {"1": 91030, "2": 1}]}})");
  RunFrames(3);
  // 91010 is recorded as cleared, so it is completed and its follow-up 1030 opens, last in the
  // list. 91020 leads to 1040, which is already open, so it is completed too. 91030 leads to 1040
  // and 1030, and as 1030 was not in the saved list, it stays open. 5999 is gone because 1150 is
  // not completed.
  EXPECT_EQ(Lists().Opened.Items(), (std::vector<int>{1020, 1040, 91030, 1030})) << "and the follow-up opens";
  EXPECT_EQ(Lists().Completed.Items(), (std::vector<int>{1010, 91010, 91020}));
  EXPECT_TRUE(User().PostProcessDataLocal->WreckShipQuestRollback);
}

// Without the map to replay a pending choice on, the first choice opens; 5999 still waits for 1150.
TEST_F(QuestTest, AStartOpensTheFirstChoiceLeftPendingButNot5999Before1150) {
  auto tables = nlohmann::ordered_json::parse(Tables);
  for (const char* row :
       {R"({"Key": "1050", "Id": 1050, "AreaGroupKey": "Hall", "CompleteSelectableQuest": [1030, 1040]})",
        R"({"Key": "1150", "Id": 1150, "AreaGroupKey": "Hall"})",
        R"({"Key": "2070", "Id": 2070, "AreaGroupKey": "Ship", "CompleteOpenQuest": [5999]})",
        R"({"Key": "5999", "Id": 5999, "AreaGroupKey": "Ship"})"}) {
    tables["Quest"].push_back(nlohmann::ordered_json::parse(row));
  }
  GameData::Load(tables.dump());
  // The completed 1050 offers 1030 or 1040 and neither is open or done, so the start takes the
  // first. 2070 is completed as well and names 5999 as its follow-up, but that one is held back
  // because 1150 is missing from the completed list.
  OpenLobby(R"({"Quest": {"Completed": [1010, 1050, 2070], "Opened": [1020]}})");
  RunFrames(3);
  EXPECT_EQ(Lists().Opened.Items(), (std::vector<int>{1020, 1030}));
}

// 5999 needs both 1150 and 2070, although only the row of 2070 names it. Whichever of the two is
// completed later has to open it.
TEST_F(QuestTest, The5999OpensOnlyWithTheLaterOf1150And2070) {
  auto tables = nlohmann::ordered_json::parse(Tables);
  for (const char* row : {R"({"Key": "1150", "Id": 1150, "AreaGroupKey": "Hall", "CompleteOpenQuest": [1160]})",
                          R"({"Key": "2070", "Id": 2070, "AreaGroupKey": "Ship", "CompleteOpenQuest": [2080, 5999]})",
                          R"({"Key": "1160", "Id": 1160, "AreaGroupKey": "Hall"})",
                          R"({"Key": "2080", "Id": 2080, "AreaGroupKey": "Ship"})",
                          R"({"Key": "5999", "Id": 5999, "AreaGroupKey": "Ship"})"}) {
    tables["Quest"].push_back(nlohmann::ordered_json::parse(row));
  }
  GameData::Load(tables.dump());
  OpenLobby(R"({"Quest": {"Completed": [1010], "Opened": [1020, 1150, 2070]}})");
  RunFrames(3);
  const auto quests = Resolve<QuestController>();
  ASSERT_TRUE(quests->CompleteQuest(2070));
  RunFrames(3);
  // 2070 opens 2080 at once, while 5999, named in the same CompleteOpenQuest, is left out because
  // 1150 is still open.
  EXPECT_EQ(Lists().Opened.Items(), (std::vector<int>{1020, 1150, 2080}));
  ASSERT_TRUE(quests->CompleteQuest(1150));
  RunFrames(3);
  // Now 1150 completes the pair. Its own follow-up 1160 opens first and then 5999, which its row
  // does not mention, so opening only what a row lists would lose 5999 for good in this order.
  EXPECT_EQ(Lists().Opened.Items(), (std::vector<int>{1020, 2080, 1160, 5999}));
}

// A quest with item needs takes them from the main board, and one with a currency need takes it
// from the purse. The three added rows carry their star price in the first need: it is 0 for the
// first two, which leaves the stars alone, and 2 for the third.
TEST_F(QuestTest, AQuestTakesTheFirstFreeItemsOfItsNeedFromTheMainBoardRowByRow) {
  // The game's items, under the chain of quests above.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Quest"] = nlohmann::ordered_json::parse(Tables)["Quest"];
  tables["Quest"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "3000", "Id": 3000, "AreaGroupKey": "Yard", "NeedItem": ["Star", "Tile_01"], "NeedItemCount": [0, 2]})"));
  tables["Quest"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "3010", "Id": 3010, "AreaGroupKey": "Yard", "NeedItem": ["Star", "Tile_02"], "NeedItemCount": [0, 1]})"));
  tables["Quest"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "3020", "Id": 3020, "AreaGroupKey": "Yard", "NeedItem": ["Star", "Coin"], "NeedItemCount": [2, 30]})"));
  GameData::Load(tables.dump());
  OpenLobby(R"({"Star": 5, "Gold": 50, "Quest": {"Completed": [1010], "Opened": [1020, 3000, 3010, 3020]}})");
  RunFrames(3);
  auto& grid = User().Board(MergeBoardIdent::Main)->BoardItems;
  // Replaces whatever the new profile had on its board with an empty grid of the largest size, so
  // the tiles placed below are the only items to choose from.
  grid = {Coord::MaxColumns, Coord::MaxRows};
  grid.At(1, 0) = MergeItemLocalFactory::Create({.Type = ItemType::Tile_01, .IsLock = true});
  // The cells are x, then y. Row by row the order is (3,0), (1,1), (0,2), so a need of two takes
  // the first two and leaves the last. A search column by column would start with (0,2) instead,
  // which is how this layout tells the two orders apart.
  for (const Coord cell : {Coord{3, 0}, Coord{1, 1}, Coord{0, 2}}) {
    grid.At(cell.x, cell.y) = MergeItemLocalFactory::CreateDefault(ItemType::Tile_01);
  }
  // Counts the messages, not the items: the first completion takes two tiles and is expected to
  // send a single ItemRemove.
  int removals = 0;
  const Disposable counted = MessageBroker::Receive<ItemRemove>().Subscribe([&](const ItemRemove&) { ++removals; });
  ASSERT_TRUE(Resolve<QuestController>()->CompleteQuest(3000));
  // A webbed item is not free; the row above is searched before the one below.
  const auto left = [&] {
    // Tells for each cell whether it still holds an item, in the order locked tile, then the three
    // free ones in reading order.
    std::vector<bool> kept;
    for (const Coord cell : {Coord{1, 0}, Coord{3, 0}, Coord{1, 1}, Coord{0, 2}})
      kept.push_back(grid.At(cell.x, cell.y) != nullptr);
    return kept;
  };
  EXPECT_EQ(left(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(removals, 1);
  // A need that the board lacks empties nothing, and the board hears of no removal.
  ASSERT_TRUE(Resolve<QuestController>()->CompleteQuest(3010));
  EXPECT_EQ(left(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(removals, 1);
  // A currency need is spent from its own purse; its star entry is paid once, as the price.
  ASSERT_TRUE(Resolve<QuestController>()->CompleteQuest(3020));
  // 50 coins less the 30 asked for leave 20. The need of 2 stars takes 5 down to 3; charging it
  // both as a price and as a need would leave 1.
  EXPECT_EQ(User().Gold.Value(), 20);
  EXPECT_EQ(Stars(), 3);
  EXPECT_EQ(removals, 1);
}

// The board marks what open tasks ask for; a currency need asks for no item, which is the empty type.
TEST_F(QuestTest, TheOpenTasksNeedsAreSummedByItemAndACurrencyNeedsTheEmptyType) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Quest"] = nlohmann::ordered_json::parse(Tables)["Quest"];
  for (
      const char* row :
      {R"({"Key": "3000", "Id": 3000, "AreaGroupKey": "Yard", "NeedItem": ["Star", "Tile_01"], "NeedItemCount": [0, 2]})",
       R"({"Key": "3001", "Id": 3001, "AreaGroupKey": "Yard", "NeedItem": ["Tile_01", "Tile_02"], "NeedItemCount": [3, 1]})",
       R"({"Key": "3002", "Id": 3002, "AreaGroupKey": "Yard", "NeedItem": ["Coin"], "NeedItemCount": [5]})"}) {
    tables["Quest"].push_back(nlohmann::ordered_json::parse(row));
  }
  GameData::Load(tables.dump());
  // Three quests are open after the start: 3000, 3001 and 1020, the follow-up of 1010. Tile_01 is
  // asked for twice, 2 + 3 = 5, Tile_02 once, and the stars come to 0 from 3000 plus 3 from 1020.
  OpenLobby(R"({"Quest": {"Completed": [1010], "Opened": [3000, 3001]}})");
  RunFrames(3);
  const auto quests = Resolve<QuestController>();
  // The star price is counted too: the stars are an item of the table, and the first task's follow-up is open.
  EXPECT_EQ(
      quests->GetQuestNeedList(),
      (std::map<ItemType, int>{{ItemType::Tile_01, 5}, {ItemType::Tile_02, 1}, {DataItem::GetItemType("Star"), 3}}));
  EXPECT_TRUE(quests->IsQuestItem(ItemType::Tile_02));
  EXPECT_FALSE(quests->IsQuestItem(ItemType::Tile_03));
  // 1020 asks for stars here as well, but with the item table loaded the star has a type of its
  // own, so the empty type is not sought yet. The coin need of 3002 brings it in, and does so as
  // soon as OpenQuest is called, without a frame in between.
  EXPECT_FALSE(quests->IsQuestItem(ItemType::None));
  quests->OpenQuest(3002, false).Forget();
  EXPECT_TRUE(quests->IsQuestItem(ItemType::None));
}

// A level need is measured against the player's level, or against the event's level where the row
// names an event. The same rows also show which tasks an area counts, which ones the list shows
// and how tasks that share a TaskKey are counted together.
TEST_F(QuestTest, ALevelQuestWaitsForItsLevelOrItsEventsAndAnAreaCountsItsOwnTasks) {
  auto tables = nlohmann::ordered_json::parse(Tables);
  for (const char* row :
       {R"({"Key": "4000", "Id": 4000, "AreaGroupKey": "Top", "NeedLevel": 5, "TaskKey": "T"})",
        R"({"Key": "4001", "Id": 4001, "AreaGroupKey": "Top", "NeedLevel": 3, "NeedEvent": "Lemon"})",
        R"({"Key": "4002", "Id": 4002, "AreaGroupKey": "Top", "NeedLevel": 1, "TaskKey": "T"})",
        R"({"Key": "4003", "Id": 4003, "AreaGroupKey": "Top", "NeedLevel": 1})",
        R"({"Key": "4010", "Id": 4010, "AreaGroupKey": "Pier", "Type": "EventOpen", "LocalEvent": "Lemon"})"}) {
    tables["Quest"].push_back(nlohmann::ordered_json::parse(row));
  }
  GameData::Load(tables.dump());
  // A function instead of a value, because it is written before the lobby opens: the controller is
  // looked up at each use, when there is one to find.
  const auto quests = [] { return Resolve<QuestController>(); };
  OpenLobby(R"({"Level": 4, "Quest": {"Completed": [1010, 4002], "Opened": [1020, 4000, 4001, 4003]}})");
  RunFrames(3);
  // An event that has no record yet stands at level 1.
  EXPECT_EQ(
      std::tuple(quests()->IsQuestComplete(4000), quests()->IsQuestComplete(4001), quests()->IsQuestComplete(4002)),
      std::tuple(false, false, true));
  // At level 4, 4000 was short by one. 4001 asks for 3, which the player's level would have
  // covered, but its event stands at 1 and so it was refused. Raising the player to 5 settles
  // 4000.
  User().Level = 5;
  EXPECT_TRUE(quests()->IsQuestComplete(4000));
  // Top has the four rows 4000 to 4003, and of these 4002 is completed.
  EXPECT_EQ(quests()->GetAreaCompleteProgress("Top"), std::pair(4, 1));
  EXPECT_FALSE(quests()->IsAreaCompleted("Top"));
  // A quest that asks for nothing is open but not listed.
  std::vector<int> listed;
  // The quest left out is 4003. Its NeedLevel of 1 counts as no need at all, while the levels 5
  // and 3 of the other two put them on the list.
  for (const auto& entry : quests()->GetSortProgresses(false)) listed.push_back(entry->Id());
  EXPECT_EQ(listed, (std::vector<int>{1020, 4000, 4001}));
  // An event's opening is no task of its area, which then has none to complete.
  EXPECT_EQ(quests()->GetAreaCompleteProgress("Pier"), std::pair(0, 0));
  EXPECT_FALSE(quests()->IsAreaCompleted("Pier"));
  // 4000 and 4002 carry the key T, and 4002 is done: two tasks, one completed.
  EXPECT_EQ(quests()->GetSameTaskGroupCompletedProgress("T"), std::pair(2, 1));
  EXPECT_EQ(quests()->GetSameTaskGroupCompletedProgress(""), std::pair(1, 0));
}

// A level task is a group of its own; the area's item tasks after it share a second one.
TEST_F(QuestTest, AnAreasLevelTaskAndItsItemTasksFormTwoGroups) {
  auto tables = nlohmann::ordered_json::parse(Tables);
  for (
      const char* row :
      {R"({"Key": "4000", "Id": 4000, "AreaGroupKey": "Attic", "NeedLevel": 5})",
       R"({"Key": "4100", "Id": 4100, "AreaGroupKey": "Attic", "Type": "Side", "NeedItem": ["Star"], "NeedItemCount": [9]})",
       R"({"Key": "4101", "Id": 4101, "AreaGroupKey": "Attic", "Type": "Side", "NeedItem": ["Star"], "NeedItemCount": [9]})"}) {
    tables["Quest"].push_back(nlohmann::ordered_json::parse(row));
  }
  GameData::Load(tables.dump());
  // Completing the three Hall quests in the profile leaves nothing open outside Attic, and the
  // stars they ask for are not in the purse, so the three Attic tasks all stay open and
  // unfinished.
  OpenLobby(R"({"Level": 2, "Quest": {"Completed": [1010, 1020, 1030], "Opened": [4000, 4100, 4101]}})");
  RunFrames(3);
  std::vector<std::vector<int>> attic;
  // One area key can come back on more than one group, so code that looks up a group by its
  // AreaKey alone may find just the first. Each matching group is collected as a list of its own
  // to keep that division visible.
  for (const QuestGroup& group : Resolve<QuestController>()->GetQuestGroupDatas()) {
    if (group.AreaKey != "Attic") continue;
    attic.emplace_back();
    for (const auto& entry : group.dataList) attic.back().push_back(entry->Id());
  }
  EXPECT_EQ(attic, (std::vector<std::vector<int>>{{4000}, {4100, 4101}}));
}

// The fold state belongs to the area and outlasts a rebuild of the list, since each look at it
// calls GetQuestGroupDatas again. Folding is idempotent: an area that is folded twice opens with
// one unfold.
TEST_F(QuestTest, AreasStartFoldedRememberWhatThePlayerUnfoldsAndReportEachListAction) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  auto tables = nlohmann::ordered_json::parse(Tables);
  // Garden's own quest 1040 asks for nothing and would not be listed, so a quest with a price is
  // added to give the area a group to fold.
  tables["Quest"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "1050", "Id": 1050, "AreaGroupKey": "Garden", "NeedItem": ["Star"], "NeedItemCount": [1]})"));
  GameData::Load(tables.dump());
  OpenLobby(R"({"Star": 5, "Quest": {"Opened": [1020, 1050], "Completed": [1010]}})");
  RunFrames(3);
  const auto quests = Resolve<QuestController>();
  const auto expanded = [&] {
    std::vector<std::pair<std::string, bool>> shown;
    for (const QuestGroup& group : quests->GetQuestGroupDatas()) shown.emplace_back(group.AreaKey, group.IsExpanded);
    // Sorted by area key, so the comparisons do not depend on the order in which the groups are
    // listed.
    std::ranges::sort(shown);
    return shown;
  };
  using Shown = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(expanded(), (Shown{{"Garden", false}, {"Hall", false}}));
  quests->SetQuestGroupFold("Hall", false);
  quests->SetQuestGroupFold("Garden", true);
  EXPECT_EQ(expanded(), (Shown{{"Garden", false}, {"Hall", true}}));
  quests->SetQuestGroupFold("Hall", true);
  quests->SetQuestGroupFold("Hall", false);
  EXPECT_EQ(expanded(), (Shown{{"Garden", false}, {"Hall", true}})) << "folded twice, one unfold opens it";

  const QuestGroup hall = quests->GetQuestGroupDatas().front();
  analytics.Calls.clear();
  // The actions 0, 1 and 2 are reported as FAVORITE, FOLD and UNFOLD. 3 is none of them, and is
  // still reported, but without a type. The group holds a single quest, which is why QUEST_LIST
  // equals the id of its first entry.
  for (const int action : {0, 1, 2, 3}) quests->AppEventQuestListAction(action, hall);
  std::vector<std::string> types;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name != "QUEST_LIST_ACTION") continue;
    types.push_back(call.Values.At("TYPE").ToString());
    EXPECT_EQ(call.Values.At("QUEST_LIST").ToString(), ToText(hall.dataList.front()->Id()));
  }
  EXPECT_EQ(types, (std::vector<std::string>{"FAVORITE", "FOLD", "UNFOLD", ""}));
}

// An unfold asked for before the list was ever built builds it first, so the area stays open and the others folded.
TEST_F(QuestTest, AnUnfoldBeforeTheFirstListFoldsTheRestAndOpensThatArea) {
  auto tables = nlohmann::ordered_json::parse(Tables);
  tables["Quest"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "1050", "Id": 1050, "AreaGroupKey": "Garden", "NeedItem": ["Star"], "NeedItemCount": [1]})"));
  GameData::Load(tables.dump());
  OpenLobby(R"({"Star": 5, "Quest": {"Opened": [1020, 1050], "Completed": [1010]}})");
  RunFrames(3);
  const auto quests = Resolve<QuestController>();
  // Comes before any call to GetQuestGroupDatas. If it merely noted Garden as unfolded, the first
  // build, which folds the areas it lists, would close it again straight afterwards.
  quests->SetQuestGroupFold("Garden", false);
  std::vector<std::pair<std::string, bool>> shown;
  for (const QuestGroup& group : quests->GetQuestGroupDatas()) shown.emplace_back(group.AreaKey, group.IsExpanded);
  std::ranges::sort(shown);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"Garden", true}, {"Hall", false}}));
}

// The pass data marks 91010 just as in the test of the mend, but the profile already carries the
// WreckShipQuestRollback flag. The start must then leave 91010 open, or a quest opened again after
// the mend would be completed at each start.
TEST_F(QuestTest, TheWreckMendIsNotRepeated) {
  auto tables = nlohmann::ordered_json::parse(Tables);
  tables["Quest"].push_back(nlohmann::ordered_json::parse(R"({"Key": "91010", "Id": 91010, "AreaGroupKey": "Ship"})"));
  GameData::Load(tables.dump());
  OpenLobby(
      R"({"Quest": {"Completed": [1010], "Opened": [1020, 91010]}, "PostProcessDataLocal": {"WreckShipQuestRollback": true},
                "QuestPassRateDataLocal": {"2": [{"1": 91010, "2": 2}]}})");
  RunFrames(3);
  EXPECT_EQ(Lists().Opened.Items(), (std::vector<int>{1020, 91010}));
}

}  // namespace

namespace {

// Once its run has reached the top, the city event's entry waits for the story quest that lets it run again.
class EventEntryTest : public LobbyTest {
 protected:
  // Opens the scene with the city event's highest reached level set to the given value and looks
  // for its entry, 23999, in the quest list. The entry stays in the saved open list either way;
  // what changes is whether it is shown. 1020 has to be listed in both cases, which proves that
  // the list was built at all. The doubled braces are Format's way of writing single ones.
  void Check(int reached, bool shown) {
    OpenGameScene(Format(R"({{"IsFirstPlay": 1, "Star": 5, "Quest": {{"Completed": [1010], "Opened": [1020, 23999]}},
                             "EventDataLocal": {{"DetailLocals": {{"CityMan": {{"ReachMaxLevel": {0}}}}}}}}})",
                         reached));
    RunSeconds(2);
    const auto quests = QuestController::Instance();
    std::vector<int> listed;
    for (const auto& entry : quests->GetSortProgresses(false)) listed.push_back(entry->Id());
    EXPECT_EQ(std::ranges::count(listed, 23999), shown ? 1 : 0);
    EXPECT_EQ(std::ranges::count(listed, 1020), 1);
  }
};

// A reached level of 1 is below the event's top, so its entry can be used and is shown.
TEST_F(EventEntryTest, BelowItsTopItIsListed) { Check(1, true); }
// 3 is the top of this event. The story quest that would let it run again is not among the
// completed ones, so the entry is hidden.
TEST_F(EventEntryTest, AtItsTopItIsNotListed) { Check(3, false); }

// The badge counts the tasks that can be done now, but not the opening of an event while one runs.
class EventOpeningCountTest : public LobbyTest {
 protected:
  // Both open quests are picked so that the count depends on the event alone. 1020 costs stars and
  // the purse is empty, so it never counts; 100000 opens an event and can be done for nothing.
  // That gives 1 with no event under way and 0 with one.
  void Check(bool eventRuns) {
    const std::string event = eventRuns ? R"(, "EventDataLocal": {"EventKey": "CityMan",
        "OpenTime": "2020-01-01T00:00:00", "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999})"
                                        : "";
    OpenGameScene(R"({"IsFirstPlay": 1, "Star": 0, "Quest": {"Completed": [1010], "Opened": [1020, 100000]})" + event +
                  "}");
    RunSeconds(2);
    EXPECT_EQ(QuestController::Instance()->CompleteCount().Value(), eventRuns ? 0 : 1);
  }
};

TEST_F(EventOpeningCountTest, WithNoEventTheOpeningCounts) { Check(false); }
// The running event is CityMan, while 100000 opens Lemon, so an opening is left out of the count
// during another event too.
TEST_F(EventOpeningCountTest, WhileAnEventRunsItsOpeningDoesNot) { Check(true); }

// Quests with the game scene and its map, where openings play, areas change and dialogues run.
// Most checks here therefore wait some seconds after the scene opens or a quest is completed.
class QuestMapTest : public LobbyTest {};

// A follow-up whose area change is already in the saved map is completed instead of opened, and
// costs nothing.
TEST_F(QuestMapTest, AFollowUpThatTheMapAlreadyShowsDoneCompletesItselfForFree) {
  // The start wants to open 1020 after the completed 1010. 1020 switches off part 1 of CH_Hall,
  // and the map has that part off already, so 1020 goes to the completed list and 1030 opens in
  // its place. The three stars are still there at the end.
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010]},
                    "MapData": {"MapSaveDatas": {"CH_Hall": {"key": "CH_Hall", "Get": {"0": false, "1": false}}}}})");
  RunSeconds(3);
  const auto& quests = *User().Quest;
  EXPECT_EQ(quests.Completed.Items(), (std::vector<int>{1010, 1020}));
  EXPECT_EQ(quests.Opened.Items(), std::vector<int>{1030});
  EXPECT_EQ(User().Star.Value(), 3);
}

// The first quest's arrow comes with its opening, not from the start's pass over the open quests.
TEST_F(QuestMapTest, TheFirstQuestsArrowWaitsForItsOpening) {
  constexpr const char* Path = "tables/Quest.json";
  const std::string table = ContentFiles::Read(Path);
  const std::string from = R"("CompleteOpenQuest": [1020], "OpenPosIndex": -1)";
  // The replacement below works on exact text. If the row were worded differently it would change
  // nothing, and the test would go on with an ordinary table, so the wording is checked first.
  ASSERT_TRUE(Strings::Contains(table, from));
  AddFile(Path,
          Strings::Replace(table, from, R"("CompleteOpenQuest": [1020], "OpenPosIndex": -1, "OpenAreaKey": "CH_Hall",
      "OpenObjIndexes": [0], "OpenObjOnOff": [true])"));
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3})");
  ASSERT_EQ(User().Quest->Opened.Items(), std::vector<int>{QuestController::DefaultQuest});
  const auto& arrows = *QuestArrowController::Instance();
  // An arrow is found by the area key followed directly by the object's index, here CH_Hall and 0
  // from the fields added to the row.
  EXPECT_FALSE(arrows.Find("CH_Hall0")) << "the opening still plays";
  RunSeconds(3);
  EXPECT_TRUE(arrows.Find("CH_Hall0"));
}

// Opening a quest marks the items it asks for as sought in the collection book, and tells of its arrow's coming.
TEST_F(QuestMapTest, AnOpenedQuestMarksTheItemsItNeedsAndTellsOfItsArrow) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["Quest"]) {
    // The comma joins both assignments into one statement, so the if governs the two of them.
    // Written with a semicolon instead, the second would change the counts of every quest in the
    // table.
    if (row["Id"] == 1020) row["NeedItem"] = {"Star", "Gold_02"}, row["NeedItemCount"] = {1, 1};
  }
  GameData::Load(tables.dump());
  std::vector<int> told;
  // Listens before the scene opens, because the follow-up opens during the start and its message
  // would otherwise be missed.
  const Disposable listening = MessageBroker::Receive<QuestOpenEventEnd>().Subscribe(
      [&](const QuestOpenEventEnd& e) { told.push_back(e.QuestId); });
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010]}})");
  RunSeconds(3);
  ASSERT_EQ(User().Quest->Opened.Items(), std::vector<int>{1020});
  EXPECT_TRUE(ItemCollectionController::HasCollectionQuest(ItemType::Gold_02));
  EXPECT_EQ(told, std::vector<int>{1020}) << "once, by the opening; the start's pass places its arrow quietly";
}

// A quest opened away from the lobby's map goes straight to the player, its opening story owed: the next time the map
// comes up it is told, once, and a later start leaves it told.
TEST_F(QuestMapTest, AQuestOpenedAwayFromTheMapTellsItsOpeningStoryWhenTheMapComesUp) {
  constexpr int Opening = 300;
  int told = 0;
  std::string seen;
  const Disposable listening = MessageBroker::Receive<DialoguePassed>().Subscribe([&](const DialoguePassed& e) {
    seen += Format(" {0}{1}.{2}", e.IsStart ? "+" : "-", e.Group, e.Index);
    if (e.Group == Opening && e.Index == 1 && e.IsStart) ++told;
  });
  // Saves first, so the scene that opens next carries on with the lists, the owed dialogue and the
  // progress made so far. Four seconds leave room for an owed opening to begin.
  const auto restart = [this] {
    UserProfileSaveController::Instance()->Save(true);
    OpenGameScene("");
    RunSeconds(4);
  };
  OpenLobby(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010, 1020, 1030, 1040]},
                "DialogueData": {"CompletedOneTime": [20211220]}})");
  RunSeconds(3);
  ASSERT_FALSE(SceneGame::Exist());
  // The test watches dialogue group 300 throughout. Should the table give 1050 another opening,
  // the counts below would stay at zero for the wrong reason, so this stops the test first.
  ASSERT_EQ(GameData::Find<GameData::QuestData>(1050)->OpenDialogue, Opening);
  EXPECT_TRUE(User().Quest->Opened.Contains(1050)) << "the player's at once";
  EXPECT_EQ(told, 0) << "nothing to tell it on";
  EXPECT_TRUE(User().DialogueData->IsOwed(Opening));

  restart();
  EXPECT_EQ(told, 1);
  // Read to its end, as a player does: its second line asks for the level's popup and its button.
  RunScript(
      "tap 270,400\ntap 270,400\nwait 2\ntap Counters/Level\nwait-for PlayerLevel/Panel 5\nwait 1\ntap LevelUp\n"
      "wait 2\ntap 270,400\ntap 270,400\nwait 3");
  EXPECT_FALSE(User().DialogueData->IsOwed(Opening)) << seen;

  restart();
  EXPECT_EQ(told, 1) << "told once";
  EXPECT_FALSE(DialogueController::IsProgress());
}

// A city guide's closing card keeps the map: an opening met behind it plays, with its arrow, once the card closes.
TEST_F(QuestMapTest, AnOpeningWaitsForTheCityGuidesClosingCard) {
  std::vector<int> told;
  const Disposable listening = MessageBroker::Receive<QuestOpenEventEnd>().Subscribe(
      [&](const QuestOpenEventEnd& e) { told.push_back(e.QuestId); });
  // 1020 is open in the profile and has no message of its own to add: the start places the arrows
  // of such quests without telling. That is why the list of messages can be expected empty until
  // 1030 has its turn.
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010], "Opened": [1020]},
                    "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                    "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 28}})");
  RunSeconds(3);
  UIViewController::ShowView(ViewDB::EventCityManReward);
  RunSeconds(1);
  QuestController::Instance()->OpenQuest(1030, false).Forget();
  RunSeconds(3);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::EventCityManReward));
  EXPECT_TRUE(User().Quest->Opened.Contains(1030)) << "the quest is the player's at once";
  EXPECT_TRUE(told.empty()) << "its opening waits behind the card";
  UIViewController::HideView(ViewDB::EventCityManReward);
  RunSeconds(3);
  EXPECT_EQ(told, std::vector<int>{1030});
}

// A city event run to its top hides its entry; the entry's arrow comes once the story quest that brings the event back
// is done: the guide's with 27890, the fortress's with 68040.
TEST_F(QuestMapTest, AHiddenEventEntryGetsItsArrowWithTheQuestThatBringsItsEventBack) {
  std::vector<int> told;
  const Disposable listening = MessageBroker::Receive<QuestOpenEventEnd>().Subscribe(
      [&](const QuestOpenEventEnd& e) { told.push_back(e.QuestId); });
  // Runs the same steps for both events, each with the story quest that brings it back. The trace
  // names the event in a failure.
  for (const auto& [event, gate] : {std::pair<std::string, int>{"CityMan", 27890}, {"Fortress", 68040}}) {
    SCOPED_TRACE(event);
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    auto entry = nlohmann::ordered_json::parse(R"({"Key": "24999", "Id": 24999, "Type": "EventOpen",
        "AreaGroupKey": "CH_Pier", "NeedItem": ["Star"], "NeedItemCount": [0], "RepeatType": 1,
        "CompleteAreaKey": "CH_Pier", "CompleteObjIndexes": [-1], "OpenPosIndex": -1})");
    entry["LocalEvent"] = event;
    tables["Quest"].push_back(entry);
    // The two story quests are added as bare rows under the ids that the check looks for, so that
    // they can be completed here without needs or area changes of their own.
    for (const int id : {27890, 68040}) {
      tables["Quest"].push_back({{"Key", ToText(id)}, {"Id", id}, {"AreaGroupKey", "Gate"}});
    }
    GameData::Load(tables.dump());
    told.clear();
    OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010], "Opened": [1020]}})");
    RunSeconds(3);
    // Done before the entry is opened, since the entry has to be hidden at the moment of its
    // opening. Set afterwards, the arrow would already have been told of.
    User().EventDataLocal->SetReachMaxLevel(event, EventLevelData::GetMaxLevel(event));
    QuestController::Instance()->OpenQuest(24999, false).Forget();
    RunSeconds(3);
    ASSERT_TRUE(User().Quest->Opened.Contains(24999));
    EXPECT_TRUE(told.empty()) << "hidden, it has no arrow yet";
    // Completes the other event's story quest first. An arrow that came with just any of the two
    // would show up here, a second before the right one is added.
    User().Quest->Completed.Add(gate == 27890 ? 68040 : 27890);
    RunSeconds(1);
    EXPECT_TRUE(told.empty()) << "the other event's story quest brings nothing";
    // The id is added to the list directly and not through CompleteQuest, so the waiting opening
    // has to notice the change in the completed list itself.
    User().Quest->Completed.Add(gate);
    RunSeconds(1);
    EXPECT_EQ(told, std::vector<int>{24999});
  }
}

// A quest that can be done again is opened as usual, whatever the map shows.
TEST_F(QuestMapTest, ARepeatableFollowUpOpensEvenWhenTheMapShowsItDone) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["Quest"]) {
    if (row["Id"] == 1020) row["RepeatType"] = 1;
  }
  GameData::Load(tables.dump());
  // The same saved map that makes 1020 complete itself in the test above. With RepeatType set the
  // map is not asked, and 1020 opens and waits to be done.
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010]},
                    "MapData": {"MapSaveDatas": {"CH_Hall": {"key": "CH_Hall", "Get": {"0": false, "1": false}}}}})");
  RunSeconds(3);
  EXPECT_EQ(User().Quest->Completed.Items(), std::vector<int>{1010});
  EXPECT_EQ(User().Quest->Opened.Items(), std::vector<int>{1020});
}

// A quest with a NeedStage is nobody's follow-up. It opens once its kitchen level has been played,
// provided that no task of its area is done yet.
TEST_F(QuestMapTest, AnAreasFirstQuestOpensOnceItsKitchenLevelHasBeenPlayed) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Quest"].push_back(nlohmann::ordered_json::parse(R"({"Key": "8000", "Id": 8000, "AreaGroupKey": "Attic",
      "NeedStage": "NewYork_0_1", "NeedItem": ["Star"], "NeedItemCount": [1], "CompleteAreaKey": "CH_Hall",
      "CompleteObjIndexes": [-1]})"));
  // An area with a task done already has had its first.
  for (const char* row : {R"({"Key": "8002", "Id": 8002, "AreaGroupKey": "Cellar", "NeedStage": "NewYork_0_1",
      "NeedItem": ["Star"], "NeedItemCount": [1], "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [-1]})",
                          R"({"Key": "8003", "Id": 8003, "AreaGroupKey": "Cellar", "CompleteAreaKey": "CH_Hall",
      "CompleteObjIndexes": [-1]})"}) {
    tables["Quest"].push_back(nlohmann::ordered_json::parse(row));
  }
  GameData::Load(tables.dump());
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010, 8003], "Opened": [1020]}})");
  RunSeconds(3);
  auto& quests = *QuestController::Instance();
  Controller_Progress& progress = *Controller_Progress::Instance();
  // Called for what it sets off, not for its result: asking for the list is what gives such first
  // quests their chance to open. It is called once before the level is played and once after, so
  // the two checks differ in the level alone.
  quests.GetSortProgresses(false);
  EXPECT_FALSE(User().Quest->Opened.Contains(8000)) << "its level is not played yet";
  // The highest level is asked for anew on each pass, so the second call finishes whatever level
  // stands highest after the first.
  for (int played = 0; played < 2; ++played) {
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  }
  quests.GetSortProgresses(false);
  RunSeconds(1);
  EXPECT_TRUE(User().Quest->Opened.Contains(8000));
  EXPECT_FALSE(User().Quest->Opened.Contains(8002)) << "its area has a task done";
}

// Such a quest is still the player's at once, and the lack of its area shows up as an offer to
// download it. Closing the offer records the quest's opening dialogue, 4242, as skipped for
// FarShore.
TEST_F(QuestMapTest, AQuestOfAnAreaNotDownloadedOffersTheDownloadAndADeclineSkipsItsOpeningDialogue) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Quest"].push_back(nlohmann::ordered_json::parse(R"({"Key": "8001", "Id": 8001, "AreaGroupKey": "Shore",
      "NeedItem": ["Star"], "NeedItemCount": [1], "CompleteAreaKey": "FarShore", "CompleteObjIndexes": [0],
      "OpenDialogue": 4242})"));
  GameData::Load(tables.dump());
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010], "Opened": [1020]}})");
  RunSeconds(3);
  // A view of the player's own is put up before the quest opens. The download offer must not come
  // on top of it, and appears within a second after it is hidden.
  UIViewController::ShowView(ViewDB::Settings);
  QuestController::Instance()->OpenQuest(8001, false).Forget();
  RunSeconds(3);
  EXPECT_TRUE(User().Quest->Opened.Contains(8001));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DownloadAssets)) << "the offer waits for the player's own view";
  UIViewController::HideView(ViewDB::Settings);
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::DownloadAssets));
  RunScript("tap DownloadAssets/Panel/Close\nwait 1");
  EXPECT_EQ(User().DialogueData->GetSkippedOpenQuestDialogue("FarShore"), 4242);
  TakeErrors();
}

// A follow-up that opens with a dialogue on the map has the HUD make way as the completion begins.
TEST_F(QuestMapTest, AFollowUpOpeningWithADialogueClearsTheHudAhead) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010, 1020, 1030], "Opened": [1040]},
                    "MapData": {"MapSaveDatas": {"CH_Hall": {"key": "CH_Hall",
                      "Get": {"0": true, "1": false, "2": false, "4": true, "5": false, "6": true}}}}})");
  RunSeconds(3);
  ASSERT_EQ(User().Quest->Opened.Items(), std::vector<int>{1040});
  const auto top = TopHudController::Instance();
  // The key must not be there beforehand, or its presence right after the completion would prove
  // nothing. No frame runs between the two checks, so the HUD makes way within the call itself.
  ASSERT_FALSE(top->ContainsKey("DialogueView"));
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(1040));
  EXPECT_TRUE(top->ContainsKey("DialogueView")) << "1050 opens with its dialogue";
  EXPECT_GT(LobbyUIController::Instance()->GetCount(), 0);
}

// Once the area has changed and the next quests are open, an interstitial advert is tried where one is allowed.
TEST_F(QuestMapTest, ACompletionEndsWithAnInterstitialAdvertWhereOneIsAllowed) {
  constexpr const char* Path = "tables/Quest.json";
  // The completion dialogue of this quest is switched off, since it would wait for taps and keep
  // the advert from its turn.
  AddFile(Path, Strings::Replace(ContentFiles::Read(Path), R"("CompleteDialogue": 10201)", R"("CompleteDialogue": 0)"));
  AddFile("Configs/Configs/PlayerSegmentsConfig.xml", R"xml(<root><segments><segment name="everybody">
      <attributes cfg_ver="1"><boost_balance_separate/></attributes>
      <ad_units><placement name="Interstitial_end_of_level" limit="-1"/></ad_units></segment></segments></root>)xml");
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010], "Opened": [1020]},
                    "MapData": {"MapSaveDatas": {"CH_Hall": {"key": "CH_Hall", "Get": {"0": false}}}}})");
  RunSeconds(3);
  // The manager is installed before the initialisation that uses it, and the configuration is read
  // again last, so that the placement from the added file is in force when the quest is completed.
  AdsController::InstallManager(std::make_unique<FakeAdsManager>());
  AdsController::CheckInit();
  Controller_Advertisement::Instance()->TryRefreshConfig();
  const int adverts = User().AppEventData->GetInterstitialAdsCount();
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(1020));
  RunSeconds(6);
  EXPECT_EQ(User().AppEventData->GetInterstitialAdsCount(), adverts + 1);
}

// A completion sounds its success at once; its experience is paid at once, and the level-up bar it brings comes two
// seconds later, once the area has begun to change.
TEST_F(QuestMapTest, ACompletionSoundsAtOnceAndItsRewardsLevelUpBarWaitsTwoSeconds) {
  constexpr const char* Path = "tables/Quest.json";
  AddFile(Path, Strings::Replace(ContentFiles::Read(Path), R"("CompleteDialogue": 10201)", R"("CompleteDialogue": 0)"));
  // The experience is set 6 short of the next level. 1020 pays 6, so completing it lands exactly
  // on the threshold and raises level 1 to 2.
  OpenGameScene(Format(R"({{"IsFirstPlay": 1, "Star": 3, "CurrentExp": {0}, "Quest": {{"Completed": [1010],
                    "Opened": [1020]}}, "MapData": {{"MapSaveDatas": {{"CH_Hall": {{"key": "CH_Hall",
                    "Get": {{"0": false}}}}}}}}}})",
                       LevelController::NeedExp(1) - 6));
  RunSeconds(3);
  ASSERT_EQ(User().Level.Value(), 1);
  std::vector<std::string> sounds;
  // The token is never read, but it has to stay in scope for as long as the sounds are to be
  // counted.
  [[maybe_unused]] const ListenerToken listening =
      Audio::Started().Add([&sounds](std::string_view id) { sounds.emplace_back(id); });
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(1020));
  EXPECT_EQ(std::ranges::count(sounds, "QuestSuccess"), 1);
  EXPECT_EQ(User().Level.Value(), 2) << "its six experience";
  const Ref<Progress_LevelUp> bar = UIEventHandleManage::Instance()->ProgressLevelUp;
  // The two waits stand on either side of the two seconds: at 1.8 the bar must still be hidden,
  // and at 2.2 it must be showing.
  RunSeconds(1.8);
  EXPECT_FALSE(bar->IsActiveSelf());
  RunSeconds(0.4);
  EXPECT_TRUE(bar->IsActiveSelf());
}

// Follows one paid completion through its stages: the interface is locked while the area changes,
// then the map holds the new state and the completion dialogue runs. The price of one star takes 3
// down to 2.
TEST_F(QuestMapTest, CompletingChangesTheAreaAndPlaysTheDialogue) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010], "Opened": [1020]},
                    "MapData": {"MapSaveDatas": {"CH_Hall": {"key": "CH_Hall", "Get": {"0": false}}}}})");
  RunSeconds(3);
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(1020));
  RunFrames(2);
  EXPECT_FALSE(InteractableController::Instance()->IsInteractableUI()) << "while the area changes";
  RunSeconds(4);
  EXPECT_EQ(User().Star.Value(), 2);
  // Part 1 was not in the saved map at first. Contains shows that the completion has written an
  // entry, and the next line that the entry switches the part off.
  EXPECT_TRUE(User().MapData->GetMapSaveData("CH_Hall")->Get.Contains(1));
  EXPECT_FALSE(User().MapData->GetMapSaveData("CH_Hall")->GetData(1));
  EXPECT_TRUE(DialogueController::IsProgress());
  EXPECT_TRUE(User().DialogueData->IsCompletedOneTime(10201));

  // The testers' rollback puts the part back as it stood and opens the quest again.
  QuestController::Instance()->RollbackQuest_Force(1020).Forget();
  RunSeconds(3);
  EXPECT_TRUE(User().MapData->GetMapSaveData("CH_Hall")->GetData(1));
  EXPECT_TRUE(User().Quest->Opened.Contains(1020));
}

// An event's task takes the player to its board, unless a follow-up has an opening to tell on the map.
TEST_F(QuestMapTest, AnEventsTaskGoesToItsBoardUnlessAFollowUpOpensWithADialogue) {
  for (const bool told : {false, true}) {
    SCOPED_TRACE(told);
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    for (auto& row : tables["Quest"]) {
      // The event's quest gets 1030 as its follow-up, and 1030 has an opening dialogue in one
      // round and none in the other. That single difference decides between staying in the lobby
      // and going to the board.
      if (row["Id"] == 100000) row["CompleteOpenQuest"] = {1030};
      if (row["Id"] == 1030) row["OpenDialogue"] = told ? 10301 : 0;
    }
    GameData::Load(tables.dump());
    OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010, 1020], "Opened": [100000]}})");
    RunSeconds(3);
    ASSERT_TRUE(QuestController::Instance()->CompleteQuest(100000));
    RunSeconds(3);
    EXPECT_EQ(User().EventDataLocal->EventKey.Value(), "Lemon");
    EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(),
              told ? ScreenState::Lobby : ScreenState::MissionGame);
    TakeErrors();
  }
}

// The lesson begins within the completion call, with the stars already taken: no frame runs before
// the checks. The price is read from the quest's row, so the test holds if the table changes it,
// as long as 9 stars cover it.
TEST_F(QuestMapTest, TheFlowerBoardsQuestStartsItsLessonOnceItsStarsAreSpent) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 9, "Quest": {"Completed": [1010], "Opened": [2250]}})");
  RunSeconds(3);
  const int price = QuestData::StarPrice(*QuestData::GetData(2250));
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(2250));
  EXPECT_EQ(User().Star.Value(), 9 - price);
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "FlowerGameplay");
  EXPECT_EQ(Controller_Tutorial::Instance()->CurStepIndex(), 0);
}

// A choice of follow-ups not made yet, as when the game closed during the completion dialogue that offers it: the
// completion plays again at start, and the lobby takes no taps until it has.
TEST_F(QuestMapTest, APendingChoiceReplaysItsCompletionWithTheLobbyLocked) {
  constexpr const char* Path = "tables/Quest.json";
  const std::string table = ContentFiles::Read(Path);
  const std::string from = R"("CompleteDialogue": 10101, "CompleteOpenQuest": [1020])";
  ASSERT_TRUE(Strings::Contains(table, from));
  // Turns the fixed follow-up of 1010 into a choice between 1020 and 1030. The profile has 1010
  // completed and neither of them open, which is how a pending choice is recognised.
  AddFile(Path, Strings::Replace(table, from, R"("CompleteDialogue": 10101, "CompleteSelectableQuest": [1020, 1030])"));
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010]}})");
  const auto& interaction = *InteractableController::Instance();
  EXPECT_FALSE(interaction.IsInteractableUI()) << "the hall's boards are coming down again";
  RunSeconds(1.5);
  EXPECT_FALSE(User().MapData->GetMapSaveData("CH_Hall")->GetData(0)) << "the completion's change was played";
  bool unlocked = false;
  // The length of the replay is not fixed here, so it looks frame by frame for the moment the
  // lobby unlocks and gives up after 600 frames instead of waiting forever.
  for (int frame = 0; frame < 600 && !unlocked; ++frame) {
    RunFrames(1);
    unlocked = interaction.IsInteractableUI();
  }
  EXPECT_TRUE(unlocked) << "the lock ends with the replay";
  EXPECT_TRUE(User().Quest->Opened.Items().empty()) << "the dialogue, not the start, opens the chosen quest";
}

// The table holds one quest without a fault, 1010, and four with one each. Three are matched by
// their text; the fourth, 1050, is covered by the count of four.
TEST_F(QuestMapTest, TheContentCheckNamesQuestsThatWouldCompleteThemselvesOrSpendUnchecked) {
  // 1030 asks for the rubble 1010 has already cleared; 1020 and 1040 ask for what completion never checks; no card
  // completes 1050.
  GameData::Load(R"({"Quest": [
    {"Key": "1010", "Id": 1010, "AreaGroupKey": "CH_Hall", "NeedItem": ["Star"], "NeedItemCount": [1],
     "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [0], "CompleteObjOnOff": [false], "CompleteOpenQuest": [1020]},
    {"Key": "1020", "Id": 1020, "AreaGroupKey": "CH_Hall", "NeedItem": ["Coin"], "NeedItemCount": [5],
     "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [1], "CompleteObjOnOff": [false], "CompleteOpenQuest": [1030]},
    {"Key": "1030", "Id": 1030, "AreaGroupKey": "CH_Hall", "NeedItem": ["Star"], "NeedItemCount": [1],
     "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [0], "CompleteObjOnOff": [false], "CompleteOpenQuest": [1040]},
    {"Key": "1040", "Id": 1040, "AreaGroupKey": "CH_Hall", "NeedItem": ["Star", "Coin"], "NeedItemCount": [1, 5],
     "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [2], "CompleteObjOnOff": [false], "CompleteOpenQuest": [1050]},
    {"Key": "1050", "Id": 1050, "AreaGroupKey": "CH_Hall", "NeedLevel": 3,
     "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [3], "CompleteObjOnOff": [false]}
  ]})");
  std::vector<std::string> faults = ContentCheck::RunAll().Faults();
  // RunAll checks more than the quests, and with just this one table loaded other content may have
  // faults too. Those are dropped, so that the count concerns the quest table alone.
  std::erase_if(faults, [](const std::string& fault) { return !Strings::Contains(fault, "Quest.json"); });
  const std::string text = Strings::Join("\n", faults);
  EXPECT_EQ(faults.size(), 4u) << text;
  for (const char* expected :
       {"quest 1030 finds its objects done already", "quest 1020: need 0 is Coin", "quest 1040: need 1 is Coin"}) {
    EXPECT_TRUE(Strings::Contains(text, expected)) << expected << "\n" << text;
  }
  TakeErrors();
}

}  // namespace

// Every quest list earns seasonal points by this one rule, so its cases stand here once.
TEST(QuestEventPointsTest, ItemsEarnTheirPointsPerPieceAndOtherNeedsOnePerUnit) {
  // Three items that differ in their points: a positive, a zero and a negative value. Star and
  // Coin are left out of the table on purpose for the cases, as they earn by another rule.
  GameData::Load(R"({"Item": [
    {"Key": "31", "Type": 30, "Level": 1, "Name": "Shell", "LobbyEventPoint": 4},
    {"Key": "32", "Type": 30, "Level": 2, "Name": "Pebble", "LobbyEventPoint": 0},
    {"Key": "33", "Type": 30, "Level": 3, "Name": "Driftwood", "LobbyEventPoint": -2}]})");
  // One list of needs with its counts, matched by position, and the points expected for them. The
  // counts may be fewer than the needs.
  struct Case {
    std::vector<std::string> needs;
    std::vector<int> counts;
    int points;
  };
  // Traced through: 3 shells at 4 points make 12, 2 stars and 30 coins make 32, and one shell with
  // 2 stars makes 4 + 2 = 6. In the case of two shells with one count, the first earns 4 and the
  // second has no count to multiply, so the sum must not read past the end of the counts.
  const std::vector<Case> cases = {
      {{"Shell"}, {3}, 12},
      {{"Pebble", "Driftwood"}, {5, 5}, 0},  // no points, and a negative value takes nothing away
      {{"Star", "Coin"}, {2, 30}, 32},       // stars and currencies: one a unit
      {{"Shell", "Star"}, {1, 2}, 6},
      {{"Shell", "Shell"}, {1}, 4},  // a need without a count earns nothing
      {{}, {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(QuestController::SumNeedEventPoints(c.needs, c.counts), c.points);
}
