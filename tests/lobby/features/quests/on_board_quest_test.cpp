#include "lobby/features/quests/on_board_quest_controller.h"

#include <gtest/gtest.h>

#include "base/observable.h"
#include "lobby/board/logic/board_quests.h"
#include "lobby/features/local_events/event_quest_data.h"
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
  const GameData::LocalEventDialogueQuestData quest{{{Tile, 2}, {static_cast<ItemType>(602), 1}}};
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

}  // namespace
