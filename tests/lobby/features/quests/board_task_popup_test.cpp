#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/profile/user_data.h"
#include "cooking/ui/window_events/helper_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/board/view/board_screen.h"
#include "lobby/features/local_events/quest_local_event.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/quests/quest_progress.h"
#include "lobby/features/quests/views/quest_navigation.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/scene/scene_game.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The strip of task cards over the main board.
class BoardTaskTest : public LobbyTest {
 protected:
  void Open(const std::string& quests) {
    OpenGameScene(R"({"IsFirstPlay": 1, "Star": 1, "Quest": )" + quests + "}");
    RunSeconds(2);
    RunScript("tap BoardButton\nwait 3");
  }
  static std::vector<Ref<Transform>> Cards() {
    std::vector<Ref<Transform>> cards;
    for (const Ref<Transform>& child : Get<Transform>("TaskStrip/List/Cards")->Children()) {
      if (child->GetObject().IsActiveSelf() && child->GetObject().Name() == "Card") cards.push_back(child);
    }
    return cards;
  }
  static bool Shown(const Ref<Transform>& card, const char* part) {
    const Ref<Transform> found = card->Find(part);
    return found && found->GetObject().IsActiveInHierarchy();
  }
  static std::string Count(const Ref<Transform>& card) {
    return card->Find("Filled/Needs/Need/Count")->GetComponent<Text>()->GetText();
  }
  static ScreenState Screen() { return ScreenController::Instance()->ScreenState().Value(); }
};

TEST_F(BoardTaskTest, OneTaskFillsOneCardAndThreePlaceholdersAndLeadsToItsCard) {
  Open(R"({"Completed": [1010], "Opened": [1020]})");
  const auto cards = Cards();
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_TRUE(Shown(cards[0], "Filled"));
  for (size_t i = 1; i < cards.size(); ++i) EXPECT_TRUE(Shown(cards[i], "Hollow")) << i;
  EXPECT_EQ(Count(cards[0]), "1/1") << "the star it costs";
  EXPECT_TRUE(Shown(cards[0], "Filled/Finish"));

  // The list was opened and closed before: the card's walk must not hide it again.
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  UIViewController::HideView(ViewDB::Quest);
  RunSeconds(1);
  RunScript("tap Cards/Card/Filled/Go\nwait 4");
  EXPECT_EQ(Screen(), ScreenState::Lobby);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoItem)) << "the task's own card, by its place on the map";
}

// The main board's rows change as it grows: the strip over it lays its cards out afresh then, and not for another
// board's rows.
TEST_F(BoardTaskTest, TheMainBoardsRowsLayTheStripOutAfresh) {
  Open(R"({"Completed": [1010], "Opened": [1020]})");
  const auto screen = Get<BoardScreen>("BoardScreen");
  const Ref<Transform> card = Cards().at(0);
  card->GetObject().SetActive(false);
  screen->SetCol(8, MergeBoardIdent::LemonTree);
  EXPECT_FALSE(card->GetObject().IsActiveSelf());
  screen->SetCol(8, MergeBoardIdent::Main);
  EXPECT_TRUE(card->GetObject().IsActiveSelf());
}

// Between the list and the task's card the camera walks to the task's place, with no popup open: a popup that waited
// for a quiet moment would take that one and cover the card as it arrives.
TEST_F(BoardTaskTest, TheWalkToATasksPlaceIsNoQuietMomentForAPopup) {
  Open(R"({"Completed": [1010], "Opened": [1020]})");
  RunScript("tap Cards/Card/Filled/Go");
  bool quietOnTheWay = false;
  for (int frame = 0; frame < 300 && !UIViewController::CheckView(ViewDB::QuestInfoItem); ++frame) {
    RunFrames(1);
    if (SceneGame::Instance()->ShowingQuest && Helper_Window::IsOnIdleMap()) quietOnTheWay = true;
  }
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoItem));
  EXPECT_FALSE(quietOnTheWay);
}

TEST_F(BoardTaskTest, TheNeedThatFinishesACardLeadsToItsTaskAndAnUnmetCurrencyLeadsNowhere) {
  Open(R"({"Completed": [1010], "Opened": [1020]})");
  User().Star.Set(0);
  RunFrames(3);
  RunScript("tap Cards/Card/Filled/Needs/Need\nwait 1");
  EXPECT_EQ(Screen(), ScreenState::MissionGame);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest)) << "a star has no handbook page, and the need opens no list";
  User().Star.Set(1);
  RunFrames(3);
  RunScript("tap Cards/Card/Filled/Needs/Need\nwait 4");
  EXPECT_EQ(Screen(), ScreenState::Lobby);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoItem));
}

// A task done while the camera walks to it still brings the player to its place, but its card is gone.
TEST_F(BoardTaskTest, ATaskDoneOnTheWayLeadsToTheLobbyAndOpensNoCard) {
  Open(R"({"Completed": [1010], "Opened": [1020]})");
  RunScript("tap Cards/Card/Filled/Go");
  User().Quest->Opened.Remove(1020);
  RunSeconds(4);
  EXPECT_EQ(Screen(), ScreenState::Lobby);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::QuestInfoItem));
  EXPECT_FALSE(SceneGame::Instance()->ShowingQuest);
}

// A task that opens an event leads to the event, not to a card of needs.
TEST_F(BoardTaskTest, AnEventsOpeningTaskHasNoCard) {
  Open(R"({"Completed": [1010], "Opened": [1020, 100000]})");
  const auto cards = Cards();
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_TRUE(Shown(cards[0], "Filled"));
  for (size_t i = 1; i < cards.size(); ++i) EXPECT_TRUE(Shown(cards[i], "Hollow")) << i;
}

// Best first: the tasks that the one star pays for stand before the one that asks for two, whatever their order.
TEST_F(BoardTaskTest, FinishedTasksComeBeforeThoseStillShort) {
  Open(R"({"Completed": [1010], "Opened": [1020, 2260, 1030]})");
  std::vector<std::string> counts;
  for (const Ref<Transform>& card : Cards()) {
    if (Shown(card, "Filled")) counts.push_back(Count(card));
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"1/1", "1/1", "1/2"}));
}

TEST_F(BoardTaskTest, SixTasksAreAllListedAndAnUnpaidOneOpensTheList) {
  Open(R"({"Completed": [1010], "Opened": [1020, 1030, 1040, 1050, 1060, 1070]})");
  const auto cards = Cards();
  ASSERT_EQ(cards.size(), 6u) << "no placeholders";
  for (const Ref<Transform>& card : cards) EXPECT_TRUE(Shown(card, "Filled"));
  User().Star.Set(0);
  RunFrames(3);
  EXPECT_EQ(Count(Cards()[0]), "0/1");
  EXPECT_FALSE(Shown(Cards()[0], "Filled/Finish"));
  RunScript("tap Cards/Card/Filled/Go\nwait 1");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Quest));
}

}  // namespace

// Pinned from the list opened over the board, an area's task moves to the front of the strip among those that are as
// near done.
TEST_F(BoardTaskTest, PinningAnAreaInTheListReordersTheStrip) {
  Open(R"({"Completed": [1010], "Opened": [1020, 2260]})");
  User().Star.Set(0);
  RunFrames(3);
  const auto counts = [] {
    std::vector<std::string> shown;
    for (const Ref<Transform>& card : Cards()) {
      if (Shown(card, "Filled")) shown.push_back(Count(card));
    }
    return shown;
  };
  ASSERT_EQ(counts(), (std::vector<std::string>{"0/1", "0/2"})) << "the hall's task, then the terrace's";
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  Ref<Button> pin;
  for (const Ref<Transform>& cell : Get<Transform>("Quest/Panel/Body/Lists/Areas/Scroll/Content")->Children()) {
    const Ref<Transform> name = cell->Find("Opened/Header/AreaName");
    if (cell->GetObject().IsActiveSelf() && name && name->GetComponent<Text>()->GetText() == "The terrace")
      pin = cell->Find("Opened/Header/Bookmark")->GetComponent<Button>();
  }
  ASSERT_TRUE(pin);
  pin->Click();
  EXPECT_EQ(counts(), (std::vector<std::string>{"0/2", "0/1"}));
}

// Only a quest with a place on the map is walked to: anything else leaves the player where they are.
TEST_F(BoardTaskTest, AnEntryWithNoPlaceOnTheMapLeadsNowhere) {
  Open(R"({"Completed": [1010], "Opened": [1020]})");
  QuestNavigation::GoToQuest(std::make_shared<EventBorderVisible>());
  EXPECT_FALSE(SceneGame::Instance()->ShowingQuest);
  RunSeconds(2);
  EXPECT_EQ(Screen(), ScreenState::MissionGame);
}

// A card whose place is in an area not yet downloaded offers the download first; turned down, the walk ends there and
// the lobby no longer counts a quest as being shown.
TEST_F(BoardTaskTest, AnAreaStillToDownloadIsOfferedFirstAndDecliningEndsTheWalk) {
  Open(R"({"Completed": [1010], "Opened": [1020]})");
  auto spot = std::make_shared<CustomQuestProgressItem>();
  spot->QuestId = 1;
  spot->AreaKey = "FarShore";
  QuestNavigation::GoToQuest(spot);
  RunSeconds(3);
  EXPECT_EQ(Screen(), ScreenState::Lobby);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::DownloadAssets));
  EXPECT_TRUE(SceneGame::Instance()->ShowingQuest);
  RunScript("tap DownloadAssets/Panel/Close\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DownloadAssets));
  EXPECT_FALSE(SceneGame::Instance()->ShowingQuest);
  TakeErrors();
}
