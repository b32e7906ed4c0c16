#include "lobby/features/quests/on_board_quest_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "analytics/hub.h"
#include "base/observable.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_quests.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/event_quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

constexpr auto Tile = static_cast<ItemType>(601);

/// The quests of the event boards, over a city board's saved items.
class OnBoardQuestTest : public LobbyTest {
 protected:
  void SetUp() override {
    // One free tile in each row that counts; a locked, a bubbled, a hidden, a disabled and an unplayed one.
    OpenLobby(R"({"DictBoardLocals": {"CityMan": {"BoardIdent": 4, "BoardItems": [
        [{"ItemType": 601}, {"ItemType": 601, "Lock": true}, {"ItemType": 601, "InsideBubble": true}],
        [{"ItemType": 601, "Visibility": 1}, {"ItemType": 601, "IsDisable": true}, {"ItemType": 601}],
        [{"ItemType": 601, "PossibleBoard": false}, {"ItemType": 602}, null]]}}})");
  }
};

TEST_F(OnBoardQuestTest, EachControllerServesItsOwnBoardAndCountsOnlyFreeItems) {
  auto& city = *EventCityBoardQuestController::Instance();
  auto& events = *EventQuestController::Instance();
  BoardQuests::Initialize(MergeBoardIdent::Main);
  EXPECT_EQ(city.Ident(), MergeBoardIdent::None);
  EXPECT_EQ(events.Quest(), nullptr) << "idle on the main board";
  EXPECT_EQ(city.GetItemCount(Tile), 0);

  BoardQuests::Initialize(MergeBoardIdent::CityMan);
  EXPECT_EQ(city.Ident(), MergeBoardIdent::CityMan);
  EXPECT_EQ(events.Quest(), nullptr);
  EXPECT_EQ(city.GetItemCount(Tile), 2);

  // The dialogue quest marks what it needs, and the board's items answer for all of its needs at once.
  GameData::LocalEventDialogueQuestData quest;
  quest.NeedItem = {"Tile_01", "Tile_02"};
  quest.NeedItemCount = {2, 1};
  EXPECT_FALSE(BoardQuests::IsQuestItem(MergeBoardIdent::CityMan, Tile));
  city.OpenQuest(&quest);
  EXPECT_TRUE(BoardQuests::IsQuestItem(MergeBoardIdent::CityMan, Tile));
  bool all = false;
  auto watching = city.ObservableHasAllQuestItem(&quest).Subscribe([&](bool value) { all = value; });
  RunFrames(2);
  EXPECT_TRUE(all);
  bool none = true;
  auto nothing = city.ObservableHasAllQuestItem(nullptr).Subscribe([&](bool value) { none = value; });
  EXPECT_FALSE(none) << "no quest has nothing to show";
  watching.Dispose();
  nothing.Dispose();
  city.OpenQuest(nullptr);
  EXPECT_FALSE(city.IsQuestItem(Tile));
}

TEST_F(OnBoardQuestTest, OnlyAFreeItemThatTheBoardsQuestWantsIsMarked) {
  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  RunSeconds(0.6);
  TakeErrors();  // the small saved board is widened to the grid
  auto& city = *EventCityBoardQuestController::Instance();
  GameData::LocalEventDialogueQuestData quest;
  quest.NeedItem = {"Tile_01"};
  quest.NeedItemCount = {3};
  city.OpenQuest(&quest);
  auto& board = *MergeBoardController::Instance()->Content();
  const auto marked = [&](Coord cell) {
    bool value = false;
    auto watching = board.ItemContentManager.Get(cell)->QuestNotice().Subscribe([&](bool is) { value = is; });
    watching.Dispose();
    return value;
  };
  // The free tiles are marked; a webbed, bubbled, hidden or disabled one is not, nor a tile of another kind.
  const std::pair<Coord, bool> cases[] = {{{0, 0}, true},  {{1, 2}, true},  {{0, 1}, false}, {{0, 2}, false},
                                          {{1, 0}, false}, {{1, 1}, false}, {{2, 1}, false}};
  for (const auto& [cell, expected] : cases) EXPECT_EQ(marked(cell), expected) << cell.x << "," << cell.y;

  bool free = false;
  auto watching = board.ItemContentManager.Get(Coord{0, 0})->QuestNotice().Subscribe([&](bool is) { free = is; });
  city.OpenQuest(nullptr);
  RunFrames(2);
  EXPECT_FALSE(free) << "the mark goes with the quest";
  watching.Dispose();
}

}  // namespace

namespace {

class OnBoardRemovalTest : public LobbyTest {
 protected:
  // Opens the lobby with the city board's 7 x 8 cells holding a tile wherever `tileAt` says, and its quests set up.
  void OpenCityBoardWithTilesWhere(const std::function<bool(int x, int y)>& tileAt) {
    std::string columns;
    for (int x = 0; x < 7; ++x) {
      std::string column;
      for (int y = 0; y < 8; ++y)
        column += std::string(y ? "," : "") + (tileAt(x, y) ? R"({"ItemType": 601})" : "null");
      columns += std::string(x ? "," : "") + "[" + column + "]";
    }
    OpenLobby(R"({"DictBoardLocals": {"CityMan": {"BoardIdent": 4, "BoardItems": [)" + columns + "]}}}");
    MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
    RunSeconds(0.6);
    BoardQuests::Initialize(MergeBoardIdent::CityMan);
  }
};

TEST_F(OnBoardRemovalTest, AQuestTakesOnlyTheItemsThatItCounted) {
  // A city board of seven columns and eight rows, with a tile at the top left and one a row further down.
  OpenCityBoardWithTilesWhere([](int x, int y) { return x == y && x < 2; });
  auto& city = *EventCityBoardQuestController::Instance();
  const auto& items = User().DictBoardLocals.At(MergeBoardIdent::CityMan)->BoardItems;
  // The first tile in reading order lies as if outside the rows in play, so the count leaves it out.
  items.At(0, 0)->PossibleBoard = false;
  ASSERT_EQ(city.GetItemCount(Tile), 1);
  city.RemoveBoardItem({{Tile, 1}});
  EXPECT_TRUE(items.At(0, 0)) << "the uncounted tile stays";
  EXPECT_FALSE(items.At(1, 1));
}

// Three wanted of six free tiles: the first three in reading order go, and tiles that are not free stay.
TEST_F(OnBoardRemovalTest, AQuestTakesItsCountInReadingOrderAndLeavesWhatIsNotFree) {
  OpenCityBoardWithTilesWhere([](int x, int y) { return y < 2 && x < 5; });
  auto& city = *EventCityBoardQuestController::Instance();
  const auto& items = User().DictBoardLocals.At(MergeBoardIdent::CityMan)->BoardItems;
  items.At(0, 0)->Lock = true;
  items.At(1, 0)->InsideBubble = true;
  items.At(2, 0)->Visibility = ItemVisibility::HiddenWithVisibleInside;
  items.At(3, 0)->IsDisable = true;
  ASSERT_EQ(city.GetItemCount(Tile), 6);
  city.RemoveBoardItem({{Tile, 3}});
  std::vector<bool> kept;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) kept.push_back(items.At(x, y) != nullptr);
  }
  EXPECT_EQ(kept, (std::vector<bool>{true, true, true, true, false, false, false, true, true, true}));
  EXPECT_EQ(city.GetItemCount(Tile), 3);
}

}  // namespace

namespace {

using EventQuestReportTest = LobbyTest;

// The event board's quests are the only ones that the event-quest report hears about.
TEST_F(EventQuestReportTest, ACompletedLemonQuestIsReportedWithItsCoinsAndTheQuestsDone) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00"}})");
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  BoardQuests::Initialize(MergeBoardIdent::LemonTree);
  auto& events = *EventQuestController::Instance();
  ASSERT_EQ(events.Ident(), MergeBoardIdent::LemonTree);
  analytics.Take();
  events.CompleteQuest(EventQuestController::FirstQuestId);
  const std::string calls = analytics.Take();
  EXPECT_THAT(calls, testing::HasSubstr("EVENT_TASK"));
  EXPECT_THAT(calls, testing::HasSubstr("CATEGORY=1010"));
  EXPECT_THAT(calls, testing::HasSubstr("TASK_SEQUENCE=1"));
  EXPECT_THAT(calls, testing::HasSubstr("TASK_EVENTCOIN=5"));
}

// A customer's task is worth its items' points per piece, and nothing for items that carry none.
TEST_F(EventQuestReportTest, ALemonQuestIsWorthItsItemsPointsAndOnlyOnItsOwnBoard) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["Item"]) {
    if (row["Name"] == "ningmeng_hua_02") row["LobbyEventPoint"] = 5;
  }
  for (auto& row : tables["EventQuestLemonTree"]) {
    if (row["Id"] != 1010) continue;
    row["NeedItem"] = {"ningmeng_hua_02", "ningmeng_yezi_02"};
    row["NeedItemCount"] = {2, 3};
  }
  GameData::Load(tables.dump());
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00"}})");
  auto& events = *EventQuestController::Instance();
  BoardQuests::Initialize(MergeBoardIdent::LemonTree);
  EXPECT_EQ(events.GetQuestEventPoints(1010), 10);
  BoardQuests::Initialize(MergeBoardIdent::Main);
  EXPECT_EQ(events.GetQuestEventPoints(1010), 0);
}

TEST_F(EventQuestReportTest, EachStartOfTheLemonBoardOpensTheFollowUpsOfWhatIsDoneOnce) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "Quest": {"Completed": [1010], "Opened": [1020]}}})");
  auto& events = *EventQuestController::Instance();
  for (const MergeBoardIdent board : {MergeBoardIdent::LemonTree, MergeBoardIdent::Main, MergeBoardIdent::LemonTree}) {
    BoardQuests::Initialize(board);
  }
  ASSERT_TRUE(events.Quest());
  EXPECT_EQ(events.Quest()->Opened.Items(), (std::vector<int>{1020, 1030}));
  EXPECT_EQ(events.Quest()->Completed.Items(), std::vector<int>{1010});
}

}  // namespace

namespace {

using LemonQuestStartTest = LobbyTest;

// A fresh lemon board opens its first quest; completing it pays its coins and experience, opens what follows it
// and never opens it again on a later start.
TEST_F(LemonQuestStartTest, TheFirstQuestOpensAtTheStartAndCompletingItPaysAndOpensWhatFollows) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00"}})");
  auto& events = *EventQuestController::Instance();
  BoardQuests::Initialize(MergeBoardIdent::LemonTree);
  ASSERT_TRUE(events.Quest());
  EXPECT_EQ(events.Quest()->Opened.Items(), std::vector<int>{EventQuestController::FirstQuestId});
  EXPECT_FALSE(events.IsClear(EventQuestController::FirstQuestId));

  const auto* row = EventQuestData::GetData(MergeBoardIdent::LemonTree, EventQuestController::FirstQuestId);
  ASSERT_TRUE(row);
  ASSERT_FALSE(row->CompleteOpenQuest.empty());
  ASSERT_GT(row->RewardEventCoin + row->RewardEventXP, 0);
  const int coins = User().EventCoin.Value();
  const int exp = User().EventDataLocal->Exp.Value();
  events.CompleteQuest(EventQuestController::FirstQuestId);
  EXPECT_EQ(User().EventCoin.Value() - coins, row->RewardEventCoin);
  EXPECT_EQ(User().EventDataLocal->Exp.Value() - exp, row->RewardEventXP);
  EXPECT_TRUE(events.IsClear(EventQuestController::FirstQuestId));
  EXPECT_EQ(events.Quest()->Opened.Items(), row->CompleteOpenQuest);

  BoardQuests::Initialize(MergeBoardIdent::LemonTree);
  EXPECT_EQ(events.Quest()->Opened.Items(), row->CompleteOpenQuest) << "nothing reopened or doubled";
  EXPECT_EQ(events.Quest()->Completed.Items(), std::vector<int>{EventQuestController::FirstQuestId});
}

}  // namespace
