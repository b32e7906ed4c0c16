#include "lobby/features/local_events/views/fortress_puzzle.h"

#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/sound/sound_ids.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The fort's run, its story standing on the painting's row, after every quest that hands pieces back.
class FortressPuzzleTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenLobby(R"({"EventDataLocal": {"EventKey": "Fortress", "OpenTime": "2020-01-01T00:00:00",
                  "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 67999, "DialogueQuestID": 29,
                  "DialogueSelectionPassed": [17]}})");
  }
  static EventDataLocal& Record() { return *User().EventDataLocal; }
  static ItemType Piece(int number) {
    return static_cast<ItemType>(static_cast<int>(ItemType::baolei_zhenxiang_01) + number - 1);
  }
};

TEST_F(FortressPuzzleTest, APieceIsNotCollectedThenWaitsThenIsInPlace) {
  const ItemType piece = Piece(7);
  EXPECT_EQ(FortressPuzzle::StateOf(Record(), piece), FortressPieceState::NotEffect);
  EXPECT_FALSE(FortressPuzzle::IsWaiting(Record(), piece));
  Record().TryAddCustomKey("baolei_zhenxiang_07", 0);
  EXPECT_EQ(FortressPuzzle::StateOf(Record(), piece), FortressPieceState::BeforeEffect);
  EXPECT_TRUE(FortressPuzzle::IsWaiting(Record(), piece)) << "a passed quest asked for it";
  Record().TryAddCustomKey("baolei_zhenxiang_07", 1);
  EXPECT_EQ(FortressPuzzle::StateOf(Record(), piece), FortressPieceState::AfterEffect);
  EXPECT_FALSE(FortressPuzzle::IsWaiting(Record(), piece));
}

// A piece that reaches the book while the fort runs waits to be placed; once the run has ended it is only collected.
TEST_F(FortressPuzzleTest, APieceCollectedCountsForThePuzzleOnlyWhileTheFortRuns) {
  ItemCollectionController& book = *ItemCollectionController::Instance();
  book.AddCollection(Piece(3));
  EXPECT_TRUE(Record().ContainsCustomKey("baolei_zhenxiang_03"));
  EXPECT_EQ(FortressPuzzle::StateOf(Record(), Piece(3)), FortressPieceState::BeforeEffect);

  Record().EndTime = DateTime(2020, 6, 1);
  book.AddCollection(Piece(4));
  EXPECT_TRUE(ItemCollectionController::HasCollection(Piece(4)));
  EXPECT_FALSE(Record().ContainsCustomKey("baolei_zhenxiang_04"));
}

TEST_F(FortressPuzzleTest, OnlyPiecesThatAPassedQuestAskedForWait) {
  // Back before the quests that take pieces 4 to 12: those are collected but not yet asked for.
  Record().SetDialogueID(16);
  Record().TryAddCustomKey("baolei_zhenxiang_02", 0);
  Record().TryAddCustomKey("baolei_zhenxiang_05", 0);
  EXPECT_TRUE(FortressPuzzle::IsWaiting(Record(), Piece(2)));
  EXPECT_FALSE(FortressPuzzle::IsWaiting(Record(), Piece(5)));
  EXPECT_FALSE(FortressPuzzle::IsAsked(Piece(12)));
}

// Each piece of the painting names the line of the story whose quest asks for it.
TEST_F(FortressPuzzleTest, EachPieceNamesTheStoryLineThatAsksForIt) {
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(1);
  const auto pieces =
      Get("FortressDialogue/Panel/Body/Puzzle")->GetComponentsInChildren<FortressPuzzleItemView>(Inactive::Include);
  ASSERT_EQ(pieces.size(), 12u);
  const auto dialogue = LocalEventDialogueController::Instance();
  for (const auto& piece : pieces) {
    const auto* asking = dialogue->GetPastNeedItemData(piece->GetItemType());
    ASSERT_TRUE(asking) << EnumName(piece->GetItemType());
    EXPECT_EQ(piece->GetDialogueIndex(), asking->Index) << EnumName(piece->GetItemType());
  }
}

TEST_F(FortressPuzzleTest, ThePaintingIsWholeOnlyWithEveryPieceInPlace) {
  for (int n = 1; n <= 11; ++n) Record().TryAddCustomKey(EnumName(Piece(n)), 1);
  Record().TryAddCustomKey("baolei_zhenxiang_12", 0);
  EXPECT_FALSE(FortressPuzzle::IsComplete(Record()));
  EXPECT_TRUE(FortressPuzzle::IsLastPieceWaiting(Record()));
  Record().TryAddCustomKey("baolei_zhenxiang_12", 1);
  EXPECT_TRUE(FortressPuzzle::IsComplete(Record()));
  EXPECT_FALSE(FortressPuzzle::IsLastPieceWaiting(Record()));
}

TEST_F(FortressPuzzleTest, TheRingWaitsOutThePaintingAndADoubleTapOnCloseClosesThePaintingAlone) {
  for (int n = 1; n <= 11; ++n) Record().TryAddCustomKey(EnumName(Piece(n)), 1);
  Record().TryAddCustomKey("baolei_zhenxiang_12", 0);
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(1);
  const auto ring = [] { return Get("FortressDialogue/Panel/Body/PictureButton/LastPiece")->IsActiveSelf(); };
  const auto painting = [] { return Get("FortressDialogue/Panel/Body/Puzzle")->IsActiveSelf(); };
  EXPECT_TRUE(ring()) << "the last piece waits";

  RunScript("tap PictureButton\nwait 0.5");
  EXPECT_TRUE(painting());
  EXPECT_FALSE(ring()) << "hidden while the painting is open";

  RunScript("tap FortressDialogue/Panel/Close\nwait 0.1\ntap FortressDialogue/Panel/Close\nwait 0.5");
  EXPECT_FALSE(painting());
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::FortressDialogue)) << "the second tap came too soon";
  EXPECT_TRUE(ring()) << "back once the painting closed";

  Record().TryAddCustomKey("baolei_zhenxiang_12", 1);
  RunFrames(2);
  EXPECT_FALSE(ring()) << "the last piece is in place";
  RunScript("tap FortressDialogue/Panel/Close\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::FortressDialogue));
}

// A waiting piece flies in once the painting has opened and stays in place; the last one waits for its tap, and its
// flight plays the painting's completion, which holds the close button and its shine until it ends.
TEST_F(FortressPuzzleTest, WaitingPiecesFlyInAndTheLastWaitsForItsTap) {
  for (int n = 1; n <= 11; ++n) Record().TryAddCustomKey(EnumName(Piece(n)), n == 3 ? 0 : 1);
  Record().TryAddCustomKey("baolei_zhenxiang_12", 0);
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(1);
  RunScript("tap PictureButton\nwait 3");
  const std::string frame = "FortressDialogue/Panel/Body/Puzzle/Frame";
  EXPECT_TRUE(Record().CheckCustomKeyValue("baolei_zhenxiang_03", 1)) << "flown in, and in place for good";
  EXPECT_TRUE(Record().CheckCustomKeyValue("baolei_zhenxiang_12", 0)) << "the last piece waits for its tap";
  EXPECT_FALSE(Get("FortressDialogue/Panel/Body/PictureButton/LastPiece")->IsActiveSelf())
      << "the ring stays away while the painting is open, though a piece landed";
  EXPECT_TRUE(Get(frame + "/LastDesc")->IsActiveSelf());
  EXPECT_FALSE(Get(frame + "/Desc")->IsActiveSelf());

  std::vector<std::string> sounds;
  Audio::Started().Add([&sounds](std::string_view id) {
    if (id != EnumName(SFX::xu_changjiande_dianji)) sounds.emplace_back(id);
  });
  Get<Button>(frame + "/Picture/Pieces/Piece12/Tap")->Click();
  RunSeconds(2);
  EXPECT_TRUE(Record().CheckCustomKeyValue("baolei_zhenxiang_12", 1));
  EXPECT_FALSE(Get(frame + "/LastDesc")->IsActiveSelf());
  // The completion plays its two sounds, the first as it starts; until its end a tap on its shine changes nothing.
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), EnumName(SFX::xu_bei_baolei_mao_mi_wanquande));
  ASSERT_FALSE(Get(frame + "/Close")->IsActiveSelf()) << "the effect still runs";
  const bool shining = Get(frame + "/Shine")->IsActiveSelf();
  Get<Button>(frame + "/Shine")->Click();
  RunFrames(1);
  EXPECT_EQ(Get(frame + "/Shine")->IsActiveSelf(), shining);
  RunSeconds(6);
  EXPECT_TRUE(Get(frame + "/Close")->IsActiveSelf());
  EXPECT_EQ(sounds.back(), EnumName(SFX::xu_mao_hudie));
  // The shine and the close each click once for a tap.
  int clicks = 0;
  Audio::Started().Add([&clicks](std::string_view id) { clicks += id == EnumName(SFX::xu_changjiande_dianji); });
  Get<Button>(frame + "/Shine")->Click();
  RunSeconds(0.5);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Get(frame + "/Shine")->IsActiveSelf());

  // The story's data is read again once, on the first closing after the last piece landed.
  int reloads = 0;
  const Ref<FortressPuzzleView> puzzle = Get<FortressPuzzleView>("FortressDialogue/Panel/Body/Puzzle");
  puzzle->SetOnReload({puzzle.Get(), [&reloads] { ++reloads; }});
  Get<Button>(frame + "/Close")->Click();
  RunSeconds(1);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(clicks, 2);
  RunScript("tap PictureButton\nwait 3");
  Get<Button>(frame + "/Close")->Click();
  RunSeconds(1);
  EXPECT_EQ(reloads, 1);
}

TEST_F(FortressPuzzleTest, TheStoryOpensAgainWithThePaintingClosed) {
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(1);
  RunScript("tap PictureButton\nwait 0.5");
  ASSERT_TRUE(Get("FortressDialogue/Panel/Body/Puzzle")->IsActiveSelf());
  UIViewController::Instance()->HideAll();  // as the event's end sends the player back
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(1);
  EXPECT_FALSE(Get("FortressDialogue/Panel/Body/Puzzle")->IsActiveSelf());
}

TEST_F(FortressPuzzleTest, TheRingWaitsForAPassedQuestToAskForTheLastPiece) {
  Record().SetDialogueID(16);
  Record().TryAddCustomKey("baolei_zhenxiang_12", 0);
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(0.5);
  EXPECT_FALSE(Get("FortressDialogue/Panel/Body/PictureButton/LastPiece")->IsActiveSelf())
      << "collected, but no quest the story has passed asked for it";
}

// The story moving on past the quest that asks for the last piece changes no key: the ring looks again on reopening.
TEST_F(FortressPuzzleTest, TheRingLooksAgainWhenTheStoryReopens) {
  Record().SetDialogueID(16);
  Record().TryAddCustomKey("baolei_zhenxiang_12", 0);
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(0.5);
  const auto ring = [] { return Get("FortressDialogue/Panel/Body/PictureButton/LastPiece")->IsActiveSelf(); };
  ASSERT_FALSE(ring());
  RunScript("tap FortressDialogue/Panel/Close\nwait 1");
  ASSERT_FALSE(UIViewController::CheckView(ViewDB::FortressDialogue));
  Record().SetDialogueID(29);
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(0.5);
  EXPECT_TRUE(ring());
}

// The board's ring has no painting to wait out: it follows the last piece's key alone, a frame after it changes.
TEST_F(FortressPuzzleTest, TheBoardsRingFollowsTheLastPieceFromCollectedToInPlace) {
  Spawn("<Object name='Ring'><TutorialFortressCustomKeyChecker Type='LastPiece'/></Object>");
  const auto ring = [] { return Get("Ring")->IsActiveSelf(); };
  EXPECT_FALSE(ring()) << "not collected yet";
  Record().TryAddCustomKey("baolei_zhenxiang_12", 0);
  RunFrames(2);
  EXPECT_TRUE(ring());
  Record().TryAddCustomKey("baolei_zhenxiang_12", 1);
  RunFrames(2);
  EXPECT_FALSE(ring()) << "in place";
}

TEST_F(FortressPuzzleTest, TwoPressesOfThePaintingsButtonCloseTogetherOpenItOnceWithOneClick) {
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(1);
  int clicks = 0;
  Audio::Started().Add([&clicks](std::string_view id) { clicks += id == EnumName(SFX::xu_changjiande_dianji); });
  const auto button = Get<Button>("FortressDialogue/Panel/Body/PictureButton");
  button->Click();
  RunSeconds(0.1);
  button->Click();
  RunSeconds(0.5);
  EXPECT_EQ(clicks, 1) << "the second press came too soon";
  EXPECT_TRUE(Get("FortressDialogue/Panel/Body/Puzzle")->IsActiveSelf());

  // Presses a little more than a quarter of a second apart both count: the painting closes, then the story.
  RunScript("tap FortressDialogue/Panel/Close\nwait 0.3\ntap FortressDialogue/Panel/Close\nwait 1");
  EXPECT_FALSE(Get("FortressDialogue/Panel/Body/Puzzle")->IsActiveSelf());
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::FortressDialogue));
}

TEST(FortressPointsTest, AStoryQuestEarnsPointsOfItsOwnEventsKind) {
  using Category = AnalyticsController::EventPointEarnedCategory;
  EXPECT_EQ(LocalEventDialogueController::EventPointCategory("Fortress"), Category::Fortress_Task);
  EXPECT_EQ(LocalEventDialogueController::EventPointCategory("CityMan"), Category::CityMan_Task);
}

}  // namespace

namespace {

using FortressPieceMarkTest = LobbyTest;

// The story's button is marked while a found piece waits to be set in, and not once every found piece is in.
TEST_F(FortressPieceMarkTest, MarksTheButtonWhileAFoundPieceIsNotInPlace) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Fortress", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "CustomKeyList": {"baolei_zhenxiang_01": 1}}})",
            "<Object name='Story'><FortressCustomViewKeyChecker Mark='@Piece'/><Object name='Piece'/></Object>");
  const auto mark = [] { return Get("Story/Piece")->IsActiveSelf(); };
  EXPECT_FALSE(mark());
  auto& keys = User().EventDataLocal->CustomKeyList;
  keys.Set("baolei_zhenxiang_02", 0);
  EXPECT_TRUE(mark());
  keys.Set("baolei_zhenxiang_02", 1);
  EXPECT_FALSE(mark());
}

}  // namespace
