/*
 * Keeps two keyed lists of map markers, quest arrows and local event signs, both spawned from the
 * pools of the lobby root. Standing a marker reuses the one already listed under its key where it
 * can, puts it under its place on the map, initialises it and, if it is newly opened, plays its
 * opening and may send the camera there. Taking one down has two stages: a despawn call only
 * starts the marker's hide, and the matching remove call drops its entry, so a marker on its way
 * out can still be found and taken up again.
 */
#include "lobby/scene/quest_arrow_controller.h"

#include <algorithm>

#include "base/exception.h"
#include "boot/profile/user_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/custom_quest_data.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_tables.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/event_entrance_arrow.h"
#include "lobby/scene/quest_arrow.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/dialogue_controller.h"
#include "utils/lobby/app_utils.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(QuestArrowController);

// The pointer does not own the controller. Looking it up goes through the lobby root, so the first
// call may also register that root.
QuestArrowController* QuestArrowController::Instance() {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  return lobby && lobby->questMarkManager ? lobby->questMarkManager.Get() : nullptr;
}

Ref<QuestArrow> QuestArrowController::Find(const std::string& key) const {
  const auto found = std::ranges::find(_questMarkList, key, &decltype(_questMarkList)::value_type::first);
  return found == _questMarkList.end() ? nullptr : found->second;
}

// An arrow already listed under the key is reset and moved to the new target instead of being
// spawned again, so `templateName` counts only for a new one. A failed spawn returns null and adds
// no entry.
Ref<QuestArrow> QuestArrowController::Place(const std::string& key, const std::string& templateName,
                                            const Ref<Transform>& target) {
  Ref<QuestArrow> arrow = Find(key);
  if (arrow) {
    arrow->Init_OnDespawn();
    arrow->GetTransform().SetParent(target, false);
  } else {
    const Ref<SceneGame> lobby = SceneGame::Instance();
    if (!lobby || !lobby->gamePools) return nullptr;
    arrow = lobby->gamePools->Spawn<QuestArrow>(templateName, true, target);
    if (!arrow) return nullptr;
    _questMarkList.emplace_back(key, arrow);
  }
  // Whichever branch ran, the arrow ends at the target's own origin; a reused one does not keep
  // the offset of its last place.
  arrow->GetTransform().SetLocalPosition({});
  arrow->SetKey(key);
  return arrow;
}

void QuestArrowController::SpawnQuestArrow(const GameData::QuestData& row, Observable<bool> notice,
                                           std::function<bool()> interactable, int questId, Action<> onClicked,
                                           bool isOpened) {
  // The key is the area followed by the index, so "CH_Hall" and 3 give "CH_Hall3", the same text
  // that the area and index overload of `DespawnQuestArrow` builds. Two quests on one object
  // therefore share one arrow, and the later call takes it over.
  const auto [area, index] = ArrowPlaceOf(row);
  MapController* map = MapController::Instance();
  if (!map || !map->ContainsArea(area)) return;
  const Ref<QuestArrow> arrow = Place(area + ToText(index), QuestArrowTemplateOf(row), map->GetPlaceable(area, index));
  if (!arrow) return;
  arrow->Init(std::move(notice), std::move(interactable), questId, std::move(onClicked));
  arrow->SetLevelLock(QuestIsLevelLocked(row));
  if (!isOpened) return;
  arrow->StartOpened();
  // Runs on its own: the caller goes on while the camera still waits for the dialogue.
  if (IsEventOpen(row)) FollowEventQuest(map->GetPlaceable(area, index)).Forget();
}

// The arrow passes through up to three parents: the spot, then the spot's first child to take its
// position, then the spot's parent to be held there. The order matters, since each step starts
// from where the one before left the arrow.
void QuestArrowController::SpawnCustomQuestArrow(ChangeablePressInteractionObj& spot,
                                                 const GameData::CustomQuestData& data, Observable<bool> notice,
                                                 std::function<bool()> interactable, Action<> onClicked,
                                                 bool isOpened) {
  Transform& holder = spot.GetTransform();
  const Ref<QuestArrow> arrow =
      Place(CustomQuestController::GetKey(spot.mapArea, spot.index, data.Id), "QuestArrow", &holder);
  if (!arrow) return;
  Transform& t = arrow->GetTransform();
  // `Place` has just put the arrow under the spot, so in a spot with no other children the first
  // child is the arrow itself, which cannot become its own parent.
  if (holder.ChildCount() > 0 && holder.GetChild(0) != Ref<Transform>(&t)) {
    t.SetParent(holder.GetChild(0), false);
    t.SetLocalPosition({});
  }
  arrow->Init(std::move(notice), std::move(interactable), data.Id, std::move(onClicked));
  // A quest that asks for an item never shows the level lock. With no item, a `NeedLevel` of 5
  // shows it and 1 does not; the player's own level is not compared here.
  arrow->SetLevelLock(data.NeedItem.empty() && data.NeedLevel > 1);
  t.SetLocalScale({1, 1, 1});
  if (const Ref<Transform> parent = holder.Parent()) t.SetParent(parent, true);
  if (isOpened) arrow->StartOpened();
}

// Spawning and despawning both get the place from here, which is what lets them arrive at the same
// key from the row alone. An event quest whose event row is not found falls back to the quest's
// own objects.
std::pair<std::string, int> QuestArrowController::ArrowPlaceOf(const GameData::QuestData& row) {
  // An event's opening changes nothing on the map: its arrow stands where the event's sign will.
  if (const auto* event = IsEventOpen(row) ? GameData::Find<GameData::LocalEventData>(row.LocalEvent) : nullptr)
    return {event->MarkAreaKey, event->MarkObjIndex};
  // Only the first object counts: {4, 7} gives 4, and an empty list gives -1.
  const std::vector<int> indexes = QuestObjIndexesOf(row);
  return {QuestAreaOf(row), indexes.empty() ? -1 : indexes.front()};
}

bool QuestArrowController::IsEventOpen(const GameData::QuestData& row) {
  return row.Type == "EventOpen" && !row.LocalEvent.empty();
}

// The target is taken by value because the coroutine outlives the call that started it. After the
// first wait it uses none of this controller's members.
Task<> QuestArrowController::FollowEventQuest(Ref<Transform> target) {
  co_await Wait::Seconds(0.5, DestroyToken());
  if (const Ref<UIViewController> views = UIViewController::Instance()) co_await views->WaitUntilHide("FullDialogue");
  if (CameraController* camera = CameraController::Main()) camera->MoveTo(target);
}

// The row alone does not carry the notice, the condition or the click action that
// `SpawnQuestArrow` asks for, so the quest controller is told to place the arrow as an opened one.
void QuestArrowController::SpawnOpenedQuestArrow(const GameData::QuestData& row) {
  if (const auto quests = QuestController::Instance()) quests->PlaceArrow(row, true);
}

// The entry stays listed until `RemoveQuestArrow`. A key without an arrow is ignored.
void QuestArrowController::DespawnQuestArrow(const std::string& key) {
  if (const Ref<QuestArrow> arrow = Find(key)) arrow->StartDespawn();
}

void QuestArrowController::DespawnQuestArrow(const GameData::QuestData& row) {
  const auto [area, index] = ArrowPlaceOf(row);
  DespawnQuestArrow(area, index);
}

// The key must be built from the same three values as in `SpawnCustomQuestArrow`, or the arrow is
// not found.
void QuestArrowController::DespawnCustomQuestArrow(const std::string& mapArea, int index, int questId) {
  DespawnQuestArrow(CustomQuestController::GetKey(mapArea, index, questId));
}

// Drops the entry only; the arrow itself is not touched.
void QuestArrowController::RemoveQuestArrow(const std::string& key) {
  std::erase_if(_questMarkList, [&](const auto& entry) { return entry.first == key; });
}

Ref<EventEntranceArrow> QuestArrowController::FindEventEntranceArrow(const std::string& eventKey) const {
  const auto found = std::ranges::find(_eventArrows, eventKey, &decltype(_eventArrows)::value_type::first);
  return found == _eventArrows.end() ? nullptr : found->second;
}

void QuestArrowController::CheckEventEntranceArrow(const std::string& eventKey, bool moveCamera) {
  // The profile says whether an event runs: an event that has just finished is named here to take its sign down.
  const auto& user = UserData::Instance();
  // This asks only whether some event runs, not whether it is the one named, so while an event
  // runs the caller has to pass that event's key.
  const bool running = user && !user->EventDataLocal->EventKey.Value().empty();
  // The loop walks a copy, so an entry erased while its sign is taken down cannot upset it. With
  // signs A and B standing and B running, A goes and B is stood again; with nothing running both
  // go.
  for (const auto& [key, arrow] : std::vector(_eventArrows)) {
    if (!running || key != eventKey) DespawnEventEntranceArrow(key);
  }
  if (running) SpawnEventEntranceArrow(eventKey, true, moveCamera);
}

void QuestArrowController::SpawnEventEntranceArrow(const std::string& eventKey, bool isOpened, bool moveCamera) {
  try {
    const auto* row = GameData::Find<GameData::LocalEventData>(eventKey);
    if (!row) throw KeyNotFoundException("No local event " + eventKey + " to stand a sign for");
    MapController* map = MapController::Instance();
    // An area not loaded yet has its sign stood when the map opens.
    if (!map || !map->ContainsArea(row->MarkAreaKey)) return;
    const Ref<Transform> target = map->GetPlaceable(row->MarkAreaKey, row->MarkObjIndex);
    if (!target)
      throw KeyNotFoundException(
          Format("{0} has no place {1} for the sign of {2}", row->MarkAreaKey, row->MarkObjIndex, eventKey));
    const auto entry = std::ranges::find(_eventArrows, eventKey, &decltype(_eventArrows)::value_type::first);
    Ref<EventEntranceArrow> arrow;
    if (entry != _eventArrows.end()) {
      // One handed back to the pool without a word is replaced under its key.
      if (!entry->second) entry->second = GetEventEntranceArrow(target, *row);
      arrow = entry->second;
      if (!arrow) return;
      arrow->Init_OnDespawn();
    } else {
      arrow = GetEventEntranceArrow(target, *row);
      if (!arrow) return;
      // Listed only once the spawn has succeeded, so a failed one leaves no empty entry behind.
      _eventArrows.emplace_back(eventKey, arrow);
    }
    arrow->GetObject().SetActive(true);
    arrow->GetTransform().SetParent(target, false);
    // The height is measured from the place, so it is set before the sign is handed to the area.
    arrow->GetTransform().SetLocalPosition({0, 0.8f, 0});
    // The condition is asked when it is called, not now, so it follows the lobby's state at that
    // moment.
    arrow->Init(eventKey, [] { return InteractableController::Instance()->IsInteractableUI(); });
    // Held by the area where it stands, so that the place's own appear and squash leave the sign still.
    arrow->GetTransform().SetParent(map->GetArea(row->MarkAreaKey), true);
    arrow->GetTransform().SetLocalScale({1, 1, 1});
    if (!isOpened) return;
    arrow->StartOpened();
    if (moveCamera) MoveCameraTo(target).Forget();
  } catch (const std::exception& error) {
    AppUtils::Error(error);
  }
}

// The event's row names the pool template, so each event can have a sign of its own.
Ref<EventEntranceArrow> QuestArrowController::GetEventEntranceArrow(const Ref<Transform>& parent,
                                                                    const GameData::LocalEventData& row) const {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  return lobby && lobby->gamePools ? lobby->gamePools->Spawn<EventEntranceArrow>(row.EnterEventMark, true, parent)
                                   : nullptr;
}

void QuestArrowController::DespawnEventEntranceArrow(const std::string& eventKey) {
  if (const Ref<EventEntranceArrow> arrow = FindEventEntranceArrow(eventKey)) arrow->StartDespawn();
}

Task<> QuestArrowController::MoveCameraTo(Ref<Transform> target) {
  // A cancelled wait ends the move quietly: the sign's controller has gone with the lobby.
  co_await Wait::Seconds(0.1, DestroyToken());
  // Checked after the wait, so a dialogue that began in the meantime keeps the camera to itself.
  if (DialogueController::IsProgress()) co_return;
  if (CameraController* camera = CameraController::Main(); camera && target) camera->MoveTo(target);
}

// The second stage of taking a sign down; until then `SpawnEventEntranceArrow` reuses the listed
// sign.
void QuestArrowController::RemoveEventEntranceArrow(const std::string& eventKey) {
  std::erase_if(_eventArrows, [&](const auto& entry) { return entry.first == eventKey; });
}
