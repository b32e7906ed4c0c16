/*
 * Drives the lobby's task cards and task list as a player would: a test opens a scene from a small
 * JSON profile, shows a view, lets it run, then reads texts and active flags or clicks buttons
 * found by their scene path. The profile sets which quests are open or completed and how many
 * stars are held, and so which button a card offers. Changed tables and the clock are set before
 * the scene opens, so that the lobby starts from them. A test that shows several views in turn
 * clears the view stack in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "analytics/analytics_controller.h"
#include "base/date_time.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/quests/quest_progress.h"
#include "lobby/features/quests/views/quest_small_views.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The task card in the lobby while the lesson that completes the first task runs.
class QuestCardTest : public LobbyTest {
 protected:
  // Both tasks are open and no star is held, so a task that can be completed owes that to the
  // lesson. If another lesson is running, the fatal assertion keeps the test's body from starting.
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay": 1, "Star": 0, "Quest": {"Opened": [1010, 1020]}})");
    RunSeconds(3);
    Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("FixTask");
    ASSERT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "FixTask");
  }
  static void ShowCard(int id) {
    UIViewController::ShowView(ViewDB::QuestInfoItem, id);
    RunSeconds(1);
  }
  // The card has a Complete and a Shortage button; asking for the hierarchy also counts a button
  // as hidden when a parent of it is.
  bool Offered() { return Get<Transform>("QuestInfoItem/Panel/Body/Complete")->GetObject().IsActiveInHierarchy(); }
  // Each button carries its own price, so the text is read from the one on show.
  std::string Cost() { return Get<Text>(Offered() ? "Complete/Price" : "Shortage/Price")->GetText(); }
  /// The lesson's mask lies over the card; its button is pressed as the lesson's hole would let it be.
  static void PressComplete() {
    Get<Button>("QuestInfoItem/Panel/Body/Complete")->Click();
    RunSeconds(1);
  }
  static bool Completed(int id) { return User().Quest->Completed.Contains(id); }
};

TEST_F(QuestCardTest, OnlyTheFirstTaskCompletesWithoutItsStar) {
  ShowCard(1020);
  EXPECT_FALSE(Offered()) << "another task still costs its star";
  EXPECT_EQ(Cost(), "1");
  UIViewController::Instance()->ClearStack();

  // A star arrives, the card offers the task, then the star is spent before the tap: nothing completes.
  User().Star.Set(1);
  ShowCard(1020);
  ASSERT_TRUE(Offered());
  // The star goes while the card is open and still shows Complete, so the tap itself has to check
  // the balance again. A card that relied on what it showed would complete the task or take the
  // balance from 0 to -1.
  FundController::Instance()->UseStar(1, AnalyticsController::StarSpent::Quest);
  PressComplete();
  EXPECT_FALSE(Completed(1020));
  EXPECT_EQ(User().Star.Value(), 0);

  // The same lesson and the same empty balance, but the lesson's own task: its price drops to 0,
  // and completing it leaves the balance at 0.
  ShowCard(1010);
  ASSERT_TRUE(Offered());
  EXPECT_EQ(Cost(), "0");
  PressComplete();
  EXPECT_TRUE(Completed(1010));
  EXPECT_EQ(User().Star.Value(), 0);
}

// The card shows the piece that the task mends; a task of a group tells the group's progress, a lone one shows no bar.
TEST_F(LobbyTest, ATaskCardShowsItsPieceAndOnlyAGroupsTaskItsProgress) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["Quest"]) {
    // The shared TaskKey makes 1020 and 1030 one group. Neither is completed in the profile, hence
    // the 0% below, while 1040 keeps its row as it is and shows no bar.
    if (row["Id"] == 1020 || row["Id"] == 1030) row["TaskKey"] = "HallTables";
  }
  // Loaded before the scene opens, so that the lobby is built from the changed rows.
  GameData::Load(tables.dump());
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 3, "Quest": {"Completed": [1010], "Opened": [1020, 1040]}})");
  RunSeconds(3);
  for (const int id : {1020, 1040}) {
    SCOPED_TRACE(id);
    UIViewController::ShowView(ViewDB::QuestInfoItem, id);
    RunSeconds(1);
    const Sprite piece = QuestTaskImage(*QuestData::GetData(id));
    // Stops here when the quest has no picture, so the comparison of names below is made against a
    // real sprite.
    ASSERT_TRUE(piece);
    EXPECT_EQ(Get<Image>("QuestInfoItem/Panel/Body/Well/Icon")->GetSprite().Name(), piece.Name());
    const bool grouped = id == 1020;
    EXPECT_EQ(Get<Transform>("QuestInfoItem/Panel/Body/TaskProgress")->GetObject().IsActiveSelf(), grouped);
    if (grouped) EXPECT_EQ(Get<Text>("QuestInfoItem/Panel/Body/TaskProgress/Label")->GetText(), "0%");
    UIViewController::Instance()->ClearStack();
    RunSeconds(1);
  }
}

/// Short of stars, the card leads to the kitchens of the task's town, at the level reached there.
TEST_F(LobbyTest, AShortTaskCardLeadsToItsTownsKitchens) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 0, "Quest": {"Completed": [1010], "Opened": [1020]}})");
  RunSeconds(3);
  UIViewController::ShowView(ViewDB::QuestInfoItem, 1020);
  RunSeconds(1);
  // With no star held, Shortage is the button on show. The tap has two effects, checked separately
  // below: the card closes and the regional view opens.
  Get<Button>("QuestInfoItem/Panel/Body/Shortage")->Click();
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::QuestInfoItem));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Regional));
}

/// A level task's card says when the level is not reached yet, and stays.
TEST_F(LobbyTest, ALevelTaskCardSaysWhenItsLevelIsNotReached) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  // The progress is built by hand instead of coming from the profile, which fixes the gap at level
  // 1 of 30.
  auto quest = std::make_shared<QuestProgressLevel>();
  quest->QuestId = 9002;
  quest->LevelGoal = 30;
  quest->LevelCur = 1;
  UIViewController::ShowViewWith(ViewDB::QuestInfoLevel, {std::shared_ptr<IQuestProgress>(quest)});
  RunSeconds(1);
  // Fatal, because a tap on NotYet proves nothing if the card already offers completion.
  ASSERT_FALSE(Get("QuestInfoLevel/Panel/Body/Complete")->IsActiveSelf());
  Get<Button>("QuestInfoLevel/Panel/Body/NotYet")->Click();
  RunSeconds(0.5);
  std::string toasted;
  // The texts of the notice view are joined, so the check does not depend on which of them holds
  // the words.
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  // The expected words come from the same term the game uses, so rewording that term does not
  // break the test.
  EXPECT_NE(toasted.find(AppUtils::TermFormat("LevelNotEnough_Tips_01")), std::string::npos) << toasted;
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoLevel));
}

/// Outside the lesson the first task is priced like the rest, on its card and in the list alike.
TEST_F(LobbyTest, TheFirstTaskShowsItsStarOutsideItsLesson) {
  // No lesson is started here, unlike in QuestCardTest, and that alone turns the price of 1010
  // from 0 into 1.
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 0, "Quest": {"Opened": [1010]}})");
  RunSeconds(3);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  EXPECT_EQ(
      Get<Text>("Quest/Panel/Body/Lists/Areas/Scroll/Content/GroupTemplate/Opened/Rows/RowTemplate/Price")->GetText(),
      "1");
  // Invalid marks a price that the player's stars do not cover, here 0 against 1.
  EXPECT_TRUE(Get<Transform>("RowTemplate/Invalid")->GetObject().IsActiveSelf());
  UIViewController::Instance()->ClearStack();

  UIViewController::ShowView(ViewDB::QuestInfoItem, 1010);
  RunSeconds(1);
  EXPECT_FALSE(Get<Transform>("QuestInfoItem/Panel/Body/Complete")->GetObject().IsActiveInHierarchy());
  EXPECT_EQ(Get<Text>("Shortage/Price")->GetText(), "1");

  // Experience and three decorations, each with its own picture.
  const auto pictures = [] {
    std::vector<std::string> names;
    // Unused slots stay in the scene and are only switched off, so the active ones alone are
    // counted.
    for (const Ref<Transform>& slot : Get<Transform>("QuestInfoItem/Panel/Body/Rewards")->Children()) {
      if (slot->GetObject().IsActiveSelf())
        names.push_back(slot->Find("Icon")->GetComponent<Image>()->GetSprite().Name());
    }
    return names;
  };
  const std::vector<std::string> given = pictures();
  // The set drops repeated names: four slots with two pictures alike would give 3, not 4.
  EXPECT_EQ(std::set<std::string>(given.begin(), given.end()).size(), 4u);

  // The same card for a task that gives experience alone hides the slots it does not fill.
  UIViewController::Instance()->ClearStack();
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::QuestInfoItem, 1020);
  RunSeconds(1);
  // The card showed four rewards for 1010 just before; slots left on from then would raise this
  // count above 1.
  EXPECT_EQ(pictures().size(), 1u);
}

TEST_F(LobbyTest, AnAreasNameInTheTaskListEndsBeforeItsProgressBar) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 1020], "Opened": [2480]}})");
  RunSeconds(3);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  std::string names;
  for (const Ref<Transform>& group : Get<Transform>("Quest/Panel/Body/Lists/Areas/Scroll/Content")->Children()) {
    const Ref<Transform> header = group->Find("Opened/Header");
    // The content also holds children without an opened header, or with one that is not on show;
    // they have no name to compare.
    if (!header || !header->GetObject().IsActiveInHierarchy()) continue;
    names += header->Find("AreaName")->GetComponent<Text>()->GetText() + ";";
    // World rectangles are compared because the name and the bar are separate objects, each with
    // its own local position.
    EXPECT_FALSE(header->Find("AreaName")->WorldRect().Overlaps(header->Find("Progress")->WorldRect()));
  }
  // Also proves that the loop met a group at all; with every header skipped, the overlap check
  // would pass without testing anything. The semicolon makes the match run to the end of the name.
  EXPECT_NE(names.find("The lighthouse;"), std::string::npos) << names;
}

TEST_F(LobbyTest, FoldingAndMarkingAGroupAreReportedWithItsTasks) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010], "Opened": [1020, 1030]}})");
  RunSeconds(3);
  // The order matters: the fake is installed first so that RuntimeInit meets it, and only then is
  // the Firebase check answered as available.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  Ref<Transform> hall;
  for (const Ref<Transform>& group : Get<Transform>("Quest/Panel/Body/Lists/Areas/Scroll/Content")->Children()) {
    // The fold arrow is on only for a group with more than one task, which here is the hall with
    // 1020 and 1030.
    const Ref<Transform> expand = group->Find("Opened/Header/Expand");
    if (group->GetObject().IsActiveSelf() && expand && expand->GetObject().IsActiveSelf()) hall = group;
  }
  ASSERT_TRUE(hall) << "two tasks of the hall make one group that folds";
  // Throws away what opening the list reported, so the first press is judged by its own reports.
  analytics.Take();
  const auto press = [&](const char* button) {
    // The lambda holds hall by reference, so it presses in whichever cell hall names at the time,
    // including the one found again after pinning.
    hall->Find(button)->GetComponent<Button>()->Click();
    RunSeconds(1);
    return analytics.Take();
  };
  using testing::HasSubstr;
  // Groups start folded, so the first press unfolds and the second folds. The report lists both
  // tasks either way, not just the rows on show.
  EXPECT_THAT(press("Opened/Header/Expand"), HasSubstr("CATEGORY=CH_Hall TYPE=UNFOLD QUEST_LIST=1020;1030"));
  EXPECT_THAT(press("Opened/Header/Expand"), HasSubstr("CATEGORY=CH_Hall TYPE=FOLD QUEST_LIST=1020;1030"));
  EXPECT_THAT(press("Opened/Header/Bookmark"), HasSubstr("CATEGORY=CH_Hall TYPE=FAVORITE QUEST_LIST=1020;1030"));
  EXPECT_EQ(User().Quest->BookmarkKey, "CH_Hall");
  // Pinned already, the pin does nothing more.
  for (const Ref<Transform>& group : Get<Transform>("Quest/Panel/Body/Lists/Areas/Scroll/Content")->Children()) {
    // Pinning builds the list's cells anew, so the old reference is of no more use; the group is
    // found again by its lit pin.
    const Ref<Transform> on = group->Find("Opened/Header/Bookmark/On");
    if (group->GetObject().IsActiveSelf() && on && on->GetObject().IsActiveInHierarchy()) hall = group;
  }
  EXPECT_THAT(press("Opened/Header/Bookmark"), testing::Not(HasSubstr("FAVORITE")));
}

// A second tap while the arrow still turns is ignored, and a pinned group stays open whatever was folded before.
TEST_F(LobbyTest, AGroupFoldsOnceATurnAndAPinnedGroupStaysOpen) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010], "Opened": [1020, 1030]}})");
  RunSeconds(3);
  const auto hall = [] {
    // Searched afresh on each call, because reopening the list or pinning a group replaces the
    // cells and a kept reference would go stale.
    for (const Ref<Transform>& group : Get<Transform>("Quest/Panel/Body/Lists/Areas/Scroll/Content")->Children()) {
      const Ref<Transform> expand = group->Find("Opened/Header/Expand");
      if (group->GetObject().IsActiveSelf() && expand && expand->GetObject().IsActiveSelf()) return group;
    }
    return Ref<Transform>();
  };
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  ASSERT_TRUE(hall());
  const auto rows = [&] {
    int shown = 0;
    // Each active row adds 1. A folded group still shows its first task, so this pair of tasks
    // gives 1 when folded and 2 when unfolded.
    for (const Ref<Transform>& row : hall()->Find("Opened/Rows")->Children()) shown += row->GetObject().IsActiveSelf();
    return shown;
  };
  const auto press = [&](const char* button, double after) {
    hall()->Find(button)->GetComponent<Button>()->Click();
    RunSeconds(after);
  };
  EXPECT_EQ(rows(), 1) << "a new lobby shows its groups folded";
  // Only a tenth of a second passes before the next tap, so that one falls within the arrow's turn
  // and leaves the count at 2. The full second after it lets the turn end, and the third tap folds
  // the group.
  press("Opened/Header/Expand", 0.1);
  EXPECT_EQ(rows(), 2);
  press("Opened/Header/Expand", 1);
  EXPECT_EQ(rows(), 2) << "the arrow is still turning";
  press("Opened/Header/Expand", 1);
  EXPECT_EQ(rows(), 1);
  // The list opened again keeps each way the player left it.
  const auto reopen = [] {
    UIViewController::HideView(ViewDB::Quest);
    RunSeconds(1);
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1);
  };
  // Both states are carried through a reopening, since checking one alone could not tell a
  // remembered state from a fixed default.
  press("Opened/Header/Expand", 1);
  reopen();
  EXPECT_EQ(rows(), 2) << "unfolded";
  press("Opened/Header/Expand", 1);
  reopen();
  EXPECT_EQ(rows(), 1) << "folded";

  // The group was left folded just above, so the second row can only come from the pin.
  press("Opened/Header/Bookmark", 0.5);
  EXPECT_EQ(rows(), 2) << "pinned, it opens";
  // While pinned, the arrow takes no taps, so the group cannot be folded by hand.
  EXPECT_FALSE(hall()->Find("Opened/Header/Expand")->GetComponent<Button>()->IsInteractable());
  UIViewController::HideView(ViewDB::Quest);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  EXPECT_EQ(rows(), 2) << "folded before it was pinned, it still shows open";
}

// The lemonade stand rests for a day after a run; the card says how long is left rather than opening it.
TEST_F(LobbyTest, AnEventTaskWithinItsRestToastsTheTimeLeft) {
  // The run finished on January 3 at 14:05:09, so a day's rest ends on January 4 at 14:05:09. Seen
  // from 12:00:00, 2:05:09 is left.
  Clock::Set(DateTime(2027, 1, 4, 12, 0, 0));
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 8, "Quest": {"Completed": [1010, 100000], "Opened": [100010]},
                    "EventDataLocal": {"DetailLocals": {"Lemon": {"FinishedTime": "2027-01-03T14:05:09"}}}})");
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::QuestInfoItem, 100010);
  RunSeconds(1);
  // Set again right before the tap: the seconds run since the scene opened would otherwise come
  // off the time left and change the expected text.
  Clock::Set(DateTime(2027, 1, 4, 12, 0, 0));
  Get<Button>("QuestInfoItem/Panel/Body/Complete")->Click();
  RunSeconds(0.5);
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_NE(toasted.find("2:05:09"), std::string::npos) << toasted;
  EXPECT_FALSE(User().Quest->Completed.Contains(100010));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoItem)) << "the card stays";
}

// The card refuses with a word, and stays: the first task before any kitchen win, and an event's task while
// another event runs or waits for its rewards. A task already done refuses without a word.
TEST_F(LobbyTest, ATaskThatCannotStartYetSaysWhyAndStays) {
  // An empty toast stands for a refusal without words; the checks below branch on it.
  struct Case {
    const char* profile;
    int quest;
    const char* toast;
  };
  // Each profile holds enough stars or needs none, so a refusal cannot come from the price. At
  // noon on January 4 the first CityMan window, January 4 to 6, is still running, and the second,
  // which closed on January 2, is over.
  const Case cases[] = {
      {R"({"IsFirstPlay": 1, "Star": 1, "Quest": {"Opened": [1010]}})", 1010, "Win your first kitchen level"},
      {R"({"IsFirstPlay": 1, "Level": 8, "Star": 5, "Quest": {"Completed": [1010, 100000], "Opened": [100010]},
           "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2027-01-04T08:00:00", "EndTime": "2027-01-06T08:00:00"}})",
       100010, "is still on. Finish it first!"},
      {R"({"IsFirstPlay": 1, "Level": 8, "Star": 5, "Quest": {"Completed": [1010, 100000], "Opened": [100010]},
           "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2027-01-01T08:00:00", "EndTime": "2027-01-02T08:00:00"}})",
       100010, "is over: collect its rewards first!"},
      {R"({"IsFirstPlay": 1, "Level": 8, "Star": 5, "Quest": {"Completed": [1010, 1020], "Opened": [1030]}})", 1020,
       ""},
  };
  for (const Case& c : cases) {
    // Put back for each case, because the event windows are measured against this moment and the
    // case before has let time run.
    Clock::Set(DateTime(2027, 1, 4, 12, 0, 0));
    OpenGameScene(c.profile);
    RunSeconds(2);
    UIViewController::ShowView(ViewDB::QuestInfoItem, c.quest);
    RunSeconds(1);
    Get<Button>("QuestInfoItem/Panel/Body/Complete")->Click();
    RunSeconds(0.5);
    std::string toasted;
    for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
      toasted += text->PlainText();
    }
    if (*c.toast) {
      // Only part of the sentence is looked for, as the name of the event comes before it.
      EXPECT_NE(toasted.find(c.toast), std::string::npos) << c.quest << ": " << toasted;
    } else {
      EXPECT_EQ(toasted, "") << c.quest;
      // The tap on a finished task must not charge for it again: the 5 stars stay.
      EXPECT_EQ(User().Star.Value(), 5) << c.quest;
    }
    // Left out for the silent case, whose quest is in Completed from the start.
    if (*c.toast) EXPECT_FALSE(User().Quest->Completed.Contains(c.quest)) << c.quest;
    EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoItem)) << c.quest << ": the card stays";
  }
}

}  // namespace
