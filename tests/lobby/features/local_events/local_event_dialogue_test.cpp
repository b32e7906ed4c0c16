/*
 * Drives an event's branching story through its controller and checks what that leaves in the
 * saved record, the purse, the views, the reward popup and the reports. The shared state is the
 * record under User().EventDataLocal: the place in the story, the next quest ahead, the answers
 * given and some custom keys. Plain lines are passed with TryPassToNextIndex, paid quests with
 * CompleteQuest, and a choice by storing the answer and then setting the place. A test that swaps
 * the story's table loads it before opening the lobby, so that the event starts over the new rows.
 */
#include "lobby/features/local_events/local_event_dialogue_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/hub.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "economy/data_load.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/slider.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/views/event_dialogue_popup.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A line, a quest, a choice of two branches with a quest each, and a closing line.
class LocalEventDialogueTest : public LobbyTest {
 protected:
  // The save names no DialogueQuestID, so the story begins on its first row. The window from 2020
  // to 2099 keeps the event open without the test setting a clock.
  void SetUp() override {
    OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                  "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999}})");
  }
  // The instance is looked up on each call and not kept, because several tests open the lobby a
  // second time after SetUp.
  static LocalEventDialogueController& Dialogue() { return *LocalEventDialogueController::Instance(); }
  static EventDataLocal& Record() { return *User().EventDataLocal; }
  // Gives the Index of each row the story now shows, in order. The options of a choice share one
  // Index, so this cannot tell which option is shown; tests that care compare SelectableIndex as
  // well.
  static std::vector<int> Shown() {
    std::vector<int> ids;
    for (const auto* row : Dialogue().GetProgressDialogueQuests()) ids.push_back(row->Index);
    return ids;
  }
};

TEST_F(LocalEventDialogueTest, TheStoryWalksItsLinesQuestsAndTheChosenBranch) {
  EXPECT_EQ(Record().DialogueQuestID.Value(), 10) << "a new run starts on the first row";
  // This is the next quest ahead, not the next row: from 10 the story still has to pass 11 and 12
  // before the quest at 13.
  EXPECT_EQ(Record().NextDialogueQuestID.Value(), 13);
  EXPECT_EQ(Shown(), (std::vector{10}));
  EXPECT_TRUE(Dialogue().TryPassToNextIndex());
  EXPECT_TRUE(Dialogue().TryPassToNextIndex());
  EXPECT_TRUE(Dialogue().TryPassToNextIndex());
  EXPECT_EQ(Record().DialogueQuestID.Value(), 13);
  EXPECT_FALSE(Dialogue().TryPassToNextIndex()) << "a quest waits to be completed";

  const auto* quest = Dialogue().GetCurrentQuestData();
  ASSERT_NE(quest, nullptr);
  EXPECT_FALSE(Dialogue().IsCompletableQuest(quest)) << "the board holds no letters";
  // Setting the place directly steps over the quest without paying for it, which CompleteQuest
  // would not allow while the letters are lacking.
  Record().SetDialogueID(Dialogue().GetNextIndex(quest));
  EXPECT_TRUE(Dialogue().TryPassToNextIndex());
  EXPECT_EQ(Record().DialogueQuestID.Value(), 15);
  // Either half is enough here. The second one holds at 15, where no single quest can be named
  // until the answer is known.
  EXPECT_TRUE(Dialogue().IsNextSelectable() || Dialogue().GetNextQuestData() == nullptr);
  EXPECT_EQ(Shown().back(), 15) << "a pending choice shows by its first option";

  // The second answer opens its own branch; the other one's rows never show.
  const auto options = Dialogue().GetSelectableDatas(15);
  ASSERT_EQ(options.size(), 2);
  // The answer is stored before the place moves, so that when the place becomes 20 the record
  // already tells which branch is open and the quest ahead comes out as 21.
  Record().AddDialogueSelection(options[1]->SelectingIndex);
  Record().SetDialogueID(Dialogue().GetNextIndex(options[1]));
  EXPECT_EQ(Record().DialogueQuestID.Value(), 20);
  EXPECT_EQ(Record().NextDialogueQuestID.Value(), 21);
  EXPECT_TRUE(Dialogue().TryPassToNextIndex());
  const auto* branchQuest = Dialogue().GetCurrentQuestData();
  ASSERT_NE(branchQuest, nullptr);
  EXPECT_EQ(Dialogue().GetNextIndex(branchQuest), 25) << "a branch rejoins the main line";
  const auto shown = Shown();
  // Row 16 belongs to the answer not taken. Index 15 has two option rows, yet it counts once,
  // because only the chosen one remains.
  EXPECT_EQ(std::ranges::count(shown, 16), 0);
  EXPECT_EQ(std::ranges::count(shown, 15), 1) << "the chosen answer stays";
}

// The story button's badge waits while a quest lies ahead and shows for a pending choice; the button's percent and the
// bar follow the place.
TEST_F(LocalEventDialogueTest, TheStoryBadgeShowsOnlyWithNoQuestAheadAndTheBarFollowsThePlace) {
  // Opens the lobby again over the one from SetUp, this time with a story button and a bar in the
  // scene to watch the record.
  OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999}})",
            R"(<Object name="Story"><EventDialogueButton LocalEvent="CityMan" Progress="@Label" Badge="@Badge"/>
                 <Object name="Label" text=""/><Object name="Badge"/></Object>
               <Object name="Bar" use="kit/bar"><EventDialogueSliderView Slider="@.:Slider"/></Object>)");
  // The button is active only on its own event's board, so the board has to be set before the
  // badge and label are read.
  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  // At 12 the quest at 13 lies ahead and the badge is off; at 15 the choice hides which quest
  // follows and the badge is on.
  for (const auto& [id, badge] : {std::pair{12, false}, {15, true}}) {
    Record().SetDialogueID(id);
    RunFrames(2);
    const int max = Dialogue().MaxDialogueID().Value();
    EXPECT_EQ(Get("Story/Badge")->IsActiveSelf(), badge) << id;
    // Integer division cuts the percent down, as the label does, while the bar below is compared
    // with the uncut fraction.
    EXPECT_EQ(Get<Text>("Story/Label")->GetText(), Format("{0}%", id * 100 / max)) << id;
    EXPECT_NEAR(Get<Slider>("Bar")->Value(), static_cast<float>(id) / static_cast<float>(max), 1e-6) << id;
  }
  ASSERT_EQ(Dialogue().GetNextQuestData(), nullptr) << "at 15 the answer decides which quest comes";
  TakeErrors();
}

TEST_F(LocalEventDialogueTest, TheStoryEndsPastItsLastRow) {
  // Standing on the last row is not yet the end. One more pass moves the place to where no row
  // stands, and only that reads as the maximum.
  Record().SetDialogueID(28);
  EXPECT_FALSE(Dialogue().IsReachToMax());
  EXPECT_TRUE(Dialogue().TryPassToNextIndex());
  EXPECT_TRUE(Dialogue().IsReachToMax());
  // No answer was stored on the way to 28, so the count of 4 cannot depend on which branch was
  // walked.
  EXPECT_EQ(Dialogue().GetPastClearQuests(), 4) << "every quest row before the place counts, in either branch";
}

// Lines run together only under one speaker with one name and of one kind; a quest's event points count a currency
// by its amount; the fortress asks which quest before the place took a kind of item.
TEST_F(LocalEventDialogueTest, SpeakersRunTogetherByActorNameAndKindAndPastQuestsAreFoundByTheirItems) {
  using Row = GameData::LocalEventDialogueQuestData;
  Row a, b;
  a.Actor = b.Actor = "Mayor";
  EXPECT_TRUE(LocalEventDialogueController::IsSameActor(&a, &b));
  b.Type = 2;
  EXPECT_FALSE(LocalEventDialogueController::IsSameActor(&a, &b)) << "a line and a description";
  // Restores the equal kind, so that the name key is the only difference left for the next check.
  b.Type = a.Type;
  b.ActorNameKey = "Name_Other";
  EXPECT_FALSE(LocalEventDialogueController::IsSameActor(&a, &b));
  // The two rows are equal again in actor, name and kind; it is the empty actor alone that keeps
  // them apart.
  a.Actor = b.Actor = "";
  b.ActorNameKey = "";
  EXPECT_FALSE(LocalEventDialogueController::IsSameActor(&a, &b)) << "nobody speaks";
  EXPECT_FALSE(LocalEventDialogueController::IsSameActor(&a, nullptr));

  Row coins;
  // NeedItem and NeedItemCount are parallel lists: the amount at a position belongs to the item at
  // the same position.
  coins.NeedItem = {"Coin"};
  coins.NeedItemCount = {5};
  EXPECT_EQ(LocalEventDialogueController::GetQuestEventPoints(&coins), 5);
  EXPECT_EQ(LocalEventDialogueController::GetQuestEventPoints(&a), 0) << "no needs";
  EXPECT_EQ(LocalEventDialogueController::GetQuestEventPoints(nullptr), 0);

  // The search covers rows strictly before the place, so quest 13 is not found at 13 but is found
  // at 15. The result is compared by pointer, which works because the tables are not reloaded in
  // between.
  Record().SetDialogueID(13);
  const auto* quest = Dialogue().GetCurrentQuestData();
  ASSERT_TRUE(quest && !quest->NeedItem.empty());
  // The kind is read from the row itself, so the check follows whatever item the table asks for.
  const ItemType letters = DataItem::GetItemType(quest->NeedItem[0]);
  EXPECT_EQ(Dialogue().GetPastNeedItemData(letters), nullptr) << "the quest at the place is not past";
  Record().SetDialogueID(15);
  EXPECT_EQ(Dialogue().GetPastNeedItemData(letters), quest);
}

// The popup sizes each row from its template's height by the row's kind and place.
TEST_F(LocalEventDialogueTest, ACellGrowsForItsAnswersAndItsDueQuestAndShrinksUnderTheSameSpeaker) {
  // The five heights all differ, so a result shows which template it was built from.
  const EventDialogueCellSizes sizes{.Left = 250, .Right = 260, .Separator = 40, .Description = 100, .Custom = 300};
  // Looks for the row among those shown at the current place, so the place must be set before each
  // call. Rows with the same Index resolve to the first one shown.
  const auto height = [&](int index) {
    for (const auto* row : Dialogue().GetProgressDialogueQuests()) {
      if (row->Index == index) return EventDialogueCellHeight(*row, sizes);
    }
    // A fatal assertion cannot be used in a lambda that returns a value, so the failure is added
    // by hand and a height of zero returned.
    ADD_FAILURE() << index << " is not shown";
    return 0.0f;
  };
  Record().SetDialogueID(13);
  EXPECT_EQ(height(12), 260) << "a visitor's line takes the right template";
  EXPECT_EQ(height(13), 250 + 80) << "the quest that is due";
  Record().SetDialogueID(15);
  EXPECT_EQ(height(13), 250) << "the same quest once paid";
  // Two answers of 140 less 125 add 155, which makes 405 against the plain 250.
  EXPECT_EQ(height(15), 250 + 2 * 140 - 125) << "a pending choice of two answers";
  // With the second answer stored, row 15 stops being a list of options and becomes an ordinary
  // line, so its height falls from 405 to 250.
  Record().AddDialogueSelection(Dialogue().GetSelectableDatas(15)[1]->SelectingIndex);
  Record().SetDialogueID(28);
  EXPECT_EQ(height(15), 250) << "an answer given is a line";
  EXPECT_EQ(height(27), 250 - 50.5f) << "the speaker of the line before";

  // A row built by hand is enough from here on: the height comes from the row's own fields
  // together with the record's place and custom keys, not from a search in the table.
  GameData::LocalEventDialogueQuestData other;
  other.Type = 1;
  EXPECT_EQ(EventDialogueCellHeight(other, sizes), 40);
  other.Type = 7;
  EXPECT_EQ(EventDialogueCellHeight(other, sizes), 40) << "an unknown kind is sized as a separator";
  other.Type = 2;
  EXPECT_EQ(EventDialogueCellHeight(other, sizes), 100);
  other.NeedItem = {"Coin"};
  // A quest is due when its Index equals the place. With the same needs but an Index one further
  // on, the added 180 is gone.
  other.Index = Record().DialogueQuestID.Value();
  EXPECT_EQ(EventDialogueCellHeight(other, sizes), 100 + 180) << "a description of the quest that is due";
  other.Index = Record().DialogueQuestID.Value() + 1;
  EXPECT_EQ(EventDialogueCellHeight(other, sizes), 100) << "another quest's description";
  other.NeedItem.clear();
  other.Type = 3;
  other.LocalEventKey = "Fortress";
  EXPECT_EQ(EventDialogueCellHeight(other, sizes), 300);
  // Having the key is not enough, its value counts: at 0 the cell stays at 300, at 1 it grows to
  // 840.
  Record().TryAddCustomKey("baolei_zhenxiang_12", 0);
  EXPECT_EQ(EventDialogueCellHeight(other, sizes), 300) << "the last piece not yet placed";
  Record().TryAddCustomKey("baolei_zhenxiang_12", 1);
  EXPECT_EQ(EventDialogueCellHeight(other, sizes), 300 + 540) << "the painting whole";
}

// A line, a quest paid in coins, a line with a progress reward, and a closing line.
TEST_F(LocalEventDialogueTest, TheNextQuestIsPaidOnlyWhenThePurseHoldsItAndThenThePlaceMovesPastIt) {
  // Loaded after SetUp has already opened a lobby, hence the second OpenLobby below, which starts
  // the event on these four rows.
  GameData::Load(R"({"LocalEventDialogueQuest": [
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan"},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "NeedItem": ["Coin"], "NeedItemCount": [30]},
    {"Key": "CityMan_12", "Index": 12, "LocalEventKey": "CityMan", "AddRewardItem": ["Diamond"],
     "AddRewardItemCount": [1]},
    {"Key": "CityMan_13", "Index": 13, "LocalEventKey": "CityMan"}]})");
  OpenLobby(R"({"Gold": 20, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}})");
  // When the place itself is an unpaid quest, the next quest is that same row.
  ASSERT_EQ(Record().NextDialogueQuestID.Value(), 11);
  // Finds the first reward row strictly after the given index: from 10 it is 12. From 12 none is
  // left, so the last row, 13, stands in although it carries no reward.
  EXPECT_EQ(Dialogue().GetProgressRewardIndex(10), 12);
  EXPECT_EQ(Dialogue().GetProgressRewardIndex(12), 13) << "none after it: the last row";
  EXPECT_EQ(Dialogue().GetNextIndex(12), 13);
  // With no row after 13, the answer comes from the place and not from the argument: 11 + 1 = 12,
  // not 14.
  EXPECT_EQ(Dialogue().GetNextIndex(13), 12) << "past the last row: one past the place";
  // Without an argument the search starts at the place, 11.
  EXPECT_EQ(Dialogue().GetNextIndex(), 12);

  EXPECT_FALSE(Dialogue().IsCompletableQuest());
  // CompleteQuest checks the purse itself, so a call that cannot be paid changes neither the gold
  // nor the place.
  Dialogue().CompleteQuest();
  EXPECT_EQ(User().Gold.Value(), 20) << "twenty coins do not pay for thirty";
  EXPECT_EQ(Record().DialogueQuestID.Value(), 11);

  User().Gold = 45;
  EXPECT_TRUE(Dialogue().IsCompletableQuest());
  // Paying takes 30 from 45 and moves the place from 11 to 12 in the same call.
  Dialogue().CompleteQuest();
  EXPECT_EQ(User().Gold.Value(), 15);
  EXPECT_EQ(Record().DialogueQuestID.Value(), 12);
}

TEST_F(LocalEventDialogueTest, AChoiceShowsOnceThenByItsAnswerAndTheQuestAfterItEndsTheStory) {
  // The two rows at 20 are the options of one choice. Each names in SelectingIndex the branch it
  // opens, and a row with that number in FromSelecting shows only after that answer; row 50 has
  // none, so both branches meet there.
  GameData::Load(R"({"LocalEventDialogueQuest": [
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan"},
    {"Key": "CityMan_20_0", "Index": 20, "SelectableIndex": 0, "SelectingIndex": 30, "LocalEventKey": "CityMan"},
    {"Key": "CityMan_20_1", "Index": 20, "SelectableIndex": 1, "SelectingIndex": 40, "LocalEventKey": "CityMan"},
    {"Key": "CityMan_30", "Index": 30, "FromSelecting": 30, "LocalEventKey": "CityMan"},
    {"Key": "CityMan_40", "Index": 40, "FromSelecting": 40, "LocalEventKey": "CityMan"},
    {"Key": "CityMan_50", "Index": 50, "LocalEventKey": "CityMan", "NeedItem": ["Coin"], "NeedItemCount": [30]}]})");
  OpenLobby(R"({"Gold": 30, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999}})");
  // The quest at 50 follows either answer, yet it is not named as next while the choice is still
  // open.
  EXPECT_EQ(Dialogue().GetNextQuestData(), nullptr) << "a choice lies before the quest";
  EXPECT_TRUE(Dialogue().IsNextSelectable());
  // Passing a line may land on a choice: the place goes from 10 straight to 20 and waits there for
  // an answer.
  EXPECT_TRUE(Dialogue().TryPassToNextIndex());
  ASSERT_EQ(Record().DialogueQuestID.Value(), 20);
  const auto shown = Dialogue().GetProgressDialogueQuests();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1]->SelectableIndex, 0) << "a pending choice shows once, by its first option";
  const auto options = Dialogue().GetSelectableDatas(20);
  ASSERT_EQ(options.size(), 2u);

  Record().AddDialogueSelection(options[1]->SelectingIndex);
  Record().SetDialogueID(Dialogue().GetNextIndex(options[1]));
  EXPECT_EQ(Record().DialogueQuestID.Value(), 40);
  // Row 30 lies between 20 and 40 but is left out, because it needs the other answer.
  EXPECT_EQ(Shown(), (std::vector{10, 20, 40}));
  EXPECT_EQ(Dialogue().GetProgressDialogueQuests()[1]->SelectableIndex, 1) << "the answer given stays";
  EXPECT_TRUE(Dialogue().TryPassToNextIndex());
  EXPECT_EQ(Record().DialogueQuestID.Value(), 50);
  // The maximum is one past the last row, 50 + 1, the same place the story reaches once the final
  // quest is paid.
  EXPECT_EQ(Dialogue().MaxDialogueID().Value(), 51);

  EXPECT_TRUE(Dialogue().IsCompletableQuest()) << "exactly what it asks is enough";
  Dialogue().CompleteQuest();
  EXPECT_EQ(User().Gold.Value(), 0);
  EXPECT_EQ(Record().DialogueQuestID.Value(), 51) << "no row follows";
  EXPECT_TRUE(Dialogue().IsReachToMax());
}

// A story quest paid for is told as the city's play and as the story's cleared quest, with the day of the event.
TEST_F(LocalEventDialogueTest, APaidStoryQuestIsReportedWithItsEvent) {
  // The fake is installed before the controller starts and the Firebase check is then finished as
  // available, so reporting is ready before the lobby opens.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  GameData::Load(R"({"LocalEventDialogueQuest": [
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan"},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "NeedItem": ["Coin"], "NeedItemCount": [30]}]})");
  OpenLobby(R"({"Gold": 45, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}})");
  // Drops what opening the lobby reported, so only the calls made by paying the quest are left.
  analytics.Calls.clear();
  Dialogue().CompleteQuest();
  std::vector<std::string> sent;
  // Other reports are passed over; the two of interest are kept in the order sent, so the
  // comparison below also fixes that order.
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name == "CITYEVENT_PLAYTIME") sent.push_back(call.Name + " " + call.Values.At("CATEGORY").ToString());
    if (call.Name == "STORY_EVENT_QUEST_CLEAR") {
      // Only the presence of EVENT_RETENTION is checked, not its value.
      sent.push_back(call.Name + " " + call.Values.At("EVENT_KEY").ToString() + " " +
                     call.Values.At("QUEST_ID").ToString() + " " + ToText(call.Values.Contains("EVENT_RETENTION")));
    }
  }
  EXPECT_EQ(sent,
            (std::vector<std::string>{"CITYEVENT_PLAYTIME CityMan_11", "STORY_EVENT_QUEST_CLEAR CityMan 11 True"}));
}

/// Lines of a later numbering, with progress rewards on the first two and a branch that is closed.
class LocalEventDialogueRenumberTest : public LocalEventDialogueTest {
 protected:
  // Does not call the base SetUp, so no lobby is open yet. A test must call OpenAt before it uses
  // Dialogue() or Record().
  void SetUp() override {
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    // Only the story's table is replaced; the other tables keep their source contents. No test
    // here stores answer 77, so row 5985 stays closed, and 5990 has only a second option, without
    // a first.
    tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::parse(R"([
      {"Key": "CityMan_5970", "Index": 5970, "LocalEventKey": "CityMan", "AddRewardItem": ["Coin"], "AddRewardItemCount": [5]},
      {"Key": "CityMan_5980", "Index": 5980, "LocalEventKey": "CityMan", "AddRewardItem": ["Coin"], "AddRewardItemCount": [5]},
      {"Key": "CityMan_5985", "Index": 5985, "LocalEventKey": "CityMan", "FromSelecting": 77},
      {"Key": "CityMan_5990_1", "Index": 5990, "SelectableIndex": 1, "LocalEventKey": "CityMan"},
      {"Key": "CityMan_6000", "Index": 6000, "LocalEventKey": "CityMan"}])");
    GameData::Load(tables.dump());
  }
  // Opens a new lobby with the story saved at the given place, plus extra scene objects if a test
  // needs them. The doubled braces are literal ones for Format; only {0} is filled in.
  void OpenAt(int id, const std::string& objects = {}) {
    OpenLobby(Format(R"({{"EventDataLocal": {{"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                       "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": {0}}}}})",
                     id),
              objects);
  }
};

TEST_F(LocalEventDialogueRenumberTest, ASavedPlaceOfTheOldNumberingOrOfNoRowMovesOntoALineThatStands) {
  struct Case {
    int saved, loaded;
  };
  // 5215 is past both old ranges; past the last row the place stays, so the story reads as told.
  for (const auto [saved, loaded] :
       {Case{5100, 5980}, Case{5530, 5980}, Case{5215, 5970}, Case{5981, 6000}, Case{5980, 5980}, Case{6001, 6001}}) {
    // The place is read straight after opening, so the move happens while the lobby opens. For
    // 5981, which has no row, the closed 5985 and the lone option at 5990 are passed over and the
    // place lands on 6000; 5980 has a row and stays.
    OpenAt(saved);
    EXPECT_EQ(Record().DialogueQuestID.Value(), loaded) << saved;
  }
}

TEST_F(LocalEventDialogueRenumberTest, TheFirstProgressRewardOpensABlueChestAndLaterOnesPurple) {
  // Opens the story at a reward row, passes it and names the chest by the animator's state. The
  // reward belongs to the row being left: passing 5980 leads to 6000, which carries none, and a
  // chest still appears.
  const auto chest = [this](int id) {
    OpenAt(id);
    EXPECT_TRUE(Dialogue().TryPassToNextIndex());
    // Gives the popup time to appear and its animator time to enter the chest's state.
    RunSeconds(0.5);
    const auto popup = GetRewardPopup::Instance();
    EXPECT_TRUE(popup && popup->IsShown()) << id;
    // EXPECT_TRUE does not stop the lambda, so a missing popup has to be caught before it is used.
    if (!popup) return std::string();
    const auto animator = popup->GetObject().GetComponentInChildren<Animator>();
    return std::string(animator->IsInState("reward_blue")     ? "blue"
                       : animator->IsInState("reward_purple") ? "purple"
                                                              : "other");
  };
  EXPECT_EQ(chest(5970), "blue");
  EXPECT_EQ(chest(5980), "purple");
}

// The story's button counts whole percents, cut down; the bar's marks tick the progress rewards passed.
TEST_F(LocalEventDialogueRenumberTest, TheStoryButtonAndTheBarsMarksFollowThePlace) {
  std::string objects =
      R"(<Object name="Story"><EventDialogueButton LocalEvent="CityMan" Progress="@Label" Badge="@Badge"/>
    <Object name="Label" text=""/><Object name="Badge"/></Object>)";
  // Three marks stand against two reward rows, so the last one has no reward to tick for and must
  // stay unticked even near the end.
  for (int mark = 0; mark < 3; ++mark) {
    objects += Format(R"(<Object name="Mark{0}"><Image/><EventDialogueProgressRewardItemView Index="{0}" Check="@Tick"/>
      <Object name="Tick"/></Object>)",
                      mark);
  }
  OpenAt(5970, objects);
  RunFrames(2);
  EXPECT_FALSE(Get("Story")->IsActiveSelf()) << "off its event's board";
  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  // At 6000 both rewards, 5970 and 5980, lie behind the place, which ticks marks 0 and 1.
  Record().SetDialogueID(6000);
  RunFrames(2);
  ASSERT_TRUE(Get("Story")->IsActiveSelf());
  EXPECT_EQ(Dialogue().MaxDialogueID().Value(), 6001);
  // 6000 * 100 / 6001 is just under 100 and is cut to 99, so a full hundred is not shown while the
  // last line is still to be passed.
  EXPECT_EQ(Get<Text>("Story/Label")->GetText(), "99%");
  EXPECT_TRUE(Get("Story/Badge")->IsActiveSelf()) << "no quest lies ahead";
  for (const auto& [mark, ticked] : {std::pair{0, true}, {1, true}, {2, false}}) {
    EXPECT_EQ(Get(Format("Mark{0}/Tick", mark))->IsActiveSelf(), ticked) << mark;
    // The mark's own picture changes with its tick: it is white while the reward is ahead and
    // another colour once it is passed.
    EXPECT_EQ(Get<Image>(Format("Mark{0}", mark))->GetColor() == Color::White(), !ticked) << mark;
  }
  Get("Story")->Call("Open");
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CityManDialogue));
  // Closed again, so that the check after the lemon button can only find a story popup which that
  // button opened.
  UIViewController::HideView(ViewDB::CityManDialogue);
  RunFrames(2);
  TakeErrors();  // these lines name no expression
  // A button set for an event without a story opens nothing.
  const auto lemon = Spawn(R"(<Object name="LemonStory"><EventDialogueButton LocalEvent="Lemon"/></Object>)");
  lemon->Call("Open");
  RunFrames(2);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CityManDialogue));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::FortressDialogue));

  Record().EventKey = "";
  // Goes to another board and back, so the button meets a real change to its own board, now with
  // no event key. No frame runs before the check, so the button must have updated during Init.
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  EXPECT_FALSE(Get("Story")->IsActiveSelf()) << "no event runs";
}

TEST_F(LocalEventDialogueTest, AChoiceOffersItsOptionsUntilItsIndexIsPassed) {
  ASSERT_EQ(Dialogue().GetSelectableDatasBeforeSelected(15)->size(), 2);
  // An empty list and no list mean different things: empty says that there is no choice at this
  // index, none says that the choice has already been made.
  EXPECT_TRUE(Dialogue().GetSelectableDatasBeforeSelected(12)->empty()) << "no choice there";
  // Storing 15 is enough to close the choice at 15; SetDialogueID is not called.
  Record().AddDialogueSelection(15);
  EXPECT_FALSE(Dialogue().GetSelectableDatasBeforeSelected(15));
}

}  // namespace
