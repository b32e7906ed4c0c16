#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/story/full_dialogue_view.h"
#include "support/lobby_test.h"

namespace {

constexpr int Intro = SeasonPassController::IntroDialogue;

/// The real lobby a week into a season's row, for a player whose fourth task may or may not be done.
class SeasonIntroTest : public LobbyTest {
 protected:
  void SetUp() override { Clock::Set(DateTime(2027, 2, 1, 10, 0, 0)); }
  void Open(const std::string& profile) {
    OpenGameScene(profile);
    RunSeconds(3);
  }
  void Restart() {
    UserProfileSaveController::Instance()->Save(true);
    Open("");
  }
  static Ref<FullDialogueView> View() { return FullDialogueView::Instance(); }
  static bool Shows(int index) { return View() && View()->IsShown() && View()->CheckCurrentDialogue(Intro, index); }
  /// The story's own dialogues may follow; only the greeting's lines count here.
  static bool ShowsIntro() { return Shows(1) || Shows(2) || Shows(3); }
  /// One tap completes the typing, the next passes the line.
  static void Pass() {
    View()->OnClickDialogue();
    View()->OnClickDialogue();
    RunSeconds(0.5);
  }
  static const DialogueDataLocal& Record() { return *User().DialogueData; }

  static constexpr const char* TaskDone = R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 1020, 1030, 1040]}})";
};

TEST_F(SeasonIntroTest, TheFirstSeasonIsGreetedOnceAndNeverAgainAfterARestart) {
  Open(TaskDone);
  ASSERT_TRUE(SeasonPassController::Instance()->IsEnableSeasonPass().Value());
  ASSERT_TRUE(Shows(1));
  Pass();
  ASSERT_TRUE(Shows(2));
  Pass();
  ASSERT_TRUE(Shows(3));
  Pass();
  RunSeconds(1);
  EXPECT_FALSE(ShowsIntro());
  EXPECT_TRUE(Record().IsCompletedOneTime(Intro));
  EXPECT_FALSE(Record().IsOwed(Intro));

  Restart();
  EXPECT_TRUE(SeasonPassController::Instance()->IsEnableSeasonPass().Value());
  EXPECT_FALSE(ShowsIntro());
  // Nor for the next season, which starts afresh for everything else.
  Clock::Set(DateTime(2027, 3, 1, 10, 0, 0));
  RunSeconds(3);
  EXPECT_EQ(User().SeasonPass->Name, "Season_16");
  EXPECT_FALSE(ShowsIntro());
}

TEST_F(SeasonIntroTest, AGreetingCutOffByClosingTheGameIsToldAgainFromItsStart) {
  Open(TaskDone);
  ASSERT_TRUE(Shows(1));
  Pass();
  ASSERT_TRUE(Shows(2));
  Restart();
  ASSERT_TRUE(Shows(1));
  Pass();
  Pass();
  Pass();
  RunSeconds(1);
  EXPECT_FALSE(Record().IsOwed(Intro));
  Restart();
  EXPECT_FALSE(ShowsIntro());
}

TEST_F(SeasonIntroTest, NoSeasonRunningNoGreeting) {
  // Before its task, and after the player's season was ended early with the testers' tool.
  for (const char* profile :
       {R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 1020, 1030]}})",
        R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 1020, 1030, 1040]}, "SeasonPass": {"Name": "Season_15",
            "StartTime": "2027-01-25T10:00:00", "EndTime": "2027-01-31T10:00:00"}})"}) {
    Open(profile);
    EXPECT_FALSE(SeasonPassController::Instance()->IsEnableSeasonPass().Value()) << profile;
    EXPECT_FALSE(ShowsIntro()) << profile;
    EXPECT_FALSE(Record().IsCompletedOneTime(Intro)) << profile;
  }
}

}  // namespace
