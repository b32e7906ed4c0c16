#include "lobby/story/dialogue_data_local.h"

#include "base/date_time.h"
#include "base/json.h"
#include "support/engine_test.h"

namespace {

class DialogueRecordTest : public EngineTest {
 protected:
  DialogueDataLocal _record;
};

TEST_F(DialogueRecordTest, OneTimeGroupsAreKeptOnce) {
  _record.AddCompletedOneTime(7);
  _record.AddCompletedOneTime(7);
  EXPECT_EQ(_record.CompletedOneTime.Count(), 1);
  EXPECT_TRUE(_record.IsCompletedOneTime(7));
  EXPECT_FALSE(_record.IsCompletedOneTime(8));
}

TEST_F(DialogueRecordTest, ACoolDownLastsUntilItsHoursHavePassed) {
  _record.AddCompletedCoolTime(3);
  Clock::Advance(TimeSpan::FromHours(5));
  EXPECT_TRUE(_record.IsCompletedCoolTime(3, 6));
  EXPECT_FALSE(_record.IsCompletedCoolTime(3, 5));
  EXPECT_FALSE(_record.IsCompletedCoolTime(4, 6));
}

TEST_F(DialogueRecordTest, ASkippedGroupLeavesOnlyTheFirstAreaThatHoldsIt) {
  _record.AddSkippedOpenQuestDialogue("Pier", 40);
  _record.AddSkippedOpenQuestDialogue("Hall", 40);
  EXPECT_EQ(_record.GetSkippedOpenQuestDialogue("Pier"), 40);
  EXPECT_EQ(_record.GetSkippedOpenQuestDialogue("Attic"), 0);
  _record.RemoveSkippedDialogueArea(40);
  EXPECT_FALSE(_record.HaveSkippedDialogueArea("Pier"));
  EXPECT_TRUE(_record.HaveSkippedDialogueArea("Hall"));
  EXPECT_TRUE(_record.HaveSkippedDialogueArea(40));
}

}  // namespace
