/*
 * Exercises the buttons, the status bar and the switches that follow the selected board item: what
 * they offer, at what price, and what a tap does to the board and the balances. Tests put items on
 * an empty board, select them through ItemSelectController and read what shows. That selection is
 * shared by all of these parts, and selecting the same item again tells its listeners nothing, so
 * some tests pick another item in between. Expected balances count from 100 jewels and no coins.
 */
#include <nlohmann/json.hpp>

#include "analytics/hub.h"
#include "base/format.h"
#include "cooking/state/core/starter_common.h"
#include "economy/data_load.h"
#include "engine/audio/audio.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/items/item_bubble.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_mixer.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/guide/guide_local.h"
#include "lobby/sound/sound_ids.h"
#include "support/board_test.h"
#include "support/fake_analytics.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using enum ItemType;

class ItemActionsTest : public BoardTest {
 protected:
  void SetUp() override {
    OpenEmptyBoard(PastTheGuide,
                   R"(<Object use="board/item_actions" at="200 -700"/><Object use="board/stack_button" at="-300 -700"/>
                            <Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)");
  }
  // The two frames give the buttons time to catch up with the selection before a test reads them.
  static void Select(const Ref<ItemContent>& item) {
    Resolve<ItemSelectController>()->SetSelect(item);
    RunFrames(2);
  }
  /// The names of the buttons that show.
  static std::string Offered() {
    std::string names;
    for (const auto& button : Get<Transform>("Actions")->Children()) {
      if (button->GetObject().IsActiveSelf()) names += (names.empty() ? "" : " ") + button->GetObject().Name();
    }
    return names;
  }
};

TEST_F(ItemActionsTest, AMixersNeedsShowWhatItHasBeenFedOfEachAndOpenTheirItemsInfo) {
  const auto mixer = Put(ItemType::Paint_03, {2, 2});
  const auto needs = mixer->TryResolve<ItemMixer>()->GetInfo();
  ASSERT_FALSE(needs.empty());
  // Feeds the mixer one item of its first need, so the first slot should read 1 of what is wanted
  // and the second still 0. A mixer with a single need leaves the second slot hidden.
  mixer->TryResolve<ItemMixer>()->TryMixer(needs[0].Type);
  Select(mixer);
  const auto shown = [](std::string_view slot) {
    const auto& object = Get<Transform>(slot)->GetObject();
    return object.IsActiveSelf() ? Get<Text>(std::string(slot) + "/Count")->PlainText() : "hidden";
  };
  EXPECT_EQ(shown("FirstNeed"), Format("1/{0}", needs[0].Wanted));
  EXPECT_EQ(shown("SecondNeed"), needs.size() > 1 ? Format("0/{0}", needs[1].Wanted) : "hidden");

  ASSERT_FALSE(UIViewController::CheckView(ViewDB::ItemInfo));
  RunScript("tap FirstNeed");
  // Checked before the wait, while the click can still be heard.
  EXPECT_TRUE(Audio::IsPlaying(EnumName(SFX::xu_changjiande_dianji)));
  RunScript("wait 1");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::ItemInfo)) << "the need's item is looked up";
  RunScript("back\nwait 1");

  Select(Put(ItemType::Tile_01, {4, 4}));
  EXPECT_EQ(shown("FirstNeed") + " " + shown("SecondNeed"), "hidden hidden");
}

TEST_F(ItemActionsTest, OneChestOpensAtATimeAndJewelsFinishIt) {
  const auto first = Put(zongsede_xiongbu_01, {0, 0});
  const auto second = Put(zongsede_xiongbu_01, {1, 0});
  Select(first);
  RunScript("tap OpenChest");
  Select(second);
  // "Chest" is part of both OpenChest and SpeedUpChest, so this one search shows that neither is
  // offered.
  EXPECT_EQ(Offered().find("Chest"), std::string::npos);

  Select(first);
  // The price is read off the button, so the balance check ties what was shown to what was
  // charged.
  const int price = std::stoi(Get<Text>("SpeedUpChest/Value")->GetText());
  RunScript("tap SpeedUpChest");
  EXPECT_EQ(std::pair(first->ItemLocal()->Chest->State.Value(), User().Jewel.Value()),
            std::pair(ChestState::Opened, 100 - price));
  // The first chest is now opened and no longer opening, which frees the turn for the second.
  Select(second);
  EXPECT_TRUE(Offered().starts_with("OpenChest"));
}

// The chest lesson's blue chest is hurried for nothing; a closed chest that waits its turn is offered as soon as the
// opening one opens, without being chosen again.
TEST_F(ItemActionsTest, TheLessonsChestIsHurriedFreeAndTheNextChestIsOfferedOnceItOpens) {
  OpenEmptyBoard(R"({"Tutorial": {"FixedBlueChest01": [], "TutorialStep": {"OpenChest": false}}})",
                 R"(<Object use="board/item_actions" at="200 -700"/>)");
  const auto lesson = Put(lansede_xiongbu_01, {0, 0});
  const auto next = Put(zongsede_xiongbu_01, {1, 0});
  Select(lesson);
  // While the lesson's step is unfinished, the chest tells a wait of 3 seconds. The Skip(3)
  // further down runs exactly that out.
  EXPECT_EQ(Get<Text>("OpenChest/Value")->GetText(), TimeUtil::ToTimeString(TimeSpan::FromSeconds(3)));
  lesson->TryResolve<ItemChest>()->TryOpen();
  // As the lesson does once its chest starts: the seconds it left then are still to wait.
  *User().Tutorial->GetStep(TutorialStep::OpenChest) = true;
  RunFrames(2);
  EXPECT_EQ(std::pair(Offered(), Get<Text>("SpeedUpChest/Value")->GetText()),
            std::pair(std::string("SpeedUpChest"), std::string("0")));

  Select(next);
  EXPECT_EQ(Offered().find("Chest"), std::string::npos);
  Skip(3);
  ASSERT_EQ(lesson->ItemLocal()->Chest->State.Value(), ChestState::Opened);
  EXPECT_TRUE(Offered().starts_with("OpenChest"));
}

TEST_F(ItemActionsTest, TheSelectionRetellsOnlyWhenForcedAndLetsGoOfWhatIsStored) {
  auto& selection = *Resolve<ItemSelectController>();
  int told = 0;
  const auto watch = selection.Select().Subscribe([&told](const Ref<ItemContent>&) { ++told; });
  const auto tile = Put(Tile_01, {0, 0});
  // Drops whatever was told on subscribing and on placing the tile, so the count covers only the
  // selections below.
  told = 0;
  selection.SetSelect(tile);
  selection.SetSelect(tile);
  EXPECT_EQ(told, 1);
  selection.SetForceSelect(tile);
  EXPECT_EQ(told, 2);

  auto& inventory = *Resolve<ItemInventoryController>();
  // Storing the item takes it off the board and empties the selection. Pop puts the same item data
  // back, and the content now standing for it is looked up again for the comparison.
  inventory.Push(tile->ItemLocal());
  EXPECT_FALSE(selection.Select().Value());
  ASSERT_TRUE(inventory.Pop(tile->ItemLocal(), false));
  EXPECT_EQ(selection.Select().Value(), Items().Get(tile->ItemLocal())) << "taken out, and chosen";
  LeaveBoard();
  EXPECT_FALSE(selection.Select().Value());
}

/// The bar under the board, beside the buttons.
class SelectedItemBarTest : public ItemActionsTest {
 protected:
  // The buttons stay in the scene beside the bar because the chest steps are tapped through them.
  void SetUp() override {
    OpenEmptyBoard(PastTheGuide, R"(<Object use="board/item_actions" at="200 -700"/>
                                    <Object use="board/selected" at="0 -500" size="1080 200"/>)");
  }
  static std::string Status() { return Get<Text>("Selected/Status")->GetText(); }
  static std::string Level() { return Get<Text>("Selected/Slot/Count")->GetText(); }
};

TEST_F(SelectedItemBarTest, TheStatusLineSaysWhatHoldsTheItemBackBeforeWhatItIs) {
  using AppUtils::TermFormat;
  const auto resting = Put(huapen_05, {3, 3});
  // Emptying the pot's stock sets it cooling down, which its status line has to tell further on.
  resting->ItemLocal()->ReachingItemProduct->ProductAmount = 0;
  Skip(0);
  struct Case {
    ItemLocalInfo item;
    std::string status;
  };
  // A bubble's web shows as the bubble; a row not bought yet says nothing.
  for (const auto& [info, status] :
       {Case{{.Type = Tile_01}, DataItem::GetDescLoc(Tile_01)},
        Case{{.Type = Brick_04, .IsLock = true}, TermFormat("StatusBar_UnlockItemDesc")},
        Case{{.Type = Brick_04, .Bubble = true, .IsLock = true}, TermFormat("StatusBar_BubbleBreakDesc")},
        Case{{.Type = Tile_01, .IsDisable = true}, ""}}) {
    SCOPED_TRACE(DataItem::GetName(info.Type));
    Select(Put(info, {0, 0}));
    EXPECT_EQ(Status(), status);
    // Clears the cell so that the next case can use the same one.
    Items().Remove(Coord{0, 0});
  }
  Select(resting);
  EXPECT_EQ(Status(), TermFormat("ItemDescCooldown"));
  EXPECT_EQ(Level(), TermFormat("flower_level", "5"));
  // Guards the check below: the word for the highest level is expected only if Tile_03 really ends
  // its line. The pot before it shows its plain number, 5.
  ASSERT_TRUE(DataItem::IsMaxLevel(Tile_03));
  Select(Put(Tile_03, {2, 2}));
  EXPECT_EQ(Level(), TermFormat("flower_level", TermFormat("flower_level_max")));

  const auto web = Put({.Type = Brick_04, .IsLock = true}, {1, 1});
  Select(web);
  // A webbed item keeps its name, with the word for locked put before it in square brackets.
  EXPECT_EQ(Get<Text>("Selected/Name")->GetText(),
            "[" + TermFormat("ItemLocked") + "]" + DataItem::GetNameLoc(Brick_04));

  const auto first = Put(zongsede_xiongbu_01, {5, 0});
  const auto second = Put(zongsede_xiongbu_01, {6, 0});
  // From here two chests of the same kind go through the whole cycle: idle, one opening, the other
  // told to wait, the first ready to be tapped, and the other free again. Each line is read right
  // after the step that should change it.
  Select(first);
  EXPECT_EQ(Status(), DataItem::GetDescLoc(zongsede_xiongbu_01)) << "no chest opens yet";
  RunScript("tap OpenChest");
  RunFrames(2);
  EXPECT_EQ(Status(), TermFormat("StatusBar_OpeningChestDesc"));
  Select(second);
  EXPECT_EQ(Status(), TermFormat("StatusBar_OnlyOneChestOpen"));
  Select(first);
  RunScript("tap SpeedUpChest");
  RunFrames(2);
  EXPECT_EQ(Status(), TermFormat("StatusBar_ChestCanBeTapDesc"));
  Select(second);
  EXPECT_EQ(Status(), DataItem::GetDescLoc(zongsede_xiongbu_01)) << "the other may open now";
}

// The selected item that leaves the board is let go: the bar, which shows only while an item is selected, goes at once.
TEST_F(SelectedItemBarTest, TheBarGoesWithTheSelectedItemWhenItLeavesTheBoard) {
  Put(Tile_01, {1, 1});
  Select(Put(Tile_01, {0, 0}));
  ASSERT_TRUE(Get<Transform>("Selected")->GetObject().IsActiveSelf());
  // Removes the tile that is not selected first, so the bar's going afterwards can be put down to
  // the selected one.
  Items().Remove(Coord{1, 1});
  RunFrames(1);
  EXPECT_TRUE(Get<Transform>("Selected")->GetObject().IsActiveSelf()) << "another item's leaving changes nothing";
  Items().Remove(Coord{0, 0});
  RunFrames(1);
  EXPECT_FALSE(Get<Transform>("Selected")->GetObject().IsActiveSelf());
}

// Three of the objects switch themselves: one while something is selected, one while nothing is,
// and one only on the LemonTree board. The fourth has Self off, so it stays active and switches
// its target, the lamp, instead.
class SelectionSwitchTest : public BoardTest {
 protected:
  void SetUp() override {
    OpenEmptyBoard(PastTheGuide, R"(<Object name="Chosen"><ActiveBySelectItem/></Object>
      <Object name="NoneChosen"><ActiveByNonSelectdItem/></Object>
      <Object name="OnLemons"><ActiveBySelectItem Board="LemonTree"/></Object>
      <Object name="Switch"><ActiveByNonSelectdItem Self="false" Target="@Lamp"/></Object><Object name="Lamp"/>)");
  }
  /// The objects that show, in the fixture's order.
  static std::string Shown() {
    std::string names;
    for (const char* name : {"Chosen", "NoneChosen", "OnLemons", "Switch", "Lamp"}) {
      if (Get<Transform>(name)->GetObject().IsActiveSelf()) names += (names.empty() ? "" : " ") + std::string(name);
    }
    return names;
  }
};

TEST_F(SelectionSwitchTest, ObjectsFollowTheSelectionOnTheirOwnBoardAndMayShowAnother) {
  EXPECT_EQ(Shown(), "NoneChosen Switch Lamp");
  Resolve<ItemSelectController>()->SetSelect(Put(Tile_01, {0, 0}));
  EXPECT_EQ(Shown(), "Chosen Switch") << "the switch hides its lamp, not itself";
  MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
  // Gives the change of board time to finish before the objects are read.
  RunSeconds(0.6);
  EXPECT_EQ(Shown(), "Switch") << "on another board only that board's switches show, and its lamp is not this one's";
  Resolve<ItemSelectController>()->SetSelect(Items().ItemContents().front());
  EXPECT_EQ(Shown(), "OnLemons Switch");
}

TEST_F(ItemActionsTest, TheSkipsPriceFallsOnceASecondAndItsButtonGoesWithTheWait) {
  const auto pot = Put(huapen_05, {0, 0});
  pot->ItemLocal()->ReachingItemProduct->ProductAmount = 0;
  Skip(0);
  Select(pot);
  ASSERT_NE(Offered().find("SpeedUp"), std::string::npos);
  EXPECT_EQ(Get<Text>("SpeedUp/Value")->GetText(), "3");
  // With 200 seconds gone a third of the wait is left, which puts the whole at 300 seconds. The
  // price falls with it: 3 × 100 / 300 = 1.
  Skip(200);
  EXPECT_EQ(Get<Text>("SpeedUp/Value")->GetText(), "1") << "a third of the wait is a third of the price, rounded up";

  int clicks = 0;
  // Adds one whenever the click sound starts and nothing for other sounds, so a click played twice
  // would show as 2.
  Audio::Started().Add([&](std::string_view id) { clicks += id == EnumName(SFX::xu_changjiande_dianji); });
  RunScript("tap SpeedUp");
  // The skip refills the stock to 3 and takes the 1 jewel last shown: 100 - 1 = 99.
  EXPECT_EQ(std::pair(pot->ItemLocal()->ReachingItemProduct->ProductAmount.Value(), User().Jewel.Value()),
            std::pair(3, 99));
  EXPECT_EQ(clicks, 1) << "the skip clicks as it is pressed";
  EXPECT_EQ(Offered().find("SpeedUp"), std::string::npos) << "nothing left to skip";
}

TEST_F(ItemActionsTest, BubblesAndWebsOfferOnlyTheirRelease) {
  Select(Put({.Type = Brick_04, .Bubble = true}, {0, 0}));
  EXPECT_EQ(Offered(), "PopBubble");
  RunScript("tap PopBubble");
  Select(Put({.Type = Brick_04, .IsLock = true}, {1, 0}));
  EXPECT_EQ(Offered(), "Unlock");
  RunScript("tap Unlock\nwait 0.1");
  // Both bricks are ordinary items now, the one from the bubble and the one from the web, and the
  // one just freed can be sold.
  EXPECT_EQ(std::pair(Count(Brick_04), Offered()), std::pair(2, std::string("Sell")));
}

// A bubble's button tells its price and the time left. Popping it spends the jewels, is reported, and leaves the item
// itself on the cell, chosen; a bubble left to its minute leaves coins, reported as coins a bubble made.
TEST_F(ItemActionsTest, ABubblesButtonTellsItsPriceAndTimeAndItsPopAndItsCoinsAreReported) {
  // The fake is put in place before the controller starts, and the Firebase check is answered by
  // hand, so the reports that follow can be read from it.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto bubble = Put({.Type = Brick_04, .Bubble = true}, {0, 0});
  const int price = bubble->TryResolve<ItemBubble>()->Jewel();
  const int jewels = User().Jewel.Value();
  // One second of the bubble's minute passes, so the label must read 59 seconds.
  Skip(1);
  Select(bubble);
  EXPECT_EQ(Get<Text>("PopBubble/Value")->GetText(), ToText(price));
  EXPECT_EQ(Get<Text>("PopBubble/Label")->GetText(), TimeUtil::ToTimeString(TimeSpan::FromSeconds(59)));
  // Empties what has been recorded so far, so the next Take holds only what the pop reports.
  analytics.Take();
  RunScript("tap PopBubble");
  RunFrames(2);
  const Ref<ItemContent> popped = At({0, 0});
  ASSERT_TRUE(popped);
  EXPECT_EQ(std::pair(popped->ItemType(), popped->ItemLocal()->InsideBubble), std::pair(Brick_04, false));
  EXPECT_EQ(Resolve<ItemSelectController>()->Select().Value(), popped) << "chosen";
  EXPECT_EQ(User().Jewel.Value(), jewels - price);
  EXPECT_TRUE(Audio::IsPlaying(EnumName(SFX::xu_qipao_baoshi_xiaochu)));
  const std::string pop = analytics.Take();
  for (const std::string& part : {Format("HOW_MANY_JEWELS={0} CATEGORY=Object Bubble Unlock", price),
                                  std::string("CATEGORY_DETAIL=Brick_04"), std::string("buy_clone")}) {
    // Looks for the parts one by one, since the report also holds other text around them.
    EXPECT_NE(pop.find(part), std::string::npos) << part << " in " << pop;
  }

  Put({.Type = Brick_04, .Bubble = true}, {1, 0});
  // Runs the second bubble's whole minute out. The coins take its cell, and the amount reported is
  // compared with what Gold_03 is worth.
  Skip(60);
  RunFrames(2);
  EXPECT_EQ(At({1, 0})->ItemType(), Gold_03);
  const std::string coins = analytics.Take();
  EXPECT_NE(coins.find(Format("HOW_MANY_COINS={0} CATEGORY=Bubble", CalcItem::GetGold(Gold_03))), std::string::npos)
      << coins;
}

TEST_F(ItemActionsTest, AWebIsOfferedAtItsPriceOnceItsLessonIsDoneAndNeverOnAHiddenItem) {
  // The profile comes with quest 1030 completed. Asserting the removal makes sure that it was
  // there, and that its absence is what hides the button.
  ASSERT_TRUE(User().Quest->Completed.Remove(1030));
  const auto web = Put({.Type = Brick_04, .IsLock = true}, {0, 0});
  Select(web);
  EXPECT_EQ(Offered(), "");
  User().Quest->Completed.Add(1030);
  // Another item is picked in between because choosing the web again straight away would tell no
  // one, and the buttons would stay as they were.
  Select(Put(Tile_01, {1, 0}));
  Select(web);
  EXPECT_EQ(std::pair(Offered(), Get<Text>("Unlock/Value")->GetText()),
            std::pair(std::string("Unlock"), std::string("5")));
  // A webbed item again, with the quest done, so its hidden state is all that can hold the button
  // back.
  Select(Put({.Type = Brick_04, .Visible = ItemVisibility::HiddenWithVisibleInside, .IsLock = true}, {2, 0}));
  EXPECT_EQ(Offered(), "");
}

TEST_F(ItemActionsTest, TheGardensOwnProducersCanBeNeitherSoldNorThrownAway) {
  Select(Put(hua_shui_chanpin_01, {0, 0}));
  EXPECT_EQ(Offered().find("Dump"), std::string::npos);
  EXPECT_EQ(Offered().find("Sell"), std::string::npos);
  // An ordinary tile on the same board does get its Sell button, so the button's absence above
  // belongs to the producer.
  Select(Put(Tile_01, {1, 0}));
  EXPECT_NE(Offered().find("Sell"), std::string::npos);
}

TEST_F(ItemActionsTest, OnlyTheFirstSaleOfAProducerAsksAndTheLastCanBeUndone) {
  Select(Put(huayuan_gongjuxiang_04, {0, 0}));
  // The path Actions/Sell means the bar's button, while Body/Sell is the one in the question. Keep
  // closes the question and leaves the item where it was.
  RunScript("tap Actions/Sell\ntap Keep\nwait 1");
  EXPECT_EQ(Count(), 1);
  RunScript("tap Actions/Sell\ntap Body/Sell\nwait 1");
  EXPECT_EQ(std::pair(Count(), Offered()), std::pair(0, std::string("Undo")));
  // After the undo the same kind is sold again without a question. The 5 coins in the end are the
  // price of one sale, so the undo took back what the first had paid.
  RunScript("tap Undo\ntap Actions/Sell");
  EXPECT_EQ(std::pair(Count(), User().Gold.Value()), std::pair(0, 5));

  // The tap puts the stacked tile on the cell the sale left free, and the button hides once its
  // stack is empty.
  Resolve<ItemStackController>()->Push(MergeItemLocalFactory::CreateDefault(Tile_01));
  RunScript("tap StackButton");
  EXPECT_EQ(TypeAt({0, 0}), Tile_01);
  EXPECT_FALSE(Get<SceneObject>("StackButton")->IsActiveSelf());
}

// A price in coins is no sum of gems to ask about, however many gems the player holds.
TEST_F(ItemActionsTest, ARichPlayerSellsAValuableItemWithoutAQuestionAboutGems) {
  // The lobby's scene holds the starter that asks before gems are spent.
  Spawn("<Object name='MapStarter'><MapStarter InLobby='true'/></Object>");
  RunFrames(2);
  // Without the starter no question about gems could come up, and the test would pass without
  // showing anything.
  ASSERT_TRUE(Starter_Common::AbstractInstance());
  User().Jewel = 5000;
  // The kind is entered as sold already, which keeps the first-sale question away. Any other
  // question would hold the sale up and leave the item on the board.
  User().ItemSold = {huayuan_gongju_12};
  Select(Put(huayuan_gongju_12, {0, 0}));
  RunScript("tap Actions/Sell\nwait 1");
  EXPECT_EQ(std::pair(Count(), User().Gold.Value()), std::pair(0, DataItem::GetData(huayuan_gongju_12)->SaleGold));
  EXPECT_EQ(User().Jewel.Value(), 5000);
}

// An item without a price is thrown away for nothing: no coins, no undo, and its kind is not counted as sold.
TEST_F(ItemActionsTest, AnItemWithoutAPriceIsThrownAwayForGood) {
  Select(Put(Gold_01, {0, 0}));
  ASSERT_EQ(Offered().find("Sell"), std::string::npos);
  RunScript("tap Actions/Dump\nwait 1");
  // Four results in one comparison: the cell is empty, no coins came in, the sold list is still
  // empty and no undo is offered.
  EXPECT_EQ(std::tuple(TypeAt({0, 0}), User().Gold.Value(), User().ItemSold.size(), Offered().find("Undo")),
            std::tuple(None, 0, size_t{0}, std::string::npos));
}

class SaleMarkTest : public BoardTest {
 protected:
  static constexpr const char* Mark = R"(<Object name="Priced" active="false"><SaleItemOnOff/></Object>)";
  // Selects the item and returns whether the marked object is active afterwards, so each
  // expectation below covers one selection.
  static bool Select(const Ref<ItemContent>& item) {
    Resolve<ItemSelectController>()->SetSelect(item);
    RunFrames(2);
    return Get<SceneObject>("Priced")->IsActiveSelf();
  }
};

TEST_F(SaleMarkTest, MarksAPricedSelectionOnceSellingIsOpen) {
  OpenEmptyBoard(PastTheGuide, Mark);
  EXPECT_TRUE(Select(Put(Tile_01, {0, 0})));
  EXPECT_FALSE(Select(Put(Gold_01, {1, 0}))) << "coins have no price";
  EXPECT_FALSE(Select(Put({.Type = Tile_01, .Bubble = true}, {3, 0}))) << "not while it cannot be sold";
  EXPECT_FALSE(Select(Put({.Type = Tile_01, .IsLock = true}, {4, 0})));
  // Brings the mark back after three selections that hide it, so that the empty selection on the
  // next line has something to turn off.
  EXPECT_TRUE(Select(Put(Tile_01, {2, 0})));
  EXPECT_FALSE(Select({}));
}

TEST_F(SaleMarkTest, LeavesItsTargetAloneBeforeSellingOpens) {
  OpenEmptyBoard("{}", Mark);
  // The mark is set by hand in both directions: it stays on for coins, which would turn it off
  // later, and stays off for a tile, which would turn it on.
  Get<SceneObject>("Priced")->SetActive(true);
  EXPECT_TRUE(Select(Put(Gold_01, {0, 0})));
  Get<SceneObject>("Priced")->SetActive(false);
  EXPECT_FALSE(Select(Put(Tile_01, {1, 0})));
}

TEST_F(ItemActionsTest, EachQuestionBeforeASaleReportsOneAnswerAndSellsOnce) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto answers = [&] {
    std::vector<std::string> found;
    // The exchange leaves the recorded calls empty, so each use returns only the answers given
    // since the last one.
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "OBJ_SELLED_POPUP") found.push_back(call.Values.Find("CATEGORY")->ToString());
    }
    return found;
  };
  Select(Put(huayuan_gongjuxiang_04, {0, 0}));
  // Closing the question with back is an answer as well: it is reported as UNDO and the item
  // stays.
  RunScript("tap Actions/Sell\nwait 1\nback\nwait 1");
  EXPECT_EQ(std::pair(answers(), Count()), std::pair(std::vector<std::string>{"UNDO"}, 1));

  RunScript("tap Actions/Sell\nwait 1");
  const auto sell = Get<Button>("Body/Sell");
  // Both clicks come before the next frame. One SELL and the price paid once show that the second
  // click is ignored.
  sell->Click();
  sell->Click();
  RunSeconds(1);
  EXPECT_EQ(std::pair(answers(), Count()), std::pair(std::vector<std::string>{"SELL"}, 0));
  EXPECT_EQ(User().Gold.Value(), DataItem::GetData(huayuan_gongjuxiang_04)->SaleGold);
}

// The question before a first sale says how much merging the item took, and gives its tip on the main board alone.
TEST_F(ItemActionsTest, TheQuestionBeforeASaleFitsItsItemAndItsBoard) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["Item"]) {
    // Sets SaleConform to 2 for this kind, which the second case pairs with the high-level
    // wording. The tables are loaded before either item is placed.
    if (row["Name"] == "huayuan_gongjuxiang_05") row["SaleConform"] = 2;
  }
  GameData::Load(tables.dump());
  const struct {
    MergeBoardIdent Board;
    ItemType Type;
    const char* Term;
    bool Tip;
  } cases[] = {{MergeBoardIdent::Main, huayuan_gongjuxiang_04, "Popup_itemsellcheck_lowlevel", true},
               {MergeBoardIdent::LemonTree, huayuan_gongjuxiang_05, "Popup_itemsellcheck_highlevel", false}};
  for (const auto& [board, type, term, tip] : cases) {
    MergeBoardController::Instance()->Init(board);
    RunSeconds(0.6);
    // Empties the corner first, because each case puts its item on the same cell.
    Items().Remove(Coord{0, 0});
    Select(Put(type, {0, 0}));
    RunScript("tap Actions/Sell\nwait 1");
    ASSERT_TRUE(UIViewController::CheckView(ViewDB::SellCheck)) << term;
    EXPECT_EQ(Get<Text>("SellCheck/Panel/Body/Well/Message")->GetText(),
              AppUtils::TermFormat(term, DataItem::GetNameLoc(type)));
    EXPECT_EQ(Get<Transform>("SellCheck/Panel/Body/Tip")->IsActiveSelf(), tip) << term;
    // Leaves the question without selling, so the kind is not sold and the next case starts with
    // no view open.
    RunScript("back\nwait 1");
  }
}

// Where an advert would hurry the item, the bar offers the advert, and the item is not sold in its place.
TEST_F(ItemActionsTest, TheSaleGivesWayToTheAdvertThatHurriesTheItem) {
  // Adverts are offered to a player who has long paid nothing.
  User().FirstAccessDate = DateTime(2020, 1, 1);
  const auto chest = Put(zongsede_xiongbu_02, {0, 0});
  Select(chest);
  // Sell is offered while the chest is still closed, so its absence at the end comes from the
  // opening that the advert can hurry.
  EXPECT_NE(Offered().find("Sell"), std::string::npos) << Offered();
  chest->TryResolve<ItemChest>()->TryOpen();
  RunSeconds(1);
  Select(chest);
  EXPECT_NE(Offered().find("Advert"), std::string::npos) << Offered();
  EXPECT_EQ(Offered().find("Sell"), std::string::npos) << Offered();
}

TEST_F(ItemActionsTest, TheHandbookPaysEachRewardOnce) {
  Put(xian_01, {0, 0});
  Put({.Type = Tile_01, .IsLock = true}, {1, 0});
  ItemInfoPopup::CheckAndShow(xian_01, true);
  RunSeconds(1.5);
  // The two marks are the reward for xian_01 itself and the one for its collection; taking just
  // those two brings the count to 0. The webbed tile adds none.
  EXPECT_EQ(DataItem::AllRedCount(), 2);

  // Takes the item's reward, taps the same slot once more, then claims the collection. The second
  // tap must pay nothing, which is why the coins below equal a single InfoUnlockCoin.
  RunScript("tap xian_01/Slot/Reward\nwait 0.5\ntap xian_01/Slot\ntap Claim");
  EXPECT_EQ(DataItem::AllRedCount(), 0);
  EXPECT_EQ(User().Gold.Value(), DataItem::GetData(xian_01)->InfoUnlockCoin);
  EXPECT_EQ(User().Jewel.Value(), 100 + GameData::Find<GameData::ItemCategoryData>("xian")->CollectionJewel);
}

}  // namespace
