#include "lobby/features/quests/quest_pass_rate_data_local.h"

#include "base/json.h"
#include "support/engine_test.h"

namespace {

using Status = QuestPassRateDataLocal::Status;

class PassRateTest : public EngineTest {
 protected:
  QuestPassRateDataLocal _record;
};

TEST_F(PassRateTest, AStartCountsRepeatsAndLobbyStartsUntilItIsCleared) {
  const auto [count, data] = _record.SetStatus(MergeBoardIdent::Main, 1020, Status::Start);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(data->RepeatCount, 1);
  EXPECT_EQ(data->ConnectCount, 1);
  EXPECT_EQ(data->StartDate, Clock::Now());
  _record.IncConnectCount();
  _record.IncConnectCount();
  EXPECT_EQ(_record.Datas.front().ConnectCount, 3);
  _record.SetStatus(MergeBoardIdent::Main, 1020, Status::Clear);
  _record.IncConnectCount();
  EXPECT_EQ(_record.Datas.front().ConnectCount, 3);
  EXPECT_EQ(_record.Datas.size(), 1u);
}

TEST_F(PassRateTest, OnlyTheLemonEventCountsItsOpeningsAndForgetsItsQuests) {
  _record.SetStatus(MergeBoardIdent::LemonTree, 5, Status::Start);
  for (int i = 0; i < 3; ++i) _record.IncCategoryCount(MergeBoardIdent::LemonTree);
  _record.IncCategoryCount(MergeBoardIdent::CityMan);
  EXPECT_EQ(_record.GetCategoryCount(MergeBoardIdent::LemonTree), 3);
  EXPECT_EQ(_record.GetCategoryCount(MergeBoardIdent::CityMan), 0);
  EXPECT_TRUE(_record.Datas.empty());
}

TEST_F(PassRateTest, ARecordReadsBackUnderItsShortKeys) {
  _record.SetStatus(MergeBoardIdent::Main, 1030, Status::Clear);
  const std::string json = ToJson(_record);
  EXPECT_NE(json.find("\"2\":[{\"1\":1030"), std::string::npos) << json;
  const auto read = FromJson<QuestPassRateDataLocal>(json);
  EXPECT_EQ(read.Datas.front().Id, 1030);
  EXPECT_EQ(read.Datas.front().Status, Status::Clear);
}

}  // namespace
