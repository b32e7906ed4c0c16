#include <set>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/math.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "cooking/state/core/configs.h"
#include "debug/gui/visualize_tap_selection_editor.h"
#include "debug/lobby/debug_console.h"
#include "debug/lobby/lobby_test_buttons.h"
#include "debug/lobby/lobby_test_tools.h"
#include "debug/lobby/merge_board_cheats.h"
#include "debug/lobby/test_map.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/content/content_files.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "events/board_events.h"
#include "framework/log/crash_logger.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/features/vip/piggy_bank_data_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/scene/scene_game.h"
#include "lobby/shop/shop_local.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "platform/file_system.h"
#include "social/social_records.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

#include "base/console.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class LobbyTestToolsTest : public LobbyTest {
 protected:
  ~LobbyTestToolsTest() override { Configs::Current().EnableDebugGUI = false; }

  void OpenWithGate(bool gate) {
    Configs::Current().EnableDebugGUI = gate;
    OpenGameScene();
    RunSeconds(1);
  }
  static SceneGame& Root() { return *SceneGame::Instance(); }
  Ref<CheatMissionGame> Cheats() {
    const Ref<CheatMissionGame> cheats =
        Spawn("<Object><CheatMissionGame/></Object>")->GetComponent<CheatMissionGame>();
    Injection::InjectTree(Lobby(), cheats->GetObject());
    RunFrames(2);
    return cheats;
  }
  static MergeBoardContent* Board() { return MergeBoardController::Instance()->Content().Get(); }
  static int CountItems(const MergeBoardContent& board) {
    int count = 0;
    for (int y = 0; y < CheatMissionGame::TestRows; ++y) {
      for (int x = 0; x < CheatMissionGame::TestColumns; ++x) count += board.BoardItems.Get({x, y}) != nullptr;
    }
    return count;
  }
};

TEST_F(LobbyTestToolsTest, TheBoardCheatsFillTheTestBoardAndDrawOnlyTypesThatHaveARecord) {
  OpenWithGate(true);
  const Ref<CheatMissionGame> cheats = Cheats();
  ASSERT_TRUE(Board());
  EXPECT_EQ(Board()->BoardIdent(), MergeBoardIdent::Test);

  cheats->CreateItemAll();
  EXPECT_EQ(CountItems(*Board()), CheatMissionGame::TestRows * CheatMissionGame::TestColumns);
  EXPECT_EQ(Board()->BoardItems.Get({6, 7})->ItemType, ItemType::huoli_01);

  // Before, the draws took every value of the enumeration, None and types without a row among them.
  for (int round = 0; round < 20; ++round) {
    cheats->RandomCreate();
    cheats->RandomStack();
    for (int y = 0; y < CheatMissionGame::TestRows; ++y) {
      for (int x = 0; x < CheatMissionGame::TestColumns; ++x) {
        if (const auto item = Board()->BoardItems.Get({x, y})) EXPECT_TRUE(DataItem::GetData(item->ItemType));
      }
    }
  }
  for (const auto& item : Board()->Data->Stack) EXPECT_TRUE(DataItem::GetData(item->ItemType));
  cheats->RemoveAll();
  EXPECT_EQ(CountItems(*Board()), 0);
}

// Without a board the cheats first make the test board; an item takes the panel's fields, alone in its cell; the
// stack takes one and gives it back to a free cell; energy goes down by one and up by a hundred.
TEST_F(LobbyTestToolsTest, TheBoardCheatsMakeTheirFieldsItemStackItAndMoveEnergy) {
  OpenWithGate(true);
  int clears = 0;
  const Disposable counted =
      MessageBroker::Receive<ClearMissionGame>().Subscribe([&](const ClearMissionGame&) { ++clears; });
  const Ref<CheatMissionGame> cheats =
      Spawn("<Object><CheatMissionGame BoardType='None'/></Object>")->GetComponent<CheatMissionGame>();
  Injection::InjectTree(Lobby(), cheats->GetObject());
  RunFrames(2);
  EXPECT_EQ(clears, 0) << "no board, nothing cleared";
  ASSERT_FALSE(Board());
  cheats->ItemType = ItemType::huoli_02;
  cheats->Coord = {3, 2};
  cheats->Bubble = cheats->Lock = cheats->IsDisable = true;
  cheats->Visibility = ItemVisibility::HiddenWithVisibleInside;
  cheats->CreateItem();
  ASSERT_TRUE(Board());
  EXPECT_EQ(Board()->BoardIdent(), MergeBoardIdent::Test);
  EXPECT_EQ(Board()->BoardItems.Columns(), CheatMissionGame::TestColumns);
  EXPECT_EQ(Board()->BoardItems.Rows(), CheatMissionGame::TestRows);
  EXPECT_EQ(CountItems(*Board()), 1);
  const auto made = Board()->BoardItems.Get({3, 2});
  ASSERT_TRUE(made);
  EXPECT_EQ(std::tuple(made->ItemType, made->InsideBubble, made->Lock, made->IsDisable, made->Visibility),
            std::tuple(ItemType::huoli_02, true, true, true, ItemVisibility::HiddenWithVisibleInside));

  cheats->Bubble = cheats->Lock = cheats->IsDisable = false;
  cheats->Visibility = ItemVisibility::Visible;
  const int stacked = Board()->Data->Stack.Count();
  cheats->PushStackItem();
  ASSERT_EQ(Board()->Data->Stack.Count(), stacked + 1);
  EXPECT_EQ(Board()->Data->Stack[0]->ItemType, ItemType::huoli_02);
  cheats->PopStackItem();
  RunFrames(2);
  EXPECT_EQ(Board()->Data->Stack.Count(), stacked);
  EXPECT_EQ(CountItems(*Board()), 2) << "popped onto a free cell";

  const auto energy = [] { return EnergyController::Instance()->Energy().Value(); };
  const int before = energy();
  cheats->AddEnergy100();
  EXPECT_EQ(energy(), before + 100);
  cheats->UseEnergy();
  EXPECT_EQ(energy(), before + 99);

  cheats->BoardType = MergeBoardIdent::Main;
  cheats->OnChangeBoardType();
  EXPECT_EQ(clears, 1) << "the board's views clear before another loads";
  EXPECT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::Main);
}

// Without a board controller, clearing and the random board fail; the other board cheats do nothing.
TEST_F(LobbyTestToolsTest, WithoutABoardControllerClearingAndTheRandomBoardFail) {
  OpenWithGate(true);
  // Made by hand, it is given nothing.
  const Ref<CheatMissionGame> cheats = SceneObject::Create("Cheats")->AddComponent<CheatMissionGame>();
  cheats->BoardType = MergeBoardIdent::None;
  EXPECT_THROW(cheats->RemoveAll(), InvalidOperationException);
  EXPECT_THROW(cheats->RandomCreate(), InvalidOperationException);
  EXPECT_NO_THROW({
    cheats->CreateItem();
    cheats->CreateItemAll();
    cheats->PushStackItem();
    cheats->PopStackItem();
    cheats->RandomStack();
  });
}

// A random board fills about half its cells, and about one made item in ten is hidden and locked.
TEST_F(LobbyTestToolsTest, ARandomBoardFillsAboutHalfAndHidesAboutATenth) {
  OpenWithGate(true);
  const Ref<CheatMissionGame> cheats = Cheats();
  int made = 0, hidden = 0;
  constexpr int Rounds = 30;
  for (int round = 0; round < Rounds; ++round) {
    cheats->RandomCreate();
    for (int y = 0; y < CheatMissionGame::TestRows; ++y) {
      for (int x = 0; x < CheatMissionGame::TestColumns; ++x) {
        const auto item = Board()->BoardItems.Get({x, y});
        if (!item) continue;
        ++made;
        hidden += item->Visibility == ItemVisibility::HiddenWithVisibleInside && item->Lock;
      }
    }
  }
  const float cells = Rounds * CheatMissionGame::TestRows * CheatMissionGame::TestColumns;
  EXPECT_NEAR(made / cells, 0.5f, 0.06f);
  EXPECT_NEAR(static_cast<float>(hidden) / static_cast<float>(made), 0.1f, 0.04f);
}

// The drop-downs load the chosen board, and put the chosen item in cell (1, 0), in a bubble when its switch is on.
TEST_F(LobbyTestToolsTest, TheDropDownsLoadTheChosenBoardAndPutTheChosenItem) {
  OpenWithGate(true);
  const Ref<SceneObject> lists = Spawn(R"(<Object>
    <Object name="Boards" use="kit/dropdown"><CheatMissionGameDropDownBoard/></Object>
    <Object name="Items" use="kit/dropdown"><CheatMissionGameDropDownCreateItem ToggleBubble="@../Bubble:Toggle"/></Object>
    <Object name="Bubble" use="kit/switch" on="true"/></Object>)");
  Injection::InjectTree(Lobby(), *lists);
  RunFrames(2);
  const auto boards = lists->GetTransform().Find("Boards")->GetObject().GetComponent<CheatMissionGameDropDownBoard>();
  const auto items =
      lists->GetTransform().Find("Items")->GetObject().GetComponent<CheatMissionGameDropDownCreateItem>();
  boards->OnSelect(6);
  ASSERT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::Test);
  items->OnSelect(2);
  const auto made = Board()->BoardItems.Get({1, 0});
  ASSERT_TRUE(made);
  EXPECT_EQ(made->ItemType, items->ItemTypes()[2]);
  EXPECT_TRUE(made->InsideBubble);
  boards->OnSelect(0);
  EXPECT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::Main);
}

// A player without the gate never meets them: nothing loads, and no purchase is granted without a receipt.
TEST_F(LobbyTestToolsTest, WithoutTheGateTheToolsDoNothing) {
  OpenWithGate(false);
  const MergeBoardIdent before = MergeBoardController::OpenBoard();
  const Ref<CheatMissionGame> cheats = Cheats();
  cheats->CreateItemAll();
  cheats->LoadBoard(MergeBoardIdent::Test);
  EXPECT_EQ(MergeBoardController::OpenBoard(), before);

  const int stack = User().Board(MergeBoardIdent::Main)->Stack.Count();
  Root().Test_StackItem(ItemType::huoli_01);
  Root().Test_PassAllQuset(1010, true);
  EXPECT_EQ(User().Board(MergeBoardIdent::Main)->Stack.Count(), stack);
  EXPECT_THAT(DebugConsole::Actions(), IsEmpty());
  const Ref<SceneObject> tools = SceneObject::Find("TestTools");
  EXPECT_FALSE(tools && tools->IsActiveInHierarchy());
}

// The holders reach the lobby's controllers only behind the gate; the first console stays and later ones go.
TEST_F(LobbyTestToolsTest, TheConsoleAndBoardHoldersTakeTheLobbysControllersOnlyWithTheGate) {
  for (const bool gate : {false, true}) {
    SCOPED_TRACE(gate);
    OpenWithGate(gate);
    const Ref<SceneObject> first = Spawn("<Object><CheatConsole/><BoardInfoSaveLoad/></Object>");
    Injection::InjectTree(Lobby(), *first);
    const Ref<SceneObject> second = Spawn("<Object><CheatConsole/></Object>");
    RunFrames(1);
    EXPECT_FALSE(second);
    ASSERT_EQ(bool(first), gate);
    if (!gate) {
      EXPECT_FALSE(CheatConsole::Instance());
      continue;
    }
    const Ref<CheatConsole> console = CheatConsole::Instance();
    ASSERT_TRUE(console);
    EXPECT_EQ(&console->GetObject(), first.Get());
    EXPECT_TRUE(console->LevelController);
    EXPECT_TRUE(console->BoardController);
    EXPECT_TRUE(console->FundController);
    EXPECT_TRUE(console->GuideController);
    EXPECT_TRUE(console->EnergyController);
    EXPECT_TRUE(console->ProducerBuffController);
    EXPECT_TRUE(console->SeasonPassController);
    EXPECT_TRUE(console->DeepLinkController);
    EXPECT_TRUE(console->PeriodicalEventController);
    EXPECT_EQ(console->Profile.get(), &User());
    EXPECT_EQ(first->GetComponent<BoardInfoSaveLoad>()->BoardManager.Get(), MergeBoardController::Instance().Get());
  }
}

TEST_F(LobbyTestToolsTest, TheLobbyRegistersItsConsoleActionAndTheStackItemIsAlwaysTheTestItem) {
  OpenWithGate(true);
  std::vector<std::string> labels;
  for (const DebugConsole::Entry& entry : DebugConsole::Actions()) labels.push_back(entry.Label);
  EXPECT_THAT(labels, UnorderedElementsAre("回到标题场景", "Mail: forget the opened ones",
                                           "Mail: the newest ends in a minute"));

  Root().Test_StackItem(ItemType::huoli_01);
  const auto& stack = User().Board(MergeBoardIdent::Main)->Stack;
  EXPECT_EQ(stack[stack.Count() - 1]->ItemType, ItemType::Emptyzhongzi_xiaodai_04);
}

// The panel lists what the console holds: the root's action goes with the root, at once, and the area variable's
// field picks the area that the area tool turns.
TEST_F(LobbyTestToolsTest, ThePanelDropsTheRootsActionWithTheRootAndItsAreaFieldPicksTheAreaTool) {
  OpenWithGate(true);
  const Ref<Transform> console = Get<Transform>("TestTools/Panel/List/Scroll/Content/Console");
  const auto rows = [&] {
    std::vector<std::string> labels;
    for (const Ref<Transform>& row : console->Children()) {
      if (row->GetObject().IsActiveSelf()) labels.push_back(row->GetComponentInChildren<Text>()->GetText());
    }
    return labels;
  };
  EXPECT_THAT(rows(), testing::Contains("该地区 Before/After"));
  const Ref<InputField> field = console->GetComponentInChildren<InputField>();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->GetText(), "CH_Hall");

  const auto* terrace = [] {
    for (const auto& row : GameData::All<GameData::QuestData>()) {
      if (row.CompleteAreaKey == "CH_Terrace" && !row.CompleteObjIndexes.empty() && row.CompleteObjIndexes[0] != -1)
        return &row;
    }
    return static_cast<const GameData::QuestData*>(nullptr);
  }();
  ASSERT_TRUE(terrace);
  MapController& map = *Root().mapManager;
  const int probe = terrace->CompleteObjIndexes[0];
  const bool terraceBefore = map.GetPlaceableOnOff("CH_Terrace", probe);
  const bool hallBefore = map.GetPlaceableOnOff("CH_Hall", 13);
  field->SetText("CH_Terrace");
  EXPECT_EQ(ConsoleParams::questAreaVar(), "CH_Terrace");
  Root().ShowHideArea().Forget();
  RunSeconds(3);
  EXPECT_NE(map.GetPlaceableOnOff("CH_Terrace", probe), terraceBefore);
  EXPECT_EQ(map.GetPlaceableOnOff("CH_Hall", 13), hallBefore);

  EXPECT_THAT(rows(), testing::Contains("回到标题场景"));
  SceneGame::DestroySelf().Forget();
  RunFrames(2);
  EXPECT_THAT(rows(), testing::Not(testing::Contains("回到标题场景")));
}

// A chain completes its deepest prerequisite first, and a quest reachable two ways once.
TEST_F(LobbyTestToolsTest, PassingAQuestCompletesItsPrerequisitesFirst) {
  OpenWithGate(true);
  const auto* quest = GameData::Find<GameData::QuestData>(1030);
  ASSERT_TRUE(quest);
  Root().Test_PassAllQuset(quest->Id, false);
  const auto& completed = User().Quest->Completed;
  EXPECT_EQ(std::ranges::count(completed, quest->Id), 0);
  std::vector<int> seen(completed.begin(), completed.end());
  std::ranges::sort(seen);
  EXPECT_EQ(std::ranges::adjacent_find(seen), seen.end());
  // A quest comes after every completed quest that opens it.
  const auto at = [&](int id) { return std::ranges::find(completed, id) - completed.begin(); };
  int pairs = 0;
  for (const int opener : completed) {
    for (const int opened : GameData::Find<GameData::QuestData>(opener)->CompleteOpenQuest) {
      if (std::ranges::count(completed, opened) == 0) continue;
      EXPECT_LT(at(opener), at(opened)) << opener << " opens " << opened;
      ++pairs;
    }
  }
  EXPECT_GT(pairs, 0);
  Root().Test_PassAllQuset(quest->Id, true);
  EXPECT_EQ(std::ranges::count(completed, quest->Id), 1);
}

TEST_F(LobbyTestToolsTest, TheNextQuestIsTheFirstOpenOneAndARollbackTakesTheLastCompleted) {
  OpenWithGate(true);
  QuestLocal& quests = *User().Quest;
  std::vector<int> done;
  for (int step = 0; step < 2; ++step) {
    ASSERT_GT(quests.Opened.Count(), 0);
    done.push_back(quests.Opened[0]);
    Root().Test_LoadNextQuest(false);
    RunSeconds(3);
    ASSERT_GT(quests.Completed.Count(), 0);
    EXPECT_EQ(quests.Completed[quests.Completed.Count() - 1], done.back());
  }
  Root().Test_RollbackQuest(false);
  RunSeconds(3);
  EXPECT_EQ(std::ranges::count(quests.Completed, done[1]), 0);
  EXPECT_EQ(std::ranges::count(quests.Completed, done[0]), 1);
}

// With no open quest in the newest area, the newest area's quest of the lowest id is the one completed.
TEST_F(LobbyTestToolsTest, TheNewestAreasNextQuestIsItsLowestWhenNoneOfItIsOpen) {
  OpenWithGate(true);
  const auto all = GameData::All<GameData::QuestData>();
  ASSERT_FALSE(all.empty());
  const std::string newest = all[all.size() - 1].CompleteAreaKey;
  int lowest = 0;
  for (const GameData::QuestData& row : all) {
    if (row.CompleteAreaKey == newest && (lowest == 0 || row.Id < lowest)) lowest = row.Id;
  }
  ASSERT_NE(lowest, 0);
  if (newest == "FlowerGardenEvent") lowest = 2250;
  if (newest == "WeddingHall") lowest = 48999;
  QuestLocal& quests = *User().Quest;
  for (int i = 0; i < quests.Opened.Count(); ++i)
    ASSERT_NE(GameData::Find<GameData::QuestData>(quests.Opened[i])->CompleteAreaKey, newest) << "a new player's";
  Root().Test_LoadNextQuest(true);
  RunSeconds(3);
  EXPECT_EQ(std::ranges::count(quests.Completed, lowest), 1) << newest;
}

// The summer date adds the distance to the old offset; replacing it landed as many hours early as the old offset.
TEST_F(LobbyTestToolsTest, TheSummerDateLandsOnTheEventsStartWhateverTheOldOffset) {
  OpenWithGate(true);
  // The game's clock stands in January: the next summer begins in May.
  const GameData::LobbyEventData* summer = nullptr;
  for (const auto& run : GameData::All<GameData::LobbyEventData>()) {
    if (run.Kind == "Summer_0" && run.GetPointStartDate() > Clock::Now()) {
      summer = &run;
      break;
    }
  }
  ASSERT_TRUE(summer);
  Root().TimeOffset = {.test_dateTime_enabled = true, .test_deltaTimeHour = 30, .test_deltaTimeMinute = 0};
  const Ref<UpdateOnlyButton_Summer_Date_Test> button =
      Spawn("<Object><UpdateOnlyButton_Summer_Date_Test/></Object>")->GetComponent<UpdateOnlyButton_Summer_Date_Test>();
  button->Date().Forget();
  EXPECT_NEAR((AppUtils::GetGameTime() - summer->GetPointStartDate()).TotalMinutes(), 0, 1);
  TakeErrors();
}

TEST_F(LobbyTestToolsTest, TheTimeButtonsAddUpAndTheReturnZeroesBoth) {
  OpenWithGate(true);
  const Ref<SceneObject> buttons = Spawn(R"(<Object>
    <Object name="Day"><TimeButton_Test testHours="24" testMins="5"/></Object>
    <Object name="Back"><TimeButton_Test isReturn="true"/></Object></Object>)");
  const Ref<TimeButton_Test> day = buttons->GetTransform().Find("Day")->GetObject().GetComponent<TimeButton_Test>();
  day->OnClick();
  day->OnClick();
  EXPECT_EQ(Root().TimeOffset.test_deltaTimeHour, 48);
  EXPECT_EQ(Root().TimeOffset.test_deltaTimeMinute, 10);
  buttons->GetTransform().Find("Back")->GetObject().GetComponent<TimeButton_Test>()->OnClick();
  EXPECT_FALSE(Root().TimeOffset.test_dateTime_enabled);
  EXPECT_EQ(Root().TimeOffset.test_deltaTimeHour, 0);
}

// Six rising lines from the left and four from the right, every fifth one red; switched off or with a zero step, none.
TEST(TestMapGizmos, TwoFamiliesOfGuideLinesWithEveryFifthRed) {
  struct Recorder final : GizmoPainter {
    void SolidCube(const Vector3&, const Vector3&, const Color&) override {}
    void WireCube(const Vector3&, const Vector3&, const Color&) override {}
    void SolidMesh(const std::vector<Vector3>&, const Color&) override {}
    void Line(const Vector3& from, const Vector3& to, const Color& color) override {
      Lines.push_back(Format("{0},{1}>{2},{3} {4}", from.x, from.y, to.x, to.y, color.r > 0 ? "red" : "green"));
    }
    std::vector<std::string> Lines;
  } painter;
  TestMap map;
  map.width = 10;
  map.height = 2;
  map.xValue1 = 5;
  map.yValue1 = 1;
  map.xValue2 = 7.5f;
  map.yValue2 = 2;
  map.DrawGizmos(painter);
  EXPECT_THAT(painter.Lines, IsEmpty());
  map.GizmoOnOff = true;
  map.DrawGizmos(painter);
  EXPECT_THAT(painter.Lines, ElementsAre("-19,-2>11,4 red", "-14,-2>16,4 green", "-9,-2>21,4 green", "-4,-2>26,4 green",
                                         "1,-2>31,4 green", "6,-2>36,4 red", "24,-2>-6,6 red", "16.5,-2>-13.5,6 green",
                                         "9,-2>-21,6 green", "1.5,-2>-28.5,6 green"));
  painter.Lines.clear();
  map.width = 0;
  map.DrawGizmos(painter);
  EXPECT_THAT(painter.Lines, IsEmpty());
  // Base values set from a zero offset give a zero step, which must not draw lines without end.
  map.width = 10;
  map.offset = 0;
  map.Test_SetBaseValue();
  map.DrawGizmos(painter);
  EXPECT_THAT(painter.Lines, IsEmpty());
}

// Early in the week the periodical date moves the clock to 96 hours past its start; once there, it stays.
TEST_F(LobbyTestToolsTest, ThePeriodicalDateStandsNinetySixHoursIntoTheWeekOnce) {
  OpenWithGate(true);
  const auto hoursIntoWeek = [] {
    return (AppUtils::GetGameTime() - AppUtils::GetFlooredGameTime_Week()).TotalHours();
  };
  const Ref<PeriodicalEventController>& periodical = PeriodicalEventController::Instance();
  ASSERT_FALSE(periodical && periodical->IsPassEnabled());
  Root().TimeOffset = {.test_dateTime_enabled = true, .test_deltaTimeHour = 10 - hoursIntoWeek()};
  const Ref<UpdateOnlyButton1_Test> button =
      Spawn("<Object><UpdateOnlyButton1_Test/></Object>")->GetComponent<UpdateOnlyButton1_Test>();
  button->PreiodicalDate();
  EXPECT_NEAR(hoursIntoWeek(), 96, 0.01);
  const double offset = Root().TimeOffset.test_deltaTimeHour;
  button->PreiodicalDate();
  EXPECT_EQ(Root().TimeOffset.test_deltaTimeHour, offset);
}

// The quest steps wait for a running quest presentation; the quest count lists each quest once.
TEST_F(LobbyTestToolsTest, AQuestStepWaitsForThePresentationAndTheCountListsEachQuestOnce) {
  OpenWithGate(true);
  const std::string before = RunScript("profile");
  Root().DoingQuest = true;
  Spawn("<Object><QuestLoadButton_Test/></Object>")->GetComponent<QuestLoadButton_Test>()->OnClick();
  Root().DoingQuest = false;
  EXPECT_EQ(RunScript("profile"), before);

  const std::string text = Spawn("<Object><Quest_Test/></Object>")->GetComponent<Quest_Test>()->Test_GetTotalQuest();
  const std::vector<std::string> lines = Strings::Split(text, '\n');
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "quest list");
  EXPECT_EQ(lines[1], "1010");
  const std::vector<std::string> ids(lines.begin() + 1, lines.end() - 2);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(lines[lines.size() - 2], Format("Total number of quests: {0}", ids.size()));
}

// A decoration flipped in the newest area goes back only from that area's own stack, which is then empty.
TEST_F(LobbyTestToolsTest, AFlippedDecorationOfTheNewestAreaRollsBackFromItsOwnStackOnly) {
  OpenWithGate(true);
  const Ref<MapAreaFacade> area = Root().mapManager->GetMapAreaFacade(SceneGame::SetNewMap());
  ASSERT_TRUE(area);
  Ref<PlaceableObjFacade> item;
  for (int i = 0; i < area->PlaceableCount() && !item; ++i) {
    const Ref<PlaceableObjFacade>& candidate = area->placeableObjList[i];
    if (candidate && candidate->CheckOnOff() == candidate->InitOnOff()) item = candidate;
  }
  ASSERT_TRUE(item);
  Root().Test_LoadNextObjects(true, true);
  RunSeconds(1);
  EXPECT_NE(item->CheckOnOff(), item->InitOnOff());
  Root().Test_RollbackObjects(false);
  RunSeconds(1);
  EXPECT_NE(item->CheckOnOff(), item->InitOnOff()) << "the other stack is empty";
  Root().Test_RollbackObjects(true);
  RunSeconds(1);
  EXPECT_EQ(item->CheckOnOff(), item->InitOnOff());
  Root().Test_RollbackObjects(true);
  RunSeconds(1);
  EXPECT_EQ(item->CheckOnOff(), item->InitOnOff());
}

// The board list offers the eight boards and starts on the test board; the item list starts on its first entry.
// Loading the board None changes nothing.
TEST_F(LobbyTestToolsTest, TheDropDownsStartOnTheTestBoardAndTheFirstItemAndNoneLoadsNothing) {
  OpenWithGate(true);
  const Ref<SceneObject> lists = Spawn(R"(<Object>
    <Object name="Boards" use="kit/dropdown"><CheatMissionGameDropDownBoard/></Object>
    <Object name="Items" use="kit/dropdown"><CheatMissionGameDropDownCreateItem/></Object></Object>)");
  Injection::InjectTree(Lobby(), *lists);
  RunFrames(2);
  const Ref<Dropdown> boards = lists->GetTransform().Find("Boards")->GetObject().GetComponent<Dropdown>();
  EXPECT_THAT(boards->Options(),
              ElementsAre("Main", "LemonTree", "FlowerGarden", "CityMan", "Season", "Fortress", "Test", "Editor1"));
  EXPECT_EQ(boards->Options()[boards->Value()], "Test");
  EXPECT_EQ(lists->GetTransform().Find("Items")->GetObject().GetComponent<Dropdown>()->Value(), 0);

  const Ref<CheatMissionGame> cheats = Cheats();
  const MergeBoardIdent before = MergeBoardController::OpenBoard();
  EXPECT_EQ(before, MergeBoardIdent::Test) << "the cheats load their board on start";
  cheats->LoadBoard(MergeBoardIdent::None);
  RunFrames(2);
  EXPECT_EQ(MergeBoardController::OpenBoard(), before);
}

class Breadcrumbs final : public CrashlyticsPlugin {
 public:
  void Log(const std::string& line) override { Lines.push_back(line); }
  std::vector<std::string> Lines;
};

// The lobby leaves its lifecycle in the crash log, and the panel's button lists the lobby's blank pictures.
TEST_F(LobbyTestToolsTest, TheLobbyLeavesACrashTrailAndThePanelListsItsBlankPictures) {
  Breadcrumbs& trail = CrashlyticsPlugin::Install(std::make_unique<Breadcrumbs>());
  OpenWithGate(true);
  EXPECT_THAT(trail.Lines, testing::IsSupersetOf({"Awaked", "OnEnabled"}));

  std::vector<std::string> logged;
  const ListenerToken listener =
      Console::Written().Add([&](Severity, std::string_view text) { logged.emplace_back(text); });
  SceneObject::Find("TestTools/Tab")->GetComponent<Button>()->Click();
  RunFrames(1);
  const Ref<SceneObject> button = SceneObject::Find("MissingPictures");
  ASSERT_TRUE(button);
  button->GetComponent<Button>()->Click();
  Console::Written().Remove(listener);
  ASSERT_EQ(std::ranges::count_if(
                logged, [](const std::string& line) { return line.find("1. SpriteRenderer - ") != std::string::npos; }),
            1);
  const std::string& report = *std::ranges::find_if(
      logged, [](const std::string& line) { return line.find("1. SpriteRenderer - ") != std::string::npos; });
  EXPECT_NE(report.find("\n2. Image - \n"), std::string::npos);
}

// An area group's quests are completed in table order, but not the ones that open a local event.
TEST_F(LobbyTestToolsTest, ClearingAnAreaGroupLeavesItsLocalEventsClosed) {
  OpenWithGate(true);
  SceneGame::ForceClearQuestByAreaGroup("CH_Pier");
  const auto& completed = User().Quest->Completed;
  int cleared = 0;
  for (const GameData::QuestData& row : GameData::All<GameData::QuestData>()) {
    if (row.AreaGroupKey != "CH_Pier") continue;
    const bool event = row.Type == "EventOpen" && !row.LocalEvent.empty();
    EXPECT_EQ(std::ranges::count(completed, row.Id), event ? 0 : 1) << row.Id;
    cleared += !event;
  }
  EXPECT_GT(cleared, 1);
}

// The reports: a title line, then a line per decoration, quest or dialogue, tab-separated.
TEST_F(LobbyTestToolsTest, TheReportsListEveryDecorationAndEveryQuest) {
  OpenWithGate(true);
  const std::vector<std::string> areaLines = Strings::Split(Root().GetAllAreaDatas_AddCharPos(), '\n');
  ASSERT_GT(areaLines.size(), 2u);
  EXPECT_EQ(areaLines[0], "阅读所有区域信息");
  const Ref<MapAreaFacade> first = Root().mapManager->mapAreaList.Get().front();
  EXPECT_EQ(areaLines[1], first->GetName());
  const std::vector<std::string> cells = Strings::Split(areaLines[2], '\t');
  ASSERT_EQ(cells.size(), 5u) << areaLines[2];
  EXPECT_EQ(cells[1], "0");
  EXPECT_EQ(cells[2], first->placeableObjList[0]->GetObject().Name());
  EXPECT_EQ(cells[3], first->placeableObjList[0]->InitOnOff() ? "0" : "1");

  const std::string quests = Root().Test_GetQuestCompleteCharcaterPos();
  EXPECT_TRUE(quests.starts_with("完成任务时的角色位置\n"));
  EXPECT_EQ(std::ranges::count(quests, '\n'), 1 + static_cast<int>(GameData::All<GameData::QuestData>().size()));
  EXPECT_TRUE(Root().Test_GetDialogueCharcaterPos().starts_with("对话框中的字符位置\n"));
}

// The energy booster's daily count goes back to zero; the forced quests open and complete as asked; each camera
// preset takes its size.
TEST_F(LobbyTestToolsTest, TheBoosterCountResetsTheForcedQuestsMoveAndEachPresetTakesItsSize) {
  OpenWithGate(true);
  auto booster = std::make_shared<ShopItemDailyLocal>();
  booster->PurchaseCount = 3;
  User().Shop->GetDailyItems("Energy").Items.Add("EnergyBooster_0", booster);
  Root().Test_EnergyBoosterPurchaseCnt();
  EXPECT_EQ(booster->PurchaseCount.Value(), 0);

  QuestLocal& quests = *User().Quest;
  ASSERT_GT(quests.Opened.Count(), 0);
  const int open = quests.Opened[0];
  Root().Test_CompleteQuestForce(open);
  RunSeconds(3);
  EXPECT_TRUE(quests.Completed.Contains(open));
  const int later = 1130;
  ASSERT_FALSE(quests.Opened.Contains(later) || quests.Completed.Contains(later));
  Root().Test_OpenQuestForce(later);
  RunSeconds(3);
  EXPECT_TRUE(quests.Opened.Contains(later));

  const Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  for (const auto& [preset, size] : {std::pair{&SceneGame::Test_CameraSizeMin, 3.0f},
                                     {&SceneGame::Test_CameraSizeDefault, 4.5f},
                                     {&SceneGame::Test_CameraSizeMax, 10.0f}}) {
    (Root().*preset)();
    RunSeconds(2);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), size);
  }
}

// Once every decoration of the newest area is changed, a further flip changes and records nothing: as many rollbacks
// as flips bring every one back.
TEST_F(LobbyTestToolsTest, WithEveryDecorationChangedAFurtherFlipDoesNothing) {
  OpenWithGate(true);
  const Ref<MapAreaFacade> area = Root().mapManager->GetMapAreaFacade(SceneGame::SetNewMap());
  ASSERT_TRUE(area);
  const auto unchanged = [&area] {
    int count = 0;
    for (int i = 0; i < area->PlaceableCount(); ++i) {
      const Ref<PlaceableObjFacade>& item = area->placeableObjList[i];
      count += item && item->CheckOnOff() == item->InitOnOff();
    }
    return count;
  };
  const int flips = unchanged();
  ASSERT_GT(flips, 0);
  for (int i = 0; i <= flips; ++i) {
    Root().Test_LoadNextObjects(false, true);
    RunSeconds(0.5);
  }
  EXPECT_EQ(unchanged(), 0);
  for (int i = 0; i < flips; ++i) {
    Root().Test_RollbackObjects(true);
    RunSeconds(0.5);
  }
  EXPECT_EQ(unchanged(), flips);
}

// The console's action takes the tester back to the title scene.
TEST_F(LobbyTestToolsTest, BackToTheTitleSceneLeavesTheLobby) {
  OpenWithGate(true);
  Root().Test_LoadTitleScene();
  RunScript("wait-for StartScene 20");
  EXPECT_FALSE(SceneGame::Instance());
}

// A report that meets a quest of an area not loaded fails with an error rather than guessing its place.
TEST_F(LobbyTestToolsTest, AReportThatMeetsAnAreaNotLoadedFails) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& quest : tables["Quest"]) {
    if (quest["Id"] == 1030) {
      quest["CompleteAreaKey"] = "CH_Nowhere";
      quest["CompleteObjIndexes"] = {0};
    }
  }
  GameData::Load(tables.dump());
  OpenWithGate(true);
  EXPECT_THROW(Root().Test_GetQuestCompleteCharcaterPos(), KeyNotFoundException);
}

// The panel's map tool lies over the lobby's areas, so its report holds the newest area: its key, then a line per
// decoration with the state before the name.
TEST_F(LobbyTestToolsTest, ThePanelsMapToolWritesTheNewestAreasReport) {
  OpenWithGate(true);
  Get<LobbyTestTools>("TestTools")->Toggle();
  RunFrames(2);
  Get<Button>("MapTool")->Click();
  const std::vector<std::string> lines =
      Strings::Split(FileSystem::Current().Read(TestMap::defaultAreaFileName()), '\n');
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0], "阅读所有区域信息");
  EXPECT_EQ(lines[1], SceneGame::SetNewMap());
  const Ref<MapAreaFacade> area = Root().mapManager->GetMapAreaFacade(SceneGame::SetNewMap());
  ASSERT_TRUE(area);
  const std::vector<std::string> cells = Strings::Split(lines[2], '\t');
  ASSERT_EQ(cells.size(), 5u) << lines[2];
  EXPECT_EQ(cells[1], "0");
  EXPECT_EQ(cells[2], area->placeableObjList[0]->InitOnOff() ? "0" : "1");
  EXPECT_EQ(cells[3], area->placeableObjList[0]->GetObject().Name());
}

// The panel's shortcut buttons wear their own names, and the pearls go to every running seasonal event that takes
// points of any other kind.
TEST_F(LobbyTestToolsTest, TheShortcutsWearTheirNamesAndThePearlsGoToTheRunningEvent) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  OpenWithGate(true);
  GameData::Load(R"({"LobbyEvent": [{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "EarnPointType": [99],
      "NoticeStartDate": 20270101, "PointStartDate": 20270101, "PointEndDate": 20270105, "ShopStartDate": 20270101,
      "ShopEndDate": 20270105, "MultipleStartDate": 20270101, "MultipleEndDate": 20270101,
      "PointStartDateMin": 20271231}]})");
  Get<LobbyTestTools>("TestTools")->Toggle();
  RunFrames(2);
  for (const auto& [button, name] : {std::pair{"Pearls", "Get Pearl (10000)"},
                                     {"EventShopQuests", "Clear the quest required for the lobby event"},
                                     {"SummerDate", "Get summer event date"},
                                     {"SummerQuests", "Until the summer event quest"},
                                     {"PiggyBank", "Get Piggybank Points"}}) {
    EXPECT_EQ(Get<Text>(std::string(button) + "/Label")->GetText(), name) << button;
  }
  const Ref<LobbyEventController> events = LobbyEventController::Instance();
  ASSERT_EQ(events->GetCurrentEvents(AnalyticsController::EventPointEarnedCategory::ETC),
            std::vector<std::string>{"Summer_9"});
  const int before = events->GetEventPoint("Summer_9");
  Get<Button>("Pearls")->Click();
  RunFrames(2);
  EXPECT_EQ(events->GetEventPoint("Summer_9") - before, 10000);

  // The summer shortcut passes its quests, which our story does not have, and gives the running event its points.
  const size_t completed = User().Quest->Completed.size();
  Get<Button>("SummerQuests")->Click();
  RunSeconds(1);
  EXPECT_EQ(events->GetEventPoint("Summer_9") - before, 110000);
  EXPECT_EQ(User().Quest->Completed.size(), completed);
}

// The fortress shortcut starts the fortress event in the profile, moves to its board and opens its dialogue.
TEST_F(LobbyTestToolsTest, TheFortressShortcutOpensTheEventsBoardAndDialogue) {
  OpenWithGate(true);
  Get<LobbyTestTools>("TestTools")->Toggle();
  RunFrames(2);
  Get<Button>("Content/Fortress")->Click();
  RunSeconds(3);
  EXPECT_EQ(User().EventDataLocal->EventKey.Value(), "Fortress");
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  EXPECT_EQ(MergeBoardController::Instance()->BoardIdent().Value(), MergeBoardIdent::Fortress);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::FortressDialogue));
}

// The counters the testers reset or raise, and the scripted friends they drop.
TEST_F(LobbyTestToolsTest, TheCountersMoveAsAskedAndTheCameraPresetsRespectTheirSwitch) {
  OpenWithGate(true);
  ShopLocal& shop = *User().Shop;
  const int ads = shop.GetPurchaseCount("AdsInteraction_0");
  Root().Test_AddRewardAdsShownCount();
  EXPECT_EQ(shop.GetPurchaseCount("AdsInteraction_0"), ads + 1);
  User().FriendsData->FakeFriendSaveDatas["fake"] = RawJson{"{}"};
  Root().Test_SetAllFakeUnFriends();
  EXPECT_TRUE(User().FriendsData->FakeFriendSaveDatas.empty());
  Root().Test_GetDateFromTicks(0);

  const Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  Root().Test_CameraOff = true;
  const float size = camera->OrthographicSize();
  Root().Test_CameraSizeMax();
  RunSeconds(2);
  EXPECT_EQ(camera->OrthographicSize(), size);
  Root().Test_CameraOff = false;
  Root().Test_CameraSizeMax();
  RunSeconds(2);
  EXPECT_EQ(camera->OrthographicSize(), 10);
}

// The panel's toast button shows its text, and its stack button empties the view stack and leaves the view on show.
TEST_F(LobbyTestToolsTest, ThePanelsToastShowsItsTextAndClearingTheStackLeavesTheViewsOnShow) {
  OpenWithGate(true);
  RunScript("tap TestTools/Tab\nwait 1");
  Get<Button>("TestTools/Panel/List/Scroll/Content/TermToast")->Click();
  RunSeconds(0.5);
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_NE(toasted.find(AppUtils::TermFormat("Hud_QuestReady")), std::string::npos) << toasted;

  UIViewController::ShowView(ViewDB::Settings);
  RunSeconds(1);
  ASSERT_GT(UIViewController::Instance()->GetStackCount(), 0);
  Get<Button>("TestTools/Panel/List/Scroll/Content/ClearStack")->Click();
  EXPECT_EQ(UIViewController::Instance()->GetStackCount(), 0);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Settings));
}

// The map tool renames every area below it, hidden ones too, after its place among its siblings; the order setter
// sets a sprite's sorting order and leaves an object without one alone.
TEST_F(LobbyTestToolsTest, TheMapToolNamesTheAreasCrossroadsAndTheOrderSetterSortsASprite) {
  OpenWithGate(true);
  const Ref<TestMap> tool = Root().mapManager->GetObject().GetComponent<TestMap>();
  ASSERT_TRUE(tool);
  tool->Test_SetTestEnum();
  const auto areas = tool->GetComponentsInChildren<MapAreaFacade>(Inactive::Include);
  ASSERT_FALSE(areas.empty());
  for (const Ref<MapAreaFacade>& area : areas) {
    EXPECT_EQ(area->GetName(), Format("Crossroads{0}", area->GetTransform().SiblingIndex() + 1));
  }

  const Ref<SceneObject> sprite =
      Spawn(R"(<Object><SpriteRenderer Sprite="garden/stand"/><TrySetOrder_Test/></Object>)");
  sprite->GetComponent<TrySetOrder_Test>()->Test_SetOrder(7);
  EXPECT_EQ(sprite->GetComponent<SpriteRenderer>()->SortingOrder(), 7);
  Spawn("<Object><TrySetOrder_Test/></Object>")->GetComponent<TrySetOrder_Test>()->Test_SetOrder(3);
}

// The piggy-bank shortcut fills each bank as a hundred energy spent would, and sends the earned points flying.
TEST_F(LobbyTestToolsTest, ThePiggyBankShortcutEarnsAsAHundredEnergySpent) {
  OpenWithGate(true);
  // No bank ships yet: one that earns half a point for each energy spent.
  GameData::Load(R"({"Shop_PiggyBank": [{"Key": "jar", "MaxPoint": 1000, "EarnRatios": {"ConsumeEnergy": 0.5}}]})");
  const Ref<PiggyBankController> piggy = PiggyBankController::Instance();
  ASSERT_TRUE(piggy);
  const auto total = [&piggy] {
    int points = 0;
    for (const auto& bank : GameData::All<GameData::Shop_PiggyBankData>()) points += piggy->GetPoints(bank.Key);
    return points;
  };
  int expected = 0;
  for (const auto& bank : GameData::All<GameData::Shop_PiggyBankData>()) {
    if (const float* ratio = bank.EarnRatios.Find(PointEarnType::ConsumeEnergy)) expected += Math::ToInt(100 * *ratio);
  }
  ASSERT_GT(expected, 0);
  int flown = 0;
  const Disposable listening = MessageBroker::Receive<PiggyBankPointsEarned>().Subscribe(
      [&flown](const PiggyBankPointsEarned& e) { flown += e.Points; });
  const int before = total();
  Get<LobbyTestTools>("TestTools")->Toggle();
  RunFrames(2);
  Get<Button>("PiggyBank")->Click();
  RunFrames(2);
  EXPECT_EQ(total() - before, expected);
  EXPECT_EQ(flown, expected);
}

// The event-shop shortcut passes the quests that the running summer event's shop needs, and nothing of another
// event's shop.
TEST_F(LobbyTestToolsTest, TheEventShopShortcutPassesOnlyTheSummerShopsQuests) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  OpenWithGate(true);
  // A load replaces every table: the shipped ones come along, the summer event and its shop are the test's.
  std::string tables = "{";
  for (const std::string& file : DataLoad::SourceFiles()) {
    const std::string schema = DataLoad::SchemaOf(file);
    if (schema != "LobbyEvent" && schema != "LobbyEventShop")
      tables += '"' + schema + "\":" + ContentFiles::Read(file) + ",";
  }
  GameData::Load(tables + R"("LobbyEvent": [{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1,
      "EarnPointType": [99], "NoticeStartDate": 20270101, "PointStartDate": 20270101, "PointEndDate": 20270105,
      "ShopStartDate": 20270101, "ShopEndDate": 20270105, "MultipleStartDate": 20270101,
      "MultipleEndDate": 20270101, "PointStartDateMin": 20271231}],
    "LobbyEventShop": [{"Key": "a", "LobbyEvent": "Summer_9", "NeedCompleteQuest": [1020, 1010]},
      {"Key": "b", "LobbyEvent": "Summer_9", "NeedCompleteQuest": [1010]},
      {"Key": "c", "LobbyEvent": "Winter_1", "NeedCompleteQuest": [1040]}]})");
  Get<LobbyTestTools>("TestTools")->Toggle();
  RunFrames(2);
  Get<Button>("EventShopQuests")->Click();
  RunSeconds(2);
  const auto& completed = User().Quest->Completed;
  EXPECT_TRUE(completed.Contains(1010));
  EXPECT_TRUE(completed.Contains(1020));
  EXPECT_EQ(std::ranges::count(completed, 1020), 1);
  EXPECT_FALSE(completed.Contains(1040)) << "another event's shop";
}

// The wait for a clear lobby takes a frame when nothing is open, and otherwise ends two frames after the pop that
// leaves no view open.
TEST_F(LobbyTestToolsTest, TheWaitForAClearLobbyEndsTwoFramesAfterTheLastViewCloses) {
  OpenWithGate(true);
  Task<> clear = UpdateOnlyButton_Summer_Quest_Test::WaitUntilHideAll();
  EXPECT_FALSE(clear.IsCompleted()) << "it looks only in the next frame";
  RunFrames(1);
  EXPECT_TRUE(clear.IsCompleted());

  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(0.5);
  Task<> waiting = UpdateOnlyButton_Summer_Quest_Test::WaitUntilHideAll();
  RunSeconds(1);
  EXPECT_FALSE(waiting.IsCompleted()) << "a view is open";
  UIViewController::HideView(ViewDB::Quest);
  for (int frame = 0; frame < 120 && !UIViewController::Instance()->IsEmpty(); ++frame) RunFrames(1);
  ASSERT_TRUE(UIViewController::Instance()->IsEmpty());
  RunSeconds(0.5);
  EXPECT_TRUE(waiting.IsCompleted());
}

}  // namespace
