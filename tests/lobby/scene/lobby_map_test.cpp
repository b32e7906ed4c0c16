#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "base/message_broker.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "base/subject.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/camera_rig/camera_letterbox.h"
#include "engine/camera_rig/camera_pan_zoom.h"
#include "engine/camera_rig/camera_rig.h"
#include "engine/content/content_files.h"
#include "engine/input/collider.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/views/ui_view.h"
#include "events/board_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/flow/collider_touch_controller.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/flow/screen_transition.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/map/sprite_effects.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/event_entrance_arrow.h"
#include "lobby/scene/quest_arrow.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/scene_messages.h"
#include "lobby/scene/speech_bubble_mark.h"
#include "lobby/scene/text_view.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/characters/character_model.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/story/traffic/layer_controller.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "platform/bitmap.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "support/cooking_test.h"
#include "support/lobby_test.h"
#include "utils/lobby/app_utils.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A tappable map object of any kind, which counts its wins.
class Probe final : public InteractionObj {
 public:
  InteractionType interactionType() const override { return type; }
  void OnClicked() override { ++wins; }
  using InteractionObj::OnDrag;
  using InteractionObj::OnPointerClick;
  using InteractionObj::OnPointerDown;

  InteractionType type = InteractionType::None;
  int wins = 0;
};

/// A press-and-hold object that counts how its presses end.
class HeldProbe final : public PressInteractionObj {
 public:
  HeldProbe() {
    onClicked = Action<>(this, [this] { StartTimer(); });
    pressDuration = 0.7f;
  }
  bool IsCanChange() const override { return canChange; }
  bool IsDialogueProgress() const override { return inDialogue; }
  void OnPressed() override { ++pressed; }
  void ChangeFailed() override { ++failed; }

  bool canChange = true;
  bool inDialogue = false;
  int pressed = 0;
  int failed = 0;
};

/// A slow availability check that counts its calls and says no.
Task<bool> Refuse(int* asked) {
  ++*asked;
  co_return false;
}

/// A slow availability check that counts its calls and says yes.
Task<bool> Accept(int* asked) {
  ++*asked;
  co_return true;
}

class LobbyMapTest : public LobbyTest {
 protected:
  LobbyMapTest() {
    OpenGameScene();
    RunSeconds(1);
  }

  static SceneGame& Root() { return *SceneGame::Instance(); }
  static MapController& Map() { return *Root().mapManager; }
  static CameraController& Camera() { return *Root().cameraManager; }
  static CameraPanZoom& PanZoom() { return *Camera().mapCamera->GetComponent<CameraPanZoom>(); }

  Ref<Probe> AddProbe(Vector3 at, InteractionType type, int order) {
    const Ref<SceneObject> object = SceneObject::Create("Probe");
    object->GetTransform().SetPosition(at);
    object->AddComponent<CircleCollider2D>()->Radius = 0.5f;
    const Ref<Probe> probe = object->AddComponent<Probe>();
    probe->type = type;
    probe->order = order;
    return probe;
  }
  static Vector2 PixelOf(Vector3 at) {
    const Vector3 screen = Camera().WorldToScreenPoint(at);
    return Display::ScreenToPixel({screen.x, screen.y});
  }
  static Vector3 Centre() { return Camera().mapCamera->GetTransform().Position() + Vector3(0, 0, 10); }
  /// The finger goes down on, moves to and lifts at world points, each in its own frame.
  static void Down(Vector3 at) { Send(InputEvent::Type::Down, at); }
  static void Move(Vector3 at) { Send(InputEvent::Type::Move, at); }
  static void Up(Vector3 at) { Send(InputEvent::Type::Up, at); }
  static void Send(InputEvent::Type kind, Vector3 at) {
    const Vector3 screen = Camera().WorldToScreenPoint(at);
    Input::Post({.Kind = kind, .Position = {screen.x, screen.y}});
    RunFrames();
  }
  static size_t PressEffects() { return UIPoolsManager::Instance()->GetSpawnedItems("Flower_Change_Push").size(); }
  void TapWorld(Vector3 at) {
    const Vector3 screen = Camera().WorldToScreenPoint(at);
    const Vector2 pixel = Display::ScreenToPixel({screen.x, screen.y});
    RunScript(Format("tap {0},{1}", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  }
};

/// A player who has not heard the opening tale, so that the story lesson can begin.
class SceneRootLessonsTest : public LobbyTest {
 protected:
  SceneRootLessonsTest() { OpeningTale = true; }

  /// The lesson running one second and two and a half seconds after the map opens.
  std::pair<std::string, std::string> LessonsAfterTheMapOpens(const std::string& profile) {
    std::pair<std::string, std::string> seen;
    const auto lesson = [] { return Controller_Tutorial::Instance()->CurTutorialName(); };
    [[maybe_unused]] const ListenerToken token = EventManager::Subscribe<Map_Open>(this, [&](const Map_Open&) {
      Scheduler::After(1, [&] { seen.first = lesson(); });
      Scheduler::After(2.5, [&] { seen.second = lesson(); });
    });
    OpenGameScene(profile);
    RunSeconds(3);
    return seen;
  }
};

TEST_F(SceneRootLessonsTest, ANewPlayerBeginsTheStoryAsTheMapOpens) {
  EXPECT_EQ(LessonsAfterTheMapOpens(R"({"IsFirstPlay":1})"), (std::pair<std::string, std::string>{"Story", "Story"}));
}

TEST_F(SceneRootLessonsTest, ALessonCutOffWaitsASecondAfterTheMapOpensBeforeItIsTakenUp) {
  EXPECT_EQ(LessonsAfterTheMapOpens(R"({"IsFirstPlay":1,"LastPlayTutorialInfo":{"Story":3}})"),
            (std::pair<std::string, std::string>{"", "Story"}));
}

using SceneRootTest = LobbyTest;

// The root registers at the first look-up after it is made, and says so once; an object of its name that is not the
// root is refused.
TEST_F(SceneRootTest, TheRootRegistersAtTheFirstLookUpAndSaysSoOnce) {
  int told = 0;
  const Disposable listening =
      MessageBroker::Receive<SceneGameInitialized>().Subscribe([&](const SceneGameInitialized&) { ++told; });
  OpenLobby();
  EXPECT_FALSE(SceneGame::Instance());
  const Ref<SceneObject> impostor = Spawn("<Object name='SceneGame'/>");
  EXPECT_FALSE(SceneGame::Instance());
  EXPECT_FALSE(SceneGame::Exist());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("SceneGame Instance Null")));
  impostor->Destroy();
  RunFrames(1);
  const Ref<SceneGame> root = SceneGame::InstantiateSceneGame();
  EXPECT_FALSE(SceneGame::Exist()) << "not before it is looked up";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SceneGame::Instance(), root);
  EXPECT_EQ(told, 1);
}

// The way back to the title takes the root away first, and comes also when there is no root.
TEST_F(SceneRootTest, TheWayBackToTheTitleComesWithOrWithoutARoot) {
  OpenLobby();
  ASSERT_FALSE(SceneGame::Instance());
  SceneGame::LoadTitleScene().Forget();
  RunFrames(2);
  EXPECT_EQ(Scenes::Active().Name(), "StartScene");

  OpenGameScene();
  RunSeconds(1);
  const Ref<SceneGame> root = SceneGame::Instance();
  ASSERT_TRUE(root);
  const Task<> back = SceneGame::LoadTitleScene();
  EXPECT_NE(Scenes::Active().Name(), "StartScene") << "not before the root is gone";
  RunFrames(2);
  EXPECT_TRUE(back.IsCompleted());
  EXPECT_FALSE(root);
  EXPECT_FALSE(SceneGame::Exist());
  EXPECT_EQ(Scenes::Active().Name(), "StartScene");
}

// Callbacks gathered between two returns to the lobby run once, at the next.
TEST_F(LobbyMapTest, CallbacksAddedBetweenTwoResetsRunOnceAtTheNext) {
  int runs = 0;
  Root().Reset();
  Root().AddResetEvent({&Root(), [&runs] { ++runs; }});
  Root().AddResetEvent({&Root(), [&runs] { runs += 10; }});
  EXPECT_EQ(runs, 0);
  Root().Reset();
  EXPECT_EQ(runs, 11);
  Root().Reset();
  EXPECT_EQ(runs, 11);
}

// A shortcut goes to its target and gives it, and the zoom goes back to its default a quarter of the move later; a
// missing decoration leaves the camera where it is. A callback waits its delay, and dies with the root.
TEST_F(LobbyMapTest, TheCameraShortcutsGoToTheirTargetThenResetTheZoomAndCallBackAfterTheirDelay) {
  CameraController& camera = Camera();
  camera.UpdateScreenToMax();
  RunSeconds(0.6);
  const Ref<Transform> gate = Root().CheckAndLoadSceneGame("CH_Pier", -1);
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate, Map().GetPlaceable("CH_Pier", -1));
  EXPECT_EQ(camera.GetTarget()->Position(), gate->Position() + Vector3(-0.5f, -1, 0));
  RunSeconds(0.15);
  EXPECT_NEAR(camera.CameraSize(), 10, 0.01) << "not before a quarter of the move";
  RunSeconds(0.6);
  EXPECT_NEAR(camera.CameraSize(), 4.5f, 0.01);

  camera.UpdateScreenToMax();
  RunSeconds(0.6);
  const Vector3 before = camera.GetTarget()->Position();
  // Not the root, so that only the timer's tie can silence the callback.
  const Ref<SceneObject> owner = Spawn("<Object name='Owner'/>");
  bool called = false;
  EXPECT_FALSE(Root().CheckAndLoadChangebleSceneGameWithCallback("NoSuchArea", 0, 0.5f,
                                                                 {owner.Get(), [&called] { called = true; }}));
  EXPECT_EQ(camera.GetTarget()->Position(), before);
  RunSeconds(0.4);
  EXPECT_FALSE(called);
  RunSeconds(0.15);
  EXPECT_TRUE(called);
  RunSeconds(0.5);
  EXPECT_NEAR(camera.CameraSize(), 4.5f, 0.01) << "the zoom goes back all the same";

  called = false;
  Root().CheckAndLoadSceneGameWithCallback("CH_Hall", -1, 0.5f, {owner.Get(), [&called] { called = true; }});
  SceneGame::DestroySelf().Forget();
  RunSeconds(1);
  EXPECT_FALSE(called);
}

// Every lobby feature reaches the map's managers through the root.
TEST_F(LobbyMapTest, TheRootHoldsTheCharactersAndTheDialoguesOfItsMap) {
  EXPECT_EQ(Root().characterManager, CharacterManager::Instance());
  EXPECT_EQ(Root().dialogueManager, DialogueController::Instance());
  EXPECT_TRUE(Root().characterManager->GetObject().GetTransform().IsChildOf(Root().GetTransform()));
}

TEST_F(LobbyMapTest, TheLobbyOpensOnItsAreasWithTheirRuins) {
  ASSERT_TRUE(SceneGame::Exist());
  EXPECT_THAT(Map().GetAllAreaDataList().GetNames(),
              testing::UnorderedElementsAre("CH_Hall", "CH_Terrace", "CH_Pier", "CH_Lighthouse", "FlowerGardenCustom"));
  EXPECT_TRUE(MapController::IsInitialized().Value());
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", 0));
  EXPECT_FALSE(Map().GetPlaceableOnOff("CH_Hall", 5));
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", -1));
  EXPECT_FALSE(Map().GetPlaceableOnOff("CH_Hall", 99));
  EXPECT_FALSE(Map().GetPlaceableOnOff("Nowhere", 0));
  // Each area has decoration spots, so each has its record, and so the main character may stand in it.
  for (const char* area : {"CH_Hall", "CH_Terrace", "CH_Pier", "CH_Lighthouse", "FlowerGardenCustom"})
    EXPECT_TRUE(User().MapData->MapSaveDatas.Contains(area)) << area;
}

// Wherever the player drags or zooms, the map's ground lies under every part of the screen, the strips under the
// fixed bars included: the sky behind it never shows.
TEST_F(LobbyMapTest, TheMapFillsTheScreenAtEveryViewTheCameraAllows) {
  std::vector<Rect> ground;
  for (const Ref<SpriteRenderer>& sprite : Map().GetComponentsInChildren<SpriteRenderer>()) {
    if (sprite->SortingOrder() <= -10) ground.push_back(sprite->WorldBounds());
  }
  CameraRig& rig = *Camera().mapCamera;
  const auto covered = [&](Vector2 point) {
    return std::ranges::any_of(ground, [point](const Rect& rect) { return rect.Contains(point); });
  };
  for (const float size : {3.0f, 4.5f, 10.0f}) {
    for (const Vector2 toward : {Vector2(0, -1), Vector2(0, 1), Vector2(-1, 0), Vector2(1, 0), Vector2(-1, -1),
                                 Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1)}) {
      rig.SetSize(size);
      rig.Targets[0]->SetPosition({toward * 100, 0});
      rig.SnapToTargets();
      const Rect view = rig.GetCamera().WorldRect();
      for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
          const Vector2 point =
              view.Min() + Vector2(view.width * (0.001f + i * 0.12475f), view.height * (0.001f + j * 0.12475f));
          EXPECT_TRUE(covered(point)) << "size " << size << " toward " << toward.x << "," << toward.y << ": bare at "
                                      << point.x << "," << point.y;
        }
      }
    }
  }
}

using EventSignTest = LobbyTest;

TEST_F(EventSignTest, TheRunningEventsSignStandsOverItsPlaceAndGoesWhenNoEventRuns) {
  OpenGameScene(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                    "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 100000}})");
  RunSeconds(1);
  QuestArrowController& arrows = *SceneGame::Instance()->questMarkManager;
  MapController& map = *SceneGame::Instance()->mapManager;
  const Ref<EventEntranceArrow> lemon = arrows.FindEventEntranceArrow("Lemon");
  ASSERT_TRUE(lemon) << "stood when the map opened";
  const Vector3 place = map.GetPlaceable("CH_Terrace", 9)->Position();
  EXPECT_LT(Distance(lemon->GetTransform().Position(), place + Vector3(0, 0.8f, 0)), 0.01f);
  EXPECT_EQ(lemon->GetTransform().Parent(), map.GetArea("CH_Terrace")) << "not moved by its place's own motion";
  EXPECT_EQ(lemon->GetTransform().LocalScale(), Vector3(1, 1, 1));

  // Asked for another event, the lemon's sign goes and the other's stands; with no event running, none stands.
  arrows.CheckEventEntranceArrow("CityMan", false);
  RunSeconds(2);
  EXPECT_FALSE(arrows.FindEventEntranceArrow("Lemon"));
  const Ref<EventEntranceArrow> city = arrows.FindEventEntranceArrow("CityMan");
  ASSERT_TRUE(city);
  User().EventDataLocal->EventKey = std::string();
  arrows.CheckEventEntranceArrow("CityMan", false);
  EXPECT_FALSE(city->GetObject().IsActiveSelf()) << "a finished event names itself, and loses its sign at once";
  RunSeconds(2);
  EXPECT_FALSE(arrows.FindEventEntranceArrow("CityMan"));
}

/// A lobby with the lemon stand running, its camera looking away from the stand's place.
class RunningEventSignTest : public LobbyTest {
 protected:
  RunningEventSignTest() {
    OpenGameScene(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                      "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 100000}})");
    RunSeconds(1);
    LookAway();
  }
  static QuestArrowController& Arrows() { return *SceneGame::Instance()->questMarkManager; }
  static Vector3 Place() { return SceneGame::Instance()->mapManager->GetPlaceable("CH_Terrace", 9)->Position(); }
  static Vector3 Looked() { return SceneGame::Instance()->cameraManager->GetTarget()->Position(); }
  static void LookAway() {
    SceneGame::Instance()->cameraManager->MoveToByCustomary(Place() + Vector3(0, -6, 0));
    RunSeconds(1);
  }
  static bool LooksAtThePlace() { return Distance(Looked(), Place()) < 0.01f; }
};

// Asked again while it runs, the sign is shown afresh and the camera goes back to it; one that was destroyed without
// a word is replaced under its key.
TEST_F(RunningEventSignTest, AskedAgainTheSignIsShownAfreshAndADestroyedOneIsReplaced) {
  const Ref<EventEntranceArrow> lemon = Arrows().FindEventEntranceArrow("Lemon");
  ASSERT_TRUE(lemon);
  ASSERT_FALSE(LooksAtThePlace());
  Arrows().CheckEventEntranceArrow("Lemon");
  RunSeconds(0.2);
  EXPECT_TRUE(LooksAtThePlace());
  EXPECT_EQ(Arrows().FindEventEntranceArrow("Lemon"), lemon) << "the same sign";

  lemon->GetObject().DestroyNow();
  Arrows().CheckEventEntranceArrow("Lemon", false);
  const Ref<EventEntranceArrow> again = Arrows().FindEventEntranceArrow("Lemon");
  ASSERT_TRUE(again);
  EXPECT_LT(Distance(again->GetTransform().Position(), Place() + Vector3(0, 0.8f, 0)), 0.01f);
}

// The camera's follow-ups to a sign and to an event's opening quest end with the signs' controller.
TEST_F(RunningEventSignTest, TheCamerasFollowUpsEndWithTheSignsController) {
  GameData::QuestData opening;
  opening.Type = "EventOpen";
  opening.LocalEvent = "Lemon";
  for (const bool destroyed : {false, true}) {
    Arrows().DespawnEventEntranceArrow("Lemon");
    RunFrames(2);
    Arrows().SpawnQuestArrow(opening, Observable<bool>(), {}, 1, {}, true);
    Arrows().SpawnEventEntranceArrow("Lemon", true);
    if (destroyed) Arrows().DestroyComponentNow();
    RunSeconds(1);
    EXPECT_EQ(LooksAtThePlace(), !destroyed) << destroyed;
    LookAway();
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// An event's opening quest brings the camera to its arrow, where the sign will stand, once the story's view has gone.
TEST_F(RunningEventSignTest, AnEventsOpeningQuestBringsTheCameraOnceTheDialogueHasGone) {
  GameData::QuestData opening;
  opening.Type = "EventOpen";
  opening.LocalEvent = "Lemon";
  const Ref<FullDialogueView> view = UIViewController::ShowView<FullDialogueView>(ViewDB::FullDialogue);
  ASSERT_TRUE(view);
  RunSeconds(1);
  Arrows().SpawnQuestArrow(opening, Observable<bool>(), {}, 1, {}, true);
  RunSeconds(1);
  EXPECT_FALSE(LooksAtThePlace()) << "the dialogue is on screen";
  view->Hide(true);
  RunSeconds(1);
  EXPECT_TRUE(LooksAtThePlace());
}

// A tap on the sign goes to the event's board while it runs, to its end popup once over, and nowhere without an event.
TEST_F(RunningEventSignTest, ATapOnTheSignGoesToTheBoardOrTheEndPopup) {
  const Ref<EventEntranceArrow> lemon = Arrows().FindEventEntranceArrow("Lemon");
  ASSERT_TRUE(lemon);
  User().EventDataLocal->EndTime = DateTime(2027, 1, 4, 9, 0, 0);
  lemon->OnClicked();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::EventLevel)) << "over: its end popup";
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::Lobby);
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  User().EventDataLocal->EventKey = std::string();
  lemon->OnClicked();
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::EventLevel));

  User().EventDataLocal->EventKey = std::string("Lemon");
  User().EventDataLocal->EndTime = DateTime(2099, 1, 1, 0, 0, 0);
  lemon->OnClicked();
  RunSeconds(2);
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame) << "running: its board";
}

// The sign's checks for a control of its own: a tap is refused while its test says no, or with no tap under way;
// the wider check also refuses while a view is up.
TEST_F(RunningEventSignTest, TheSignsOwnChecksRefuseATapItsTestOrTheScreenWouldRefuse) {
  const Ref<EventEntranceArrow> lemon = Arrows().FindEventEntranceArrow("Lemon");
  ASSERT_TRUE(lemon);
  EXPECT_TRUE(lemon->CheckCantClick()) << "no tap under way";
  lemon->onClick = true;
  EXPECT_FALSE(lemon->CheckCantClick());
  EXPECT_FALSE(lemon->CheckCantClickFunc());
  const auto test = lemon->interactableFunc;
  lemon->interactableFunc = [] { return false; };
  EXPECT_TRUE(lemon->CheckCantClick());
  EXPECT_TRUE(lemon->CheckCantClickFunc());
  lemon->interactableFunc = test;
  ASSERT_TRUE(UIViewController::ShowView<FullDialogueView>(ViewDB::FullDialogue));
  RunSeconds(0.5);
  lemon->interactableFunc = {};
  EXPECT_TRUE(lemon->CheckCantClickFunc()) << "a view is up";
  EXPECT_FALSE(lemon->CheckCantClick()) << "the plain check does not look at the screen";
  lemon->interactableFunc = test;
  lemon->onClick = false;
}

// An event without a row of its own names itself in the log, and the signs stand as they were.
TEST_F(RunningEventSignTest, ASignForAnEventWithoutItsRowIsLoggedAndStandsNowhere) {
  Arrows().SpawnEventEntranceArrow("Nowhere", true);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nowhere"), std::string::npos) << errors[0];
  EXPECT_FALSE(Arrows().FindEventEntranceArrow("Nowhere"));
  EXPECT_TRUE(Arrows().FindEventEntranceArrow("Lemon"));
}

// The tests' clock reads 2027-01-04 10:00: the lemon's time runs out at half past, until the event is given longer.
TEST_F(EventSignTest, TheSignsStarTurnsToARedDotWhenTheEventsTimeIsUpAndALongerEventPutsThatOff) {
  OpenGameScene(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                    "EndTime": "2027-01-04T10:30:00", "ProgressQuestID": 100000}})");
  RunSeconds(1);
  const Ref<EventEntranceArrow> lemon = SceneGame::Instance()->questMarkManager->FindEventEntranceArrow("Lemon");
  ASSERT_TRUE(lemon);
  const auto redDot = [&] { return lemon->Obj_RedDot->IsActiveSelf() && !lemon->Obj_Star->IsActiveSelf(); };
  RunScript("skip 20m\nwait 1");
  EXPECT_FALSE(redDot());
  User().EventDataLocal->EndTime = DateTime(2027, 1, 4, 11, 0, 0);
  RunScript("skip 20m\nwait 1");
  EXPECT_FALSE(redDot()) << "the new end holds";
  RunScript("skip 30m\nwait 1");
  EXPECT_TRUE(redDot());
}

using LobbyMapRestoreTest = LobbyTest;

TEST_F(LobbyMapRestoreTest, CompletedQuestsRenovateTheMapAtStartAndAreWrittenIntoItsRecord) {
  // 1030 takes the boards down and glazes the windows; 2320 rebuilds the pier.
  OpenGameScene(R"({"Quest": {"Completed": [1010, 1020, 1030, 2320]}})");
  RunSeconds(1);
  MapController& map = *SceneGame::Instance()->mapManager;
  EXPECT_FALSE(map.GetPlaceableOnOff("CH_Hall", 2));
  EXPECT_TRUE(map.GetPlaceableOnOff("CH_Hall", 6));
  EXPECT_TRUE(map.GetPlaceableOnOff("CH_Pier", 4));
  EXPECT_TRUE(map.GetPlaceableOnOff("CH_Hall", 3)) << "a later quest's ruin stays";
  const auto hall = User().MapData->GetMapSaveData("CH_Hall");
  EXPECT_FALSE(hall->GetData(2));
  EXPECT_TRUE(hall->GetData(6));
}

TEST_F(LobbyMapRestoreTest, AQuestWithOneFlagForSeveralObjectsSetsThemAllAlike) {
  constexpr const char* Path = "tables/Quest.json";
  AddFile(Path, Strings::Replace(ContentFiles::Read(Path),
                                 R"("CompleteObjIndexes": [2, 6], "CompleteObjOnOff": [false, true])",
                                 R"("CompleteObjIndexes": [2, 3, 6], "CompleteObjOnOff": [true])"));
  OpenGameScene(R"({"Quest": {"Completed": [1030]}})");
  RunSeconds(1);
  MapController& map = *SceneGame::Instance()->mapManager;
  const auto hall = User().MapData->GetMapSaveData("CH_Hall");
  for (const int index : {2, 3, 6}) {
    EXPECT_TRUE(map.GetPlaceableOnOff("CH_Hall", index)) << index;
    EXPECT_TRUE(hall->GetData(index)) << index;
  }
}

// An area that comes later takes the flags of the completed quests that name it, and saves them.
TEST_F(LobbyMapRestoreTest, AnAreaLoadedLaterTakesTheCompletedQuestsThatNameIt) {
  OpenGameScene(R"({"Quest": {"Completed": [1010, 2320]}})");
  RunSeconds(1);
  MapController& map = *SceneGame::Instance()->mapManager;
  map.RemoveArea("CH_Pier");
  User().MapData->MapSaveDatas.Remove("CH_Pier");
  ASSERT_FALSE(map.ContainsArea("CH_Pier"));
  EXPECT_TRUE(map.ContainsArea_Download("CH_Pier"));
  EXPECT_TRUE(map.ContainsArea("CH_Pier"));
  EXPECT_TRUE(map.GetPlaceableOnOff("CH_Pier", 4));
  EXPECT_TRUE(User().MapData->GetMapSaveData("CH_Pier")->GetData(4));
}

// Two standing places as far from the query as each other: the one met first wins, over areas the character may
// enter: the main character those with a record (and the hall), another as its row's areas and conditions say.
TEST_F(LobbyMapRestoreTest, TheNearestStandingPlaceKeepsToTheAreasACharacterMayEnter) {
  constexpr const char* Path = "tables/Character.json";
  AddFile(Path, Strings::Replace(
                    ContentFiles::Read(Path), R"({"Key": "Brown", )",
                    R"({"Key": "Brown", "MovableAreas": ["Shed", "Yard"], "MovableAreasClearCondition": [1, 0], )"));
  OpenGameScene("{}");
  RunSeconds(1);
  const Ref<SceneObject> root = Spawn(R"(<Object name="Map"><MapController/>
    <Object name="Shed"><MapAreaFacade mapCharacterPosList="@P/*"><mapAreaContainer name="Shed"/></MapAreaFacade>
      <Object name="P"><Object name="A" at="0 0"><MapCharacterPos/></Object></Object></Object>
    <Object name="Yard"><MapAreaFacade mapCharacterPosList="@P/*"><mapAreaContainer name="Yard"/></MapAreaFacade>
      <Object name="P"><Object name="A" at="5 0"><MapCharacterPos/></Object><Object name="B" at="0 5"><MapCharacterPos/></Object></Object></Object>
    <Object name="Hall"><MapAreaFacade mapCharacterPosList="@P/*"><mapAreaContainer name="CH_Hall"/></MapAreaFacade>
      <Object name="P"><Object name="A" at="-5 0"><MapCharacterPos/></Object></Object></Object></Object>)");
  MapController& map = *root->GetComponent<MapController>();
  for (const char* area : {"Shed", "Yard", "Hall"})
    map.mapAreaList.Add(root->Find(area)->GetComponent<MapAreaFacade>());
  const auto place = [&](const char* path) { return root->Find(path)->GetComponent<MapCharacterPos>(); };
  User().MapData->MapSaveDatas.Remove("Shed");
  User().MapData->GetMapSaveData("Yard");

  EXPECT_EQ(map.GetNearestMapCharPos(Vector3(0, 0, 0)), place("Yard/P/A")) << "not the shed, never entered";
  EXPECT_EQ(map.GetNearestMapCharPos(Vector3(0, 0, 0), {place("Yard/P/A")}), place("Yard/P/B"));
  EXPECT_EQ(map.GetNearestMapCharPos(Vector3(0, 0, 0), {place("Yard/P/A"), place("Yard/P/B")}), place("Hall/P/A"));
  EXPECT_FALSE(map.GetNearestMapCharPos(Vector3(0, 0, 0), {place("Yard/P/A"), place("Yard/P/B"), place("Hall/P/A")}));

  EXPECT_EQ(map.GetNearestMapCharPos_Character("Brown", Vector3(0, 0, 0)), place("Yard/P/A"))
      << "the shed waits for its record, and the hall is not among its areas";
  EXPECT_FALSE(map.GetNearestMapCharPos_Character("Nobody", Vector3(0, 0, 0)));
}

// A paid pass of a spring event whose shop closed, with its end after that close, is settled as the map starts: every
// step reached and left, on both tracks. An unpaid one waits for its own popup.
TEST_F(LobbyMapRestoreTest, TheMapSettlesAPaidPassOfAPastSpringEventAsItStarts) {
  OpenGameScene(R"({"Quest": {"Completed": [1040]}})");
  RunSeconds(1);
  const std::string key = LobbyEventController::KeyOf(LobbyEvent::Spring_0);
  const GameData::LobbyEventData* row = LobbyEventController::GetRow(key);
  ASSERT_TRUE(row && row->GetShopEndDate() < AppUtils::GetGameTime()) << key;
  const auto settle = [&](bool paid) {
    const auto data = User().LobbyEventLocal->TryAddLobbyEventData(key);
    User().LobbyEventLocal->AddEventPoint(key, 25);
    data->EventEndTime = row->GetShopEndDate().AddDays(1);
    if (paid) LobbyEventController::Instance()->SetPassVip(key);
    UserProfileSaveController::Save(User(), true);
    OpenGameScene("");
    RunSeconds(1);
    return User().LobbyEventLocal->GetLobbyEventData(key);
  };
  EXPECT_FALSE(settle(false)->GetRewardStep->Contains(1));
  const auto data = settle(true);
  EXPECT_TRUE(data->GetRewardStep->Contains(0) && data->GetRewardStep->Contains(1));
  EXPECT_TRUE(data->GetRewardStepVip->Contains(1));
}

// Our lobby has no map rows: a town's button then opens the town at once rather than closing on nothing.
TEST_F(LobbyMapRestoreTest, ATownsJumpGoesToItsQuestsObjectAndCallsBackASecondLater) {
  AddFile("tables/Map.json", R"([{"Key": "1", "Id": 1, "AreaGroupKey": "CH_Hall", "MoveObjIndex": 5}])");
  OpenGameScene("{}");
  RunSeconds(1);
  MapController& map = *SceneGame::Instance()->mapManager;
  int called = 0;
  map.JumpNeedMap("NewYork", Action<>(&map, [&called] { ++called; }));
  EXPECT_EQ(CameraController::Main()->GetTarget()->Position(),
            map.GetPlaceable("CH_Hall", 5)->Position() + Vector3(-0.5f, -1, 0));
  RunSeconds(0.9);
  EXPECT_EQ(called, 0);
  RunSeconds(0.2);
  EXPECT_EQ(called, 1);
  map.JumpNeedMap("London", Action<>(&map, [&called] { ++called; }));
  EXPECT_EQ(called, 2) << "its quests name no area";
}

// The lobby opens on the area of the town being cooked, once the kitchens' progress is there; a town whose quests name
// no area of the map leaves the camera where it stands.
TEST_F(LobbyMapRestoreTest, TheLobbyOpensOnTheAreaOfTheTownBeingCooked) {
  AddFile("tables/Map.json", R"([{"Key": "1", "Id": 1, "AreaGroupKey": "CH_Hall", "MoveObjIndex": 5}])");
  OpenGameScene("{}");
  RunSeconds(1);
  MapController& map = *SceneGame::Instance()->mapManager;
  ASSERT_TRUE(Controller_Progress::Instance());
  EXPECT_EQ(Controller_Progress::Instance()->CurrentCityName(), "NewYork");
  CameraController& camera = *CameraController::Main();
  EXPECT_EQ(camera.GetTarget()->Position(), map.GetPlaceable("CH_Hall", 5)->Position() + Vector3(-0.5f, -1, 0));

  camera.MoveToByCustomary(Vector3(2, 3, 0));
  CameraController::MoveToCity("London");
  EXPECT_EQ(camera.GetTarget()->Position(), Vector3(2, 3, 0));
}

// A map whose profile comes later ends its start at once and is restored when the profile is there.
TEST_F(LobbyMapRestoreTest, AMapWhoseProfileComesLaterIsRestoredWhenItArrives) {
  SceneObject::Create("Starter")->AddComponent<TestStarter>();  // the kitchens' state, which the map's gifts ask
  RunFrames(5);
  const Ref<SceneObject> root = Spawn(R"(<Object name="Map"><MapController/></Object>)");
  MapController& map = *root->GetComponent<MapController>();
  ASSERT_FALSE(UserData::Instance());
  ASSERT_FALSE(MapController::IsInitialized().Value());
  Task<> start = map.Init();
  RunFrames(2);
  EXPECT_TRUE(start.IsCompleted()) << "it does not wait for the profile";
  EXPECT_FALSE(MapController::IsInitialized().Value());
  UserProfileSaveController::Save(std::string(R"({"IsFirstPlay": 1})"), false);
  UserProfileSaveController::Load(false)->Init();
  EXPECT_TRUE(MapController::IsInitialized().Value());
}

// The flag stays up for the rest of the run: a second lobby finds it true before its own map is restored.
TEST_F(LobbyMapRestoreTest, ASecondLobbyFindsTheMapInitialisedBeforeItsOwnRestore) {
  OpenGameScene("{}");
  RunSeconds(1);
  ASSERT_TRUE(MapController::IsInitialized().Value());
  Scenes::LoadNow("GameScene");
  EXPECT_TRUE(MapController::IsInitialized().Value());
  RunFrames(1);
  EXPECT_TRUE(MapController::IsInitialized().Value());
}

// Areas loaded by key: a key loaded twice stands twice and is found as the first; a key without content logs its
// fault, registers nothing and still counts as handled; a list of areas begun by a load by key holds only such keys.
TEST_F(LobbyMapRestoreTest, AreasLoadedByKeyStandTwiceAreRefusedWithoutContentAndFillTheirOwnList) {
  OpenGameScene("{}");
  RunSeconds(1);
  MapController& map = *SceneGame::Instance()->mapManager;
  const Ref<MapAreaFacade> pier = map.GetMapAreaFacade("CH_Pier");
  const size_t before = map.GetAllAreaDataList().GetNames().size();
  map.Init_MapArea("CH_Pier", true);
  EXPECT_EQ(map.GetAllAreaDataList().GetNames().size(), before + 1);
  EXPECT_EQ(map.GetMapAreaFacade("CH_Pier"), pier);

  // On the device, but not an area.
  constexpr const char* Atlas = "AtlasLobby_CH_Pier_hd";
  EXPECT_TRUE(map.ContainsArea_Download(Atlas));
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr(std::string(Atlas) + " 无法运用区域可寻址!")));
  EXPECT_FALSE(map.ContainsArea(Atlas));
  EXPECT_EQ(std::ranges::count(map.GetAllAreaList(), Atlas), 0);
  EXPECT_FALSE(map.ContainsArea_Download("Nowhere")) << "a key the device does not hold is still to download";

  const Ref<SceneObject> other = Spawn(R"(<Object name="Other"><MapController/>
    <Object name="Shed"><MapAreaFacade><mapAreaContainer name="Shed"/></MapAreaFacade></Object></Object>)");
  MapController& fresh = *other->GetComponent<MapController>();
  fresh.mapAreaList.Add(other->Find("Shed")->GetComponent<MapAreaFacade>());
  fresh.AddAreaKey("Cove");
  EXPECT_EQ(fresh.GetAllAreaList(), std::vector<std::string>{"Cove"}) << "the shed, there from the start, is not in it";
}

// The area's own opening object: its switch is saved, the profile with it, and nothing plays.
TEST_F(LobbyMapRestoreTest, SwitchingAnAreasOpeningObjectSavesItAndPlaysNothing) {
  OpenGameScene("{}");
  RunSeconds(1);
  MapController& map = *SceneGame::Instance()->mapManager;
  const Ref<Transform> opening = map.GetPlaceable("CH_Hall", -1);
  const bool shown = opening && opening->GetObject().IsActiveSelf();
  map.StartChangePlaceableAsync("CH_Hall", -1, !shown, 1).Forget();
  EXPECT_TRUE(User().MapData->GetMapSaveData("CH_Hall")->Get.Find(-1));
  EXPECT_EQ(UserProfileSaveController::Load(false)->MapData->GetMapSaveData("CH_Hall")->GetData(-1), !shown);
  RunSeconds(2);
  if (opening) EXPECT_EQ(opening->GetObject().IsActiveSelf(), shown);
}

// An area that comes later brings the arrows of the open quests that change it.
TEST_F(LobbyMapRestoreTest, AnAreaLoadedLaterPlacesTheArrowsOfItsOpenQuests) {
  OpenGameScene(R"({"Quest": {"Completed": [1010, 2320], "Opened": [2330]}})");
  RunSeconds(1);
  MapController& map = *SceneGame::Instance()->mapManager;
  map.RemoveArea("CH_Pier");
  RunFrames(2);
  std::vector<int> told;
  const Disposable opened = MessageBroker::Receive<QuestOpenEventEnd>().Subscribe(
      [&](const QuestOpenEventEnd& e) { told.push_back(e.QuestId); });
  map.Init_MapArea("CH_Pier", false);
  RunFrames(2);
  EXPECT_TRUE(QuestArrowController::Instance()->Find("CH_Pier2"));
  EXPECT_THAT(told, testing::Contains(2330));
}

// Never saved, an object's state is what the map shows now, on or off; saved, it is what was saved.
TEST_F(LobbyMapTest, AnObjectNeverSavedIsComparedWithWhatTheMapShows) {
  int shownOn = -1;
  for (int index = 0; index < 40 && shownOn < 0; ++index) {
    if (Map().GetPlaceableOnOff("CH_Hall", index) && !User().MapData->GetMapSaveData("CH_Hall")->Get.Find(index))
      shownOn = index;
  }
  ASSERT_GE(shownOn, 0) << "the hall shows some object of its own from the start";
  EXPECT_FALSE(User().MapData->CheckMapChanged("CH_Hall", shownOn, true));
  EXPECT_TRUE(User().MapData->CheckMapChanged("CH_Hall", shownOn, false));
  EXPECT_FALSE(User().MapData->CheckMapChanged("CH_Hall", -1, true)) << "the area itself";
  EXPECT_FALSE(User().MapData->CheckMapChanged("CH_Hall", 999, false)) << "past the area's objects, as if off";
  // Once saved, the saved state counts, whatever the map shows.
  User().MapData->SetMapSaveData("CH_Hall", shownOn, false);
  ASSERT_TRUE(Map().GetPlaceableOnOff("CH_Hall", shownOn));
  EXPECT_FALSE(User().MapData->CheckMapChanged("CH_Hall", shownOn, false));
  EXPECT_TRUE(User().MapData->CheckMapChanged("CH_Hall", shownOn, true));
}

TEST_F(LobbyMapTest, AChangeIsSavedBeforeItPlays) {
  EXPECT_FALSE(User().MapData->CheckMapChanged("CH_Hall", 5, false));
  Map().StartChangePlaceableAsync("CH_Hall", 5, true, 1).Forget();
  EXPECT_TRUE(User().MapData->GetMapSaveData("CH_Hall")->GetData(5));
  EXPECT_TRUE(UserProfileSaveController::Load(false)->MapData->GetMapSaveData("CH_Hall")->GetData(5));
  RunSeconds(2);
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", 5));
  EXPECT_FALSE(User().MapData->CheckMapChanged("CH_Hall", 5, true));
}

TEST_F(LobbyMapTest, AQuestPresentationSwitchesItsObjectsInTurnAndOnlyAShownOneSaysItHasEnded) {
  int finished = 0;
  std::vector<QuestEffectComplete> effects;
  const Disposable ended =
      MessageBroker::Receive<SceneGameQuestFinished>().Subscribe([&](const SceneGameQuestFinished&) { ++finished; });
  const Disposable completed = MessageBroker::Receive<QuestEffectComplete>().Subscribe(
      [&](const QuestEffectComplete& effect) { effects.push_back(effect); });

  // An area that is not loaded shows nothing and tells nobody.
  const auto missing = Root().DoQuestEventAsync("NoSuchArea", {5}, {true}, -1, 0, "", nullptr, false, 3);
  ASSERT_TRUE(missing.IsCompleted());
  EXPECT_FALSE(missing.Result());
  EXPECT_FALSE(Root().DoingQuest);
  EXPECT_EQ(finished, 0);
  const auto tried = Root().TryQuestEventAsync("NoSuchArea", {5}, {true}, -1, 0, "CH_Hall", 5, "", false);
  ASSERT_TRUE(tried.IsCompleted());
  EXPECT_FALSE(tried.Result()) << "an opening in an area not loaded reports that it showed nothing";

  // -1 changes nothing, and the one on/off value serves every object; the camera goes to the first.
  const auto shown = Root().DoQuestEventAsync("CH_Hall", {5, -1, 6}, {true}, -1, 0, "", nullptr, false, 3);
  EXPECT_TRUE(Root().DoingQuest);
  EXPECT_LT(Distance(Camera().GetTarget()->Position(), Map().GetPlaceable("CH_Hall", 5)->Position()), 0.01f);
  EXPECT_FALSE(shown.IsCompleted());
  RunSeconds(6);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_EQ(shown.Result(), Map().GetPlaceable("CH_Hall", 5));
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", 5));
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", 6));
  EXPECT_FALSE(Root().DoingQuest);
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].MapArea, "CH_Hall");
  EXPECT_EQ(effects[0].Index, 3);
  // One not handed a quest's id ends without a word of a quest's completion.
  const auto unnamed = Root().DoQuestEventAsync("CH_Hall", {6}, {false}, -1, 0, "", nullptr, false, 0);
  RunSeconds(6);
  ASSERT_TRUE(unnamed.IsCompleted());
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(effects.size(), 1u);

  // Waiting with none running ends in the same frame.
  EXPECT_TRUE(Root().WaitDoingQuestFinishedAsync().IsCompleted());
  const auto opened = Root().TryQuestEventAsync("CH_Hall", {5}, {true}, -1, 0, "CH_Hall", 5, "", false);
  RunSeconds(6);
  ASSERT_TRUE(opened.IsCompleted());
  EXPECT_TRUE(opened.Result());
}

TEST_F(LobbyMapTest, AQuestsDialogueComesNoSoonerThanASecondAfterItsPresentationBeganUnlessReplayedAtStart) {
  // No area: only the dialogue's part, which waits out the second.
  const auto told = Root().DoQuestEventAsync("", {}, {}, -1, 10201, "", nullptr, false, 0);
  RunSeconds(0.5);
  EXPECT_FALSE(told.IsCompleted());
  EXPECT_TRUE(Root().DoingQuest);
  RunSeconds(0.7);
  ASSERT_TRUE(told.IsCompleted());
  EXPECT_FALSE(told.Result());
  EXPECT_FALSE(Root().DoingQuest);

  const auto replayed = Root().DoQuestEventAsync("", {}, {}, -1, 10201, "", nullptr, true, 0);
  EXPECT_TRUE(replayed.IsCompleted()) << "a presentation replayed at start-up does not wait";
  RunSeconds(3);
}

// A lobby that goes while a presentation waits out its second ends it there: no dialogue, no word that it finished.
TEST_F(LobbyMapTest, APresentationCutOffByTheLobbysEndStartsNoDialogueAndTellsNobody) {
  int finished = 0;
  const Disposable ended =
      MessageBroker::Receive<SceneGameQuestFinished>().Subscribe([&](const SceneGameQuestFinished&) { ++finished; });
  const auto told = Root().DoQuestEventAsync("", {}, {}, -1, 10201, "", nullptr, false, 0);
  RunSeconds(0.3);
  ASSERT_FALSE(told.IsCompleted());
  SceneGame::DestroySelf().Forget();
  RunSeconds(3);
  EXPECT_TRUE(told.IsCompleted());
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(DialogueController::IsProgress());
}

// The first story scene does not wait out the second; its dialogue, as every one, comes two seconds later, with the
// HUD put aside for it.
TEST_F(LobbyMapTest, TheFirstStoryScenesDialogueSkipsTheWaitAndEveryDialogueComesTwoSecondsLater) {
  const auto first = Root().DoQuestEventAsync("", {}, {}, -1, 100, "", nullptr, false, 0);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_FALSE(Root().DoingQuest);
  TakeErrors();
  const int buttonKeys = LobbyUIController::Instance()->GetCount();
  const auto told = Root().DoQuestEventAsync("", {}, {}, -1, 10201, "", nullptr, true, 0);
  RunSeconds(1.9f);
  EXPECT_FALSE(TopHudController::Instance()->ContainsKey(DialogueController::DialogueHudKey));
  EXPECT_EQ(Camera().cameraLetterbox->Amount, 0);
  RunSeconds(0.2f);
  EXPECT_TRUE(TopHudController::Instance()->ContainsKey(DialogueController::DialogueHudKey));
  EXPECT_EQ(LobbyUIController::Instance()->GetCount(), buttonKeys + 1) << "the button bar is put aside too";
  EXPECT_TRUE(DialogueController::IsProgress());
  RunSeconds(1);
  EXPECT_GT(Camera().cameraLetterbox->Amount, 0) << "the bars slide in";
  TakeErrors();
}

// Each object waits for the one before it to have changed.
TEST_F(LobbyMapTest, AQuestsObjectsChangeOneAfterAnother) {
  const auto hall = User().MapData->GetMapSaveData("CH_Hall");
  ASSERT_FALSE(hall->GetData(5));
  ASSERT_FALSE(hall->GetData(6));
  const auto shown = Root().DoQuestEventAsync("CH_Hall", {5, 6}, {true, true}, -1, 0, "", nullptr, false, 0);
  RunFrames(2);
  EXPECT_TRUE(hall->GetData(5));
  EXPECT_FALSE(hall->GetData(6)) << "not before the first has changed";
  RunSeconds(6);
  EXPECT_TRUE(hall->GetData(6));
  EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(LobbyMapTest, TheShowingOfAQuestIsAwaitedAndItsEndToldOnce) {
  int told = 0;
  const Disposable listening = MessageBroker::Receive<SceneGameShowingQuestFinished>().Subscribe(
      [&](const SceneGameShowingQuestFinished&) { ++told; });
  Root().SetShowingQuest(false);
  EXPECT_EQ(told, 0) << "it was not showing";
  EXPECT_TRUE(Root().WaitShowingQuestFinishedAsync().IsCompleted());
  Root().SetShowingQuest(true);
  const Task<> waiting = Root().WaitShowingQuestFinishedAsync();
  Root().SetShowingQuest(true);
  EXPECT_FALSE(waiting.IsCompleted());
  Root().SetShowingQuest(false);
  Root().SetShowingQuest(false);
  EXPECT_EQ(told, 1);
  RunFrames();
  EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(LobbyMapTest, ACutOffRevealsAPartUnderAMaskThatGoesBackToThePool) {
  const Ref<SceneObject> decoration = Spawn(R"(
    <Object name="Sign"><PlaceableObjFacade/>
      <Object name="Board" active="false"><SpriteRenderer Sprite="lobby_map/hall/sign"/>
        <PlaceableChildFacade><placeableChildContainer placeableAppearType="CutOffFromUp"/></PlaceableChildFacade>
      </Object>
    </Object>)",
                                            Map().GetArea("CH_Hall"));
  RunFrames();
  const auto board = Get<SpriteRenderer>("Sign/Board");
  decoration->GetComponent<PlaceableObjFacade>()->StartPlaceableAsync(true, false).Forget();
  RunSeconds(0.3);
  EXPECT_EQ(board->Masking(), MaskInteraction::VisibleInsideMask);
  ASSERT_TRUE(Root().gamePools->IsSpawned("SpriteGradation"));
  // The mask grows down from the top edge, and the sparks along that edge keep their size.
  const Ref<Transform> gradation = Root().gamePools->GetSpawnedItems("SpriteGradation").front();
  const auto sparks = gradation->GetComponentInChildren<ParticleSystem>();
  ASSERT_TRUE(sparks);
  EXPECT_FLOAT_EQ(sparks->Radius(), board->WorldBounds().width * 2 * 0.25f);
  EXPECT_EQ(sparks->GetTransform().WorldScale(), gradation->WorldScale());
  EXPECT_TRUE(sparks->IsPlaying());
  EXPECT_GT(gradation->Find("Mask")->LocalScale().y, 0);
  EXPECT_LT(gradation->Find("Mask")->LocalScale().y, board->WorldBounds().height * 2);
  EXPECT_NEAR(sparks->GetTransform().LocalPosition().y, -gradation->Find("Mask")->LocalScale().y / 2, 0.05f)
      << "the sparks ride the edge that uncovers the sign";
  RunSeconds(1);
  EXPECT_EQ(board->Masking(), MaskInteraction::None);
  EXPECT_TRUE(board->GetObject().IsActiveSelf());
  EXPECT_FALSE(Root().gamePools->IsSpawned("SpriteGradation"));
}

// The side cut-offs start their mask on the far side, as the designers' templates were drawn for.
TEST_F(LobbyMapTest, ASideCutOffStartsItsMaskOnTheSideOppositeItsName) {
  for (const auto& [type, side] : {std::pair{"CutOffFromLeft", 1.f}, {"CutOffFromRight", -1.f}}) {
    const Ref<SceneObject> decoration = Spawn(Format(R"(
      <Object name="Sign"><PlaceableObjFacade/>
        <Object name="Board" active="false"><SpriteRenderer Sprite="lobby_map/hall/sign"/>
          <PlaceableChildFacade><placeableChildContainer placeableAppearType="{0}"/></PlaceableChildFacade>
        </Object>
      </Object>)",
                                                     type),
                                              Map().GetArea("CH_Hall"));
    RunFrames();
    const Rect board = Get<SpriteRenderer>("Sign/Board")->WorldBounds();
    decoration->GetComponent<PlaceableObjFacade>()->StartPlaceableAsync(true, false).Forget();
    RunSeconds(0.3);
    ASSERT_TRUE(Root().gamePools->IsSpawned("SpriteGradation")) << type;
    const Ref<Transform> gradation = Root().gamePools->GetSpawnedItems("SpriteGradation").front();
    EXPECT_NEAR(gradation->Position().x, board.x + board.width / 2 + side * board.width / 2, 0.01f) << type;
    RunSeconds(1);
    decoration->Destroy();
  }
}

// The mask is sized in the part's own units, so a part drawn at half size is still covered whole; a mirrored part
// grows its mask the other way, and its side cut-off starts on the other side.
TEST_F(LobbyMapTest, AScaledPartsMaskIsSizedInItsOwnUnitsAndAMirroredOneStartsOnTheOtherSide) {
  struct Case {
    const char* scale;
    const char* type;
    float startX;     // in halves of the board's width from its centre
    float maskWidth;  // in the board's own widths, while the mask grows
  };
  const Case cases[] = {{".5", "CutOffFromUp", 0, 1}, {"-1 1", "CutOffFromLeft", -1, -1}};
  for (const Case& c : cases) {
    const Ref<SceneObject> decoration = Spawn(Format(R"(
      <Object name="Sign"><PlaceableObjFacade/>
        <Object name="Board" scale="{0}" active="false"><SpriteRenderer Sprite="lobby_map/hall/sign"/>
          <PlaceableChildFacade><placeableChildContainer placeableAppearType="{1}"/></PlaceableChildFacade>
        </Object>
      </Object>)",
                                                     c.scale, c.type),
                                              Map().GetArea("CH_Hall"));
    RunFrames();
    const auto board = Get<SpriteRenderer>("Sign/Board");
    const Rect world = board->WorldBounds();
    const float width = std::abs(board->LocalBounds().width);
    decoration->GetComponent<PlaceableObjFacade>()->StartPlaceableAsync(true, false).Forget();
    RunSeconds(0.3);
    ASSERT_TRUE(Root().gamePools->IsSpawned("SpriteGradation")) << c.type;
    const Ref<Transform> gradation = Root().gamePools->GetSpawnedItems("SpriteGradation").front();
    EXPECT_NEAR(gradation->Position().x, world.x + world.width / 2 + c.startX * world.width / 2, 0.01f) << c.type;
    if (c.startX == 0) EXPECT_NEAR(gradation->Position().y, world.y + world.height, 0.01f) << "the top edge";
    const float mask = gradation->Find("Mask")->LocalScale().x;
    if (c.startX == 0)
      EXPECT_NEAR(mask, c.maskWidth * width, 0.01f) << c.type;
    else
      EXPECT_LT(mask, 0) << c.type;
    RunSeconds(1);
    decoration->Destroy();
    RunFrames();
  }
}

// A part's effects come after their delay at its rest place, above or below it; the water's splash and an empty key
// spawn nothing, nor does a cut-off, and a part that vanishes at once takes its later effects with it.
TEST_F(LobbyMapTest, APartsEffectsComeAfterTheirDelayAndGoWithAPartThatVanishes) {
  const Ref<SceneObject> decoration = Spawn(R"(
    <Object name="Well"><PlaceableObjFacade/>
      <Object name="Stone" at="2 1" active="false"><SpriteRenderer Sprite="lobby_map/hall/sign" SortingOrder="6"/>
        <PlaceableChildFacade><placeableChildContainer placeableAppearType="Immediate" placeableDisappearType="Immediate">
          <appearEffectList><Item effectKey="lobby_sparkle" delay="0.3" localPos="0 1 0"/>
            <Item effectKey="lobby_dust" delay="0.3" isFront="false" isFollowing="true"/>
            <Item effectKey="FX_in_water_001" delay="0"/><Item/></appearEffectList>
          <disappearEffectList><Item effectKey="lobby_dust" delay="0.3"/></disappearEffectList>
        </placeableChildContainer></PlaceableChildFacade>
      </Object>
      <Object name="Board" active="false"><SpriteRenderer Sprite="lobby_map/hall/sign"/>
        <PlaceableChildFacade><placeableChildContainer placeableAppearType="CutOffFromLeft">
          <appearEffectList><Item effectKey="lobby_sparkle" delay="0"/></appearEffectList>
        </placeableChildContainer></PlaceableChildFacade>
      </Object>
    </Object>)",
                                            Map().GetArea("CH_Hall"));
  RunFrames();
  const auto stone = Get<PlaceableChildFacade>("Well/Stone");
  const auto spawned = [](const char* key) { return Root().gamePools->GetSpawnedItems(Format("FX/{0}", key)); };
  stone->StartAppear(true, {});
  Get<PlaceableChildFacade>("Well/Board")->StartAppear(true, {});
  RunSeconds(0.2);
  EXPECT_TRUE(spawned("lobby_sparkle").empty()) << "not before its delay, and never for the cut-off";
  RunSeconds(0.2);
  ASSERT_EQ(spawned("lobby_sparkle").size(), 1u);
  ASSERT_EQ(spawned("lobby_dust").size(), 1u);
  const Ref<Transform> sparkle = spawned("lobby_sparkle").front(), dust = spawned("lobby_dust").front();
  EXPECT_EQ(sparkle->Parent().Get(), &decoration->GetTransform());
  EXPECT_EQ(sparkle->LocalPosition(), Vector3(2, 2, 0));
  EXPECT_EQ(sparkle->GetComponentInChildren<ParticleSystem>()->SortingOrder(), 7);
  EXPECT_EQ(dust->Parent().Get(), &stone->GetTransform()) << "a following effect moves with its part";
  EXPECT_EQ(dust->GetComponentInChildren<ParticleSystem>()->SortingOrder(), 5);
  EXPECT_EQ(Root().gamePools->GetSpawnedItems("FX/FX_in_water_001").size(), 0u);

  RunSeconds(2);
  EXPECT_TRUE(spawned("lobby_sparkle").empty()) << "its sparks died out, so it went back to the pool";
  const size_t dustBefore = spawned("lobby_dust").size();
  stone->StartAppear(false, {});
  EXPECT_FALSE(stone->IsActiveSelf());
  RunSeconds(0.5);
  EXPECT_EQ(spawned("lobby_dust").size(), dustBefore) << "the vanished part drops its delayed dust";
}

// A part that goes always rustles and sets the main character to the work its kind needs, or pleases her; one that
// comes plays its own sound, if it has one, and always pleases her.
TEST_F(LobbyMapTest, APartsSwitchSoundsAndSetsTheMainCharacterToWorkByItsKind) {
  const Ref<AICharacterFacade> maggie = CharacterManager::Instance()->GetMainChar();
  ASSERT_TRUE(maggie);
  std::vector<std::string> sounds;
  const ListenerToken listening = Audio::Started().Add([&sounds](std::string_view id) { sounds.emplace_back(id); });
  const auto count = [&sounds](std::string_view id) { return std::ranges::count(sounds, id); };
  const auto reaction = [&maggie] { return maggie->GetAnimationController()->LastTrigger(); };
  const std::set<std::string> pleased{"Positive", "Jumping", "LookAround", "Stretch"};
  const std::pair<const char*, const char*> cases[] = {
      {"Grass", "ScissoringDown"}, {"Bushes", "ScissoringDown"}, {"Tree", "ScissoringUp"},
      {"Stone", "Hammering"},      {"Rock", "Hammering"},        {"Tile", "Hammering"},
      {"Dust", "Broom"},           {"Leaves", "Broom"},          {"Branches", "Broom"},
      {"Soil", "Broom"},           {"Flower", "WaterPot"},       {"Water", nullptr},
      {"Light", nullptr},          {"Machine", nullptr},         {"FallenTrees", nullptr}};
  for (const auto& [item, work] : cases) {
    const bool sounding = std::string_view(item) == "Grass";
    const Ref<SceneObject> decoration = Spawn(Format(R"(
      <Object name="Bed"><PlaceableObjFacade/>
        <Object name="Part" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/>
          <PlaceableChildFacade><placeableChildContainer placeableAppearType="Immediate"
            placeableDisappearType="Immediate" placeableItemType="{0}" playSound="{1}"/></PlaceableChildFacade>
        </Object>
      </Object>)",
                                                     item, sounding ? "xu_zhiwu" : "None"),
                                              Map().GetArea("CH_Hall"));
    RunFrames();
    const auto part = Get<PlaceableChildFacade>("Bed/Part");
    sounds.clear();
    maggie->DoAnimation(AnimationTriggerType::Talk_A);
    part->StartAppear(true);
    EXPECT_TRUE(pleased.contains(reaction())) << item << " " << reaction();
    EXPECT_EQ(count("xu_zhiwu"), sounding ? 1 : 0) << item;
    EXPECT_EQ(count("xu_shuye_ganjingde"), 0) << item;
    maggie->DoAnimation(AnimationTriggerType::Talk_A);
    part->StartAppear(false);
    if (work)
      EXPECT_EQ(reaction(), work) << item;
    else
      EXPECT_TRUE(pleased.contains(reaction())) << item << " " << reaction();
    EXPECT_EQ(count("xu_shuye_ganjingde"), 1) << item;
    EXPECT_EQ(count("xu_zhiwu"), sounding ? 1 : 0) << item;
    decoration->Destroy();
    RunFrames();
  }
  Audio::Started().Remove(listening);
}

// A map object that comes or goes pleases the main character, never at random, unless it is swept away; its effects
// are left with its parent unless they follow it.
TEST_F(LobbyMapTest, AMapObjectPleasesTheMainCharacterUnlessSweptAndLeavesItsEffectsWithItsParent) {
  const Ref<AICharacterFacade> maggie = CharacterManager::Instance()->GetMainChar();
  ASSERT_TRUE(maggie);
  const auto reaction = [&maggie] { return maggie->GetAnimationController()->LastTrigger(); };
  const std::pair<const char*, const char*> cases[] = {
      {"Dust", "Broom"},     {"Leaves", "Broom"},  {"Branches", "Broom"},  {"Soil", "Broom"},
      {"Grass", "Positive"}, {"Rock", "Positive"}, {"Flower", "Positive"}, {"Water", "Positive"}};
  for (const auto& [item, going] : cases) {
    const Ref<SceneObject> yard = Spawn(Format(R"(
      <Object name="Yard"><Object name="Heap" at="1 1"><SpriteRenderer Sprite="lobby_map/props/star"/>
        <MapObjEffectFacade><placeableChildContainer placeableAppearType="Immediate"
            placeableDisappearType="Immediate" placeableItemType="{0}">
          <appearEffectList><Item effectKey="lobby_sparkle" delay="0"/><Item effectKey="lobby_dust" delay="0"
            isFollowing="true"/></appearEffectList>
        </placeableChildContainer></MapObjEffectFacade>
      </Object></Object>)",
                                               item),
                                        Map().GetArea("CH_Hall"));
    RunFrames();
    const auto heap = Get<MapObjEffectFacade>("Yard/Heap");
    maggie->DoAnimation(AnimationTriggerType::Talk_A);
    heap->StartAppear(true);
    EXPECT_EQ(reaction(), "Positive") << item;
    maggie->DoAnimation(AnimationTriggerType::Talk_A);
    heap->StartAppear(false);
    EXPECT_EQ(reaction(), going) << item;
    if (std::string_view(item) == "Dust") {
      heap->StartAppear(true);
      RunSeconds(0.1);
      const auto spawned = [](const char* key) { return Root().gamePools->GetSpawnedItems(Format("FX/{0}", key)); };
      ASSERT_EQ(spawned("lobby_sparkle").size(), 1u);
      ASSERT_EQ(spawned("lobby_dust").size(), 1u);
      EXPECT_EQ(spawned("lobby_sparkle").front()->Parent().Get(), &yard->GetTransform());
      EXPECT_EQ(spawned("lobby_sparkle").front()->LocalPosition(), Vector3(1, 1, 0)) << "from the heap's rest place";
      EXPECT_EQ(spawned("lobby_dust").front()->Parent().Get(), &heap->GetTransform());
    }
    yard->Destroy();
    RunFrames();
  }
}

// A step whose tween a later switch killed holds its appear until the lobby ends, and then the appear goes on to its
// end; a wait cut short by the lobby's end stops the appear there.
TEST_F(LobbyMapTest, AKilledStepHoldsItsAppearUntilTheLobbyEndsWhichStopsAWaitingOne) {
  const auto part = [this](const char* name, const char* type) {
    return Spawn(Format(R"(<Object name="{0}" at="0 1" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/>
        <PlaceableChildFacade><placeableChildContainer placeableAppearType="{1}" placeableItemType="Light"/>
        </PlaceableChildFacade></Object>)",
                        name, type))
        ->GetComponent<PlaceableChildFacade>();
  };
  const auto drop = part("Drop", "UpToDown"), grow = part("Grow", "Scale");
  RunFrames();
  int dropped = 0, grown = 0;
  drop->StartAppear(true, [&dropped] { ++dropped; });
  RunSeconds(0.2);
  drop->moveTweener.Kill();
  RunSeconds(1);
  EXPECT_EQ(dropped, 0) << "the killed move never finished";
  grow->StartAppear(true, [&grown] { ++grown; });
  RunSeconds(0.1);
  Root().GetObject().Destroy();
  RunSeconds(1);
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(grown, 0) << "its wait was cut short";
}

TEST(SpriteGradationTest, TheMaskGrowsFromItsEdgesAndTheSparksFaceAway) {
  struct Case {
    int flags;
    Vector3 first, last;
    float angle;
  };
  const Case cases[] = {
      {1, {2, 0, 1}, {2, 6, 1}, 0},       {2, {2, 0, 1}, {2, 6, 1}, 180},     {4, {0, 3, 1}, {4, 3, 1}, 90},
      {8, {0, 3, 1}, {4, 3, 1}, -90},     {1 | 8, {0, 0, 1}, {4, 6, 1}, -90}, {2 | 4, {0, 0, 1}, {4, 6, 1}, 90},
      {1 | 2, {2, 0, 1}, {2, 6, 1}, 180}, {0, {4, 6, 0}, {4, 6, 1}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpriteGradation::GetFirstScale(c.flags, 4, 6), c.first) << c.flags;
    EXPECT_EQ(SpriteGradation::GetFinalScale(c.flags, 4, 6), c.last) << c.flags;
    EXPECT_EQ(SpriteGradation::GetLocalAngles(c.flags), c.angle) << c.flags;
  }
}

using SpriteGradationRunTest = LobbyTest;

// Hiding from the left edge: the sprite shows only outside the mask while it grows, the gradation stands on that edge
// with sparks as wide as the edge is tall, and at the end the sprite is unmasked and the caller told.
TEST_F(SpriteGradationRunTest, AHideFromTheLeftMasksTheOutsideFromThatEdgeAndTellsItsEnd) {
  const auto target =
      Spawn(R"(<Object at="100 50"><SpriteRenderer Sprite="lobby_map/props/star" Size="120 60"/></Object>)");
  const auto gradation = Spawn(R"(<Object use="SceneGame/GamePools/SpriteGradation"/>)");
  RunFrames();
  const Ref<SpriteRenderer> sprite = target->GetComponent<SpriteRenderer>();
  const Rect bounds = sprite->WorldBounds();
  const Rect drawn = sprite->LocalBounds();
  bool told = false;
  gradation->GetComponent<SpriteGradation>()
      ->StartGradation_Hide(sprite, GradationType::Left, 0.5f, {gradation.Get(), [&told] { told = true; }})
      .Forget();
  RunFrames(2);
  EXPECT_EQ(sprite->Masking(), MaskInteraction::VisibleOutsideMask);
  EXPECT_NEAR(gradation->GetTransform().Position().x, bounds.x, 0.5f) << "on the left edge";
  EXPECT_NEAR(gradation->GetTransform().Position().y, bounds.y + bounds.height / 2, 0.5f);
  const Ref<ParticleSystem> sparks = gradation->GetTransform().Find("Edge")->GetObject().GetComponent<ParticleSystem>();
  EXPECT_NEAR(sparks->Radius(), std::abs(drawn.height) * 2 * 0.25f, 1e-3f) << "as the edge is tall";
  EXPECT_FALSE(told);
  RunSeconds(1);
  EXPECT_TRUE(told);
  EXPECT_EQ(sprite->Masking(), MaskInteraction::None);
  TakeErrors();
}

// Where a reveal starts, in halves of the sprite from its centre, and how wide its sparks spread: Up wins over Down,
// and with no edge at all the gradation stands in the middle and leaves the sparks as they were.
TEST_F(SpriteGradationRunTest, ARevealStandsOnItsStartEdgeWithSparksAsLongAsThatEdge) {
  struct Case {
    int flags;
    float dx, dy;
    bool acrossWidth;  // else along the height; no flag keeps the template's radius
    float angle;
  };
  const Case cases[] = {
      {2, 0, -1, true, 180},    {8, 1, 0, false, -90}, {1 | 8, 1, 1, true, -90},
      {1 | 2, 0, 1, true, 180}, {0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    const auto target =
        Spawn(R"(<Object at="100 50"><SpriteRenderer Sprite="lobby_map/props/star" Size="120 60"/></Object>)");
    const auto gradation = Spawn(R"(<Object use="SceneGame/GamePools/SpriteGradation"/>)");
    RunFrames();
    const Ref<SpriteRenderer> sprite = target->GetComponent<SpriteRenderer>();
    const Rect bounds = sprite->WorldBounds();
    const Rect drawn = sprite->LocalBounds();
    const Ref<ParticleSystem> sparks = gradation->GetComponentInChildren<ParticleSystem>();
    const float before = sparks->Radius();
    gradation->GetComponent<SpriteGradation>()
        ->StartGradation_Show(sprite, static_cast<GradationType>(c.flags), 0.5f, {})
        .Forget();
    RunFrames();
    EXPECT_EQ(sprite->Masking(), MaskInteraction::VisibleInsideMask) << c.flags;
    const Vector3 at = gradation->GetTransform().Position();
    EXPECT_NEAR(at.x, bounds.x + bounds.width / 2 * (1 + c.dx), 0.5f) << c.flags;
    EXPECT_NEAR(at.y, bounds.y + bounds.height / 2 * (1 + c.dy), 0.5f) << c.flags;
    const float edge = c.flags == 0 ? before : std::abs(c.acrossWidth ? drawn.width : drawn.height) * 2 * 0.25f;
    EXPECT_NEAR(sparks->Radius(), edge, 1e-3f) << c.flags;
    EXPECT_EQ(sparks->GetTransform().LocalAngle(), c.angle) << c.flags;
    RunSeconds(1);
    EXPECT_EQ(sprite->Masking(), MaskInteraction::None) << c.flags;
    target->Destroy();
    RunFrames();
  }
  TakeErrors();
}

using SpriteFlashTest = LobbyTest;

TEST_F(SpriteFlashTest, AFlashFadesOutOnceALoopGlowsUpToHalfAndAFlashEndsTheLoop) {
  const auto object =
      Spawn(R"(<Object><SpriteRenderer Sprite="lobby_map/props/star"/><SpriteFlash flashDuration="0.5"/></Object>)");
  RunFrames();
  const auto flash = object->GetComponent<SpriteFlash>();
  const auto sprite = object->GetComponent<SpriteRenderer>();
  flash->Flash();
  EXPECT_GT(sprite->FlashAmount(), 0.9f) << "its first step is at once";
  RunSeconds(0.25);
  EXPECT_NEAR(sprite->FlashAmount(), 0.5f, 0.05f);
  RunSeconds(0.3);
  EXPECT_EQ(sprite->FlashAmount(), 0);

  flash->FlashLoop(true);
  float peak = 0;
  for (int frame = 0; frame < 180; ++frame, RunFrames()) peak = std::max(peak, sprite->FlashAmount());
  EXPECT_NEAR(peak, 0.5f, 0.02f);
  flash->Flash();
  EXPECT_GT(sprite->FlashAmount(), 0.9f);
  RunSeconds(1.5);
  EXPECT_EQ(sprite->FlashAmount(), 0) << "the loop ended with the flash that replaced it";
}

// Whoever adds a flash sets its colour just after, and the renderer shows that colour from the first frame on. A loop
// begins by fading out from half; stopping a loop clears the wash even with none running; a flash of no length is over
// at once.
TEST_F(SpriteFlashTest, TheColourSetAfterAddingIsShownAndALoopStartsFadingOutFromHalf) {
  const auto object = Spawn(R"(<Object><SpriteRenderer Sprite="lobby_map/props/star"/></Object>)");
  RunFrames();
  const auto sprite = object->GetComponent<SpriteRenderer>();
  const Ref<SpriteFlash> flash = object->AddComponent<SpriteFlash>();
  flash->flashColor = Color{1, 0, 0, 1};
  RunFrames();
  EXPECT_EQ(sprite->FlashColor(), (Color{1, 0, 0, 1}));

  flash->FlashLoop(true);
  EXPECT_NEAR(sprite->FlashAmount(), 0.5f, 0.05f) << "it starts by fading out";
  flash->FlashLoop(false);
  EXPECT_EQ(sprite->FlashAmount(), 0);
  RunSeconds(0.5);
  EXPECT_EQ(sprite->FlashAmount(), 0) << "the loop stopped";
  sprite->SetFlashAmount(0.7f);
  flash->FlashLoop(false);
  EXPECT_EQ(sprite->FlashAmount(), 0);

  flash->flashDuration = 0;
  sprite->SetFlashAmount(0.7f);
  flash->Flash();
  EXPECT_EQ(sprite->FlashAmount(), 0);
  EXPECT_EQ(sprite->FlashColor(), (Color{1, 0, 0, 1})) << "the amount alone changes";

  flash->flashDuration = 0.5f;
  Configs::Current().EnableDebugGUI = false;
  flash->Test_Flash();
  EXPECT_EQ(sprite->FlashAmount(), 0) << "the testers' flash is behind the debug gate";
  Configs::Current().EnableDebugGUI = true;
  flash->Test_Flash();
  Configs::Current().EnableDebugGUI = false;
  EXPECT_GT(sprite->FlashAmount(), 0.9f);
}

// The loop's counter grows by one frame for each half-cycle, not by its length: at 60 frames a second it runs some
// 600 half-cycles, then holds still.
TEST_F(SpriteFlashTest, ALoopRunsForAboutSixHundredHalfCyclesThenHoldsStill) {
  const auto object =
      Spawn(R"(<Object><SpriteRenderer Sprite="lobby_map/props/star"/><SpriteFlash flashDuration="0.05"/></Object>)");
  RunFrames();
  const auto sprite = object->GetComponent<SpriteRenderer>();
  object->GetComponent<SpriteFlash>()->FlashLoop(true);
  const auto changes = [&sprite](int frames) {
    int count = 0;
    for (float last = sprite->FlashAmount(); frames-- > 0; last = sprite->FlashAmount()) {
      RunFrames();
      count += sprite->FlashAmount() != last;
    }
    return count;
  };
  RunSeconds(20);
  EXPECT_GT(changes(30), 10) << "still looping after 20 s";
  RunSeconds(40);
  EXPECT_EQ(changes(30), 0);
}

TEST_F(LobbyMapTest, ATesterCanTurnAnAreaToItsRenovatedLookAndBack) {
  Root().ShowHideArea().Forget();
  RunSeconds(3);
  EXPECT_FALSE(Map().GetPlaceableOnOff("CH_Hall", 0));
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", 13));
  Root().ShowHideArea().Forget();
  RunSeconds(3);
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", 0));
  EXPECT_FALSE(Map().GetPlaceableOnOff("CH_Hall", 13));
  EXPECT_FALSE(Map().GetPlaceableOnOff("CH_Terrace", 5));
}

// Past the end of its looks, an object takes the first.
TEST_F(LobbyMapTest, ATestersSwitchGivesTheObjectsBeyondItsLooksTheFirstLook) {
  ASSERT_FALSE(Map().GetPlaceableOnOff("CH_Hall", 13));
  Root().SetPlaceableObj("CH_Hall", {0, 13}, {true}).Forget();
  RunSeconds(3);
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", 0));
  EXPECT_TRUE(Map().GetPlaceableOnOff("CH_Hall", 13));
}

// The testers' switch hides the quest marks and skips the dialogues; pressed again, both come back.
TEST_F(LobbyMapTest, TheTestersMarkSwitchHidesTheMarksAndSkipsTheDialoguesUntilPressedAgain) {
  const ::Camera& camera = Camera().GetCamera();
  const uint32_t marks = 1u << LayerController::MarkLayer();
  ASSERT_NE(camera.CullingMask() & marks, 0u);
  ASSERT_FALSE(Root().Test_DialogueOff);
  Root().ShowHideQuestMark();
  EXPECT_EQ(camera.CullingMask() & marks, 0u);
  EXPECT_TRUE(Root().Test_DialogueOff);
  Root().ShowHideQuestMark();
  EXPECT_NE(camera.CullingMask() & marks, 0u);
  EXPECT_FALSE(Root().Test_DialogueOff);
}

TEST_F(LobbyMapTest, PooledObjectsComeBackForTheNextRequestOfTheirName) {
  UIPoolsManager& pools = *Root().gamePools;
  const Ref<Transform> first = pools.Spawn("QuestArrow", true);
  ASSERT_TRUE(first);
  first->SetLocalPosition({3, 3, 0});
  pools.Despawn(first);
  EXPECT_FALSE(first->GetObject().IsActiveSelf());
  EXPECT_FALSE(pools.IsSpawned(first));
  const Ref<Transform> again = pools.Spawn("QuestArrow", true, Map().GetArea("CH_Pier"));
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->LocalPosition(), Vector3());
  EXPECT_TRUE(again->GetObject().IsActiveSelf());
  EXPECT_EQ(pools.Spawn("NoSuchThing", true), nullptr);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  EXPECT_EQ(pools.SceneGameSpawn("NoSuchThing", true), nullptr);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("UIPoolsManager Spawn Fail : NoSuchThing")));

  // The typed form names what it could not find, and an object held back answers switched off.
  EXPECT_EQ(pools.Spawn<QuestArrow>("NoSuchThing", true), nullptr);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("NoSuchThing does not exist!"));
  pools.Despawn(again);
  const Ref<QuestArrow> typed = pools.Spawn<QuestArrow>("QuestArrow", false);
  ASSERT_TRUE(typed);
  EXPECT_EQ(&typed->GetTransform(), again.Get());
  EXPECT_FALSE(typed->GetObject().IsActiveSelf());

  // A broken template is the typed form's to report: its caller goes on without the object.
  AddFile("SceneGame/GamePools/Broken.xml", "<Object name='Broken'><NoSuchComponent/></Object>");
  EXPECT_EQ(pools.Spawn<QuestArrow>("Broken", true), nullptr);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("NoSuchComponent")));
}

// Every object handed out or taken back is placed afresh: under the parent asked for, or the pools, at rest. One taken
// back while the pools are switched off waits at the top of the scene; one destroyed while idle comes back as nothing.
// A popup's object asked for unshown keeps its template's state, and a copy made outside the pools is not theirs.
TEST_F(LobbyMapTest, PooledObjectsArePlacedAfreshAndOnlyThePoolsOwnAreKept) {
  AddFile("SceneGame/GamePools/Mark.xml", "<Object name='Mark'/>");
  UIPoolsManager& pools = *Root().gamePools;
  const auto atRest = [](const Ref<Transform>& item) {
    return item->LocalPosition() == Vector3() && item->LocalAngles() == Vector3() &&
           item->LocalScale() == Vector3{1, 1, 1};
  };
  const Ref<Transform> mark = pools.Spawn("Mark", true, Map().GetArea("CH_Pier"));
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->Parent(), Map().GetArea("CH_Pier"));
  mark->SetLocalAngles({0, 0, 30});
  mark->SetLocalScale({2, 2, 2});
  pools.Despawn(mark);
  EXPECT_EQ(mark->Parent(), &pools.GetTransform());
  EXPECT_TRUE(atRest(mark));
  mark->SetLocalAngles({0, 0, 30});
  mark->SetLocalScale({2, 2, 2});
  EXPECT_EQ(pools.Spawn("Mark", true), mark);
  EXPECT_EQ(mark->Parent(), &pools.GetTransform());
  EXPECT_TRUE(atRest(mark));

  pools.GetObject().SetActive(false);
  pools.Despawn(mark);
  EXPECT_EQ(mark->Parent(), nullptr);
  pools.GetObject().SetActive(true);
  mark->GetObject().Destroy();
  RunFrames(2);
  EXPECT_EQ(pools.Spawn("Mark", true), nullptr);
  EXPECT_FALSE(pools.IsSpawned("Mark"));

  AddFile("PopUpPools/Note.xml", "<Object name='Note'/>");
  const Ref<Transform> note = pools.SceneGameSpawn("Note", false);
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->GetObject().IsActiveSelf()) << "a fresh copy as its template has it";
  pools.Despawn(note);
  EXPECT_EQ(pools.SceneGameSpawn("Note", false), note);
  EXPECT_FALSE(note->GetObject().IsActiveSelf()) << "an idle one stays off";

  AddFile("SceneGame/UIPoolsManager/Spark.xml", "<Object name='Spark'/>");
  const Ref<Transform> spark = pools.SpawnWithoutPools("Spark", true);
  ASSERT_TRUE(spark);
  EXPECT_FALSE(pools.IsSpawned(spark));
  EXPECT_FALSE(pools.IsSpawned("Spark"));
}

// Copies made ahead are made once for a name; the name's idle entry goes with its last copy, so that the next request
// makes a fresh one from the pools' own folder and the next pre-creation makes copies again.
TEST_F(LobbyMapTest, CopiesMadeAheadServeTheirNameUntilTheLastIsTaken) {
  AddFile("SceneGame/UIPoolsManager/Spark.xml", "<Object name='Spark'/>");
  AddFile("SceneGame/GamePools/Spark.xml", "<Object name='FreshSpark'/>");
  UIPoolsManager& pools = *Root().gamePools;
  pools.PoolingAndAddToDespawnPool("Spark", 3);
  pools.PoolingAndAddToDespawnPool("Spark", 3);
  EXPECT_EQ(pools.IdleCount("Spark"), 3);
  for (int i = 0; i < 3; ++i) {
    const Ref<Transform> made = pools.Spawn("Spark", true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetObject().Name(), "Spark") << i;
  }
  EXPECT_EQ(pools.IdleCount("Spark"), 0);
  const Ref<Transform> fourth = pools.Spawn("Spark", true);
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->GetObject().Name(), "FreshSpark");
  EXPECT_EQ(pools.GetSpawnedItems("Spark").size(), 4u);
  pools.PoolingAndAddToDespawnPool("Spark", 2);
  EXPECT_EQ(pools.IdleCount("Spark"), 2) << "an emptied queue is let go";
  pools.PoolingAndAddToDespawnPool("NoSuchSpark", 2);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("UIPoolsManager Spawn Fail : NoSuchSpark")));
}

// Linked objects go back before their owner, links followed to any depth, and each link is then forgotten; an
// object that the pool never handed out waits under no name.
TEST_F(LobbyMapTest, AnOwnerHandsBackItsLinkedObjectsFirstAndAStrangerWaitsUnderNoName) {
  AddFile("SceneGame/GamePools/Spark.xml", "<Object name='Spark'/>");
  UIPoolsManager& pools = *Root().gamePools;
  const Ref<Transform> owner = pools.Spawn("Spark", true);
  const Ref<Transform> linked = pools.Spawn("Spark", true);
  const Ref<Transform> deeper = pools.Spawn("Spark", true);
  pools.AddToDespawnLink(owner, linked);
  pools.AddToDespawnLink(owner, linked);
  pools.AddToDespawnLink(linked, deeper);
  ASSERT_TRUE(pools.HaveLinkedDespawnItem(owner));
  EXPECT_EQ(pools.GetLinkedDespawnItems(owner)->size(), 1u) << "a link is held once";

  pools.Despawn(owner);
  EXPECT_FALSE(pools.IsSpawned("Spark"));
  EXPECT_FALSE(pools.HaveLinkedDespawnItem(owner));
  EXPECT_FALSE(pools.HaveLinkedDespawnItem(linked));
  EXPECT_EQ(pools.GetLinkedDespawnItems(owner), nullptr);
  EXPECT_EQ(pools.Spawn("Spark", true), deeper);
  EXPECT_EQ(pools.Spawn("Spark", true), linked);
  EXPECT_EQ(pools.Spawn("Spark", true), owner);

  const Ref<Transform> stranger = &Spawn("<Object name='Stranger' at='2 2'/>")->GetTransform();
  pools.Despawn(stranger);
  EXPECT_FALSE(stranger->GetObject().IsActiveSelf());
  EXPECT_EQ(stranger->Parent(), &pools.GetTransform());
  EXPECT_EQ(stranger->LocalPosition(), Vector3());
  EXPECT_EQ(pools.IdleCount(""), 1);
  EXPECT_EQ(pools.Spawn("", true), stranger) << "the nameless queue serves a nameless request";
}

// With two seconds: half a second to pop in, one to stay, half a second to pop out.
TEST_F(LobbyMapTest, AWorldTextPopsInStaysAndPopsOutThenGoesBackToThePool) {
  UIPoolsManager& pools = *Root().gamePools;
  const Ref<TextView> view = pools.Spawn<TextView>("TextView", true);
  ASSERT_TRUE(view);
  view->SetText("x3", 2).Forget();
  EXPECT_EQ(view->GetComponentInChildren<Text>()->GetText(), "x3");
  const auto scaleAt = [&](double seconds) {
    RunSeconds(seconds);
    return view->GetTransform().LocalScale().x;
  };
  EXPECT_NEAR(scaleAt(0.25), 1.2f, 0.05f);
  EXPECT_NEAR(scaleAt(0.25), 1.f, 0.05f);
  EXPECT_NEAR(scaleAt(0.9), 1.f, 0.01f) << "staying";
  EXPECT_NEAR(scaleAt(0.25), 1.2f, 0.1f) << "on its way out";
  EXPECT_TRUE(pools.IsSpawned(&view->GetTransform()));
  RunSeconds(0.45);
  EXPECT_FALSE(pools.IsSpawned(&view->GetTransform()));
}

TEST_F(LobbyMapTest, ASpeechBubbleTypesItsTextStaysItsTimeAndGoesBackToThePool) {
  UIPoolsManager& pools = *Root().gamePools;
  const auto bubble = pools.Spawn<SpeechBubbleMark>("Test_MapLogger", true);
  ASSERT_TRUE(bubble);
  Text& label = *bubble->GetObject().GetComponentInChildren<Text>();
  int done = 0;
  const auto count = Action<>(bubble, [&done] { ++done; });
  // Ten letters at the dialogues' speed, then two seconds.
  const double typing = 10 / DialogueController::Instance()->TextSpeed;
  bubble->SetText("Fresh buns", 2, count);
  RunFrames(2);
  EXPECT_GE(label.MaxVisibleCharacters(), 0) << "still typing";
  RunSeconds(typing + 1.9);
  EXPECT_TRUE(bubble->GetObject().IsActiveSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(bubble->GetObject().IsActiveSelf());
  EXPECT_EQ(label.GetText(), "Fresh buns");
  EXPECT_EQ(done, 1);

  // An empty text types nothing and keeps the bubble; shown whole, even an empty one goes after its time, and a
  // later text keeps the bubble for its own time.
  const auto again = pools.Spawn<SpeechBubbleMark>("Test_MapLogger", true);
  EXPECT_EQ(again, bubble);
  again->SetText("", 1, count);
  RunSeconds(3);
  EXPECT_TRUE(again->GetObject().IsActiveSelf());
  again->SetText_Force("", 1, count);
  EXPECT_EQ(label.GetText(), "");
  RunSeconds(0.5);
  again->SetText_Force("Closed", 1, count);
  RunSeconds(0.7);
  EXPECT_TRUE(again->GetObject().IsActiveSelf());
  RunSeconds(0.4);
  EXPECT_FALSE(again->GetObject().IsActiveSelf());
  EXPECT_EQ(done, 2);
}

TEST_F(LobbyMapTest, ThePoolsTestToolsActOnlyBehindTheDebugGate) {
  UIPoolsManager& pools = *Root().gamePools;
  pools.TestTemplateName = "QuestArrow";
  const size_t shown = pools.GetSpawnedItems("QuestArrow").size();
  for (const bool gate : {false, true}) {
    Configs::Current().EnableDebugGUI = gate;
    pools.Test_SpawnItem();
    pools.Test_SpawnItem();
    EXPECT_EQ(pools.GetSpawnedItems("QuestArrow").size(), shown + (gate ? 2 : 0)) << gate;
  }
  Configs::Current().EnableDebugGUI = false;
  pools.Test_DespawnItems();
  EXPECT_EQ(pools.GetSpawnedItems("QuestArrow").size(), shown + 2);
  Configs::Current().EnableDebugGUI = true;
  pools.Test_DespawnItems();
  EXPECT_FALSE(pools.IsSpawned("QuestArrow"));
  EXPECT_EQ(pools.IdleCount("QuestArrow"), static_cast<int>(shown) + 2);
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(LobbyMapTest, TheMapsTestToolsActOnlyBehindTheDebugGate) {
  const int areas = Map().GetAllAreaDataList().Count();
  const bool builtOn = Map().GetPlaceableOnOff("CH_Hall", 5);
  Map().TestSpawn("CH_Pier");
  Map().SetAllPlaceables(!builtOn);
  RunFrames(5);
  EXPECT_EQ(Map().GetAllAreaDataList().Count(), areas);
  EXPECT_EQ(Map().GetPlaceableOnOff("CH_Hall", 5), builtOn);

  Configs::Current().EnableDebugGUI = true;
  Map().TestSpawn("CH_Pier");
  Map().SetAllPlaceables(!builtOn);
  RunFrames(5);
  Configs::Current().EnableDebugGUI = false;
  EXPECT_EQ(Map().GetAllAreaDataList().Count(), areas + 1) << "a second pier, after the first";
  EXPECT_EQ(Map().GetPlaceableOnOff("CH_Hall", 5), !builtOn);
}

// The testers' curtain plays without swapping anything: the map stays, and no screen is entered.
TEST_F(LobbyMapTest, TheCurtainsTestRunPlaysOnlyBehindTheDebugGateAndSwapsNothing) {
  const auto curtain = FindComponent<pingmu_guodu>();
  const auto blind = Get<SceneObject>("Transition/Curtain");
  int entered = 0;
  CompositeDisposable bag;
  MessageBroker::Receive<EnterScreen>().Subscribe([&entered](const EnterScreen&) { ++entered; }).AddTo(bag);
  for (const bool gate : {false, true}) {
    Configs::Current().EnableDebugGUI = gate;
    curtain->TestTransition();
    RunFrames(2);
    EXPECT_EQ(blind->IsActiveSelf(), gate);
  }
  Configs::Current().EnableDebugGUI = false;
  RunSeconds(3);
  EXPECT_FALSE(blind->IsActiveSelf());
  EXPECT_EQ(entered, 0);
  EXPECT_TRUE(Root().IsActiveSelf());
  EXPECT_EQ(pingmu_guodu::ScreenState(), ScreenState::Lobby);
}

TEST_F(LobbyMapTest, BehindTheGateATesterLoadsAnAreaAgainAndRemovesEverythingKept) {
  FileSystem& files = FileSystem::Current();
  const int areas = Map().GetAllAreaDataList().Count();
  const std::string kept = DataFolder::PathOf("Notes/kept.txt");
  const auto keep = [&] {
    files.Write(kept, "x");
    KeyValueStore::Preferences().SetString("Kept", "yes");
  };
  keep();
  Root().ApplicationAddressableVar("CH_Pier");
  Root().RemoveAllDatas();
  RunFrames(5);
  EXPECT_EQ(Map().GetAllAreaDataList().Count(), areas);
  EXPECT_TRUE(files.FileExists(kept));

  Configs::Current().EnableDebugGUI = true;
  Root().ApplicationAddressableVar("CH_Pier");
  RunFrames(5);
  EXPECT_EQ(Map().GetAllAreaDataList().Count(), areas + 1);
  keep();
  Root().RemoveAllDatas();
  Configs::Current().EnableDebugGUI = false;
  EXPECT_FALSE(files.FolderExists(DataFolder::PathOf("Notes")));
  EXPECT_TRUE(files.FolderExists(DataFolder::Root())) << "the folder stays, and this game's claim on it";
  EXPECT_FALSE(KeyValueStore::Preferences().HasKey("Kept"));
  EXPECT_EQ(KeyValueStore::Profile().GetString("UserData"), "");
  EXPECT_FALSE(UserProfileSaveController::Instance()->Save(true)) << "this run's profile is not written back";
}

TEST_F(LobbyMapTest, PanAndZoomReturnOnlyWhenEveryLockIsGone) {
  Camera().AllowPanAndZoom("Dialogue", false);
  Camera().AllowPanAndZoom("Dialogue", false);
  Camera().AllowPanAndZoom("ChangeObject", false);
  Camera().AllowPanAndZoom("Dialogue", true);
  EXPECT_FALSE(PanZoom().AllowPan);
  Camera().AllowPanAndZoom("ChangeObject", true);
  EXPECT_TRUE(PanZoom().AllowPan && PanZoom().AllowZoom);

  InteractableController& locks = *InteractableController::Instance();
  auto first = locks.LockPanAndZoom();
  auto second = locks.LockPanAndZoom();
  EXPECT_TRUE(Camera().HasPanStack("Interactable"));
  first.Dispose();
  EXPECT_FALSE(PanZoom().AllowPan);
  second.Dispose();
  EXPECT_TRUE(PanZoom().AllowPan);
  EXPECT_FALSE(Camera().HasPanStack("Interactable"));

  // A lock that a closed lobby never released does not hold the next one, nor does its late release.
  locks.SetInteractableUI(false);
  auto stale = locks.LockUI();
  OpenGameScene();
  RunSeconds(1);
  EXPECT_TRUE(locks.IsInteractableUI());
  stale.Dispose();
  EXPECT_TRUE(locks.IsInteractableUI());
}

TEST_F(LobbyMapTest, TheCameraHidesMarksPerKeyFadesItsBarsOnceAndRestartsEachMovesEase) {
  CameraController& camera = Camera();
  const uint32_t markBit = 1u << 9;
  ASSERT_TRUE(camera.GetCamera().CullingMask() & markBit);
  camera.PushQuestArrow("Cutscene");
  camera.PushQuestArrow("Dialogue");
  camera.PushQuestArrow("Dialogue");
  camera.PopQuestArrow("Dialogue");
  EXPECT_FALSE(camera.GetCamera().CullingMask() & markBit);
  camera.PopQuestArrow("Cutscene");
  EXPECT_TRUE(camera.IsQuestArrowOn());
  EXPECT_TRUE(camera.GetCamera().CullingMask() & markBit);

  CameraLetterbox& bars = *camera.cameraLetterbox;
  bars.Amount = 0.03f;
  camera.ResetLetterBox(1);  // while off it leaves the bars alone
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(bars.Amount, 0.03f);
  camera.SetLetterBox(1);
  RunSeconds(0.5f);
  camera.SetLetterBox(1);  // a second request must not start the fade again from nothing
  EXPECT_GT(bars.Amount, 0.02f);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(bars.Amount, 0.06f);
  camera.ResetLetterBox(1);
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(bars.Amount, 0);
  EXPECT_FALSE(bars.IsEnabled());

  CameraRig& rig = *camera.mapCamera;
  const float base = rig.HorizontalSmoothness;
  camera.MoveTo(Vector3(1, 0, 0));
  RunSeconds(0.5f);
  EXPECT_LT(rig.HorizontalSmoothness, camera.MoveSmoothness);
  camera.MoveTo(Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(rig.HorizontalSmoothness, camera.MoveSmoothness);
  EXPECT_FLOAT_EQ(rig.VerticalSmoothness, camera.MoveSmoothness);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(rig.HorizontalSmoothness, base);

  // A rig left to manual mode is still stepped, so the camera keeps following.
  rig.Manual = true;
  const Vector3 before = rig.GetTransform().Position();
  camera.MoveTo(Vector3(3, 0, 0));
  RunSeconds(1);
  EXPECT_GT(rig.GetTransform().Position().x, before.x + 1);
}

// The presets zoom to 3, 10 and 4.5 in two thirds of a move's time, easing in; the testers' switch holds the camera
// where it is, presets and moves alike. The zoom value follows the player's pinch and starts at 7.
TEST_F(LobbyMapTest, TheZoomPresetsGoToTheirSizesAndTheTestersSwitchHoldsTheCamera) {
  CameraController& camera = Camera();
  const float opening = camera.CameraSize();
  EXPECT_FLOAT_EQ(camera.CameraDefaultSize(), opening);
  EXPECT_FLOAT_EQ(camera.ZoomValue().Value(), 7);
  PanZoom().ZoomChanged(5.5f);
  EXPECT_FLOAT_EQ(camera.ZoomValue().Value(), 5.5f);

  camera.UpdateScreenToMin();
  RunSeconds(0.25f);
  const float half = camera.CameraSize();
  EXPECT_GT(half, 3);
  EXPECT_GT(half, opening - (opening - 3) / 2) << "easing in: less than half the way at half the time";
  RunSeconds(0.3f);
  EXPECT_NEAR(camera.CameraSize(), 3, 0.01f);
  camera.UpdateScreenToDefault();
  RunSeconds(0.55f);
  EXPECT_NEAR(camera.CameraSize(), 4.5f, 0.01f) << "a fixed 4.5, not the opening size";

  SceneGame::Instance()->Test_CameraOff = true;
  const Vector3 target = camera.GetTarget()->Position();
  camera.UpdateScreenToMin();
  camera.MoveTo(Vector3(2, 0, 0));
  camera.MoveTo(&Root().GetTransform(), Vector3(1, 1, 0));
  camera.MoveToByCustomary(Vector3(5, 5, 0));
  RunSeconds(1);
  EXPECT_NEAR(camera.CameraSize(), 4.5f, 0.01f);
  EXPECT_EQ(camera.GetTarget()->Position(), target);
  SceneGame::Instance()->Test_CameraOff = false;
}

// Boundaries switched off for a span come back at its end, and a second call starts the span again. A followed object
// carries the camera's targets; let go, they stay where it left them.
TEST_F(LobbyMapTest, TheBoundsComeBackAfterTheirSpanAndAFollowedObjectCarriesTheCamera) {
  CameraController& camera = Camera();
  CameraBounds& bounds = *camera.mapCamera->GetComponent<CameraBounds>();
  camera.SetBoundariesOff(1);
  EXPECT_FALSE(bounds.IsEnabled());
  RunSeconds(0.6f);
  camera.SetBoundariesOff(1);
  RunSeconds(0.6f);
  EXPECT_FALSE(bounds.IsEnabled()) << "the span started again";
  RunSeconds(0.5f);
  EXPECT_TRUE(bounds.IsEnabled());

  const Ref<SceneObject> cart = SceneObject::Create("Cart");
  cart->GetTransform().SetPosition(Centre() + Vector3(1, 0, 0));
  cart->AddComponent<CameraFollowObj>()->Follow(true);
  const Ref<Transform> target = camera.GetTarget();
  EXPECT_EQ(target->Parent(), &cart->GetTransform());
  EXPECT_EQ(target->LocalPosition(), Vector3());
  cart->GetTransform().SetPosition(Centre() + Vector3(2, 1, 0));
  EXPECT_EQ(target->Position(), cart->GetTransform().Position());
  cart->GetComponent<CameraFollowObj>()->Follow(false);
  EXPECT_FALSE(target->Parent() == &cart->GetTransform());
  cart->GetTransform().SetPosition(Centre());
  EXPECT_NEAR(target->Position().x, Centre().x + 2, 0.001f) << "left where the cart had it";
  EXPECT_FLOAT_EQ(camera.GetDistance(target->Position() + Vector3(3, 4, 0)), 5);
  cart->DestroyNow();
}

// An object that waits for a line of a dialogue brings the camera once, when that line shows (or is passed), with its
// offset; other lines, and the same line again, leave the camera alone.
TEST_F(LobbyMapTest, ADialoguesLineBringsTheCameraToItsObjectOnce) {
  const Ref<SceneObject> spot =
      Spawn(R"(<Object name="Spot" at="1 2"><CameraMoveByDialogueObj dialogueGroup="12" dialogueIndex="3"
      isStart="true" offset="0 -1 0"/></Object>)");
  spot->GetTransform().SetPosition(Centre() + Vector3(2, 2, 0));
  const Ref<Transform> target = Camera().GetTarget();
  const Vector3 before = target->Position();
  for (const DialoguePassed other :
       {DialoguePassed{12, 3, false}, DialoguePassed{12, 4, true}, DialoguePassed{11, 3, true}})
    MessageBroker::Publish(other);
  EXPECT_EQ(target->Position(), before);
  MessageBroker::Publish(DialoguePassed{12, 3, true});
  EXPECT_EQ(target->Position(), spot->GetTransform().Position() + Vector3(0, -1, 0));
  Camera().MoveToByCustomary(before);
  MessageBroker::Publish(DialoguePassed{12, 3, true});
  EXPECT_EQ(target->Position(), before) << "once only";
}

// A picture is on screen while any of it is; an object without one while its own point is.
TEST_F(LobbyMapTest, AnObjectIsVisibleWhileItsPictureOrItsPointIsInView) {
  CameraController& camera = Camera();
  const Rect view = camera.GetCamera().WorldRect();
  EXPECT_FLOAT_EQ(camera.CameraHeight(), Screen::Size().y);
  const Vector3 centre = Centre();
  const Vector3 beyondTheRight(view.x + view.width + 0.5f, centre.y, centre.z);
  const struct {
    const char* name;
    Vector3 at;
    bool picture;
    bool visible;
  } cases[] = {{"a point in view", centre, false, true},
               {"a point just beyond the edge", beyondTheRight, false, false},
               {"a picture whose middle is just beyond the edge", beyondTheRight, true, true},
               {"a picture far off", beyondTheRight + Vector3(20, 0, 0), true, false}};
  for (const auto& c : cases) {
    const Ref<SceneObject> object = SceneObject::Create(c.name);
    object->GetTransform().SetPosition(c.at);
    if (c.picture) object->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromBitmap(Bitmap(200, 200), "probe"));
    EXPECT_EQ(camera.IsVisible(&object->GetTransform()), c.visible) << c.name;
    object->DestroyNow();
  }
}

TEST_F(LobbyMapTest, ATapGoesToTheHighestOrderThenTheHighestKind) {
  const Vector3 spot = Camera().mapCamera->GetTransform().Position() + Vector3(0, 0, 10);
  const Ref<Probe> parcel = AddProbe(spot, InteractionType::PackageInteraction, 0);
  const Ref<Probe> popup = AddProbe(spot, InteractionType::PopupInteraction, 0);
  RunFrames();
  TapWorld(spot);
  RunFrames(2);
  EXPECT_EQ(parcel->wins, 1);
  EXPECT_EQ(popup->wins, 0);

  const Ref<Probe> arrow = AddProbe(spot, InteractionType::None, 100);
  RunFrames();
  TapWorld(spot);
  RunFrames(2);
  EXPECT_EQ(arrow->wins, 1);

  auto lock = InteractableController::Instance()->LockUI();
  TapWorld(spot);
  RunFrames(2);
  EXPECT_EQ(arrow->wins + parcel->wins, 2);
  popup->interactableForceFunc = [] { return true; };
  TapWorld(spot);
  RunFrames(2);
  EXPECT_EQ(popup->wins, 1);
}

TEST_F(LobbyMapTest, APressThatMovesTenPixelsIsStillATapAndOneThatMovesFurtherIsAPan) {
  const Ref<Probe> spot = AddProbe(Centre(), InteractionType::PopupInteraction, 0);
  RunFrames();
  TapWorld(Centre());
  RunFrames(2);
  ASSERT_EQ(spot->wins, 1);
  // The router looks where the finger last was, over the spot; only the gesture's own movement differs.
  const auto gesture = [&](float moved) {
    const Vector2 from(300, 400);
    const Vector2 to = from + Vector2(moved, 0);
    spot->OnPointerDown({.Position = from});
    spot->OnDrag({.Position = to});
    spot->OnPointerClick({.Position = to});
    RunFrames(2);
  };
  gesture(10);
  EXPECT_EQ(spot->wins, 2);
  gesture(10.5f);
  EXPECT_EQ(spot->wins, 2) << "a pan of the map";
  EXPECT_FALSE(spot->onClick);
  spot->OnPointerClick({.Position = Vector2(300, 400)});
  RunFrames(2);
  EXPECT_EQ(spot->wins, 2) << "a release with no press before it";
}

TEST_F(LobbyMapTest, AnObjectMustPassBothItsChecksToTakeATap) {
  const Vector3 spot = Centre();
  const Ref<Probe> arrow = AddProbe(spot, InteractionType::QuestArrow, 100);
  const Ref<Probe> parcel = AddProbe(spot, InteractionType::PackageInteraction, 0);
  int asked = 0;
  arrow->interactableFunc = [] { return true; };
  arrow->interactableFuncAsync = [&asked] { return Refuse(&asked); };
  RunFrames();
  TapWorld(spot);
  RunFrames(2);
  EXPECT_EQ(asked, 1) << "the quick check passed, so the slow one is asked";
  EXPECT_EQ(arrow->wins, 0);
  EXPECT_EQ(parcel->wins, 1);

  parcel->interactableFunc = [] { return false; };
  TapWorld(spot);
  RunFrames(2);
  EXPECT_EQ(arrow->wins + parcel->wins, 1) << "nothing is available, so nothing fires";
}

// Every object under the finger is asked, though the first one asked would take the tap; and the interface over the map
// keeps the tap from it.
TEST_F(LobbyMapTest, EveryObjectUnderTheFingerIsAskedAndTheInterfaceOverTheMapTakesTheTap) {
  const Vector3 spot = Centre();
  const Ref<Probe> parcel = AddProbe(spot, InteractionType::PackageInteraction, 0);
  const Ref<Probe> popup = AddProbe(spot, InteractionType::PopupInteraction, 0);
  int parcelAsked = 0, popupAsked = 0;
  parcel->interactableFuncAsync = [&parcelAsked] { return Accept(&parcelAsked); };
  popup->interactableFuncAsync = [&popupAsked] { return Accept(&popupAsked); };
  RunFrames();
  TapWorld(spot);
  RunFrames(2);
  EXPECT_EQ(std::pair(parcelAsked, popupAsked), std::pair(1, 1));
  EXPECT_EQ(std::pair(parcel->wins, popup->wins), std::pair(1, 0));

  const auto route = [] {
    Task<bool> run = ColliderTouchController::Instance()->CheckTouch(nullptr);
    RunFrames(2);
    return run.IsCompleted() && run.Result();
  };
  const Ref<SceneObject> model = Spawn("<Object name='Panel' size='4000 4000' active='false'><Image/></Object>");
  const Ref<SceneObject> panel = Instantiate(model, Get<Transform>("Canvas"));
  panel->SetActive(true);
  RunFrames();
  EXPECT_FALSE(route()) << "under the panel";
  EXPECT_EQ(parcel->wins, 1);
  panel->Destroy();
  RunFrames();
  EXPECT_TRUE(route());
}

// Objects equal in order and kind go by the ray's own order. While a view is stacked, or while a release without its
// lock holds the map, nothing takes the tap but a forced object, and the router says whether anything fired.
TEST_F(LobbyMapTest, TiesGoByTheRaysOrderAndABlockedTapFiresOnlyAForcedObject) {
  const Vector3 spot = Centre();
  const Ref<Probe> one = AddProbe(spot, InteractionType::PopupInteraction, 0);
  const Ref<Probe> two = AddProbe(spot, InteractionType::PopupInteraction, 0);
  RunFrames();
  TapWorld(spot);
  RunFrames(2);
  const std::vector<Ref<Collider2D>> ray = Collider2D::Under(Camera().GetCamera(), Input::PointerPosition());
  ASSERT_EQ(ray.size(), 2u);
  const Ref<Probe> listedFirst = ray.front()->GetComponent<Probe>();
  EXPECT_EQ(listedFirst->wins, 1);
  EXPECT_EQ(one->wins + two->wins, 1);

  const auto route = [] {
    Task<bool> run = ColliderTouchController::Instance()->CheckTouch(nullptr);
    RunFrames(2);
    return run.IsCompleted() && run.Result();
  };
  InteractableController& locks = *InteractableController::Instance();
  // A bare view, which covers nothing: only the stack can refuse the tap.
  const Ref<SceneObject> bare =
      Spawn("<Object name='Bare' active='false'><UIView/><BasePopup TopUI='Empty'/></Object>");
  const Ref<BasePopup> view = Instantiate(bare, Get<Transform>("Canvas/Views"))->GetComponent<BasePopup>();
  view->Show();
  RunSeconds(0.5);
  ASSERT_GT(UIViewController::Instance()->GetStackCount(), 0);
  EXPECT_FALSE(route()) << "a view is stacked";
  view->Hide();
  RunSeconds(1);
  ASSERT_EQ(UIViewController::Instance()->GetStackCount(), 0);
  EXPECT_TRUE(route());
  EXPECT_EQ(one->wins + two->wins, 2);
  // The decoration change popup holds the map while it stands, though it leaves the stack empty.
  const Ref<UIView> change = Instantiate(Spawn("<Object name='ChangeObject' active='false'><UIView/></Object>"),
                                         Get<Transform>("Canvas/Views"))
                                 ->GetComponent<UIView>();
  change->GetObject().SetName("ChangeObject");
  change->Show();
  RunSeconds(0.5);
  ASSERT_EQ(UIViewController::Instance()->GetStackCount(), 0);
  ASSERT_TRUE(UIView::FindVisible("ChangeObject"));
  EXPECT_FALSE(route()) << "the change popup is up";
  change->Hide();
  RunSeconds(1);
  EXPECT_EQ(one->wins + two->wins, 2);
  locks.SetInteractableUI(true);
  EXPECT_FALSE(route()) << "a release without its lock blocks too";
  EXPECT_EQ(one->wins + two->wins, 2);

  UIViewController::ShowView(ViewDB::StarDesc);
  RunSeconds(0.5);
  two->interactableForceFunc = [] { return true; };
  EXPECT_TRUE(route());
  EXPECT_EQ(two->wins, (listedFirst == two ? 3 : 1));
  locks.SetInteractableUI(false);
}

TEST_F(LobbyMapTest, ASpotOpensItsViewAndAPropPlaysItsClipWhenTapped) {
  const Ref<SceneObject> spot = SceneObject::Create("Spot");
  spot->GetTransform().SetPosition(Centre());
  spot->AddComponent<CircleCollider2D>()->Radius = 0.5f;
  spot->AddComponent<PopupInteractionObj>()->viewName = "ExitGame";
  RunFrames();
  TapWorld(Centre());
  RunFrames(2);
  EXPECT_TRUE(UIView::FindVisible("ExitGame"));

  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  spot->SetActive(false);
  const Ref<SceneObject> sign = Spawn(
      "<Object name='Sign'><CircleCollider2D Radius='0.5'/><Animator Clips='lobby/areas/wobble'/>"
      "<AnimationInteractionObj _animator='@.' _triggerValue='Wobble'/></Object>");
  sign->GetTransform().SetPosition(Centre());
  RunFrames();
  const Ref<Animator> animator = sign->GetComponent<Animator>();
  ASSERT_FALSE(animator->IsInState("Wobble"));
  TapWorld(Centre());
  RunFrames(2);
  EXPECT_TRUE(animator->IsInState("Wobble"));
}

TEST_F(LobbyMapTest, ATreasureOfNoKindOpensNothingWhileTheSeasonsSpotOpensTheOrderBoard) {
  const Ref<SceneObject> chest = SceneObject::Create("Chest");
  chest->GetTransform().SetPosition(Centre());
  chest->AddComponent<CircleCollider2D>()->Radius = 0.5f;
  chest->AddComponent<ItemInteractionObj>();
  RunFrames();
  TapWorld(Centre());
  RunFrames(2);
  EXPECT_FALSE(UIView::FindVisible("TreasureReward")) << "chosen, it does nothing";

  chest->SetActive(false);
  const Ref<SceneObject> board = SceneObject::Create("Garden");
  board->GetTransform().SetPosition(Centre());
  board->AddComponent<CircleCollider2D>()->Radius = 0.5f;
  board->AddComponent<PeriodicalEventInteractionObj>()->viewType = PeriodicalEventViewType::FlowerBoard;
  RunFrames();
  TapWorld(Centre());
  RunSeconds(1);
  EXPECT_TRUE(UIView::FindVisible("FlowerBoardQuest"));

  // A notice spot asks for the running season's notice.
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  board->GetComponent<PeriodicalEventInteractionObj>()->viewType = PeriodicalEventViewType::Notice;
  const auto* season = PeriodicalEventController::Instance()->GetEventData();
  ASSERT_TRUE(season) << "a season runs on the tests' day";
  ASSERT_FALSE(UIViewController::Instance()->GetView(season->NoticeName));
  board->GetComponent<PeriodicalEventInteractionObj>()->onClicked();
  EXPECT_TRUE(UIViewController::Instance()->GetView(season->NoticeName));
}

TEST_F(LobbyMapTest, AHeldPressEndsInItsActionAndADragCancelsItUntilTheCameraIsLocked) {
  const Ref<SceneObject> object = SceneObject::Create("Held");
  object->GetTransform().SetPosition(Centre());
  object->AddComponent<CircleCollider2D>()->Radius = 0.8f;
  const Ref<HeldProbe> held = object->AddComponent<HeldProbe>();
  RunFrames();
  const Vector2 at = PixelOf(Centre());
  RunScript(Format("hold {0},{1} 1", static_cast<int>(at.x), static_cast<int>(at.y)));
  EXPECT_EQ(held->pressed, 1);
  EXPECT_FALSE(Camera().HasPanStack("PressInteractionObj"));

  held->canChange = false;
  RunScript(Format("hold {0},{1} 1", static_cast<int>(at.x), static_cast<int>(at.y)));
  EXPECT_EQ(held->failed, 1);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The press shows its effect under the finger and holds the camera; one that cannot change shows nothing, so a drag
// still cancels it; one that ends during a dialogue does nothing and keeps everything until the finger lifts.
TEST_F(LobbyMapTest, AHeldPressShowsItsEffectOnlyWhenItCanChangeAndWaitsOutADialogueUntilTheLift) {
  // Fixed here: the camera follows the drags that are not cancelled.
  const Vector3 at = Centre();
  const Ref<SceneObject> object = SceneObject::Create("Held");
  object->GetTransform().SetPosition(at);
  object->AddComponent<CircleCollider2D>()->Radius = 0.8f;
  const Ref<HeldProbe> held = object->AddComponent<HeldProbe>();
  RunFrames();
  const Vector3 aside = at + Vector3(1, 0, 0);

  Down(at);
  ASSERT_EQ(PressEffects(), 1u) << "under the finger at once";
  const Ref<Transform> effect = UIPoolsManager::Instance()->GetSpawnedItems("Flower_Change_Push")[0];
  EXPECT_NEAR(effect->Position().x, at.x, 0.01f);
  EXPECT_NEAR(effect->Position().y, at.y, 0.01f);
  EXPECT_EQ(effect->Position().z, object->GetTransform().Position().z);
  EXPECT_TRUE(Camera().HasPanStack("PressInteractionObj"));
  Move(aside);
  RunSeconds(1);
  EXPECT_EQ(held->pressed, 1) << "once the camera is held, a drag no longer cancels";
  EXPECT_EQ(PressEffects(), 0u);
  Up(aside);

  held->canChange = false;
  Down(at);
  EXPECT_EQ(PressEffects(), 0u);
  EXPECT_FALSE(Camera().HasPanStack("PressInteractionObj"));
  Move(aside);
  RunSeconds(1);
  EXPECT_EQ(held->failed, 0) << "a drag of more than ten pixels cancelled it";
  Up(aside);

  held->canChange = true;
  Down(at);
  held->inDialogue = true;
  RunSeconds(1);
  EXPECT_EQ(held->pressed, 1) << "neither ran";
  EXPECT_EQ(held->failed, 0);
  EXPECT_TRUE(held->onClick);
  EXPECT_EQ(PressEffects(), 1u);
  EXPECT_TRUE(Camera().HasPanStack("PressInteractionObj"));
  held->inDialogue = false;
  Down(at);
  RunSeconds(1);
  EXPECT_EQ(held->pressed, 1) << "a second press waits for the lift";
  Up(at);
  EXPECT_FALSE(held->onClick);
  EXPECT_EQ(PressEffects(), 0u);
  EXPECT_FALSE(Camera().HasPanStack("PressInteractionObj"));
}

// The arbiter is asked as the press begins: a spot of a higher kind under the finger wins it there and then.
TEST_F(LobbyMapTest, APressOverAPopupSpotOpensTheSpotAndStartsNoTimer) {
  const Ref<SceneObject> spot = SceneObject::Create("Spot");
  spot->GetTransform().SetPosition(Centre());
  spot->AddComponent<CircleCollider2D>()->Radius = 0.5f;
  spot->AddComponent<PopupInteractionObj>()->viewName = "ExitGame";
  const Ref<SceneObject> object = SceneObject::Create("Held");
  object->GetTransform().SetPosition(Centre());
  object->AddComponent<CircleCollider2D>()->Radius = 0.8f;
  const Ref<HeldProbe> held = object->AddComponent<HeldProbe>();
  RunFrames();
  Down(Centre());
  RunFrames(2);
  EXPECT_TRUE(UIView::FindVisible("ExitGame")) << "before the finger lifts";
  RunSeconds(1);
  EXPECT_EQ(held->pressed + held->failed, 0);
  EXPECT_EQ(PressEffects(), 0u);
  Up(Centre());
}

// The marks stand over the map's spots and win the taps they share with them, whatever the spots' kinds.
TEST_F(LobbyMapTest, MarksWinTheTapsTheyShareWithMapSpots) {
  const Ref<Transform> marker = Get<Transform>("Towns/NewYork");
  Camera().MoveTo(marker);
  RunSeconds(2);
  const Vector3 at = marker->Position();
  const Ref<Probe> spot = AddProbe(at, InteractionType::PopupInteraction, 0);
  const Ref<Probe> download = AddProbe(at, InteractionType::MapDownloadInteraction, 0);
  RunFrames();
  TapWorld(at);
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Regional)) << "the city marker, at order 90";
  EXPECT_EQ(spot->wins + download->wins, 0);
  UIViewController::HideView(ViewDB::Regional);
  RunSeconds(1);

  // A quest arrow over the same marker and spots goes over them all, at order 100.
  QuestArrowController& arrows = *Root().questMarkManager;
  const Ref<QuestArrow> arrow = arrows.Place("Test", "QuestArrow", marker);
  ASSERT_TRUE(arrow);
  int opened = 0;
  arrow->Init(Streams::Return(false), [] { return true; }, 0, {this, [&opened] { ++opened; }});
  arrow->GetTransform().SetPosition(at - Vector3(0, 0.7f, 0));  // its collider sits 0.7 above it
  RunFrames();
  TapWorld(at);
  RunSeconds(1);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Regional));
  EXPECT_EQ(spot->wins + download->wins, 0);
  arrows.DespawnQuestArrow("Test");
}

TEST_F(LobbyMapTest, AQuestArrowHidesAndGoesBackToThePoolUnderItsKey) {
  QuestArrowController& arrows = *Root().questMarkManager;
  const int others = arrows.Count();  // the open quests' own
  const Ref<QuestArrow> arrow = arrows.Place("CH_Hall3", "QuestArrow", Map().GetPlaceable("CH_Hall", 3));
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrows.Place("CH_Hall3", "QuestArrow", Map().GetPlaceable("CH_Hall", 3)), arrow);
  EXPECT_EQ(arrows.Count(), others + 1);
  arrow->SetRedDot(true);
  EXPECT_TRUE(arrow->Obj_RedDot->IsActiveSelf());
  EXPECT_FALSE(arrow->Obj_Star->IsActiveSelf());
  arrows.DespawnQuestArrow("CH_Hall", 3);
  arrow->SetActive(false);
  RunFrames(2);
  EXPECT_EQ(arrows.Count(), others);
  EXPECT_FALSE(Root().gamePools->IsSpawned(&arrow->GetTransform()));
}

// The arrow follows its quest's completion, red dot or star, and once placed again only the latest quest's.
TEST_F(LobbyMapTest, AQuestArrowFollowsOnlyTheLatestCompletionItWasGiven) {
  QuestArrowController& arrows = *Root().questMarkManager;
  GameData::QuestData row;
  row.CompleteAreaKey = "CH_Hall";
  row.CompleteObjIndexes = {3};
  const Subject<bool> first, second;
  arrows.SpawnQuestArrow(row, Observable<bool>(first), {}, 1, {}, false);
  const Ref<QuestArrow> arrow = arrows.Find("CH_Hall3");
  ASSERT_TRUE(arrow);
  const auto redDot = [&] { return arrow->Obj_RedDot->IsActiveSelf() && !arrow->Obj_Star->IsActiveSelf(); };
  first.OnNext(true);
  EXPECT_TRUE(redDot());
  first.OnNext(false);
  EXPECT_FALSE(redDot());
  EXPECT_TRUE(arrow->Obj_Star->IsActiveSelf());

  arrows.SpawnQuestArrow(row, Observable<bool>(second), {}, 1, {}, false);
  EXPECT_EQ(arrows.Find("CH_Hall3"), arrow);
  first.OnNext(true);
  EXPECT_FALSE(redDot()) << "the old quest's signal was let go";
  second.OnNext(true);
  EXPECT_TRUE(redDot());
}

// A placed arrow stands its template's height over its object and tells the quests it has come; opened, it keeps its
// red dot hidden until the quest's signal next speaks.
TEST_F(LobbyMapTest, AnArrowStandsOverItsObjectTellsOfItsComingAndOpensWithoutItsRedDot) {
  QuestArrowController& arrows = *Root().questMarkManager;
  GameData::QuestData row;
  row.CompleteAreaKey = "CH_Hall";
  row.CompleteObjIndexes = {3};
  int told = 0;
  const Disposable listening =
      MessageBroker::Receive<QuestArrowSpawned>().Subscribe([&](const QuestArrowSpawned&) { ++told; });
  const Subject<bool> notice;
  arrows.SpawnQuestArrow(row, Observable<bool>(notice), {}, 1, {}, false);
  const Ref<QuestArrow> arrow = arrows.Find("CH_Hall3");
  ASSERT_TRUE(arrow);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(arrow->GetTransform().Parent(), Map().GetPlaceable("CH_Hall", 3));
  ASSERT_NE(arrow->addedLocalPosY, 0);
  EXPECT_FLOAT_EQ(arrow->GetTransform().LocalPosition().y, arrow->addedLocalPosY);
  notice.OnNext(true);
  ASSERT_TRUE(arrow->Obj_RedDot->IsActiveSelf());

  arrows.SpawnQuestArrow(row, Observable<bool>(notice), {}, 1, {}, true);
  EXPECT_EQ(told, 2);
  EXPECT_FLOAT_EQ(arrow->GetTransform().LocalPosition().y, arrow->addedLocalPosY) << "not raised twice";
  EXPECT_FALSE(arrow->Obj_RedDot->IsActiveSelf());
  notice.OnNext(true);
  EXPECT_TRUE(arrow->Obj_RedDot->IsActiveSelf());
}

TEST_F(LobbyMapTest, AQuestArrowShowsTheLevelStarOnlyForAQuestThatAsksForALevelAndNoItems) {
  QuestArrowController& arrows = *Root().questMarkManager;
  const struct {
    std::vector<std::string> items;
    int level;
    bool levelStar;
  } cases[] = {{{}, 5, true}, {{}, 1, false}, {{"hua_xiangrikui_04"}, 5, false}};
  for (const auto& [items, level, levelStar] : cases) {
    GameData::QuestData row;
    row.CompleteAreaKey = "CH_Hall";
    row.CompleteObjIndexes = {3};
    row.NeedItem = items;
    row.NeedLevel = level;
    arrows.SpawnQuestArrow(row, Observable<bool>(), {}, 1, {}, false);
    const Ref<QuestArrow> arrow = arrows.Find("CH_Hall3");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->Obj_LevelStar->IsActiveSelf(), levelStar) << level << " " << items.size();
    EXPECT_NE(arrow->Obj_DefaultStar->IsActiveSelf(), levelStar);
  }
}

}  // namespace
using CameraPlaceTest = LobbyTest;

// The lobby opens where the player left its camera. The saves made while it loads used to write the scene's own place
// over that before the camera read it.
TEST_F(CameraPlaceTest, TheLobbyOpensWhereThePlayerLeftItsCamera) {
  const struct {
    const char* saved;
    Vector2 at;
  } cases[] = {{"(3.5, -2.0, 0.0)", {3.5f, -2}}, {"(0.0, 0.0, 0.0)", {0, 4}}, {"", {0, 4}}};
  for (const auto& c : cases) {
    OpenGameScene(std::string(R"x({"CameraPosition": ")x") + c.saved + R"x("})x");
    RunSeconds(0.5);
    const Vector3 at = SceneGame::Instance()->cameraManager->mapCamera->GetTransform().Position();
    EXPECT_NEAR(at.x, c.at.x, 0.01f) << c.saved;
    EXPECT_NEAR(at.y, c.at.y, 0.01f) << c.saved;
    Scenes::UnloadAll();
    RunFrames();
  }
}

TEST_F(CameraPlaceTest, WithoutTheLobbyTheViewIsSevenHighAndACameraWithoutTargetsStaysPut) {
  EXPECT_EQ(CameraController::Main(), nullptr);
  EXPECT_EQ(CameraController::GetScreenSize(), 7);
  OpenGameScene();
  CameraController& camera = *CameraController::Main();
  const Vector3 before = camera.mapCamera->GetTransform().Position();
  camera.mapCamera->Targets.clear();
  EXPECT_FALSE(camera.GetTarget());
  camera.MoveTo(Vector3(3, 0, 0));
  camera.MoveToByCustomary(Vector3(3, 0, 0));
  RunSeconds(1);
  EXPECT_EQ(camera.mapCamera->GetTransform().Position(), before);
  EXPECT_EQ(camera.GetDistance(Vector3(3, 0, 0)), 0);
}

// A kill may come right after any save of the loading lobby: the next start must still open at the player's place.
TEST_F(CameraPlaceTest, ASaveWhileTheLobbyLoadsLeavesThePlayersCameraPlaceOnTheDisk) {
  std::vector<std::string> written;
  const ListenerToken recording =
      UserProfileSaveController::Written().Add([&](const std::string& json) { written.push_back(json); });
  OpenGameScene(R"x({"CameraPosition": "(3.5, -2.0, 0.0)"})x");
  UserProfileSaveController::Written().Remove(recording);
  ASSERT_FALSE(written.empty());
  for (const std::string& json : written) {
    EXPECT_THAT(UserProfileSaveController::Load(json)->CameraPosition, testing::StartsWith("(3.5, -2.0"));
  }
  Scenes::UnloadAll();
  RunFrames();
  OpenGameScene(written.front());
  RunSeconds(0.5);
  const Vector3 at = SceneGame::Instance()->cameraManager->mapCamera->GetTransform().Position();
  EXPECT_NEAR(at.x, 3.5f, 0.01f);
  EXPECT_NEAR(at.y, -2, 0.01f);
}
