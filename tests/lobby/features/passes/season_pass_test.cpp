/*
 * Drives the season pass through a test lobby whose clock the tests set by hand, checking first
 * the rules on the player's record and then the views that draw it. A season begins once task 1040
 * is done and the controller has had about a second to notice, so most tests add that task and run
 * 1.1 seconds before touching anything else. From there they write experience, unlocked steps and
 * reward marks straight into the shared season record, and items into the season board's record.
 * Experience reaches a step, the board's items unlock it, and marks say which of its two rewards
 * are taken. Views pick up many such changes with a delay, which is why time is run between a
 * change and a check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/analytics_controller.h"
#include "base/strings.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/audio/audio.h"
#include "engine/content/content_files.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/product_buff_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/passes/views/pass_reward_look.h"
#include "lobby/features/passes/views/season_board_entry.h"
#include "lobby/features/passes/views/season_step_level_icon_view.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/map_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "support/board_test.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// The profile opened here stops one task short of the season, so a test decides for itself when
// the season begins. The tests share no record: a fresh lobby is opened before each of them.
class SeasonPassTest : public BoardTest {
 protected:
  // The clock is set before the lobby opens, so that what happens on opening already sees 1
  // February 2027, a day inside the row of Season_15. Tasks 1010 to 1030 are done and 1040 is left
  // out, which keeps the season from starting.
  void SetUp() override {
    Clock::Set(DateTime(2027, 2, 1, 10, 0, 0));
    OpenLobby(R"({"Quest": {"Completed": [1010, 1020, 1030]}})");
  }
  static SeasonPassController& Pass() { return *SeasonPassController::Instance(); }
  static SeasonPassLocal& Local() { return *User().SeasonPass; }
  // The board record appears with the season: the first test finds it under this key once a season
  // has started. Call this after the start, not right after SetUp.
  static MergeBoardLocal& SeasonBoard() { return *User().DictBoardLocals.At(MergeBoardIdent::Season); }
  // Writes into the saved record of the season board and not onto a board on screen. The name
  // hides the base fixture's Put, so a test that wants an item on the live board has to spell out
  // BoardTest::Put.
  static void Put(ItemType type, int column, int row) {
    SeasonBoard().BoardItems.At(column, row) = MergeItemLocalFactory::Create(ItemLocalInfo{type});
  }
};

// Follows one season from its start to its replacement by the next. Two seconds pass without task
// 1040 and nothing starts; then the task is added and 1.1 seconds are enough. The clock stands at
// 1 February, and the end is 22 February at midnight, three weeks on.
TEST_F(SeasonPassTest, ASeasonStartsWithinASecondOfItsTaskAndLastsItsDaysOnABoardOfItsOwn) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  // The fake reports its kit as available before any season starts, so a start reported under the
  // searched name would be among the recorded calls. The count of zero further down depends on
  // that.
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  RunSeconds(2);
  EXPECT_TRUE(Local().Name.empty()) << "task 1040 is not done";
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  EXPECT_EQ(Local().Name, "Season_15");
  // Met a week into its run, it ends as the next season begins, not 28 days later.
  EXPECT_EQ(Local().EndTime.Value(), DateTime(2027, 2, 22, 0, 0, 0));
  EXPECT_TRUE(Pass().IsEnableSeasonPass().Value());
  // The opened quests are copied into a vector because the comparison also checks their order,
  // which follows the quest ids.
  EXPECT_EQ(std::vector<int>(Local().QuestOpened.begin(), Local().QuestOpened.end()),
            (std::vector<int>{1010, 1011, 1012}));
  ASSERT_TRUE(User().DictBoardLocals.GetOr(MergeBoardIdent::Season));
  // The pass reports are the timed events' own: a season names no event they know.
  EXPECT_EQ(std::ranges::count(analytics.Calls, std::string("SEASON_PASS_STARTED"), &AnalyticsCall::Name), 0);

  // A season started stays; the next row's name starts afresh, with a new board.
  Local().Exp = 500;
  // Every field set here has to differ from its starting value, or the checks after the change of
  // season could not tell a cleared field from one that was left alone. A field newly added to the
  // record that must start afresh belongs in this list and in the checks below.
  Local().IsVip = true;
  Local().UnlockStep = 3;
  Local().GetRewardStep.Add(1);
  Local().GetRewardStepVip.Add(1);
  Local().QuestCompleted.Add(1010);
  Put(ItemType(335), 0, 0);
  // Calls the update directly while Season_15 still runs. The 500 experience must survive it: a
  // running season is kept, not started again.
  Pass().Update();
  EXPECT_EQ(Local().Exp.Value(), 500);
  // 23 February lies past the end on the 22nd, so the next update finds the old season over and
  // the row of Season_16 open.
  Clock::Set(DateTime(2027, 2, 23, 10, 0, 0));
  RunSeconds(1.1);
  EXPECT_EQ(Local().Name, "Season_16");
  EXPECT_EQ(std::pair(Local().Exp.Value(), Local().IsVip.Value()), std::pair(0, false));
  EXPECT_EQ(Local().UnlockStep.Value(), 0);
  EXPECT_EQ(Local().GetRewardStep.Count() + Local().GetRewardStepVip.Count(), 0);
  EXPECT_FALSE(Local().QuestCompleted.Contains(1010));
  EXPECT_FALSE(SeasonBoard().BoardItems.At(0, 0)) << "the new season's board is a fresh one";
}

// The row's end date counts as its last valid second. Updating exactly at that moment starts
// Season_15, while one second later that name must not appear.
TEST_F(SeasonPassTest, ASeasonStillStartsInTheLastSecondOfItsRowsLastDayAndNotAfter) {
  const auto* row = GameData::Find<GameData::SeasonPassData>("Season_15");
  ASSERT_NE(row, nullptr);
  User().Quest->Completed.Add(1040);
  for (const auto& [at, starts] :
       {std::pair(row->GetEndDate(), true), std::pair(row->GetEndDate().AddSeconds(1), false)}) {
    // Empties the record between the two cases. Otherwise the season started in the first case
    // would still be there in the second, and its name would say nothing about whether the row may
    // start.
    Local().Clear();
    Clock::Set(at);
    Pass().Update();
    // A second later only the next row may start.
    EXPECT_EQ(Local().Name == "Season_15", starts) << at.ToString();
    if (starts) EXPECT_EQ(Local().EndTime.Value() > at, true) << "it lasts from then on";
  }
}

// Walks one quest and one step through their whole life. Two items lie on the board: quest 1010
// takes one and pays 30 experience, which is just what step 1 asks, and unlocking step 1 takes the
// other. The counts on the board therefore go 2, 1, 0.
TEST_F(SeasonPassTest, QuestsPayExperienceThatReachesStepsWhichTheBoardsItemsUnlock) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  // Swaps in a new grid of eight rows, so that the item counts below come from what the test puts
  // there and from nothing the season's start may have laid out.
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Put(ItemType::huayuan_gongju_02, 0, 0);
  Put(ItemType::huayuan_gongju_02, 1, 0);
  const auto needs = SeasonPassSteps::GetNeedItemInfos(User(), 1);
  ASSERT_EQ(needs.size(), 1u);
  // Cur is not capped at Goal: one item is asked, two are held, and the view is told 2.
  EXPECT_EQ(std::tuple(needs[0].Name, needs[0].Goal, needs[0].Cur), std::tuple("huayuan_gongju_02", 1, 2))
      << "the step's view counts all the board holds";
  EXPECT_EQ(SeasonPassSteps::GetNeedItemInfos(User(), 5).size(), 2u);

  EXPECT_FALSE(SeasonPassQuests::CompleteQuest(User(), 1020)) << "not open";
  EXPECT_TRUE(SeasonPassQuests::IsQuestComplete(User(), 1010));
  EXPECT_FALSE(SeasonPassQuests::IsQuestComplete(User(), 1011));
  ASSERT_TRUE(SeasonPassQuests::CompleteQuest(User(), 1010));
  EXPECT_EQ(std::vector<int>(Local().QuestCompleted.begin(), Local().QuestCompleted.end()), std::vector<int>{1010});
  EXPECT_TRUE(Local().QuestOpened.Contains(1020)) << "its follow-up opens";
  EXPECT_EQ(Local().Exp.Value(), 30);
  EXPECT_EQ(SeasonBoard().GetNormalItemCount(ItemType::huayuan_gongju_02), 1);

  // Just the step after the last unlocked one can be current. With nothing unlocked that is step
  // 1, so step 2 is plain Lock and cannot be unlocked out of turn. Once step 1 is unlocked, step 2
  // becomes current, but 30 experience and an empty board leave it CurrentLock.
  EXPECT_EQ(SeasonPassSteps::GetStepState(User(), 1), SeasonPassStepState::CurrentPossibleUnlock);
  EXPECT_EQ(SeasonPassSteps::GetStepState(User(), 2), SeasonPassStepState::Lock);
  EXPECT_FALSE(SeasonPassSteps::TryUnlockStep(User(), 2));
  ASSERT_TRUE(SeasonPassSteps::TryUnlockStep(User(), 1));
  EXPECT_EQ(SeasonBoard().GetNormalItemCount(ItemType::huayuan_gongju_02), 0);
  EXPECT_EQ(SeasonPassSteps::GetStepState(User(), 2), SeasonPassStepState::CurrentLock);

  // The same claim succeeds once. The second call finds the mark for step 1's free side, and the
  // golden side is refused as long as the pass is not owned.
  EXPECT_TRUE(SeasonPassSteps::AcceptReward(User(), 1, false));
  EXPECT_FALSE(SeasonPassSteps::AcceptReward(User(), 1, false));
  EXPECT_FALSE(SeasonPassSteps::AcceptReward(User(), 1, true)) << "no pass";
  // With a bool the call answers with the step that has something waiting, or nullopt. True lets
  // step 0 count, false leaves it out. An answer of 0 is therefore a real step and differs from
  // nullopt, so compare the value and do not test it as a condition.
  EXPECT_EQ(SeasonPassSteps::HaveUnreceivedRewards(Local(), true), 0);
  EXPECT_EQ(SeasonPassSteps::HaveUnreceivedRewards(Local(), false), 1)
      << "without the pass its golden side still waits";

  // The pass marks its empty step 0. After the season the icon counts the unlocked steps without step 0, so step 1's
  // golden reward keeps it while step 0's free one alone would not.
  Pass().SetVip();
  EXPECT_EQ(std::vector<int>(Local().GetRewardStepVip.begin(), Local().GetRewardStepVip.end()), std::vector<int>{0});
  Pass().EndSeason();
  Clock::Advance(TimeSpan::FromMinutes(1));
  RunSeconds(1.1);
  EXPECT_FALSE(Pass().IsEnableSeasonPass().Value());
  EXPECT_FALSE(Pass().IsShowLobbyIcon());
  EXPECT_EQ(SeasonPassSteps::HaveUnreceivedRewards(Local(), false), 1);
  // The balance is read just before the bulk claim, so the difference of 10 belongs to that claim
  // alone. Afterwards both sides of step 1 are marked and nothing is left to report.
  const int jewels = User().Jewel.Value();
  SeasonPassSteps::AcceptAllRewards(User());
  EXPECT_EQ(User().Jewel.Value(), jewels + 10) << "step 1's golden reward";
  EXPECT_EQ(SeasonPassSteps::HaveUnreceivedRewards(Local(), false), std::nullopt);
}

// A quest's mark, the items it takes and what it pays reach the disk in one write: after a kill at any write the
// quest is done and paid, or still open with its items on the board. Experience that brings a level saves the
// profile on its way, so the first quest pays some here.
TEST_F(SeasonPassTest, AKillAfterAnyWriteOfAQuestLeavesItDoneAndPaidOrStillOpen) {
  constexpr const char* Path = "tables/SeasonPassQuest.json";
  // Puts an altered copy of the quest table in place of the shipped one, with 20 XP added between
  // the season experience and the coins. If the table's text for this quest changes, the
  // replacement finds no match and the level stays put, so the search string has to be kept in
  // step with the table.
  AddFile(Path,
          Strings::Replace(
              ContentFiles::Read(Path),
              R"("Reward": ["SeasonXP", "Coin"], "RewardCount": [30, 50], "CompleteOpenQuest": [1020])",
              R"("Reward": ["SeasonXP", "XP", "Coin"], "RewardCount": [30, 20, 50], "CompleteOpenQuest": [1020])"));
  // Loads the tables again so that the altered file takes effect, and does so before the lobby
  // opens on them.
  DataLoad::InitFromResources();
  OpenLobby(R"({"Quest": {"Completed": [1010, 1020, 1030, 1040]}})");
  RunSeconds(1.1);
  RunSeconds(1.1);
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Put(ItemType::huayuan_gongju_02, 0, 0);
  // Brings the disk level with memory. Without it a kill at an early write could restore a profile
  // from before the board was filled, which would match neither of the two accepted states.
  UserProfileSaveController::Instance()->Save(true);
  // Gathers what a quest changes into one value: its mark, season experience, gold, level and the
  // items left. Comparing the whole tuple catches a half-done state, such as the mark set while
  // the item is still on the board.
  const auto read = [] {
    return std::tuple(Local().QuestCompleted.Contains(1010), Local().Exp.Value(), User().Gold.Value(),
                      User().Level.Value(), SeasonBoard().GetNormalItemCount(ItemType::huayuan_gongju_02));
  };
  const auto before = read();
  // Collects the profile as it stands on disk around the writes made while the quest completes.
  // Each of those is opened below as if the game had been killed there.
  const std::vector<std::string> states =
      KillStates([] { ASSERT_TRUE(SeasonPassQuests::CompleteQuest(User(), 1010)); });
  const auto after = read();
  // If the quest changed nothing, both accepted states would be equal and the loop would prove
  // little, so the test stops here.
  ASSERT_NE(before, after);
  for (size_t k = 0; k < states.size(); ++k) {
    // A lobby opened from the saved text replaces the one in memory, so the tuple read next is
    // what a player would find after the restart.
    OpenLobby(states[k]);
    const auto now = read();
    EXPECT_TRUE(now == before || now == after)
        << "after write " << k << " of " << states.size() - 1 << ": done " << std::get<0>(now) << ", exp "
        << std::get<1>(now) << ", gold " << std::get<2>(now) << ", level " << std::get<3>(now) << ", items "
        << std::get<4>(now);
  }
}

// Buying the pass has a lasting side, the VIP mark with step 0's golden mark, and a timed side,
// the energy raise and the producers' buff of 0.2. The first purchase falls inside the season and
// brings both; the later one falls outside and brings just the lasting side.
TEST_F(SeasonPassTest, ThePassRaisesEnergyAndProducersForTheSeasonsWindowOnlyAndMarksItsEmptyStepOnce) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  const auto energy = EnergyController::Instance();
  const auto buff = Resolve<ProductBuffController>();
  Pass().SetVip();
  Pass().SetVip();
  EXPECT_TRUE(Local().IsVip.Value());
  EXPECT_EQ(std::vector<int>(Local().GetRewardStepVip.begin(), Local().GetRewardStepVip.end()), std::vector<int>{0})
      << "a second purchase marks nothing more";
  EXPECT_TRUE(energy->EnergyIncMax().Value());
  EXPECT_GE(energy->Energy().Value(), energy->MaxEnergy());
  EXPECT_FLOAT_EQ(buff->Buff().Value(), 0.2F);

  // Bought after the season, the pass still opens the golden rewards, but its energy and producers' windows are past.
  Local().IsVip = false;
  // The effects of the first purchase are cleared by hand. Left in place, they would make the late
  // purchase look as if it had granted them.
  energy->ClearEnergyIncMax();
  buff->ClearBuff();
  Pass().EndSeason();
  Clock::Advance(TimeSpan::FromMinutes(1));
  RunSeconds(1.1);
  Pass().SetVip();
  // Time runs before the checks, so an effect that arrived with the next update would still be
  // seen here.
  RunSeconds(1.1);
  EXPECT_TRUE(Local().IsVip.Value());
  EXPECT_FALSE(energy->EnergyIncMax().Value());
  EXPECT_FLOAT_EQ(buff->Buff().Value(), 0.F);
}

// Initialize repairs the list of opened quests from the tables, and a season's start fills it. A
// quest that is open also makes its item count as asked for in the item book.
TEST_F(SeasonPassTest, QuestsOpenTheirFollowUpsAtStartAndShowWhatTheyAskInTheItemBook) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  EXPECT_TRUE(ItemCollectionController::HasCollectionQuest(ItemType::huayuan_gongju_02)) << "1010 asks for it";
  // A quest completed by a build whose table had no follow-up for it gets one at the next start.
  Local().QuestOpened.Remove(1020);
  Local().QuestOpened.Remove(1010);
  Local().QuestCompleted.Add(1010);
  Local().QuestOpened.Remove(1011);
  // Before this call 1012 alone is open and 1010 is completed. Initialize keeps 1012, adds the
  // missing starting quest 1011, passes over 1010 because it is done, and then opens 1010's
  // follow-up 1020. That gives the order 1012, 1011, 1020.
  Pass().Initialize();
  EXPECT_EQ(std::vector<int>(Local().QuestOpened.begin(), Local().QuestOpened.end()),
            (std::vector<int>{1012, 1011, 1020}));
}

// The force calls look at neither experience nor items: the record has no experience and the board
// was given nothing, yet the steps open. One call raises the count by one, and at MaxStep a
// further call changes nothing. Ending a season before one has started leaves the end time at its
// lowest value.
TEST_F(SeasonPassTest, TestersEndTheSeasonAndUnlockStepsWithoutTheBoardsItems) {
  Pass().EndSeason();
  EXPECT_EQ(Local().EndTime.Value(), DateTime::MinValue()) << "no season to end";
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  SeasonPassSteps::ForceUnlockStep(Local());
  EXPECT_EQ(Local().UnlockStep.Value(), 1);
  SeasonPassSteps::ForceUnlockAllStep(Local());
  EXPECT_EQ(Local().UnlockStep.Value(), SeasonPassSteps::MaxStep());
  SeasonPassSteps::ForceUnlockStep(Local());
  EXPECT_EQ(Local().UnlockStep.Value(), SeasonPassSteps::MaxStep());
  Pass().EndSeason();
  RunSeconds(1.1);
  EXPECT_FALSE(Pass().IsEnableSeasonPass().Value());
}

// With 820 experience step 8 is reached, and steps 0 to 7 are marked as taken on both sides, so
// exactly the two rewards of step 8 wait. The list holds pairs of step and golden side, with the
// free side first.
TEST_F(SeasonPassTest, TheWaitingRewardsAreListedWithoutBeingTakenAndNameTheDecorationAmongThem) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Local().Exp = 820;
  Local().UnlockStep = 8;
  Local().IsVip = true;
  for (int step = 0; step <= 7; ++step) Local().GetRewardStep.Add(step);
  for (int step = 0; step <= 7; ++step) Local().GetRewardStepVip.Add(step);
  std::string decoration;
  const auto waiting = SeasonPassSteps::GetAllUnreceivedRewards(Local(), decoration);
  EXPECT_EQ(waiting, (std::vector<std::pair<int, bool>>{{8, false}, {8, true}}));
  EXPECT_EQ(decoration, "Deco_Season_Crown");
  EXPECT_EQ(SeasonPassSteps::GetAllUnreceivedRewards(Local(), decoration), waiting) << "nothing was taken";
  EXPECT_TRUE(SeasonPassSteps::RewardAvailable(Local()));

  // Step 1's golden reward names the winter's carousel, which has no row, unless a real decoration waits too.
  Local().GetRewardStepVip.Remove(1);
  // The string is filled anew by each call. Here the golden sides of steps 1 and 8 both wait, and
  // the name from step 8, which has a row of its own, wins over the earlier step.
  SeasonPassSteps::GetAllUnreceivedRewards(Local(), decoration);
  EXPECT_EQ(decoration, "Deco_Season_Crown");
  // With step 8's golden side taken, the name from step 1 is the last one left and is handed back
  // even though it has no row.
  Local().GetRewardStepVip.Add(8);
  SeasonPassSteps::GetAllUnreceivedRewards(Local(), decoration);
  EXPECT_EQ(decoration, "Christmas_0_FlowerGardenEvent_MerryGoRound");
}

// Runs the same record against three versions of the season's row that differ in LobbyEvent. Where
// the rewards are granted, steps 0 to 2 are marked on both sides in one call; otherwise the marks
// stay exactly as they were set.
TEST_F(SeasonPassTest, TheWaitingRewardsAreGrantedAtOnceOnlyOnceTheSeasonsLobbyEventTakesNoMorePoints) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  ASSERT_EQ(Local().Name, "Season_15");
  // On this day the anniversary still takes points and the winter no longer does.
  for (const auto& [event, grants] :
       {std::pair("Anniversary_2", false), std::pair("", false), std::pair("Christmas_2", true)}) {
    // Parsed afresh from the sources for every case, so an event written into the row by one case
    // does not reach the next.
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    for (auto& row : tables["SeasonPass"]) {
      if (row["Key"] == "Season_15") row["LobbyEvent"] = event;
    }
    GameData::Load(tables.dump());
    Local().Exp = 200;
    Local().UnlockStep = 2;
    Local().IsVip = true;
    // A case that grants fills both lists, so they are reset each time round. The golden list
    // starts with step 0 as the mark the pass itself leaves, which is why the refusing cases
    // expect {0} there and nothing on the free side.
    Local().GetRewardStep.Clear();
    Local().GetRewardStepVip.Clear();
    Local().GetRewardStepVip.Add(0);
    SeasonPassSteps::TryStartPastRewards(User());
    const std::vector<int> all{0, 1, 2};
    EXPECT_EQ(Local().GetRewardStep.Items(), grants ? all : std::vector<int>()) << event;
    EXPECT_EQ(Local().GetRewardStepVip.Items(), grants ? all : std::vector<int>{0}) << event;
  }
}

// A tiny table isolates the quest rules. Quest 1012 names one item three times and an unknown one
// once, which brings out how progress, completion and payment treat repeated and missing names.
TEST_F(SeasonPassTest, AQuestWithoutNeedsIsNeverDoneOrListedAndADoneFollowUpStaysDone) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  // Loaded after the season has started, since this table has no season rows from which one could
  // begin.
  GameData::Load(R"({
    "Item": [{"Key": "601", "Type": 600, "Level": 1, "Name": "Tile_01"}],
    "SeasonPassQuest": [
      {"Key": "1010", "Id": 1010},
      {"Key": "1012", "Id": 1012, "NeedItem": ["Tile_01", "Tile_99", "Tile_01", "Tile_01"],
       "NeedItemCount": [1, 1, 1, 3], "CompleteOpenQuest": [1020]},
      {"Key": "1019", "Id": 1019},
      {"Key": "1020", "Id": 1020, "NeedItem": ["Tile_01"], "NeedItemCount": [1]},
      {"Key": "1009", "Id": 1009}, {"Key": "1021", "Id": 1021}]})");
  TakeErrors();
  Local().QuestOpened.Clear();
  Local().QuestCompleted.Clear();
  Local().QuestCompleted.Add(1020);
  // Default quests are the rows with ids from 1010 to 1019. Rows 1009, 1020 and 1021 lie outside
  // that range and stay closed, and ids in the range without a row are passed over.
  SeasonPassQuests::CheckDefault(User());
  EXPECT_EQ(Local().QuestOpened.Items(), (std::vector<int>{1010, 1012, 1019}))
      << "the rows there are from 1010 to 1019, in order";
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Put(ItemType::Tile_01, 0, 0);
  EXPECT_FALSE(SeasonPassQuests::IsQuestComplete(User(), 1010));
  const auto listed = SeasonPassQuests::GetSortProgresses(User());
  ASSERT_EQ(listed.size(), 1u) << "only the quest that asks for something";
  // One tile is held. The first and third needs ask for one each and are met, the fourth asks for
  // three and is not, and the unknown name is not. Two met needs give 5, and every further met
  // need adds one.
  EXPECT_EQ(listed[0].SortOrder(), 5) << "two of four satisfied";
  // Three of four (the unknown name never is) rank above a quest that is done.
  Put(ItemType::Tile_01, 1, 0);
  Put(ItemType::Tile_01, 2, 0);
  EXPECT_EQ(SeasonPassQuests::GetSortProgresses(User())[0].SortOrder(), 6);
  // Each need is weighed by itself against what the board holds. The needs name 1, 1 and 3 tiles,
  // five together, yet three tiles on the board are enough. Progress counts the unknown name as
  // unmet, while completion leaves it out.
  EXPECT_TRUE(SeasonPassQuests::IsQuestComplete(User(), 1012)) << "the unknown name is passed over";
  std::vector<std::string> sounds;
  // The listener is added before the quest completes, or the sound would be missed. It receives a
  // view of the id, so it stores a string of its own.
  Audio::Started().Add([&](std::string_view id) { sounds.emplace_back(id); });
  EXPECT_TRUE(SeasonPassQuests::CompleteQuest(User(), 1012));
  EXPECT_NE(std::ranges::find(sounds, EnumName(SFX::xu_shiming_wanquande)), sounds.end());
  // Completing 1012 takes it off the opened list. Its follow-up 1020 is already in the completed
  // list and is not opened a second time.
  EXPECT_EQ(Local().QuestOpened.Items(), (std::vector<int>{1010, 1019})) << "its follow-up was done already";
  EXPECT_EQ(Local().QuestCompleted.Items(), (std::vector<int>{1020, 1012}));
  TakeErrors();
}

// An unknown item name means different things to a quest and to a step: a quest leaves it out when
// checking completion, whereas a step can never be unlocked while it asks for one.
TEST_F(SeasonPassTest, AStepAskingForAnItemTheTableLacksStaysLockedAndAStepWithoutARewardStillWaits) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  GameData::Load(R"({
    "Item": [{"Key": "601", "Type": 600, "Level": 1, "Name": "Tile_01"}],
    "SeasonPassStep": [
      {"Key": "0", "Step": 0, "NeedXP": 0, "Reward": "Coin", "RewardCount": 5},
      {"Key": "1", "Step": 1, "NeedXP": 10, "NeedItem": ["Tile_01", "Tile_99"], "NeedItemCount": [1, 1]},
      {"Key": "2", "Step": 2, "NeedXP": 20, "NeedItem": ["Tile_01"], "NeedItemCount": [1]}]})");
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Put(ItemType::Tile_01, 0, 0);
  Put(ItemType::Tile_01, 1, 0);
  Local().Exp = 25;
  const auto needs = SeasonPassSteps::GetNeedItemInfos(User(), 1);
  ASSERT_EQ(needs.size(), 2u);
  EXPECT_EQ(std::pair(needs[1].Name, needs[1].Cur), std::pair(std::string("Tile_99"), 0));
  // Step 1 is reached, 25 against 10, and one of its two items is there. The missing second one
  // alone keeps it at CurrentLock.
  EXPECT_EQ(SeasonPassSteps::GetStepState(User(), 1), SeasonPassStepState::CurrentLock)
      << "no board holds what the table does not know";
  EXPECT_FALSE(SeasonPassSteps::TryUnlockStep(User(), 1));
  // Unlocking is all or nothing. The tiles were enough for the first need, but nothing is taken
  // until every need is met.
  EXPECT_EQ(SeasonBoard().GetNormalItemCount(ItemType::Tile_01), 2) << "nothing was taken";
  EXPECT_FALSE(TakeErrors().empty()) << "the unknown name is logged";

  // Step 1 pays nothing on either side, yet once unlocked its rewards are still to take, and are listed.
  Local().UnlockStep = 1;
  Local().GetRewardStep.Add(0);
  std::string decoration;
  EXPECT_EQ(SeasonPassSteps::GetAllUnreceivedRewards(Local(), decoration),
            (std::vector<std::pair<int, bool>>{{1, false}}));
  // Given an int, the call asks about that one step and answers yes or no; given a bool, it
  // searches the steps. The literals 0 and false therefore ask different questions, so take care
  // with the type of the second argument.
  EXPECT_TRUE(SeasonPassSteps::HaveUnreceivedRewards(Local(), 1));
  EXPECT_TRUE(SeasonPassSteps::HaveUnreceivedRewards(Local(), 0)) << "its golden side is not taken";
  EXPECT_TRUE(SeasonPassSteps::HaveUnreceivedRewards(Local(), 2)) << "reached, though not unlocked";
  // Step 2 needs 20. At 25 it counted as waiting although it was not unlocked, and at 15 it no
  // longer does.
  Local().Exp = 15;
  EXPECT_FALSE(SeasonPassSteps::HaveUnreceivedRewards(Local(), 2)) << "not reached";
  // Step 0 stops waiting when both sides carry their mark, even though no pass is owned here.
  Local().GetRewardStepVip.Add(0);
  EXPECT_FALSE(SeasonPassSteps::HaveUnreceivedRewards(Local(), 0));
}

// The step button's red mark shows while the next step can be unlocked or a reward of an unlocked step waits.
TEST_F(SeasonPassTest, TheStepButtonsMarkShowsWhileTheNextStepCanOpenOrARewardWaits) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Spawn(R"(<Object name="Mark"><SeasonStepRedBadget Target="@Ready"/><Object name="Ready" active="false"/></Object>)");
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Local().UnlockStep = 2;
  Local().Exp = 350;
  // Replaces the free marks as a whole, so a case names the complete set of taken steps and owes
  // nothing to the one before.
  const auto taken = [](std::vector<int> steps) {
    Local().GetRewardStep.Clear();
    for (const int step : steps) Local().GetRewardStep.Add(step);
  };
  // Runs a little over half a second before reading, because the mark follows the record with a
  // delay and not in the same frame.
  const auto shown = [] {
    RunSeconds(0.6);
    return Get("Mark/Ready")->IsActiveSelf();
  };
  taken({0, 1, 2});
  EXPECT_FALSE(shown()) << "all taken, and the board lacks what step 3 asks";
  Put(ItemType::huayuan_gongju_03, 0, 0);
  EXPECT_TRUE(shown()) << "step 3 can be unlocked";
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  EXPECT_FALSE(shown());
  taken({0, 2});
  EXPECT_TRUE(shown()) << "step 1's reward waits";
}

// The quest button reacts to a change of board and not to the board it finds at the start, so a
// spawn over the main board leaves it visible until the first switch away from the season.
TEST_F(SeasonPassTest, TheQuestButtonStartsShownAndTheBarsBadgeShowsTheNextStep) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunSeconds(0.6);
  Spawn(R"(<Object name="Season">
    <Object name="Quests"><QuestSeasonButton/></Object>
    <Object name="Step"><SeasonStepLevelIconView CurrentStep="@Here" AfterUnlock="@Past" Lock="@Ahead" Zeros="@Zero"
                                                 Steps="@Number"/>
      <Object name="Here"/><Object name="Past"/><Object name="Ahead"/><Object name="Zero"/><Object name="Number" text=""/>
    </Object>
    <Object name="Bar" use="kit/bar"><SeasonExpSliderView Exp="@Label" LevelIcon="@../Step:SeasonStepLevelIconView"/></Object>
  </Object>)");
  const auto active = [](std::string_view path) { return Get(path)->IsActiveSelf(); };
  EXPECT_TRUE(active("Season/Quests")) << "shown at first, over the main board too";
  MergeBoardController::Instance()->Init(MergeBoardIdent::Season);
  RunSeconds(0.6);
  EXPECT_TRUE(active("Season/Quests"));
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunSeconds(0.6);
  EXPECT_FALSE(active("Season/Quests")) << "a later switch to another board hides it";

  EXPECT_EQ(Get<Text>("Step/Number")->GetText(), "1") << "the step the experience leads to";
  // The bar measures inside the current step: from 0 towards step 1's 30. At 45 experience step 1
  // is passed and the badge moves on to 2, though no step has been unlocked.
  EXPECT_EQ(Get<Text>("Bar/Label")->GetText(), "0 / 30");
  Local().Exp = 45;
  RunSeconds(0.6);
  EXPECT_EQ(Get<Text>("Step/Number")->GetText(), "2");
  const auto icon = Get<SeasonStepLevelIconView>("Season/Step");
  // The icon takes any step number, ends included. Step 0 is drawn with its own mark, and one past
  // MaxStep reads MAX and wears the look of a locked step.
  icon->SetData(0);
  EXPECT_TRUE(active("Step/Zero"));
  EXPECT_FALSE(active("Step/Number")) << "step 0 has its mark in place of a number";
  EXPECT_TRUE(active("Step/Here"));
  icon->SetData(SeasonPassSteps::MaxStep() + 1);
  EXPECT_EQ(Get<Text>("Step/Number")->GetText(), "MAX");
  EXPECT_TRUE(active("Step/Ahead"));
}

// The step popup's badge and the quest list's step row must agree with the board's bar, and the row must say it
// wants items of its own, or a fork handed in to a quest seems asked for again.
TEST_F(SeasonPassTest, TheStepsHeaderAndTheQuestListsStepRowNameTheStepAheadAndWhatItAsks) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Local().Exp = 45;
  UIViewController::ShowView("SeasonStep");
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("SeasonStep/Panel/Body/Progress/Step/Value")->GetText(), "2");
  EXPECT_EQ(Get<Text>("SeasonStep/Panel/Body/Progress/Bar/Label")->GetText(), "15/50");
  UIViewController::Instance()->HideAll();
  UIViewController::ShowView("SeasonQuest");
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("SeasonQuest/Panel/Body/Well/Scroll/Rows/Step/Words")->GetText(),
            "Unlock step 1: bring Hand Fork");
  // Step 1's experience is already there: its row has no bar left to fill. Step 2's row measures from step 1.
  EXPECT_FALSE(Get<Transform>("Rows/Step/Bar")->GetObject().IsActiveSelf());
  UIViewController::Instance()->HideAll();
  // The record is changed while the popup is closed and the popup is then shown again, which draws
  // the row for step 2.
  Local().UnlockStep = 1;
  UIViewController::ShowView("SeasonQuest");
  RunSeconds(1);
  EXPECT_TRUE(Get<Transform>("Rows/Step/Bar")->GetObject().IsActiveSelf());
  EXPECT_EQ(Get<Text>("Rows/Step/Bar/Label")->GetText(), "15/50");
}

// Plays the quest popup from its opening to the state past the last step. The badge over the way
// to the steps tracks waiting rewards, and the list is rebuilt while it stays open.
TEST_F(SeasonPassTest, TheQuestPopupCompletesAQuestInPlaceAndOncePastTheLastStepListsOnlyQuests) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Put(ItemType::huayuan_gongju_02, 0, 0);
  UIViewController::ShowView("SeasonQuest");
  RunSeconds(1);
  const auto active = [](std::string_view path) { return Get(path)->IsActiveSelf(); };
  EXPECT_TRUE(active("SeasonQuest/Panel/Body/Well/Scroll/Rows/Step"));
  EXPECT_TRUE(active("SeasonQuest/Panel/Body/Steps/Badge")) << "step 0's reward waits from the start";
  ASSERT_TRUE(SeasonPassSteps::AcceptReward(User(), 0, false));
  RunSeconds(1);
  // Taking step 0's reward brings up the reward popup. It is closed here, so that the badge and
  // the quest row below are checked with the quest popup in front again.
  UIViewController::HideView(ViewDB::GetReward);
  RunSeconds(1);
  TakeErrors();
  EXPECT_FALSE(active("SeasonQuest/Panel/Body/Steps/Badge")) << "and follows what is taken";
  ASSERT_TRUE(active("Rows/Quest1010/Complete"));
  Get<Button>("Rows/Quest1010/Complete")->Click();
  RunSeconds(1);
  TakeErrors();
  EXPECT_EQ(Local().QuestCompleted.Items(), std::vector<int>{1010});
  EXPECT_EQ(Local().Exp.Value(), 30);
  // The list is drawn again at once: the quest gone, its follow-up in.
  const auto rows = Get<Transform>("SeasonQuest/Panel/Body/Well/Scroll/Rows");
  std::vector<std::string> listed;
  for (int i = 0; i < rows->ChildCount(); ++i) {
    // Inactive children are passed over, as is the step's row, whose name does not begin with
    // Quest. What remains is the list of quests the player sees.
    const auto& row = rows->GetChild(i)->GetObject();
    if (row.IsActiveSelf() && row.Name().starts_with("Quest")) listed.push_back(row.Name());
  }
  EXPECT_EQ(std::ranges::count(listed, "Quest1010"), 0);
  EXPECT_EQ(std::ranges::count(listed, "Quest1020"), 1);

  UIViewController::Instance()->HideAll();
  // With every step unlocked there is no next one to ask for items, so the step's row goes. Step
  // 1's reward is reached with the 30 experience just earned and keeps the badge lit.
  SeasonPassSteps::ForceUnlockAllStep(Local());
  UIViewController::ShowView("SeasonQuest");
  RunSeconds(1);
  EXPECT_FALSE(active("SeasonQuest/Panel/Body/Well/Scroll/Rows/Step"));
  EXPECT_TRUE(active("SeasonQuest/Panel/Body/Steps/Badge")) << "the unlocked steps' rewards wait";
}

// While the guide panel is up the popup refuses to close, and it goes on refusing until the last
// row is through. Closing it earlier would cut off rewards that are still flying.
TEST_F(SeasonPassTest, AfterTheEventTheStepsStayUntilEachRowHasFlownItsRewardsInTurn) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Local().Exp = 200;
  Local().UnlockStep = 2;
  UIViewController::ShowView("SeasonStep", static_cast<int>(SeasonStepGuideViewType::AfterEvent));
  RunSeconds(1);
  const auto popup = Get<BasePopup>("SeasonStep");
  ASSERT_TRUE(Get("SeasonStep/Panel/Body/GuidePanel")->IsActiveSelf());
  EXPECT_FALSE(popup->CanHide());
  Tap(AreaOf("GuidePanel/ReceiveAll").Center());
  // Steps 0 to 2 wait on their free side: each row flies, holds a tenth, and a tenth parts it from the next.
  RunSeconds(0.45);
  EXPECT_FALSE(popup->CanHide()) << "the third row has not flown yet";
  RunSeconds(0.3);
  EXPECT_TRUE(popup->CanHide());
  EXPECT_EQ(Local().GetRewardStep.Count(), 3);

  // Steps were reached without the pass: it is offered in its after-event words; closed, the next offer is plain.
  const auto afterEvent = [] { return Get("SeasonPassPurchase/Panel/Body/AfterEvent")->IsActiveSelf(); };
  ASSERT_TRUE(UIViewController::CheckView("SeasonPassPurchase"));
  EXPECT_TRUE(afterEvent());
  EXPECT_FALSE(Get("SeasonPassPurchase/Panel/Body/Default")->IsActiveSelf());
  UIViewController::HideView("SeasonPassPurchase");
  RunSeconds(1);
  UIViewController::ShowView("SeasonPassPurchase");
  RunSeconds(1);
  EXPECT_FALSE(afterEvent());
}

// Free rewards are marked for steps 0 to 2 and the golden mark for step 0, which leaves just the
// golden sides of steps 1 and 2: two rows, without a free reward in either.
TEST_F(SeasonPassTest, ARowWithOnlyItsGoldenRewardWaitingHoldsLongerBeforeTheNext) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Local().Exp = 200;
  Local().UnlockStep = 2;
  Local().IsVip = true;
  for (int step = 0; step <= 2; ++step) Local().GetRewardStep.Add(step);
  Local().GetRewardStepVip.Add(0);
  UIViewController::ShowView("SeasonStep", static_cast<int>(SeasonStepGuideViewType::AfterEvent));
  RunSeconds(1);
  const auto popup = Get<BasePopup>("SeasonStep");
  // The pass is owned: the first press says so, the second flies the golden rewards of steps 1 and 2.
  Tap(AreaOf("GuidePanel/ReceiveAll").Center());
  RunSeconds(4);
  Tap(AreaOf("GuidePanel/ReceiveAll").Center());
  // Each row flies, holds an eighth, and a tenth parts it from the next.
  RunSeconds(0.42);
  EXPECT_FALSE(popup->CanHide()) << "the second row is still held";
  RunSeconds(0.1);
  EXPECT_TRUE(popup->CanHide());
  EXPECT_TRUE(Local().GetRewardStepVip.Contains(2));
}

// The count beside huoli_wuqiong is a number of minutes, so 90 is shown as the time string for 90
// minutes, while other rewards show a plain "x" and the number. The second check on it keeps the
// two forms from being mixed up.
TEST_F(SeasonPassTest, StepRewardsFrameHeapsAndDecorationsLargerAndCountEndlessEnergyAsATime) {
  for (const auto& [reward, edge] : std::vector<std::pair<std::string, float>>{
           {"Coin", 300}, {"Diamond", 300}, {"Deco_Event_Parasol", 330}, {"Energy", 150}, {"huoli_wuqiong", 150}}) {
    EXPECT_EQ(PassRewardLook::FrameEdge(reward), edge) << reward;
  }
  EXPECT_EQ(PassRewardLook::CountText("huoli_wuqiong", 90), TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(90)));
  EXPECT_NE(PassRewardLook::CountText("huoli_wuqiong", 90), "x90");
  EXPECT_EQ(PassRewardLook::CountText("Coin", 200), "x200");
}

TEST_F(SeasonPassTest, TheShopOffersThePassOnlyWhileItIsUnboughtAndTimeIsLeft) {
  const auto offered = [] { return DataShop::CheckCondition(*DataShop::GetData("WinterSeasonPass_0")); };
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  ASSERT_TRUE(Pass().IsEnableSeasonPass().Value());
  EXPECT_TRUE(offered());
  Pass().SetVip();
  EXPECT_FALSE(offered()) << "bought";
  // Takes the pass away again before the season ends, so that the last refusal can come from the
  // missing time and not from ownership.
  Local().IsVip = false;
  Pass().EndSeason();
  Clock::Advance(TimeSpan::FromMinutes(1));
  RunSeconds(1.1);
  EXPECT_FALSE(offered()) << "no time left";
}

// The remaining time never goes below zero: before the start, at the very end and after it the
// answer is an empty span. The icon is judged separately, by rewards that still wait.
TEST_F(SeasonPassTest, TheLobbyIconOutlastsTheSeasonWhileUnlockedRewardsWaitAndTheTimerCountsOnlyInside) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  const DateTime start = Local().StartTime.Value();
  const DateTime end = Local().EndTime.Value();
  EXPECT_EQ(Pass().GetRemainTime(), end - Clock::Now());
  Clock::Set(start - TimeSpan::FromSeconds(1));
  EXPECT_EQ(Pass().GetRemainTime(), TimeSpan()) << "before the start";
  Clock::Set(end);
  EXPECT_EQ(Pass().GetRemainTime(), TimeSpan()) << "the last moment still counts as inside, with nothing left";
  Clock::Set(end + TimeSpan::FromSeconds(1));
  EXPECT_EQ(Pass().GetRemainTime(), TimeSpan());
  // Moves the clock back inside the season, since the checks above left it past the end. EndSeason
  // and the following minute then close the season early.
  Clock::Set(start + TimeSpan::FromDays(1));
  Pass().EndSeason();
  Clock::Advance(TimeSpan::FromMinutes(1));
  RunSeconds(1.1);
  ASSERT_FALSE(Pass().IsEnableSeasonPass().Value());

  // Unlocked steps 0..3: without the pass three taken free rewards hide it; with it, six of both sides do.
  Local().UnlockStep = 3;
  for (const auto& [vip, free, golden, shown] : std::vector<std::tuple<bool, int, int, bool>>{
           {false, 2, 0, true}, {false, 3, 0, false}, {true, 3, 0, true}, {true, 3, 2, true}, {true, 3, 3, false}}) {
    Local().IsVip = vip;
    Local().GetRewardStep.Clear();
    Local().GetRewardStepVip.Clear();
    // The marks begin at step 1, so step 0's free reward is untaken in every case. The icon still
    // goes in the second and fifth cases, which shows that step 0 is not counted. With the pass, 3
    // free and 2 golden marks make five of six, and one reward is enough to keep the icon.
    for (int step = 1; step <= free; ++step) Local().GetRewardStep.Add(step);
    for (int step = 1; step <= golden; ++step) Local().GetRewardStepVip.Add(step);
    EXPECT_EQ(Pass().IsShowLobbyIcon(), shown) << vip << " " << free << " " << golden;
  }
}

// Unlocking needs experience and items together, while a reward asks for experience alone. The
// first part varies the two conditions for step 3 one at a time; the last part claims step 4
// although step 2 is the highest unlocked.
TEST_F(SeasonPassTest, TheNextStepOpensOnlyOnceItsExperienceIsReachedAndTheBoardHoldsItsItems) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Local().UnlockStep = 2;
  using State = SeasonPassStepState;
  // Step 3 wants 150 experience and one huayuan_gongju_03.
  for (const auto& [exp, held, state] :
       std::vector<std::tuple<int, bool, State>>{{350, true, State::CurrentPossibleUnlock},
                                                 {350, false, State::CurrentLock},
                                                 {100, true, State::CurrentLock}}) {
    SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
    if (held) Put(ItemType::huayuan_gongju_03, 0, 0);
    Local().Exp = exp;
    EXPECT_EQ(SeasonPassSteps::GetStepState(User(), 3), state) << exp << " " << held;
    EXPECT_EQ(SeasonPassSteps::TryUnlockStep(User(), 3), state == State::CurrentPossibleUnlock);
    // The case that succeeds moves the count to 3. Setting it back makes step 3 the next step
    // again for the cases that follow.
    Local().UnlockStep = 2;
  }
  EXPECT_EQ(SeasonPassSteps::GetStepState(User(), 4), State::Lock);
  EXPECT_EQ(SeasonPassSteps::GetStepState(User(), 2), State::Unlock);
  EXPECT_EQ(std::pair(SeasonPassSteps::IsUnlocked(Local(), 2), SeasonPassSteps::IsUnlocked(Local(), 3)),
            std::pair(true, false));
  Local().UnlockStep = SeasonPassSteps::MaxStep();
  // By number this would be the next step, but without a row in the table it reads Lock and not
  // one of the current states.
  EXPECT_EQ(SeasonPassSteps::GetStepState(User(), SeasonPassSteps::MaxStep() + 1), State::Lock) << "past the table";
  Local().UnlockStep = 2;

  // A reward is taken by experience alone: step 4 is reached at 350, step 6 is not.
  Local().Exp = 350;
  EXPECT_TRUE(SeasonPassSteps::AcceptReward(User(), 4, false));
  EXPECT_FALSE(SeasonPassSteps::AcceptReward(User(), 6, false));
  EXPECT_TRUE(SeasonPassSteps::IsAlreadyAcceptReward(Local(), 4, false));
  // The mark for step 4 is still in the record. The call weighs it together with the experience,
  // so lowering that to 100 turns the answer to false.
  Local().Exp = 100;
  EXPECT_FALSE(SeasonPassSteps::IsAlreadyAcceptReward(Local(), 4, false)) << "taken, but no longer reached";
}

// A step's reward plays the fanfare and shows in the reward popup, and is told as the winter pass's; the pass's own
// mark on step 0 pays nothing even where the table names a reward; the bulk claim leaves the golden side to the pass.
TEST_F(SeasonPassTest, AStepsRewardPlaysItsFanfareShowsItsPopupAndTheGoldenSideWaitsForThePass) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Gives step 0 a golden reward of 7 jewels in the table. Claiming that side returns true and
  // leaves a mark, yet the balance does not move and no fanfare plays.
  tables["SeasonPassStep"][0]["RewardVip"] = "Diamond";
  tables["SeasonPassStep"][0]["RewardVipCount"] = 7;
  GameData::Load(tables.dump());
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Opens the lobby again with the reward popup in its scene, since this test reads the popup's
  // slots. The changed tables and the fake analytics are in place by then.
  OpenLobby(R"({"Quest": {"Completed": [1010, 1020, 1030]}})", "<Object use='UI/View/View - GetReward'/>");
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  int fanfares = 0;
  // The comparison gives true or false, which adds 1 or 0, so other sounds leave the count alone.
  Audio::Started().Add([&fanfares](std::string_view id) { fanfares += id == "xu_shiming_wanquande"; });
  Local().Exp = 200;
  Local().IsVip = true;
  const int jewels = User().Jewel.Value();
  ASSERT_TRUE(SeasonPassSteps::AcceptReward(User(), 0, true));
  EXPECT_EQ(std::pair(User().Jewel.Value(), fanfares), std::pair(jewels, 0)) << "the pass's mark";
  // Forgets the calls made so far, step 0's claim included, so that the search below finds the
  // report for step 1.
  analytics.Calls.clear();
  ASSERT_TRUE(SeasonPassSteps::AcceptReward(User(), 1, true));
  EXPECT_EQ(User().Jewel.Value(), jewels + 10);
  EXPECT_EQ(fanfares, 1);
  RunFrames(30);
  ASSERT_TRUE(GetRewardPopup::Instance() && GetRewardPopup::Instance()->IsShown());
  EXPECT_EQ(Get<Text>("Slots/Reward1/Count")->GetText(), "x10");
  const auto told = std::ranges::find(analytics.Calls, std::string("SEASON_PASS_GET_ITEM"), &AnalyticsCall::Name);
  ASSERT_NE(told, analytics.Calls.end());
  EXPECT_EQ(std::tuple(told->Values.At("EVENT_KEY").ToString(), told->Values.At("EVENT_DAY").ToString(),
                       told->Values.At("TYPE").ToString(), told->Values.At("SEQUENCE").ToString()),
            std::tuple("Christmas_0", "0", "VIP", "1"));

  Local().IsVip = false;
  Local().UnlockStep = 2;
  // Experience reaches past step 2 and two steps are unlocked, so the free sides of 0, 1 and 2 end
  // up marked. The golden list keeps the 0 and 1 claimed while the pass was owned and gains no 2.
  SeasonPassSteps::AcceptAllRewards(User());
  EXPECT_EQ(Local().GetRewardStep.Items(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Local().GetRewardStepVip.Items(), (std::vector<int>{0, 1})) << "no golden reward without the pass";
  TakeErrors();
}

// Unlocking takes the asked items off the season board: off the live board too while it is the one shown, and only
// off its record while another board is.
TEST_F(SeasonPassTest, UnlockingTakesTheItemsOffTheShownSeasonBoardAndOnlyOffTheRecordBehindAnother) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Local().Exp = 30;  // step 1 asks one huayuan_gongju_02
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Put(ItemType::huayuan_gongju_02, 0, 0);
  User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  EnterBoard();
  // Placed in cell (0, 0), the same cell the season's item has in its record. If an unlock removed
  // things by cell from whichever board is shown, this item would vanish.
  BoardTest::Put(ItemType::xian_01, Coord{0, 0});
  ASSERT_TRUE(SeasonPassSteps::TryUnlockStep(User(), 1));
  EXPECT_EQ(SeasonBoard().GetNormalItemCount(ItemType::huayuan_gongju_02), 0);
  EXPECT_EQ(TypeAt({0, 0}), ItemType::xian_01) << "the main board shown keeps its item in that cell";

  LeaveBoard();
  RunSeconds(0.5);
  // Step 1 was unlocked above, so the count goes back to 0 to let it be unlocked a second time.
  Local().UnlockStep = 0;
  MergeBoardController::Instance()->Init(MergeBoardIdent::Season);
  RunSeconds(0.6);
  const auto shown = BoardTest::Put(ItemType::huayuan_gongju_02, Coord{1, 0});
  ASSERT_TRUE(SeasonPassSteps::TryUnlockStep(User(), 1));
  EXPECT_FALSE(Items().Contains(shown)) << "gone from the board shown";
  EXPECT_EQ(SeasonBoard().GetNormalItemCount(ItemType::huayuan_gongju_02), 0);
  TakeErrors();
}

// Covers two small views. The board button shows while a season runs and hides together with its
// timer at the end. The badge on the quest button adds the step that can be unlocked to what it
// counts.
TEST_F(SeasonPassTest, TheBoardButtonCountsDownToItsLastSecondsAndTheQuestBadgeCountsTheStepThatCanOpen) {
  Spawn(R"(<Object name="SeasonBoardButton">
    <ButtonMoveToMissionGameSeason RemainTime="@Timer/Label" RemainTimeObject="@Timer"/><LobbyHUDButton/>
    <Object name="Timer"><Object name="Label" text=""/></Object></Object>)");
  const auto shown = [](std::string_view path) { return Get(path)->IsActiveSelf(); };
  RunSeconds(0.1);
  EXPECT_FALSE(shown("SeasonBoardButton")) << "no season yet";
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  EXPECT_TRUE(shown("SeasonBoardButton"));
  // The label moves on the shared second; read it in the frame it changes.
  Clock::Set(Local().EndTime.Value() - TimeSpan::FromSeconds(46));
  const std::string before = Get<Text>("SeasonBoardButton/Timer/Label")->GetText();
  // Steps frame by frame until the text changes, with a limit of 120 frames so that a label that
  // stands still cannot hang the test. Stopping at the change keeps the label and the time read
  // next within one second of each other.
  for (int frame = 0; frame < 120 && Get<Text>("SeasonBoardButton/Timer/Label")->GetText() == before; ++frame) {
    RunFrames(1);
  }
  // The cast drops the fraction. With 45.9 seconds left, whole is 45 and the label is expected to
  // show the duration for 46.
  const int whole = static_cast<int>(Pass().GetRemainTime().TotalSeconds());
  ASSERT_LT(whole, 60);
  EXPECT_EQ(Get<Text>("SeasonBoardButton/Timer/Label")->GetText(), AppUtils::GetDuration_Sec(whole + 1))
      << "under a minute the seconds count up by one";
  Pass().EndSeason();
  RunSeconds(1.1);
  EXPECT_FALSE(shown("SeasonBoardButton"));
  EXPECT_FALSE(shown("SeasonBoardButton/Timer"));

  // No quest can be completed, but step 1 has its experience and its fork: the badge says 1.
  Clock::Set(Local().StartTime.Value() + TimeSpan::FromDays(1));
  // The season was ended above. With the clock a day after the start and the end moved to the
  // second day, the same record counts as running again.
  Local().EndTime = Local().StartTime.Value() + TimeSpan::FromDays(2);
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  // With no quest open, a count on the badge can come from the step alone.
  Local().QuestOpened.Clear();
  Spawn(R"(<Object name="Quests"><Object name="Badge"><Object name="Count" text=""/></Object>
    <QuestSeasonNoticeCompleteCountView Count="@Badge/Count" Badge="@Badge"/></Object>)");
  RunSeconds(0.6);
  EXPECT_FALSE(shown("Quests/Badge"));
  Put(ItemType::huayuan_gongju_02, 0, 0);
  // 30 experience reaches step 1 and the item for it was put down just before, so the badge goes
  // from hidden to 1.
  Local().Exp = 30;
  RunSeconds(0.6);
  EXPECT_TRUE(shown("Quests/Badge"));
  EXPECT_EQ(Get<Text>("Quests/Badge/Count")->GetText(), "1");
}

// These views differ in how fast they follow the record. The bar and the timer are read after time
// has run, while the two pass switches are read straight after the change.
TEST_F(SeasonPassTest, TheSeasonsBarTimerAndPassSwitchesFollowTheRecord) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Spawn(R"(<Object name="Small">
    <Object name="Bar" use="kit/bar"><SeasonExpSliderView Exp="@Label"/></Object>
    <Object name="Time"><SeasonTimerView Timer="@On/Label" Enable="@On" Over="@Over"/>
      <Object name="On"><Object name="Label" text=""/></Object><Object name="Over"/></Object>
    <Object name="Owned"><SeasonVipOnOff ActiveWhenVip="true"/></Object>
    <Object name="Offer"><SeasonVipOnOff ActiveWhenVip="false"/></Object>
  </Object>)");
  const auto shown = [](std::string_view path) { return Get(path)->IsActiveSelf(); };
  RunSeconds(1);
  EXPECT_TRUE(shown("Small/Time/On"));
  EXPECT_FALSE(shown("Small/Time/Over"));
  EXPECT_EQ(Get<Text>("Small/Time/On/Label")->GetText(), TimeUtil::ToDayTimeString(Pass().GetRemainTime()));
  EXPECT_EQ(std::pair(shown("Small/Owned"), shown("Small/Offer")), std::pair(false, true));
  Local().IsVip = true;
  // No frame runs between the change and this check, so the switches have to react to the value
  // itself and not wait for an update.
  EXPECT_EQ(std::pair(shown("Small/Owned"), shown("Small/Offer")), std::pair(true, false));

  // Past the last step's threshold the bar stands full and says nothing.
  Local().Exp = GameData::Find<GameData::SeasonPassStepData>(SeasonPassSteps::MaxStep())->NeedXP + 5;
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Get<Slider>("Small/Bar")->Value(), Get<Slider>("Small/Bar")->MaxValue());
  EXPECT_EQ(Get<Text>("Small/Bar/Label")->GetText(), "");

  Pass().EndSeason();
  RunSeconds(1.1);
  EXPECT_FALSE(shown("Small/Time/On"));
  EXPECT_TRUE(shown("Small/Time/Over"));
}

// Buys the pass twice, once from the offer after the event and once from a purchase popup opened
// plainly. Both bring confetti, close the purchase and return to the steps, but just the first
// brings the guide panel back with its after-purchase words.
TEST_F(SeasonPassTest, APassBoughtFromTheAfterEventOfferBringsTheStepsBackWithTheAfterPurchaseGuide) {
  Spawn("<Object name='Effects' stretch='both'><HudAnchors Are='Parent'/></Object>");
  // Counts active effects whose name contains Paperconfetti under the spawned Effects object. The
  // HudAnchors component there makes that object the parent, so the effect can be found.
  const auto confetti = [] {
    return std::ranges::count_if(Get<Transform>("Effects")->Children(), [](const Ref<Transform>& child) {
      return child->IsActiveInHierarchy() && child->GetObject().Name().find("Paperconfetti") != std::string::npos;
    });
  };
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Local().Exp = 200;
  Local().UnlockStep = 2;
  for (const bool fromOffer : {true, false}) {
    // Clears away the views left by the first case, the steps popup among them, so that the second
    // starts from an empty screen.
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
    UIViewController::ShowView("SeasonStep", static_cast<int>(SeasonStepGuideViewType::AfterEvent));
    RunSeconds(1);
    if (fromOffer) {
      Tap(AreaOf("GuidePanel/ReceiveAll").Center());
      RunSeconds(2);
      ASSERT_TRUE(UIViewController::CheckView("SeasonPassPurchase"));
      ASSERT_TRUE(Get("SeasonPassPurchase/Panel/Body/AfterEvent")->IsActiveSelf());
    } else {
      UIViewController::ShowView("SeasonPassPurchase");
      RunSeconds(1);
    }
    // As a purchase that went through does.
    SeasonPassAfterPurchase();
    // Two frames are enough for the effect to appear. The four seconds that follow let it and the
    // change of popups finish before the next checks and the next case.
    RunFrames(2);
    EXPECT_EQ(confetti(), 1) << fromOffer;
    RunSeconds(4);
    TakeErrors();
    EXPECT_FALSE(UIViewController::CheckView("SeasonPassPurchase")) << fromOffer;
    ASSERT_TRUE(UIViewController::CheckView("SeasonStep")) << fromOffer;
    EXPECT_EQ(Get("SeasonStep/Panel/Body/GuidePanel")->IsActiveSelf(), fromOffer) << fromOffer;
    if (fromOffer) {
      EXPECT_EQ(Get<Text>("GuidePanel/Words")->GetText(), AppUtils::TermFormat("UISeasonStep_TutorialAfterPurchase"));
    }
  }
}

// The guide's words depend on three things. Untaken rewards lead to the offer to receive all of
// them; with everything taken, the words depend on whether the last step was unlocked; and after a
// purchase the guide has words of its own. Owning the pass does not change the first words.
TEST_F(SeasonPassTest, TheGuideAfterTheEventSaysWhatWaitsAndAnOwnedPassIsToldFirst) {
  struct Case {
    SeasonStepGuideViewType guide;
    bool allSteps, taken, vip;
    const char* term;
  };
  using enum SeasonStepGuideViewType;
  // The case with AfterEvent and an owned pass has to stay last, because the code after the loop
  // presses the button in the popup that this case leaves open.
  for (const auto& [guide, allSteps, taken, vip, term] :
       {Case{AfterEvent, false, false, false, "UISeasonStep_TutorialReceiveAll"},
        Case{AfterEvent, true, true, false, "UISeasonStep_TutorialPurchaseRecommendation"},
        Case{AfterEvent, false, true, false, "UISeasonStep_TutorialAfterEvent"},
        Case{AfterPurchase, false, false, true, "UISeasonStep_TutorialAfterPurchase"},
        Case{AfterEvent, false, false, true, "UISeasonStep_TutorialReceiveAll"}}) {
    // A new lobby for each case, so that reward marks and open popups from one do not change the
    // words of the next.
    OpenLobby(R"({"Quest": {"Completed": [1010, 1020, 1030, 1040]}})");
    RunSeconds(1.1);
    Local().UnlockStep = allSteps ? SeasonPassSteps::MaxStep() : 2;
    // Far above the experience set for steps elsewhere in these tests, which leaves the unlocked
    // count and the marks to decide what waits.
    Local().Exp = 100000;
    Local().IsVip = vip;
    if (taken) {
      for (int step = 0; step <= Local().UnlockStep.Value(); ++step) Local().GetRewardStep.Add(step);
    }
    UIViewController::ShowView("SeasonStep", static_cast<int>(guide));
    RunSeconds(4);
    EXPECT_EQ(Get<Text>("GuidePanel/Words")->GetText(), AppUtils::TermFormat(term)) << term;
  }
  // With the pass already owned, the first press only says its rewards are in too, and offers no pass.
  Tap(AreaOf("GuidePanel/ReceiveAll").Center());
  RunSeconds(4);
  EXPECT_EQ(Get<Text>("GuidePanel/Words")->GetText(), AppUtils::TermFormat("UISeasonStep_TutorialAlreadyPurchased"));
  EXPECT_FALSE(UIViewController::CheckView("SeasonPassPurchase"));
}

// On the season board an item is marked when the next step asks for it, as well as when a quest does.
TEST_F(SeasonPassTest, TheSeasonBoardMarksWhatTheNextStepAsksFor) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Local().UnlockStep = 2;
  MergeBoardController::Instance()->Init(MergeBoardIdent::Season);
  RunSeconds(0.6);
  // Step 3 wants one huayuan_gongju_03, which no quest of the season asks for.
  ASSERT_FALSE(SeasonPassQuests::IsQuestItem(Local(), ItemType::huayuan_gongju_03));
  // Put on the live board, since the notice belongs to an item on screen and not to its record.
  const auto tool = BoardTest::Put(ItemType::huayuan_gongju_03, {0, 0});
  bool marked = false;
  // The subscription reports the present value at once: the check follows with no time run in
  // between. The callback writes to a local variable by reference, so it is disposed of before the
  // test returns.
  const Disposable watching = tool->QuestNotice().Subscribe([&](bool is) { marked = is; });
  EXPECT_TRUE(marked);
  Local().UnlockStep = 3;
  EXPECT_FALSE(marked) << "the step after asks for something else";
  watching.Dispose();
}

// Quest 1010 is changed to pay 50 coins and three board items. The board items go to the season
// board's stack, one entry per unit.
TEST_F(SeasonPassTest, AQuestPaysABoardItemOncePerUnitOntoTheOpenBoard) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["SeasonPassQuest"]) {
    if (row["Key"] == "1010") {
      // Each braced list turns into a JSON array, and the two arrays are matched by position: 50
      // for Coin and 3 for dasao_gongju_02. Their lengths have to stay equal.
      row["Reward"] = {"Coin", "dasao_gongju_02"};
      row["RewardCount"] = {50, 3};
    }
  }
  GameData::Load(tables.dump());
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Season);
  RunSeconds(0.6);
  // On the shown board, so that the quest takes it off the board the player sees as well as off its record.
  const Coord cell = *Board().SlotManager.GetEmptyAny();
  ASSERT_TRUE(BoardTest::Put(ItemType::huayuan_gongju_02, cell));
  // The stack may already hold something when the season's board opens, so the test measures
  // growth and not the total.
  const int stacked = SeasonBoard().Stack.Count();
  ASSERT_TRUE(SeasonPassQuests::CompleteQuest(User(), 1010));
  EXPECT_FALSE(At(cell)) << "gone from the shown board";
  EXPECT_EQ(SeasonBoard().GetNormalItemCount(ItemType::huayuan_gongju_02), 0);
  RunSeconds(0.5);
  // The half second before this lets the rewards arrive. A count of 3 in the table must give three
  // entries and not one entry worth three.
  ASSERT_EQ(SeasonBoard().Stack.Count() - stacked, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SeasonBoard().Stack[i]->ItemType, ItemType::dasao_gongju_02);
}

// The steps popup is stricter than the claim behind it. AcceptReward goes by experience, but the
// row shows its Accept button just for unlocked steps: 200 experience reaches step 2, yet its
// button stays hidden while step 1 alone is unlocked.
TEST_F(SeasonPassTest, AStepsRewardIsTakenOnceUnlockedAndTheNextStepSendsToTheBoardWhileTheSeasonShows) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Local().Exp = 200;  // step 3 reached
  Local().UnlockStep = 1;
  UIViewController::ShowView("SeasonStep");
  RunSeconds(1);
  const auto shown = [](std::string_view path) { return Get(path)->IsActiveSelf(); };
  EXPECT_TRUE(shown("Step1/Top/Free/Accept"));
  EXPECT_FALSE(shown("Step2/Top/Free/Accept")) << "reached but not unlocked";
  EXPECT_FALSE(shown("Step1/Top/Vip/Accept")) << "no pass";
  EXPECT_TRUE(shown("Step1/Top/Vip/Lock"));
  // Step 2 wants a soap the board lacks: while the season runs its row sends to the board.
  EXPECT_TRUE(shown("Step2/Mission"));
  EXPECT_EQ(std::tuple(shown("Step2/Mission/Play"), shown("Step2/Mission/Lock"), shown("Step2/Mission/Unlock")),
            std::tuple(true, false, false));
  EXPECT_EQ(std::pair(shown("Step2/Mission/Well/NeedItem1"), shown("Step2/Mission/Well/NeedItem2")),
            std::pair(true, false))
      << "one slot for its one item";

  // Over, with nothing left to take, the way to the board is shut.
  Local().GetRewardStep.Add(1);
  Pass().EndSeason();
  Clock::Advance(TimeSpan::FromMinutes(1));
  RunSeconds(1.1);
  ASSERT_FALSE(Pass().IsShowLobbyIcon());
  UIViewController::Instance()->HideAll();
  RunSeconds(0.5);
  UIViewController::ShowView("SeasonStep");
  RunSeconds(1);
  EXPECT_EQ(std::tuple(shown("Step2/Mission/Play"), shown("Step2/Mission/Lock")), std::tuple(false, true));
}

// Both refusals shake the tapped reward, and the golden one without a pass also opens the purchase
// popup. The free side is tried first, while no purchase popup has been opened yet.
TEST_F(SeasonPassTest, ARewardThatCannotBeTakenShakesAndALockedPassRewardOffersThePass) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Local().Exp = 200;
  Local().UnlockStep = 1;
  Local().GetRewardStep.Add(1);
  UIViewController::ShowView("SeasonStep");
  RunSeconds(1);
  struct Case {
    const char* reward;
    bool offersPass;
  };
  for (const auto& [reward, offersPass] : {Case{"Step1/Top/Free", false}, Case{"Step1/Top/Vip", true}}) {
    const Ref<Transform> view = Get<Transform>(reward);
    // Calls the button's handlers directly, so the result does not depend on where the row lies in
    // the scrolled list.
    view->GetComponent<Button>()->OnClick.Invoke();
    RunFrames(2);
    // Read two frames after the press, while the shake is still running.
    EXPECT_TRUE(Tween::IsPlayingOn(view)) << reward;
    EXPECT_EQ(UIViewController::CheckView("SeasonPassPurchase"), offersPass) << reward;
    UIViewController::HideView("SeasonPassPurchase");
    RunSeconds(1);
  }
}

// A taken reward wears its mark; a pass reward shows its plate, and with the pass bought no lock, and a tap on it while
// it can be taken neither shakes it nor offers the pass. A need still short shows how many the board holds.
TEST_F(SeasonPassTest, ATakenRewardIsMarkedAnOwnedPassUnlocksItsSideAndANeedShowsItsCount) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Local().Exp = 200;
  Local().UnlockStep = 1;
  Local().GetRewardStep.Add(1);
  Local().IsVip = true;
  UIViewController::ShowView("SeasonStep");
  RunSeconds(1);
  const auto shown = [](std::string_view path) { return Get(path)->IsActiveSelf(); };
  EXPECT_TRUE(shown("Step1/Top/Free/Received"));
  EXPECT_FALSE(shown("Step1/Top/Vip/Received"));
  EXPECT_EQ(std::pair(shown("Step1/Top/Vip/PlateVip"), shown("Step1/Top/Vip/PlateFree")), std::pair(true, false));
  EXPECT_EQ(std::pair(shown("Step1/Top/Free/PlateVip"), shown("Step1/Top/Free/PlateFree")), std::pair(false, true));
  EXPECT_FALSE(shown("Step1/Top/Vip/Lock"));
  ASSERT_TRUE(shown("Step1/Top/Vip/Accept"));
  const Ref<Transform> vip = Get<Transform>("Step1/Top/Vip");
  vip->GetComponent<Button>()->OnClick.Invoke();
  RunFrames(2);
  EXPECT_FALSE(Tween::IsPlayingOn(vip));
  EXPECT_FALSE(UIViewController::CheckView("SeasonPassPurchase"));

  EXPECT_TRUE(shown("Step2/Mission/Well/NeedItem1/Info"));
  EXPECT_FALSE(shown("Step2/Mission/Well/NeedItem1/Complete"));
  // The text is what the board holds over what is asked. Step 2 wants one item and the board was
  // emptied, which gives 0/1, and the check mark stays off.
  EXPECT_EQ(Get<Text>("Step2/Mission/Well/NeedItem1/Info/Count")->GetText(), "0/1");
}

// With the step's experience just reached and its item on the board, the row offers the unlock and checks both needs.
TEST_F(SeasonPassTest, AStepWhoseNeedsAreMetChecksThemAndOffersTheUnlock) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  SeasonBoard().BoardItems = {Coord::MaxColumns, 8};
  Put(ItemType::huayuan_gongju_03, 0, 0);
  Local().UnlockStep = 2;
  Local().Exp = 150;  // step 3 reached, exactly
  UIViewController::ShowView("SeasonStep");
  RunSeconds(1);
  const auto shown = [](std::string_view path) { return Get(path)->IsActiveSelf(); };
  EXPECT_EQ(std::tuple(shown("Step3/Mission/Unlock"), shown("Step3/Mission/Lock"), shown("Step3/Mission/Play")),
            std::tuple(true, false, false));
  EXPECT_TRUE(shown("Step3/Mission/Well/NeedLevel/Check"));
  EXPECT_FALSE(shown("Step3/Mission/Well/NeedItem1/Info"));
  EXPECT_TRUE(shown("Step3/Mission/Well/NeedItem1/Complete"));

  // Shown again, the row fades its needs in.
  const Ref<CanvasGroup> group = Get<CanvasGroup>("Step3/Mission");
  UIViewController::Instance()->HideAll();
  RunSeconds(0.5);
  UIViewController::ShowView("SeasonStep");
  // Read straight after the popup is shown, with no frame run: the group has to begin fully
  // transparent, and half a second later it is opaque.
  EXPECT_EQ(group->Alpha(), 0);
  RunSeconds(0.5);
  EXPECT_EQ(group->Alpha(), 1);
}

// The season board's clock says "over" at a season's end and comes back with the next season, in the same visit.
TEST_F(SeasonPassTest, TheBoardsSeasonClockComesBackWithTheNextSeason) {
  User().Quest->Completed.Add(1040);
  RunSeconds(1.1);
  Spawn(R"(<Object name="Controls" use="board/season/controls"/>)");
  MergeBoardController::Instance()->Init(MergeBoardIdent::Season);
  RunSeconds(1.1);
  // Asks about the whole chain of parents, so a timer that is switched on inside a hidden panel
  // does not count as shown.
  const auto shown = [](std::string_view path) { return Get(path)->IsActiveInHierarchy(); };
  ASSERT_TRUE(shown("Controls/Progress"));
  EXPECT_EQ(std::pair(shown("Progress/Timer"), shown("Progress/Over")), std::pair(true, false));
  Pass().EndSeason();
  RunSeconds(1.1);
  EXPECT_EQ(std::pair(shown("Progress/Timer"), shown("Progress/Over")), std::pair(false, true));
  // Sets a season directly, with a name and a span of seven days from now, and does not wait for a
  // table row to come due.
  Pass().SetSeason("Season_Next", Clock::Now(), Clock::Now().AddDays(7));
  RunSeconds(1.1);
  EXPECT_EQ(std::pair(shown("Progress/Timer"), shown("Progress/Over")), std::pair(true, false));
}

/// The real lobby, whose café hall is renovated, and a season whose step 8, reached and unlocked, gives a crown for
/// that hall on its golden side.
class SeasonDecorationTest : public LobbyTest {
 protected:
  // The profile lacks task 1040, so the season's fields are filled in by hand. Steps 0 to 7 are
  // marked on both sides, which leaves the two rewards of step 8 as the ones still waiting.
  SeasonDecorationTest() {
    Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
    OpenGameScene(R"({"IsFirstPlay": 1, "Level": 6, "DialogueData": {"CompletedOneTime": [2022051201]},
                      "Quest": {"Completed": [1010, 2250, 2260]}})");
    RunSeconds(2);
    SeasonPassLocal& local = *User().SeasonPass;
    local.Exp = 820;
    local.UnlockStep = 8;
    local.IsVip = true;
    for (int step = 0; step <= 7; ++step) local.GetRewardStep.Add(step), local.GetRewardStepVip.Add(step);
  }
};

// A decoration waiting among a season's rewards stands on its spot as soon as the rewards are listed.
TEST_F(SeasonDecorationTest, AWaitingDecorationStandsOnItsSpotAsSoonAsTheRewardsAreListed) {
  std::string decoration;
  ASSERT_EQ(SeasonPassSteps::GetAllUnreceivedRewards(*User().SeasonPass, decoration),
            (std::vector<std::pair<int, bool>>{{8, false}, {8, true}}));
  ASSERT_EQ(decoration, "Deco_Season_Crown");
  // Read with no time run after the listing, so the spot must have been set inside that call.
  const ChangeableObjData* spot = User().MapData->GetChangeable("CH_Hall", 0);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->DataKey, "Deco_Season_Crown");
  TakeErrors();
}

// A decoration taken from the steps goes to its spot once its reward popup has closed, and then the steps come back.
TEST_F(SeasonDecorationTest, ADecorationTakenFromTheStepsIsPlacedAndTheStepsComeBack) {
  ASSERT_TRUE(SeasonPassSteps::AcceptReward(User(), 8, true));
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::GetReward));
  // A tap in the corner closes the reward popup, which lets the placing view open.
  Tap({0, 0});
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::ChangeObject));
  EXPECT_FALSE(UIViewController::CheckView("SeasonStep")) << "not while it is placed";
  UIViewController::HideView(ViewDB::ChangeObject);
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView("SeasonStep"));
  TakeErrors();
}

}  // namespace
