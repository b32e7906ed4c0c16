/*
 * Checks a dialogue record that keeps finished one-time groups, cool-down stamps and the group
 * skipped in each area. The first three tests work on a bare record in memory. The last one loads
 * a profile, changes its record, catches the JSON that Save hands to the Written listeners and
 * loads that text again, so both the stored names and the values read back are checked. Cool-downs
 * run against Clock, which the tests move by hand.
 */
#include "lobby/story/dialogue_data_local.h"
#include "lobby/map/lobby_object_data_local.h"

#include "base/date_time.h"
#include "base/json.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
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
  // Five hours after the stamp a six-hour wait is still running, while a five-hour wait is over:
  // the limit itself no longer counts. Group 4 has no stamp, so it is not cooling down.
  _record.AddCompletedCoolTime(3);
  Clock::Advance(TimeSpan::FromHours(5));
  EXPECT_TRUE(_record.IsCompletedCoolTime(3, 6));
  EXPECT_FALSE(_record.IsCompletedCoolTime(3, 5));
  EXPECT_FALSE(_record.IsCompletedCoolTime(4, 6));
}

TEST_F(DialogueRecordTest, ASkippedGroupLeavesOnlyTheFirstAreaThatHoldsIt) {
  // Both areas hold group 40, so one removal by number leaves a second holder, and the lookup by
  // number still finds it. An area with nothing skipped answers 0.
  _record.AddSkippedOpenQuestDialogue("Pier", 40);
  _record.AddSkippedOpenQuestDialogue("Hall", 40);
  EXPECT_EQ(_record.GetSkippedOpenQuestDialogue("Pier"), 40);
  EXPECT_EQ(_record.GetSkippedOpenQuestDialogue("Attic"), 0);
  _record.RemoveSkippedDialogueArea(40);
  EXPECT_FALSE(_record.HaveSkippedDialogueArea("Pier"));
  EXPECT_TRUE(_record.HaveSkippedDialogueArea("Hall"));
  EXPECT_TRUE(_record.HaveSkippedDialogueArea(40));
}

// The record goes into the profile under its own names and comes back whole; a profile without it gets an empty
// one. A second stamp or a second skip of the same key replaces the first.
TEST_F(DialogueRecordTest, TheRecordComesBackFromTheProfileAndALaterStampReplacesTheFirst) {
  const std::shared_ptr<UserData> bare = UserProfileSaveController::Load(R"({"Gold": 5})");
  ASSERT_TRUE(bare && bare->DialogueData);
  EXPECT_EQ(bare->DialogueData->CompletedOneTime.Count(), 0);
  EXPECT_EQ(bare->DialogueData->DialogueCompleteTime.Count(), 0);
  EXPECT_EQ(bare->DialogueData->SkippedOpenQuestDialogue.Count(), 0);

  DialogueDataLocal& record = *bare->DialogueData;
  record.AddCompletedOneTime(7);
  record.AddCompletedCoolTime(3);
  // Two hours lie between the stamps, so the one-hour wait below could not still be running if the
  // first stamp had been kept.
  Clock::Advance(TimeSpan::FromHours(2));
  record.AddCompletedCoolTime(3);
  EXPECT_TRUE(record.IsCompletedCoolTime(3, 1)) << "stamped again just now";
  record.AddSkippedOpenQuestDialogue("Pier", 40);
  record.AddSkippedOpenQuestDialogue("Pier", 41);
  EXPECT_EQ(record.GetSkippedOpenQuestDialogue("Pier"), 41);

  bare->LobbyObjectData->SetInteractiveDialogueIndex("Magnolia", 4);
  const DateTime talked = bare->LobbyObjectData->GetInteractiveDialogueData("Magnolia")->latestInteractTime;

  std::string json;
  // The listener writes into the local string, so it has to be added before Save and is removed
  // once the text is caught.
  const ListenerToken recording = UserProfileSaveController::Written().Add([&](const std::string& j) { json = j; });
  ASSERT_TRUE(UserProfileSaveController::Save(*bare, true));
  UserProfileSaveController::Written().Remove(recording);
  const JsonValue saved = ParseJson(json).at("DialogueData");
  EXPECT_EQ(saved.at("CompletedOneTime"), ParseJson("[7]"));
  EXPECT_TRUE(saved.at("DialogueCompleteTime").contains("3"));
  EXPECT_EQ(saved.at("SkippedOpenQuestDialogue"), ParseJson(R"({"Pier": 41})"));
  const std::shared_ptr<UserData> back = UserProfileSaveController::Load(json);
  EXPECT_TRUE(back->DialogueData->IsCompletedOneTime(7));
  EXPECT_TRUE(back->DialogueData->IsCompletedCoolTime(3, 1));
  // A wait of zero hours is over at once, as no elapsed time is below zero. The one-hour wait
  // still runs because the clock has not moved since the second stamp.
  EXPECT_FALSE(back->DialogueData->IsCompletedCoolTime(3, 0));
  EXPECT_EQ(back->DialogueData->GetSkippedOpenQuestDialogue("Pier"), 41);
  const JsonValue talk = ParseJson(json).at("LobbyObjectData").at("InteractiveDialogueIndex").at("Magnolia");
  EXPECT_EQ(talk.at("index"), 4);
  EXPECT_TRUE(talk.contains("latestInteractTime"));
  EXPECT_EQ(back->LobbyObjectData->GetInteractiveDialogueData("Magnolia")->index, 4);
  EXPECT_EQ(back->LobbyObjectData->GetInteractiveDialogueData("Magnolia")->latestInteractTime, talked);
  EXPECT_EQ(back->LobbyObjectData->GetInteractiveDialogueData("Gull")->latestInteractTime, DateTime::MinValue())
      << "a new one starts at step 0, never talked to";
}

}  // namespace
