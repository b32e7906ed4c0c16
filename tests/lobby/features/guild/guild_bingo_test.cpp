/*
 * Tests a guild's bingo card from its data to the board: which items count as goals, what they
 * pay, and when the mark, the button and the popup show. A test loads a card into the popup's
 * static data and joins a guild by setting its id, and both are needed before a goal counts. Board
 * tests then put items down, select them and read the scene. The button and the event state follow
 * with a delay, so the tests let a little over a second pass before reading them.
 */
#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/features/guild/guild_bingo_popup.h"
#include "lobby/features/guild/guild_id_controller.h"
#include "support/board_test.h"
#include "views/ui_view_controller.h"

namespace {

using enum ItemType;

/// A guild's bingo loaded for a member, on a board with its screen, the selected item's buttons and the views.
class GuildBingoTest : public BoardTest {
 protected:
  void SetUp() override {
    // Guilds open past level 5.
    std::string profile = PastTheGuide;
    // Inserting at position 1 puts the new fields just after the opening brace. Their trailing
    // comma means the base profile must hold at least one field of its own.
    profile.insert(1, R"("Level": 6, "MainBoardForceExpand": 1, )");
    OpenLobby(profile, R"(<Object use="board/screen"/><Object use="board/item_actions" at="200 -800"/>
                          <Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)");
    User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  }

  /// Three goals: spades still wanted, tiles handed in and reached, which pay their repeat points.
  static void LoadCard(TimeSpan startsIn = TimeSpan::FromHours(-1), TimeSpan endsIn = TimeSpan::FromDays(2)) {
    // Times are offsets from now: by default the card began an hour ago and ends in two days, so
    // it is running. Two negative offsets make a card that is over.
    GuildBingoData card{.bingo_key = 7, .start_time = Clock::Now() + startsIn, .end_time = Clock::Now() + endsIn};
    card.missions = {
        {.goal = "xian_01", .goal_count = 3, .progress = 1, .point = 20, .repeat_point = 5},
        {.goal = "Tile_01", .goal_count = 2, .progress = 2, .submitted = true, .point = 30, .repeat_point = 4},
        {.goal = "hua_shui_chanpin_01", .point = 50, .repeat_point = 10}};
    GuildBingoPopup::SetData(card);
  }
  // A non-empty id stands for membership, and setting it back to an empty string leaves the guild.
  static void JoinGuild() { GuildIdController::Instance()->ReactiveId = "guild-1"; }
  // Asks for the state in the hierarchy, so a mark or button under a hidden parent counts as not
  // shown.
  static bool Shows(std::string_view path) { return Get(path)->IsActiveInHierarchy(); }
  // The wait is part of selecting, because the button can take up to a second to follow the
  // selection.
  static void Select(const Ref<ItemContent>& item) {
    Resolve<ItemSelectController>()->SetSelect(item);
    RunSeconds(1.1);
  }
};

TEST_F(GuildBingoTest, AGoalCountsOnlyOnALoadedRunningCardOfTheGuildThePlayerIsIn) {
  EXPECT_FALSE(GuildBingoPopup::IsQuestItem(xian_01)) << "no card";
  LoadCard();
  EXPECT_FALSE(GuildBingoPopup::IsQuestItem(xian_01)) << "no guild";
  JoinGuild();
  EXPECT_TRUE(GuildBingoPopup::IsQuestItem(xian_01));
  EXPECT_FALSE(GuildBingoPopup::IsQuestItem(Tile_03));
  // The spades are not handed in yet and pay the full 20. The tiles below are at 2 of 2 and handed
  // in, so they pay 4 and not 30.
  EXPECT_EQ(GuildBingoPopup::GetQuestPoint(xian_01), 20);
  EXPECT_EQ(GuildBingoPopup::GetQuestPoint(Tile_01), 4) << "handed in and reached: the repeat points";
  EXPECT_EQ(GuildBingoPopup::GetQuestPoint(Tile_03), 0);

  // Only the card is replaced and the membership stays, so the time alone makes the answer change.
  LoadCard(TimeSpan::FromDays(-3), TimeSpan::FromDays(-1));
  EXPECT_FALSE(GuildBingoPopup::IsQuestItem(xian_01)) << "ended";
  EXPECT_EQ(GuildBingoPopup::GetQuestPoint(xian_01), 0);
  GuildBingoPopup::SetData(GuildBingoData{.end_time = Clock::Now() + TimeSpan::FromDays(1)});
  EXPECT_FALSE(GuildBingoPopup::IsQuestItem(xian_01)) << "no goals";
}

TEST_F(GuildBingoTest, TheEventRunsWithinItsTimeForAMemberAndSaysSoOnlyOnChanges) {
  LoadCard(TimeSpan::FromSeconds(2), TimeSpan::FromSeconds(5));
  JoinGuild();
  std::vector<bool> seen;
  // A subscriber gets the current value at once, which is why the list already holds one false
  // before the event starts.
  const auto watch = GuildBingoPopup::IsEventEnabled().Subscribe([&](bool running) { seen.push_back(running); });
  RunSeconds(1.5);
  EXPECT_EQ(seen, std::vector<bool>{false});
  // The steps add up to 1.5 + 2 + 1.1 = 4.6 seconds, past the start at 2 and short of the end at
  // 5.
  Clock::Advance(TimeSpan::FromSeconds(2));
  RunSeconds(1.1);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  GuildIdController::Instance()->ReactiveId = "";
  RunSeconds(1.1);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  // The callback writes to the local list by reference, so the subscription has to end before the
  // list goes away.
  watch.Dispose();
}

TEST_F(GuildBingoTest, AMemberSeesTheMarkAndTheButtonOnAGoalAndTheButtonOpensTheCardAtIt) {
  LoadCard();
  JoinGuild();
  EnterBoard();
  const auto spade = Put(xian_01, {3, 4});
  const auto locked = Put(ItemLocalInfo{.Type = xian_01, .IsLock = true}, {1, 1});
  const auto other = Put(Tile_03, {5, 5});
  RunFrames(2);
  EXPECT_TRUE(Shows("Item3_4/Lift/BingoMark"));
  EXPECT_FALSE(Shows("Item1_1/Lift/BingoMark")) << "locked";
  EXPECT_FALSE(Shows("Item5_5/Lift/BingoMark"));

  Select(spade);
  ASSERT_TRUE(Shows("Actions/Bingo"));
  EXPECT_EQ(Get<Text>("Actions/Bingo/Value")->GetText(), "20");
  Select(other);
  EXPECT_FALSE(Shows("Actions/Bingo"));
  Select(locked);
  EXPECT_FALSE(Shows("Actions/Bingo")) << "a locked goal is not handed in";

  Select(spade);
  RunScript("tap Actions/Bingo\nwait 1");
  const auto card = UIViewController::CheckView<GuildBingoPopup>(ViewDB::GuildBingo);
  ASSERT_TRUE(card && card->IsShown());
  // The card opens at the goal's index in the mission list, and xian_01 is the first entry.
  EXPECT_EQ(card->Selected(), 0);
  EXPECT_TRUE(Shows("GuildBingo/Panel/Body/Board"));
  EXPECT_FALSE(Shows("GuildBingo/Panel/Body/Quest"));
  EXPECT_TRUE(Shows("Board/Cells/CellTemplate/Chosen")) << "the spade's square";
  RunScript("tap QuestTab\nwait 0.5");
  EXPECT_TRUE(Shows("GuildBingo/Panel/Body/Quest"));
  // Progress 1 of a goal count of 3, as loaded in the card.
  EXPECT_EQ(Get<Text>("Quest/Progress/Label")->GetText(), "1/3");
}

TEST_F(GuildBingoTest, AGoalIsMarkedOnTheMainBoardOnly) {
  LoadCard();
  JoinGuild();
  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  RunSeconds(0.6);
  // Any free cell will do on this board, so the item's object name is built from the cell found.
  const auto cell = Board().SlotManager.GetEmptyAny();
  ASSERT_TRUE(cell);
  Put(xian_01, *cell);
  RunFrames(2);
  EXPECT_FALSE(Shows(Format("Item{0}_{1}/Lift/BingoMark", cell->x, cell->y)));
}

TEST_F(GuildBingoTest, TheButtonHidesOnAGoalThatCannotBeHandedInAndKeepsItsLookWithNoSelection) {
  LoadCard();
  JoinGuild();
  EnterBoard();
  const auto spade = Put(xian_01, {3, 4});
  struct Case {
    const char* What;
    ItemLocalInfo Info;
    Coord Cell;
  };
  for (const Case& c : {Case{"in a bubble", {.Type = xian_01, .Bubble = true}, {1, 1}},
                        Case{"locked", {.Type = xian_01, .IsLock = true}, {2, 1}},
                        Case{"hidden", {.Type = xian_01, .Visible = ItemVisibility::HiddenWithVisibleInside}, {3, 1}},
                        Case{"disabled", {.Type = xian_01, .IsDisable = true}, {4, 1}}}) {
    // Going back to the plain spade brings the button up before each case; otherwise it could
    // still be hidden from the case before.
    Select(spade);
    ASSERT_TRUE(Shows("Actions/Bingo")) << c.What;
    Select(Put(c.Info, c.Cell));
    EXPECT_FALSE(Shows("Actions/Bingo")) << c.What;
  }

  Select(spade);
  Resolve<ItemSelectController>()->Clear();
  RunSeconds(1.1);
  EXPECT_TRUE(Shows("Actions/Bingo")) << "an empty selection keeps the last look";
  // A button without a recorded click reads as 0, and the checks below compare with the count
  // taken beforehand.
  const auto bingoClicks = [] {
    return User().AppEventData->LobbyDailyData.MissionGameButtonClicked.GetOr(MissiongameButtonCategory::Bingo, 0);
  };
  const int before = bingoClicks();
  RunScript("tap Actions/Bingo\nwait 1");
  EXPECT_EQ(bingoClicks(), before) << "nothing selected, nothing done";
  // The button still looks usable, but the tap neither counts a click nor creates the popup.
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::GuildBingo));

  Select(spade);
  RunScript("tap Actions/Bingo\nwait 1");
  EXPECT_EQ(bingoClicks(), before + 1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::GuildBingo));
}

TEST_F(GuildBingoTest, WithoutAGuildNoMarkOrButtonShowsEvenWithACardLoaded) {
  LoadCard();
  EnterBoard();
  const auto spade = Put(xian_01, {3, 4});
  RunFrames(2);
  EXPECT_FALSE(Shows("Item3_4/Lift/BingoMark"));
  Select(spade);
  EXPECT_FALSE(Shows("Actions/Bingo"));
  // Joining shows the mark at the board's next look at its quests (a new item is one), and the button within a second.
  JoinGuild();
  Put(Tile_03, {6, 6});
  // Selecting again also lets 1.1 seconds pass, enough for both the mark and the button to catch
  // up with joining.
  Select(spade);
  EXPECT_TRUE(Shows("Item3_4/Lift/BingoMark"));
  EXPECT_TRUE(Shows("Actions/Bingo"));
}

}  // namespace
