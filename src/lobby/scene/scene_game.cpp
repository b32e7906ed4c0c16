/*
 * Finds, creates, starts and destroys the lobby's root object, and offers camera moves and tester
 * switches on top of its managers. The registered root, its cancellation token and the preloaded
 * template live in one global record outside the component, so they can be asked for when no lobby
 * exists. Starting runs in a fixed order: the managers get ready, the map is announced as open, a
 * running event's sign is stood, tutorials begin or resume, and the dialogues owed come last.
 * Delayed work is mostly tied to the token, so that it ends with the lobby.
 */
#include "lobby/scene/scene_game.h"

#include <algorithm>

#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "boot/scene_name.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/content/resources.h"
#include "engine/render/canvas.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/logger.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/scene_messages.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "utils/core/scene_load.h"
#include "utils/lobby/app_utils.h"

REGISTER_COMPONENT(SceneGame);

namespace {

// Outlives each root. `OnDestroy` clears only `root`, so the token of a destroyed lobby stays
// here, already cancelled, until `Instance` registers the next one.
struct Registration {
  Ref<SceneGame> root;
  ::CancellationToken token;
  // The template, not a root in the scene. Once it is set, `AsyncLoadSceneGame` has nothing more
  // to load and `InstantiateSceneGame` copies it.
  Ref<SceneObject> preloaded;
};

Registration& Registered() { return Global<Registration>(); }

// The struct carries the starting value, which a plain global string would not have.
struct QuestAreaVar {
  std::string value = "CH_Hall";
};

}  // namespace

std::string& ConsoleParams::questAreaVar() { return Global<QuestAreaVar>().value; }

// `Init` and the camera moves use their managers without testing them, so they count on these
// references being bound.
void SceneGame::Describe(Fields& f) {
  f("gamePools", gamePools).Required();
  f("mapManager", mapManager).Required();
  f("characterManager", characterManager).Required();
  f("cameraManager", cameraManager).Required();
  f("dialogueManager", dialogueManager).Required();
  f("questMarkManager", questMarkManager).Required();
  f("SceneGameCanvas", SceneGameCanvas);
}

// Looks only at the record and registers nothing, so a root that nobody has asked `Instance` for
// yet still counts as absent.
bool SceneGame::Exist() { return static_cast<bool>(Registered().root); }

Ref<SceneGame> SceneGame::Instance() {
  Registration& registration = Registered();
  if (registration.root) return registration.root;
  // The search goes by name, so the root object has to be called exactly "SceneGame". No such
  // object is the normal case outside the lobby and stays quiet; one without the component is
  // logged.
  const Ref<SceneObject> object = SceneObject::Find("SceneGame");
  if (!object) return nullptr;
  const Ref<SceneGame> root = object->GetComponent<SceneGame>();
  if (!root) {
    AppUtils::Error("SceneGame Instance Null");
    return nullptr;
  }
  // Root and token are both stored before the message goes out, so a listener that calls
  // `Instance` gets this root at once instead of starting the search and the message again.
  registration.root = root;
  registration.token = CancellationToken::OnDestroy(root.Get());
  MessageBroker::Publish(SceneGameInitialized{});
  return root;
}

// Asked for the lobby that is there now: a token kept from the lobby before the last kitchen is cancelled already,
// and would stop the new lobby's start before it tells what it owes.
CancellationToken SceneGame::CancellationToken() {
  // Called for its effect: it registers a new root and renews the token. With no root to find, the
  // token kept from before is returned as it is.
  Instance();
  return Registered().token;
}

Task<> SceneGame::AsyncLoadSceneGame() {
  DeltaTimeLogger steps("SceneGameLoad");
  co_await Wait::NextFrame();
  steps.Check("NextFrame");
  if (Registered().preloaded) co_return;
  Registered().preloaded = co_await Resources::LoadAsync<SceneObject>(PathTemplate);
  steps.Check("LoadAsync");
}

// Without a preloaded template it is fetched on the spot. The copy is not registered here; the
// next call to `Instance` does that.
Ref<SceneGame> SceneGame::InstantiateSceneGame() {
  Ref<SceneObject> source = Registered().preloaded;
  if (!source) source = Resources::Get<SceneObject>(PathTemplate);
  const Ref<SceneObject> copy = Instantiate(source);
  copy->SetName("SceneGame");
  return copy->GetComponent<SceneGame>();
}

// A root not registered yet is found and destroyed too. The frame's wait gives the destruction
// time before `LoadTitleScene` changes the scene.
Task<> SceneGame::DestroySelf() {
  if (const Ref<SceneGame> root = Instance()) {
    root->GetObject().Destroy();
    co_await Wait::NextFrame();
  }
}

Task<> SceneGame::LoadTitleScene() {
  co_await DestroySelf();
  SceneLoad::LoadScene(SceneName::StartScene);
}

void SceneGame::OnWake() {
  TimeOffset.ApplyWhileAlive(*this);
  InteractableController::Instance()->Reset();
}

void SceneGame::OnDestroy() {
  // A root destroyed late must not wipe out the registration of a newer one.
  if (Registered().root.Get() == this) Registered().root = nullptr;
  Test_ConsoleDestroy();
}

// Returns before the managers are ready. Code that needs the finished map should go by `Map_Open`.
void SceneGame::Init() {
  std::vector<AnyTask> managers;
  managers.push_back(characterManager->Init());
  managers.push_back(mapManager->Init());
  managers.push_back(cameraManager->Init());
  StartTutorials(std::move(managers)).Forget();
}

bool SceneGame::IsTakingUpLessons() {
  const Ref<SceneGame> root = Instance();
  return root && root->_takingUpLessons;
}

Task<> SceneGame::StartTutorials(std::vector<AnyTask> managers) {
  const auto& owed = UserData::Instance();
  // A popup opening in the wait would cover the lesson it is about to take up.
  _takingUpLessons = owed && !owed->LastPlayTutorialInfo.empty();
  co_await Wait::All(managers);
  // Fired only when all three managers are done, so that listeners can use them.
  EventManager::Fire(Map_Open{});
  const auto& user = UserData::Instance();
  // A local event's sign follows its record's changes only: one already running when the map opens stands now.
  if (user && questMarkManager && !user->EventDataLocal->EventKey.Value().empty())
    questMarkManager->CheckEventEntranceArrow(user->EventDataLocal->EventKey.Value(), false);
  const Ref<LobbyUIController> hud = LobbyUIController::Instance();
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  if (!user || user->LastPlayTutorialInfo.empty()) {
    if (tutorial) tutorial->TryBeginTutorial("Story", 0);
    if (hud) hud->SetupGraphicRaycasterEnable(true);
  } else {
    if (hud) hud->SetupGraphicRaycasterEnable(true);
    // Copied, so the loop keeps to the lessons owed at this point even if the profile's list
    // changes during the wait or as lessons resume.
    const auto saved = user->LastPlayTutorialInfo;
    co_await Wait::Seconds(1);
    std::vector<AnyTask> resumed;
    for (const auto& [name, step] : saved) {
      if (tutorial) resumed.push_back(tutorial->TryContinueTutorial(name, step));
    }
    co_await Wait::All(resumed);
    // Lowered only when every resumed lesson's task has ended, since `IsTakingUpLessons` reports
    // this flag.
    _takingUpLessons = false;
  }
  // After the lessons taken up, which a dialogue waits for.
  if (const auto dialogues = DialogueController::Instance()) dialogues->TellOwed();
}

void SceneGame::Reset() {
  characterManager->Init().Forget();
  // The list is emptied before the actions run, so one that calls `AddResetEvent` is kept for the
  // next reset and does not disturb this loop.
  const std::vector<Action<>> actions = std::exchange(_resetEvent, {});
  for (const Action<>& action : actions) {
    if (action) action();
  }
}

bool SceneGame::IsVisibleMapObject(const std::string& key, int index) const {
  return cameraManager->IsVisible(mapManager->GetPlaceable(key, index));
}

Task<> SceneGame::ResetZoomLater(float seconds, ::CancellationToken token) {
  co_await Wait::Seconds(seconds, token);
  // The root is looked up again because a caller may pass an empty token, and then the wait can
  // outlast the lobby that started it.
  if (const Ref<SceneGame> root = Instance()) root->cameraManager->UpdateScreenToDefault();
}

// If the lobby goes during the wait, the action does not run.
Task<> SceneGame::CallLaterWith(float seconds, Action<> action) {
  co_await Wait::Seconds(seconds, CancellationToken());
  if (action) action();
}

Ref<Transform> SceneGame::CheckAndLoadSceneGame(const std::string& key, int index) {
  const Ref<Transform> target = mapManager->GetPlaceable(key, index);
  cameraManager->MoveTo(target, Vector3(-0.5f, -1, 0));
  // The zoom starts back after a quarter of the move's time: with a `MoveDuration` of 2, that is
  // 0.5.
  ResetZoomLater(cameraManager->MoveDuration * 0.25f, CancellationToken()).Forget();
  return target;
}

// The delay counts from the start of the camera's move, not from its end, and the target is
// returned at once.
Ref<Transform> SceneGame::CheckAndLoadSceneGameWithCallback(const std::string& key, int index, float delay,
                                                            Action<> onComplete) {
  const Ref<Transform> target = CheckAndLoadSceneGame(key, index);
  CallLaterWith(delay, std::move(onComplete)).Forget();
  return target;
}

Ref<Transform> SceneGame::CheckAndLoadChangebleSceneGame(const std::string& key, int index) {
  const Ref<Transform> target = mapManager->GetChangeableTransform(key, index);
  cameraManager->MoveTo(target);
  // Not tied to the root, as with the other spots' moves.
  ResetZoomLater(cameraManager->MoveDuration * 0.25f, {}).Forget();
  return target;
}

Ref<Transform> SceneGame::CheckAndLoadChangebleSceneGameWithCallback(const std::string& key, int index, float delay,
                                                                     Action<> onComplete) {
  const Ref<Transform> target = CheckAndLoadChangebleSceneGame(key, index);
  CallLaterWith(delay, std::move(onComplete)).Forget();
  return target;
}

Task<> SceneGame::SetPlaceableObj(std::string areaKey, std::vector<int> objIndexes, std::vector<bool> objOnOff) {
  for (size_t i = 0; i < objIndexes.size(); ++i) {
    // An object without a state of its own takes the first one. Objects {3, 4, 5} with {true,
    // false} turn 3 on, 4 off and 5 on; an empty state list turns all of them off.
    const bool onOff = i < objOnOff.size() ? objOnOff[i] : !objOnOff.empty() && objOnOff.front();
    co_await mapManager->StartChangePlaceableAsync(areaKey, objIndexes[i], onOff, 0);
  }
}

// The list of states is ignored: each object returns to its own initial state, and one that is not
// found counts as off.
Task<> SceneGame::SetPlaceableRollback(std::string areaKey, std::vector<int> objIndexes, std::vector<bool>) {
  for (const int index : objIndexes) {
    const Ref<Transform> target = mapManager->GetPlaceable(areaKey, index);
    const Ref<PlaceableObjFacade> placeable = target ? target->GetComponent<PlaceableObjFacade>() : nullptr;
    co_await mapManager->StartChangePlaceableAsync(areaKey, index, placeable && placeable->InitOnOff(), 0);
  }
}

void SceneGame::ShowHideQuestMark() {
  cameraManager->TryQuestArrow(!cameraManager->IsQuestArrowOn());
  Test_DialogueOff = !Test_DialogueOff;
}

Task<> SceneGame::ShowHideArea() {
  std::vector<const GameData::QuestData*> rows;
  for (const GameData::QuestData& row : GameData::All<GameData::QuestData>()) {
    if (row.Key != "Quest_0000" && row.CompleteAreaKey == ConsoleParams::questAreaVar()) rows.push_back(&row);
  }
  // Looks for a quest whose first object is a real one, to tell which way the area stands. Quests
  // passed over here are still played below.
  const auto first = std::ranges::find_if(rows, [](const GameData::QuestData* row) {
    return !row->CompleteObjIndexes.empty() && row->CompleteObjIndexes.front() != -1;
  });
  if (first == rows.end()) co_return;
  const GameData::QuestData& probe = **first;
  // One object decides for the whole area. If the probe should end on and is now off, the changes
  // play forwards; if it is already on, everything rolls back.
  const bool before = mapManager->GetPlaceableOnOff(probe.CompleteAreaKey, probe.CompleteObjIndexes.front()) !=
                      probe.CompleteStateOf(0);
  for (const GameData::QuestData* row : rows) {
    const auto play = before
                          ? SetPlaceableObj(row->CompleteAreaKey, row->CompleteObjIndexes, row->CompleteObjOnOff)
                          : SetPlaceableRollback(row->CompleteAreaKey, row->CompleteObjIndexes, row->CompleteObjOnOff);
    // Not waited for, so the quests' changes overlap, each starting 0.07 seconds after the one
    // before. Within one quest the objects still go one by one.
    play.Forget();
    co_await Wait::Seconds(0.07, CancellationToken()).SuppressCancellation();
  }
}
