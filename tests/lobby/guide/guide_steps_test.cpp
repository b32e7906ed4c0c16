#include "analytics/app_event_data_local.h"
#include "analytics/hub.h"
#include "base/message_broker.h"
#include "base/subject.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/guide_hand_merge.h"
#include "lobby/guide/guide_target.h"
#include "lobby/guide/steps/guide_step_buttons.h"
#include "lobby/guide/steps/guide_step_level_up.h"
#include "lobby/guide/steps/guide_step_quest.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/shop/shop_messages.h"
#include "lobby/story/dialogue_controller.h"
#include "support/board_test.h"
#include "support/fake_analytics.h"
#include "views/ui_view_controller.h"

namespace {

using enum ItemType;
using enum TutorialStep;

/// Past the board's merges, so that the chest's step is made at the start and no other hint shows.
constexpr const char* AtTheChest =
    R"({"Tutorial":{"TutorialStep":{"ProductItem1":true,"Merge_1_GardenToolBox01":true,"ProductItem2":true,)"
    R"("Merge_1_GardenToolBox02":true,"Merge_2_GardenTool01":true}}})";
// The board's first quests and the chest done: the backpack's button shows, and its lesson is owed.
constexpr const char* BackpackOwed =
    R"({"Quest":{"Completed":[1010,1020,1030]},"Tutorial":{"TutorialStep":{"ProductItem1":true,)"
    R"("Merge_1_GardenToolBox01":true,"ProductItem2":true,"Merge_1_GardenToolBox02":true,"Merge_2_GardenTool01":true,)"
    R"("OpenChest":true,"UnlockShopInven":false}}})";

class GuideStepsTest : public BoardTest {
 protected:
  static GuideController& Guide() { return *GuideController::Instance(); }
  void OpenBoardScreen(const std::string& profile) {
    OpenGameScene(profile);
    RunSeconds(1);
    User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
    MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(1);
  }
  static std::string DialogTerm() {
    const auto dialog = UIViewController::CheckView<GuideDialog>(ViewDB::GuideDialog);
    return dialog && dialog->GetObject().IsActiveInHierarchy() ? dialog->ShownTerm() : std::string();
  }
  void CloseAView() {
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(0.5);
    RunScript("back\nwait 0.5");
  }
  static void CompleteQuest(int id) {
    User().Quest->Completed.Add(id);
    RunFrames();
  }
};

// The chest's hint waits a second after the board last changed, so that a chest just dropped settles first.
TEST_F(GuideStepsTest, TheChestHintWaitsASecondAfterTheBoardLastChanged) {
  OpenBoardScreen(AtTheChest);
  Put(lansede_xiongbu_01, {3, 3});
  RunSeconds(0.6);
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_EQ(DialogTerm(), "");
  RunSeconds(0.6);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Chest_open");
}

// The chest's step points at an unopened chest, then, once it is selected, at its Open button; any chest that starts
// opening finishes it, and the hand moves to the speed-up, free for the lesson's chest. Only a brown one finishes the
// brown chest's step.
TEST_F(GuideStepsTest, AChestStartingToOpenFinishesTheChestStep) {
  OpenBoardScreen(AtTheChest);
  const auto chest = Put(lansede_xiongbu_01, {3, 3});
  RunSeconds(1.5);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Chest_open");

  chest->TryResolve<ItemChest>()->TryOpen();
  RunSeconds(0.5);
  EXPECT_TRUE(Guide().IsFinish(OpenChest));
  EXPECT_FALSE(Guide().IsFinish(OpenBrownChest));
  EXPECT_EQ(DialogTerm(), "");
  ASSERT_TRUE(chest->TryResolve<ItemChest>()->TryTutorialing()) << "its speed-up is free";
  EXPECT_FALSE(GuideHandClick::IsShow()) << "the speed-up shows with its chest chosen";
  RunScript("tap Item3_3\nwait 0.5");
  ASSERT_TRUE(Get<Transform>("SpeedUpChest")->GetObject().IsActiveInHierarchy());
  EXPECT_TRUE(GuideHandClick::IsShow());

  Skip(60);
  Put(zongsede_xiongbu_01, {4, 4})->TryResolve<ItemChest>()->TryOpen();
  RunFrames(2);
  EXPECT_TRUE(Guide().IsFinish(OpenBrownChest));
  RunScript("tap Item4_4\nwait 0.5");
  ASSERT_TRUE(Get<Transform>("SpeedUpChest")->GetObject().IsActiveInHierarchy());
  EXPECT_FALSE(GuideHandClick::IsShow()) << "a later chest's speed-up costs gems";
}

// Only an unopened chest is pointed at on the board, and a chest of any kind that starts opening finishes the step.
TEST_F(GuideStepsTest, AnyChestFinishesTheChestStepAndOnlyAnUnopenedOneIsPointedAt) {
  OpenBoardScreen(AtTheChest);
  Put(lansede_xiongbu_01, {3, 3})->ItemLocal()->Chest->State = ChestState::Opened;
  RunSeconds(1.5);
  EXPECT_FALSE(GuideHandClick::IsShow()) << "an opened chest";

  const auto gold = Put(jinzi_xiongbu_01, {1, 1});
  gold->TryResolve<ItemChest>()->TryOpen();
  RunSeconds(0.5);
  EXPECT_TRUE(Guide().IsFinish(OpenChest)) << "a chest of another kind";
}

// A chosen chest is pointed at its Open button only on the uncovered board.
TEST_F(GuideStepsTest, TheChestsOpenButtonIsNotPointedAtUnderAView) {
  OpenBoardScreen(AtTheChest);
  const auto chest = Put(lansede_xiongbu_01, {3, 3});
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(0.5);
  Resolve<ItemSelectController>()->SetSelect(chest);
  RunSeconds(1.5);
  EXPECT_FALSE(GuideHandClick::IsShow());
}

// The guide's box leaves the info card's buttons free, so that the chest's Open can be pressed while the line shows,
// fades the card's description under it and moves the item's name clear of it until it is closed.
TEST_F(GuideStepsTest, TheGuideBoxLeavesTheCardsButtonsAndTheItemsNameFree) {
  OpenBoardScreen(AtTheChest);
  Put(lansede_xiongbu_01, {3, 3});
  RunSeconds(1.5);
  RunScript("tap Item3_3\nwait 0.5");
  ASSERT_EQ(DialogTerm(), "TUTORIAL_Chest_open");
  const auto name = Get<Text>("BoardBar/Info/Selected/Name");
  const auto status = Get<Text>("BoardBar/Info/Selected/Status");
  const Rect box = Get<Image>("GuideDialog/Box")->WorldBounds();
  const Rect open = Get<Image>("OpenChest")->WorldBounds();
  EXPECT_EQ(name->Alpha(), 1);
  EXPECT_FALSE(name->WorldBounds().Overlaps(box));
  EXPECT_FALSE(name->WorldBounds().Overlaps(open));
  EXPECT_EQ(status->Alpha(), 0);
  const float aside = name->WorldBounds().x;
  RunScript("tap OpenChest\nwait 0.5");
  EXPECT_TRUE(Guide().IsFinish(OpenChest));
  EXPECT_EQ(DialogTerm(), "");
  EXPECT_LT(name->WorldBounds().x, aside) << "back at the card's left";
  EXPECT_EQ(status->Alpha(), 1);
}

// A mixer's needs and its sale fill the room that the name moves into while the guide's box is up, so the name fades
// there rather than show half under them.
TEST_F(GuideStepsTest, TheItemsNameFadesWhereTheCardsButtonsLeaveItNoRoom) {
  // Selling is open, so the sale button stands beside the two needs.
  OpenBoardScreen(
      R"({"Quest":{"Completed":[1030,2250]},"Tutorial":{"TutorialStep":{"ProductItem1":true,"Merge_1_GardenToolBox01":true,)"
      R"("ProductItem2":true,"Merge_1_GardenToolBox02":true,"Merge_2_GardenTool01":true}}})");
  Put(Paint_03, {1, 1});
  RunSeconds(1.5);
  GuideSteps::ShowDialog("TUTORIAL_Slot_tap");
  RunSeconds(0.5);
  const auto name = Get<Text>("BoardBar/Info/Selected/Name");
  RunScript("tap Item1_1\nwait 0.5");
  ASSERT_TRUE(Get<Image>("FirstNeed")->GetObject().IsActiveInHierarchy());
  ASSERT_TRUE(name->WorldBounds().Overlaps(Get<Image>("FirstNeed")->WorldBounds()));
  EXPECT_EQ(name->Alpha(), 0);
}

// A quest's steps finish when it enters the completed list, at once if it is there already; another quest does not.
TEST_F(GuideStepsTest, TheQuestStepsFinishWithTheirOwnQuest) {
  OpenLobby(R"({"Quest":{"Completed":[1010]}})");
  Guide().Instantiate<GuideStepQuestClear>(QuestClear1000, 1010);
  Guide().Instantiate<GuideStepQuestClear>(QuestClear1030, 1030);
  Guide().Instantiate<GuideStepQuestComplete>(Quest1030, 1030);
  Guide().Instantiate<GuideStepQuestComplete>(Quest1020, 1010);
  RunFrames();
  EXPECT_TRUE(Guide().IsFinish(QuestClear1000));
  EXPECT_TRUE(Guide().IsFinish(Quest1020));
  CompleteQuest(1020);
  EXPECT_FALSE(Guide().IsFinish(QuestClear1030));
  EXPECT_FALSE(Guide().IsFinish(Quest1030));
  CompleteQuest(1030);
  EXPECT_TRUE(Guide().IsFinish(QuestClear1030));
  EXPECT_TRUE(Guide().IsFinish(Quest1030));
}

// A complete quest's step points at its place on the map one frame after the map shows, again on each return from
// the board, and never on the board itself.
// A quest whose needs are not met is not pointed at on the map, however often the map comes back.
TEST_F(GuideStepsTest, TheQuestStepPointsAtNothingWhileItsQuestIsNotYetComplete) {
  OpenGameScene(R"({"Star": 0})");
  RunSeconds(2);
  Guide().Instantiate<GuideStepQuestComplete>(Quest1030, 1010);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(1);
  ScreenController::Instance()->TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_FALSE(GuideHandClick::IsShow()) << "the quest still wants its star";
}

// A step that follows another waits for it before it looks at its quest at all.
TEST_F(GuideStepsTest, TheQuestStepWaitsForTheStepBeforeIt) {
  OpenGameScene(R"({"Star": 1})");
  RunSeconds(2);
  Guide().Instantiate<GuideStepQuestComplete>(Quest1030, 1010, Guide().CreateGuidePreSolving(OpenChest));
  RunSeconds(1);
  EXPECT_FALSE(GuideHandClick::IsShow());
  Guide().SetFinish(OpenChest);
  RunFrames(3);
  EXPECT_TRUE(GuideHandClick::IsShow()) << "the map is shown and the quest complete";
}

TEST_F(GuideStepsTest, TheQuestStepPointsAtItsPlaceOnEachReturnToTheMap) {
  OpenGameScene(R"({"Star": 1})");
  RunSeconds(2);
  constexpr auto Funnel = AnalyticsController::FirstProgress_V2::Quest_Finished_3000;
  Guide().Instantiate<GuideStepQuestComplete>(Quest1030, 1010, std::nullopt, GuideAppEventV2{Funnel});
  RunFrames(3);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_TRUE(User().AppEventData->ContainsFirstProgress(static_cast<int>(Funnel))) << "its funnel step, as it points";
  GuideHandClick::Despawn();
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(1);
  EXPECT_FALSE(GuideHandClick::IsShow());
  ScreenController::Instance()->TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_FALSE(Guide().IsFinish(Quest1030));
}

// The map is looked at one frame after it shows, not in the frame of the switch, so that the map's own arrivals
// run first; the funnel step is reported as the camera moves.
TEST_F(GuideStepsTest, TheQuestStepLooksAtTheMapOneFrameAfterItShows) {
  OpenGameScene(R"({"Star": 1})");
  RunSeconds(2);
  const auto screens = ScreenController::Instance();
  screens->TransitionForce(ScreenState::MissionGame);
  RunSeconds(1.5);
  ASSERT_EQ(screens->ScreenState().Value(), ScreenState::MissionGame);
  constexpr auto Funnel = AnalyticsController::FirstProgress_V2::Quest_Finished_3000;
  Guide().Instantiate<GuideStepQuestComplete>(Quest1030, 1010, std::nullopt, GuideAppEventV2{Funnel});
  RunSeconds(1);
  const auto reported = [] { return User().AppEventData->ContainsFirstProgress(static_cast<int>(Funnel)); };
  EXPECT_FALSE(reported()) << "nothing is pointed at on the board";
  screens->TransitionForce(ScreenState::Lobby);
  for (int frame = 0; frame < 120 && screens->ScreenState().Value() != ScreenState::Lobby; ++frame) {
    EXPECT_FALSE(reported()) << "the map is not shown yet";
    RunFrames(1);
  }
  ASSERT_EQ(screens->ScreenState().Value(), ScreenState::Lobby);
  EXPECT_FALSE(reported()) << "not in the frame the map shows";
  RunFrames(1);
  EXPECT_TRUE(reported()) << "the next frame";
  EXPECT_TRUE(GuideHandClick::IsShow());
  const auto* row = QuestData::GetData(1010);
  ASSERT_TRUE(row && !row->CompleteObjIndexes.empty());
  const auto map = SceneGame::Instance();
  const auto place = map->mapManager->GetPlaceable(row->CompleteAreaKey, row->CompleteObjIndexes.front());
  ASSERT_TRUE(place);
  EXPECT_EQ(map->cameraManager->GetTarget()->Position(), place->Position() + Vector3(-0.5f, -1, 0))
      << "the camera goes to where the quest is carried out";
  // Finishing leaves the hand to its own rules.
  CompleteQuest(1010);
  EXPECT_TRUE(Guide().IsFinish(Quest1030));
  EXPECT_TRUE(GuideHandClick::IsShow());
}

// A quest the table does not know is pointed at nowhere, but its funnel step is still reported.
TEST_F(GuideStepsTest, AQuestWithoutItsRowIsPointedAtNowhere) {
  OpenGameScene(R"({"Star": 0})");
  RunSeconds(2);
  constexpr auto Funnel = AnalyticsController::FirstProgress_V2::Quest_Finished_3000;
  const auto step =
      Guide().Instantiate<GuideStepQuestComplete>(Quest1030, 987654, std::nullopt, GuideAppEventV2{Funnel});
  const auto camera = SceneGame::Instance()->cameraManager;
  const Vector3 before = camera->GetTarget()->Position();
  step->LobbyMoveToQuest();
  EXPECT_EQ(camera->GetTarget()->Position(), before);
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_TRUE(User().AppEventData->ContainsFirstProgress(static_cast<int>(Funnel)));
}

// A step that has finished watches the map no more: its quest, still complete, is not pointed at again.
TEST_F(GuideStepsTest, AFinishedQuestStepPointsNoMore) {
  OpenGameScene(R"({"Star": 1})");
  RunSeconds(2);
  Guide().Instantiate<GuideStepQuestComplete>(Quest1030, 1010);
  RunFrames(3);
  ASSERT_TRUE(GuideHandClick::IsShow());
  GuideHandClick::Despawn();
  Guide().SetFinish(Quest1030);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(1);
  ScreenController::Instance()->TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_FALSE(GuideHandClick::IsShow());
}

// The stack's step waits for a view to close before it looks, points while its item tops the stack, and finishes when
// that item, not another, is taken out.
TEST_F(GuideStepsTest, TheStackStepWaitsForAViewToCloseAndEndsWithItsItem) {
  OpenBoardScreen(AtTheChest);
  const auto stack = Guide().Resolve<ItemStackController>();
  // The stack is taken from its far end: the chest comes out first.
  stack->Push(MergeItemLocalFactory::CreateDefault(lansede_xiongbu_01));
  stack->Push(MergeItemLocalFactory::CreateDefault(Tile_01));
  Guide().Instantiate<GuideStepStackItem>(StackItemBlueChest01, lansede_xiongbu_01);
  RunFrames(2);
  EXPECT_EQ(DialogTerm(), "");
  CloseAView();
  RunFrames(2);
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Slot_tap");
  EXPECT_TRUE(GuideHandClick::IsShow());

  stack->Pop();
  RunFrames(2);
  EXPECT_TRUE(Guide().IsFinish(StackItemBlueChest01));
  EXPECT_FALSE(GuideHandClick::IsShow());
}

// A view closing over another still open leaves the board covered: the stack's hint waits for the last one. Past the
// idle hint's levels, nothing but the step's end takes its hand away.
TEST_F(GuideStepsTest, TheStackStepWaitsForTheLastViewOverTheBoardToClose) {
  OpenBoardScreen(std::string(R"({"Level":5,)") + (AtTheChest + 1));
  const auto stack = Guide().Resolve<ItemStackController>();
  stack->Push(MergeItemLocalFactory::CreateDefault(lansede_xiongbu_01));
  Guide().Instantiate<GuideStepStackItem>(StackItemBlueChest01, lansede_xiongbu_01);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(0.5);
  UIViewController::ShowView("Shop");
  RunSeconds(0.5);
  RunScript("back\nwait 0.5");
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Quest));
  EXPECT_EQ(DialogTerm(), "");
  EXPECT_FALSE(GuideHandClick::IsShow());
  RunScript("back\nwait 0.5");
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Slot_tap");
  EXPECT_TRUE(GuideHandClick::IsShow());
  stack->Pop();
  RunFrames(2);
  EXPECT_TRUE(Guide().IsFinish(StackItemBlueChest01));
  EXPECT_FALSE(GuideHandClick::IsShow());
}

TEST_F(GuideStepsTest, TheStackStepIgnoresOtherItems) {
  OpenBoardScreen(AtTheChest);
  const auto stack = Guide().Resolve<ItemStackController>();
  stack->Push(MergeItemLocalFactory::CreateDefault(Tile_01));
  Guide().Instantiate<GuideStepStackItem>(StackItemBlueChest01, lansede_xiongbu_01);
  CloseAView();
  RunFrames(2);
  EXPECT_EQ(DialogTerm(), "");
  stack->Pop();
  RunFrames(2);
  EXPECT_FALSE(Guide().IsFinish(StackItemBlueChest01));
}

// Sales are greeted once, on the board, the moment they open.
TEST_F(GuideStepsTest, TheSalesGreetingComesOnceWhenSalesOpen) {
  OpenBoardScreen(AtTheChest);
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShopSale>(ShopPurchase, Observable<bool>(possible));
  possible.OnNext(false);
  RunFrames(2);
  EXPECT_FALSE(Guide().IsFinish(ShopPurchase));
  possible.OnNext(true);
  RunSeconds(0.5);
  EXPECT_TRUE(Guide().IsFinish(ShopPurchase));
  EXPECT_EQ(DialogTerm(), "TUTORIAL_UnlockShopSale");
  RunScript("tap GuideDialog/Box/OK\nwait 0.5");
  EXPECT_EQ(DialogTerm(), "TUTORIAL_UnlockShopSale2");
  RunScript("tap GuideDialog/Box/OK\nwait 0.5");
  EXPECT_EQ(DialogTerm(), "");
}

// A lesson speaks through its own bubble and covers the box with its mask: the greeting waits for the lesson's end,
// and then for a line already shown to be read, rather than cutting it off.
TEST_F(GuideStepsTest, TheSalesGreetingWaitsForALessonAndForTheLineShown) {
  OpenBoardScreen(AtTheChest);
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  const std::string lesson(TutorialNames::FlowerGameplay);
  tutorials.TryBeginTutorial(lesson);
  RunFrames(2);
  ASSERT_TRUE(tutorials.IsTutorialActive());
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShopSale>(ShopPurchase, Observable<bool>(possible));
  possible.OnNext(true);
  RunSeconds(1);
  EXPECT_FALSE(Guide().IsFinish(ShopPurchase));
  EXPECT_EQ(DialogTerm(), "");

  GuideSteps::ShowDialog("TUTORIAL_Slot_tap");
  tutorials.FinishTutorial(lesson);
  RunSeconds(0.5);
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Slot_tap");
  RunScript("tap GuideDialog/Box/OK\nwait 0.5");
  EXPECT_EQ(DialogTerm(), "TUTORIAL_UnlockShopSale");
  EXPECT_TRUE(Guide().IsFinish(ShopPurchase));
}

// The garden's first visit speaks its own lesson: the backpack's greeting, owed on the same board, waits until the
// lesson is over and then points from a board item to the backpack.
TEST_F(GuideStepsTest, TheBackpackGreetingWaitsForTheLessonOnItsBoard) {
  // The backpack's button shows once its task is done.
  OpenBoardScreen(BackpackOwed);
  Put(Tile_01, {2, 2});
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  const std::string lesson(TutorialNames::FlowerGameplay);
  tutorials.TryBeginTutorial(lesson);
  RunFrames(2);
  ASSERT_TRUE(tutorials.IsTutorialActive());
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShowClickInventory>(UnlockShopInven, Observable<bool>(possible));
  possible.OnNext(true);
  RunSeconds(1);
  EXPECT_TRUE(Guide().IsFinish(UnlockShopInven));
  EXPECT_EQ(DialogTerm(), "");
  EXPECT_FALSE(GuideHandMerge::IsShow());

  tutorials.FinishTutorial(lesson);
  RunSeconds(0.5);
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Inventory");
  EXPECT_TRUE(GuideHandMerge::IsShow());
  RunScript("tap GuideDialog/Box/OK\nwait 0.5");
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Inventory2");
  EXPECT_FALSE(GuideHandMerge::IsShow());
}

// An event's board has no backpack: its lines wait for a board that shows one, rather than point at nothing.
TEST_F(GuideStepsTest, TheBackpacksLinesWaitForABoardThatShowsTheBackpack) {
  OpenBoardScreen(BackpackOwed);
  Put(Tile_01, {2, 2});
  const Ref<Transform> backpack = GuideTarget::Find(GuideTarget::Inventory);
  ASSERT_TRUE(backpack);
  backpack->GetObject().SetActive(false);
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShowClickInventory>(UnlockShopInven, Observable<bool>(possible));
  possible.OnNext(true);
  RunSeconds(1);
  EXPECT_EQ(DialogTerm(), "");
  EXPECT_FALSE(GuideHandMerge::IsShow());

  backpack->GetObject().SetActive(true);
  RunSeconds(0.5);
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Inventory");
  EXPECT_TRUE(GuideHandMerge::IsShow());
}

// Its task done on an event's board, which has no backpack, the backpack's lesson is not yet given: it is given, and
// counted, once the main board opens, so a player who leaves from the event's board still meets it.
TEST_F(GuideStepsTest, TheBackpacksLessonDoneOnAnEventsBoardIsGivenOnTheMainBoard) {
  OpenBoardScreen(
      R"({"Quest":{"Completed":[1010,1020,1030]},"Tutorial":{"TutorialStep":{"ProductItem1":true,)"
      R"("Merge_1_GardenToolBox01":true,"ProductItem2":true,"Merge_1_GardenToolBox02":true,"Merge_2_GardenTool01":true,)"
      R"("OpenChest":true,"UnlockShopInven":false}}})");
  Put(Tile_01, {2, 2});
  // The stand's board opens before the curtain lifts on the main one.
  MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
  RunSeconds(1);
  ASSERT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShowClickInventory>(UnlockShopInven, Observable<bool>(possible));
  possible.OnNext(true);
  RunSeconds(1);
  EXPECT_FALSE(Guide().IsFinish(UnlockShopInven));
  EXPECT_EQ(DialogTerm(), "");

  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  EXPECT_TRUE(Guide().IsFinish(UnlockShopInven));
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Inventory");
  EXPECT_TRUE(GuideHandMerge::IsShow());
}

// On a board of nothing but locked, hidden and switched-off items the backpack's step ends at once, reported, with no
// hand and no lines: none of those items may be dragged.
TEST_F(GuideStepsTest, TheBackpackStepWithNoFreeItemEndsReportedWithoutAHand) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenBoardScreen(BackpackOwed);
  Put(ItemLocalInfo{.Type = Tile_01, .IsLock = true}, {1, 1});
  Put(ItemLocalInfo{.Type = Tile_01, .Visible = ItemVisibility::HiddenWithVisibleInside}, {2, 2});
  Put(ItemLocalInfo{.Type = Tile_01, .IsDisable = true}, {3, 3});
  analytics.Take();
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShowClickInventory>(UnlockShopInven, Observable<bool>(possible));
  possible.OnNext(true);
  RunSeconds(1);
  EXPECT_TRUE(Guide().IsFinish(UnlockShopInven));
  EXPECT_THAT(analytics.Take(), testing::HasSubstr("complete_guide"));
  EXPECT_FALSE(GuideHandMerge::IsShow());
  EXPECT_EQ(DialogTerm(), "");
}

// The book's hand waits for the lobby's map, though the book opened on the board, and then for its button to have
// faded in whole.
TEST_F(GuideStepsTest, TheBookWaitsForTheMapAndForItsButtonToShowWhole) {
  OpenBoardScreen(R"({"Quest":{"Completed":[1130]},"Tutorial":{"TutorialStep":{"UnlockBook":true}}})");
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShowClickBook>(LevelUp, Observable<bool>(possible));
  possible.OnNext(true);
  RunSeconds(1);
  EXPECT_FALSE(Guide().IsFinish(LevelUp)) << "on the board";
  ScreenController::Instance()->TransitionForce(ScreenState::Lobby);
  const Ref<Transform> book = GuideTarget::Find(GuideTarget::Book);
  ASSERT_TRUE(book);
  const Ref<Image> picture = book->GetObject().GetComponentInChildren<Image>();
  ASSERT_TRUE(picture);
  picture->SetAlpha(0.5f);
  RunSeconds(2);
  EXPECT_FALSE(Guide().IsFinish(LevelUp)) << "the button has not faded in";
  EXPECT_FALSE(GuideHandClick::IsShow());
  picture->SetAlpha(1);
  RunSeconds(0.5);
  EXPECT_TRUE(Guide().IsFinish(LevelUp));
  EXPECT_TRUE(GuideHandClick::IsShow());
}

// The back key pages the box as its OK does, and leaves the board only once the box is gone.
TEST_F(GuideStepsTest, TheBackKeyOnTheGuideBoxIsItsOk) {
  OpenBoardScreen(AtTheChest);
  int oks = 0;
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShopSale>(ShopPurchase, Observable<bool>(possible));
  possible.OnNext(true);
  RunSeconds(0.5);
  UIViewController::CheckView<GuideDialog>(ViewDB::GuideDialog)->ObservableClickOK().Subscribe(&Guide(), [&] {
    ++oks;
  });
  for (const char* next : {"TUTORIAL_UnlockShopSale2", ""}) {
    RunScript("back\nwait 0.5");
    EXPECT_EQ(DialogTerm(), next);
    EXPECT_TRUE(GuideSteps::IsBoardScreen());
  }
  EXPECT_EQ(oks, 2);
  RunScript("back\nwait 3");
  EXPECT_TRUE(GuideSteps::IsLobbyScreen());
}

// The first purchase is pointed at only once the shop has been open, and only on the main board with no view over
// it; the purchase finishes the step and takes its words away.
TEST_F(GuideStepsTest, TheFirstPurchaseIsPointedAtOnTheFreeMainBoardOnceTheShopHasOpened) {
  OpenBoardScreen(AtTheChest);
  const Subject<bool> possible;
  const auto step = Guide().Instantiate<GuideStepShopPurchase>(ShopPurchase, Observable<bool>(possible));
  ASSERT_TRUE(step);
  possible.OnNext(false);
  RunFrames(2);
  EXPECT_EQ(step->Process(), 0);
  EXPECT_FALSE(GuideHandClick::IsShow());
  possible.OnNext(true);
  RunFrames(2);
  EXPECT_EQ(step->Process(), 1);
  EXPECT_EQ(DialogTerm(), "TUTORIAL_UnlockShopSale");

  step->OnPurchased();
  RunSeconds(0.5);
  EXPECT_TRUE(Guide().IsFinish(ShopPurchase));
  EXPECT_EQ(step->Process(), 3);
  EXPECT_EQ(DialogTerm(), "");
  // Closing a view after the purchase points at the shop button no more.
  CloseAView();
  EXPECT_EQ(step->Process(), 3);
}

// Only the main board shows the way to the shop: on another board the hint waits for the next chance on the main one.
TEST_F(GuideStepsTest, TheShopIsPointedAtOnlyFromTheMainBoard) {
  OpenBoardScreen(AtTheChest);
  User().Board(MergeBoardIdent::FlowerGarden)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  RunFrames(2);
  const Subject<bool> possible;
  const auto step = Guide().Instantiate<GuideStepShopPurchase>(ShopPurchase, Observable<bool>(possible));
  ASSERT_TRUE(step);
  possible.OnNext(true);
  RunFrames(2);
  EXPECT_EQ(step->Process(), 0);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  possible.OnNext(true);
  RunFrames(2);
  EXPECT_EQ(step->Process(), 1);
}

// A purchase counts for the step only once the step has seen the shop open; then it leads out of the shop to the stack.
TEST_F(GuideStepsTest, APurchaseInTheShopTheStepOpenedIsTheGuidedOne) {
  OpenBoardScreen(AtTheChest);
  const Subject<bool> possible;
  const auto step = Guide().Instantiate<GuideStepShopPurchase>(ShopPurchase, Observable<bool>(possible));
  ASSERT_TRUE(step);
  possible.OnNext(true);
  RunFrames(2);
  ASSERT_EQ(step->Process(), 1);
  MessageBroker::Publish(PurchasedMsg{"Gems_0"});
  MessageBroker::Publish(ItemStackPop{ItemType::huayuan_gongju_01});
  RunFrames(2);
  EXPECT_FALSE(Guide().IsFinish(ShopPurchase)) << "bought elsewhere, before the shop opened";

  // A shop opened while sales are shut is not the step's; once they open, the shop still on top is.
  possible.OnNext(false);
  UIViewController::ShowView("Shop");
  RunSeconds(0.5);
  EXPECT_EQ(step->Process(), 1);
  possible.OnNext(true);
  RunFrames(2);
  ASSERT_EQ(step->Process(), 2);
  // Closed unbought, the shop leads nowhere.
  UIViewController::HideView("Shop");
  RunSeconds(0.5);
  EXPECT_LT(step->Process(), 3);
  UIViewController::ShowView("Shop");
  RunSeconds(0.5);
  ASSERT_EQ(step->Process(), 2);
  MessageBroker::Publish(PurchasedMsg{"Gems_0"});
  RunFrames(2);
  EXPECT_TRUE(Guide().IsFinish(ShopPurchase));
  EXPECT_EQ(step->Process(), 3);
  UIViewController::HideView("Shop");
  RunSeconds(0.5);
  EXPECT_EQ(step->Process(), 4) << "the stack comes next";
  EXPECT_EQ(DialogTerm(), "TUTORIAL_ShopPurchase4");
  // An item taken from the stack ends the guidance, even after one taken before the stack's turn.
  MessageBroker::Publish(ItemStackPop{ItemType::huayuan_gongju_01});
  RunSeconds(0.5);
  EXPECT_EQ(DialogTerm(), "");
  EXPECT_FALSE(GuideHandClick::IsShow());
}

// The book is pointed at on the map once it opens, and the step is then done.
TEST_F(GuideStepsTest, TheBookIsPointedAtOnTheMapOnce) {
  OpenGameScene(R"({"Quest":{"Completed":[1130]},"Tutorial":{"TutorialStep":{"UnlockBook":true}}})");
  RunSeconds(2);
  const Subject<bool> possible;
  Guide().Instantiate<GuideStepShowClickBook>(LevelUp, Observable<bool>(possible));
  RunFrames(2);
  EXPECT_FALSE(GuideHandClick::IsShow());
  possible.OnNext(true);
  RunSeconds(1);
  EXPECT_TRUE(Guide().IsFinish(LevelUp));
  EXPECT_TRUE(GuideHandClick::IsShow());
}

// At level 1 the level's hand comes once the lobby settles with nothing open, goes while a view covers it and comes
// back 1.2 s after it closes, never covers another guide's hand, and goes for good with the level's rise.
TEST_F(GuideStepsTest, TheLevelUpStepPointsAtTheLevelUntilItRises) {
  OpenGameScene(R"({"Level": 1})");
  RunSeconds(1);
  const Ref<Transform> level = &Get("RegionalButton")->GetTransform();
  const auto showsLevelHand = [] { return GuideHandClick::ShowId() == GuideStepLevelUp::ClickPointId; };
  GuideHandClick::Spawn(&Get("BoardButton")->GetTransform(), "other");
  Guide().Instantiate<GuideStepLevelUp>(LevelUp, level);
  RunSeconds(1.5);
  EXPECT_EQ(GuideHandClick::ShowId(), "other");
  GuideHandClick::Despawn();
  MessageBroker::Publish(TutorialStepFinish{});
  RunSeconds(1.5);
  EXPECT_TRUE(showsLevelHand());

  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(0.5);
  EXPECT_FALSE(GuideHandClick::IsShow());
  RunScript("back\nwait 0.5");
  EXPECT_FALSE(GuideHandClick::IsShow());
  RunSeconds(1);
  EXPECT_TRUE(showsLevelHand());

  User().Level = 3;
  RunFrames(2);
  EXPECT_TRUE(Guide().IsFinish(LevelUp));
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_FALSE(Guide().Instantiate<GuideStepLevelUp>(LevelUp, level)) << "a finished step is not made again";
}

// The first rise, to level 2, is the one that ends the step.
TEST_F(GuideStepsTest, TheLevelUpStepEndsWithTheFirstRise) {
  OpenGameScene(R"({"Level": 1})");
  RunSeconds(1);
  Guide().Instantiate<GuideStepLevelUp>(LevelUp, Ref<Transform>(&Get("RegionalButton")->GetTransform()));
  RunFrames(2);
  EXPECT_FALSE(Guide().IsFinish(LevelUp));
  User().Level = 2;
  RunFrames(2);
  EXPECT_TRUE(Guide().IsFinish(LevelUp));

  // A player past the first level when the step is made finishes it at once, and no hand comes.
  OpenGameScene(R"({"Level": 3})");
  RunSeconds(1);
  Guide().Instantiate<GuideStepLevelUp>(LevelUp, Ref<Transform>(&Get("RegionalButton")->GetTransform()));
  RunSeconds(1.5);
  EXPECT_TRUE(Guide().IsFinish(LevelUp));
  EXPECT_NE(GuideHandClick::ShowId(), GuideStepLevelUp::ClickPointId);
}

// After one of its dialogues, once its condition holds and 0.1 s more, the step points at its target and says its
// line; another dialogue does nothing.
TEST_F(GuideStepsTest, TheAfterDialogueStepWaitsForItsDialogueAndCondition) {
  OpenGameScene();
  RunSeconds(1);
  ReactiveProperty<bool> condition(false);
  Guide().Instantiate<GuideStepShowClickDialogueAfter>(
      ReadOnlyReactiveProperty<bool>(condition), std::string("TUTORIAL_Chest_open"),
      GuideConditionDialogueAfter{{10105, 10106}}, Ref<Transform>(&Get("BoardButton")->GetTransform()));
  MessageBroker::Publish(DialogueFinish{10101});
  condition = true;
  RunSeconds(0.5);
  EXPECT_FALSE(GuideHandClick::IsShow());
  MessageBroker::Publish(DialogueFinish{10106});
  RunSeconds(0.06);
  EXPECT_FALSE(GuideHandClick::IsShow()) << "not before its tenth of a second";
  RunSeconds(0.3);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Chest_open");
}

// Without dialogues to wait for, the step waits for its condition alone; an empty line shows no box, and a line
// replaces what the box still had to say.
TEST_F(GuideStepsTest, TheAfterDialogueStepWithoutDialoguesWaitsForItsConditionAlone) {
  OpenGameScene();
  RunSeconds(1);
  const Ref<Transform> board = &Get("BoardButton")->GetTransform();
  ReactiveProperty<bool> condition(false);
  Guide().Instantiate<GuideStepShowClickDialogueAfter>(ReadOnlyReactiveProperty<bool>(condition), std::string(),
                                                       std::nullopt, board);
  RunSeconds(0.5);
  EXPECT_FALSE(GuideHandClick::IsShow());
  condition = true;
  RunSeconds(0.06);
  EXPECT_FALSE(GuideHandClick::IsShow()) << "not before its tenth of a second";
  RunSeconds(0.2);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_FALSE(GuideDialog::IsShown().Value()) << "no line, no box";
  GuideHandClick::Despawn();

  GuideSteps::ShowDialog(std::vector<std::string>{"TUTORIAL_Product1", "TUTORIAL_Merge1"});
  RunFrames(2);
  ASSERT_EQ(DialogTerm(), "TUTORIAL_Product1");
  Guide().Instantiate<GuideStepShowClickDialogueAfter>(ReadOnlyReactiveProperty<bool>(condition),
                                                       std::string("TUTORIAL_Chest_open"), std::nullopt, board);
  RunSeconds(0.3);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Chest_open");
  Get<Button>("GuideDialog/Box/OK")->Click();
  RunSeconds(1);
  EXPECT_EQ(DialogTerm(), "") << "the old queue went with the step's line";

  // A step without its target still says its line.
  GuideHandClick::Despawn();
  Guide().Instantiate<GuideStepShowClickDialogueAfter>(ReadOnlyReactiveProperty<bool>(condition),
                                                       std::string("TUTORIAL_Merge1"), std::nullopt, nullptr);
  RunSeconds(0.3);
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_EQ(DialogTerm(), "TUTORIAL_Merge1");
}

}  // namespace
