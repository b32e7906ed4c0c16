/*
 * Checks the record kept for each quest of when it started, how often, how many lobby starts it
 * has seen and whether it is cleared. The tests on PassRateTest call a bare record directly. The
 * lobby tests reach the same kind of record through the user's data, where lobby starts and
 * QuestController change it, and they also read the reports sent to a fake analytics service. That
 * fake has to be in place before the lobby opens, or the reports made on opening are missed.
 */
#include "lobby/features/quests/quest_pass_rate_data_local.h"

#include <gmock/gmock.h>

#include "analytics/analytics_controller.h"
#include "base/json.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "lobby/features/quests/quest_controller.h"
#include "support/engine_test.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

using Status = QuestPassRateDataLocal::Status;

class PassRateTest : public EngineTest {
 protected:
  // Fresh for each test, since the test framework builds a new fixture every time.
  QuestPassRateDataLocal _record;
};

TEST_F(PassRateTest, AStartCountsRepeatsAndLobbyStartsUntilItIsCleared) {
  const auto [count, data] = _record.SetStatus(MergeBoardIdent::Main, 1020, Status::Start);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(data->RepeatCount, 1);
  EXPECT_EQ(data->ConnectCount, 1);
  EXPECT_EQ(data->StartDate, Clock::Now());
  // The start itself counts as the first lobby start, so two more make 3.
  _record.IncConnectCount();
  _record.IncConnectCount();
  EXPECT_EQ(_record.Datas.front().ConnectCount, 3);
  // Clearing updates the entry made by the start instead of adding one, so the size stays 1. From
  // then on lobby starts pass it by and the count stays at 3.
  _record.SetStatus(MergeBoardIdent::Main, 1020, Status::Clear);
  _record.IncConnectCount();
  EXPECT_EQ(_record.Datas.front().ConnectCount, 3);
  EXPECT_EQ(_record.Datas.size(), 1u);
}

TEST_F(PassRateTest, OnlyTheLemonEventCountsItsOpeningsAndForgetsItsQuests) {
  _record.SetStatus(MergeBoardIdent::LemonTree, 5, Status::Start);
  // Counting an opening of the lemon event also removes the quests recorded under its board, so
  // quest 5 is gone afterwards. CityMan's opening is ignored and its count stays 0.
  for (int i = 0; i < 3; ++i) _record.IncCategoryCount(MergeBoardIdent::LemonTree);
  _record.IncCategoryCount(MergeBoardIdent::CityMan);
  EXPECT_EQ(_record.GetCategoryCount(MergeBoardIdent::LemonTree), 3);
  EXPECT_EQ(_record.GetCategoryCount(MergeBoardIdent::CityMan), 0);
  EXPECT_TRUE(_record.Datas.empty());
}

TEST_F(PassRateTest, ARecordReadsBackUnderItsShortKeys) {
  _record.SetStatus(MergeBoardIdent::Main, 1030, Status::Clear);
  const std::string json = ToJson(_record);
  // The raw text is checked because a round trip alone would pass under different key names too,
  // while records already saved depend on these.
  EXPECT_NE(json.find("\"2\":[{\"1\":1030"), std::string::npos) << json;
  const auto read = FromJson<QuestPassRateDataLocal>(json);
  EXPECT_EQ(read.Datas.front().Id, 1030);
  EXPECT_EQ(read.Datas.front().Status, Status::Clear);
}

}  // namespace

namespace {

using PassRateLobbyTest = LobbyTest;

// Each lobby start counts for a quest still open, and an opening is reported with its town and price.
TEST_F(PassRateLobbyTest, ALobbyStartCountsOpenQuestsAndAnOpeningIsReported) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Apart from their ids, the two records differ only under key "2", the status, so that alone
  // decides which of them gains a lobby start.
  OpenLobby(R"({"QuestPassRateDataLocal": {"2": [{"1": 4242, "2": 1, "3": 1, "5": 1},
                                                 {"1": 4343, "2": 2, "3": 1, "5": 1}]}})");
  RunFrames(3);
  const auto& records = User().QuestPassRateDataLocal->Datas;
  // At least two, as the lobby may add records for the quests it opens itself.
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0].ConnectCount, 2);
  EXPECT_EQ(records[1].ConnectCount, 1) << "a cleared quest counts no more";
  // The profile does not mention 1010: the lobby opens it on its own, and that opening is what
  // gets reported.
  EXPECT_THAT(analytics.Take(), testing::HasSubstr("task_id=1010 area_id=NewYork required_gold_num=1"));
}

// A forced completion of a quest that is not open reports its start before its clearing; the quest that opens the
// lemonade stand is cleared and counts the stand's opening, which forgets the stand's own quests.
TEST_F(PassRateLobbyTest, CompletionsClearTheirRecordsAndTheLemonStandsOpeningIsCounted) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby(R"({"Quest": {"Completed": [1010, 2250, 2260], "Opened": [100000]},
                "QuestPassRateDataLocal": {"2": [{"1": 7, "2": 1, "3": 2, "5": 1}]}})");
  RunFrames(3);
  QuestPassRateDataLocal& rates = *User().QuestPassRateDataLocal;
  // Gives a pointer into the record's own list, or null. It is asked again after each completion,
  // since completions add and remove entries and an older pointer might no longer be valid.
  const auto record = [&rates](MergeBoardIdent board, int id) -> const QuestPassRateDataLocal::Data* {
    for (const auto& data : rates.Datas) {
      if (data.Category == board && data.Id == id) return &data;
    }
    return nullptr;
  };
  // Sets the starting point: the stand's quest is recorded and 1100 is not, so the later checks
  // show real changes.
  ASSERT_TRUE(record(MergeBoardIdent::LemonTree, 7));
  ASSERT_FALSE(record(MergeBoardIdent::Main, 1100));
  // Drops the reports made while the lobby opened.
  analytics.Calls.clear();

  ASSERT_TRUE(QuestController::Instance()->CompleteQuest_Force(1100));
  // The reports of the quest, in order: its start, then its clearing.
  std::vector<std::string> reports;
  for (const std::string& call : Strings::Split(analytics.Take(), " | ")) {
    // The spaces around the id keep a longer id that begins with 1100 from matching. The report's
    // name is the part before the first space.
    if (Strings::Contains(call, " task_id=1100 ")) reports.push_back(call.substr(0, call.find(' ')));
  }
  EXPECT_EQ(reports, (std::vector<std::string>{"task_trigger", "task_completed"}));
  ASSERT_TRUE(record(MergeBoardIdent::Main, 1100));
  EXPECT_EQ(record(MergeBoardIdent::Main, 1100)->Status, Status::Clear);
  // The forced completion has made the missing start itself, exactly once.
  EXPECT_EQ(record(MergeBoardIdent::Main, 1100)->RepeatCount, 1);

  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(100000));
  // Reports are joined with a bar, so [^|]* keeps the name and the id within one and the same
  // report.
  EXPECT_THAT(analytics.Take(), testing::MatchesRegex(".*task_completed [^|]* task_id=100000 .*"));
  ASSERT_TRUE(record(MergeBoardIdent::Main, 100000));
  EXPECT_EQ(record(MergeBoardIdent::Main, 100000)->Status, Status::Clear);
  EXPECT_EQ(rates.GetCategoryCount(MergeBoardIdent::LemonTree), 1);
  EXPECT_FALSE(record(MergeBoardIdent::LemonTree, 7)) << "the stand's own quests start over";
}

}  // namespace
