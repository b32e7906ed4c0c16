/*
 * Runs the marker over a local event, whose state it reads from the event record in the player's
 * profile. Init stores the callbacks and watches the end time, and a timer then swaps star for red
 * dot when the event runs out. Leaving takes two steps: StartDespawn stops the reactions and
 * starts the hiding, and OnDespawn later hands the object back to the pool. A tap goes to the
 * board or to the closing popup, depending on the record at that moment.
 */
#include "lobby/scene/event_entrance_arrow.h"

#include "boot/profile/user_data.h"
#include "engine/animation/animator.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/views/ui_view.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(EventEntranceArrow);

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The profile must be loaded before any use, as neither pointer is checked.
EventDataLocal& Record() { return *UserData::Instance()->EventDataLocal; }

}  // namespace

void EventEntranceArrow::Describe(Fields& f) {
  f("Obj_Star", Obj_Star);
  f("Obj_RedDot", Obj_RedDot);
  f("animator", animator);
}

void EventEntranceArrow::DescribeOperations(Operations& op) { op("OnDespawn", &EventEntranceArrow::OnDespawn); }

void EventEntranceArrow::Init(std::string eventKey, std::function<bool()> interactable, std::function<void()> extra) {
  key = std::move(eventKey);
  interactableFunc = std::move(interactable);
  _extra = std::move(extra);
  _needToDespawn = false;
  // The arrow comes from a pool, so a subscription from its earlier use is dropped before a new
  // one is made.
  _endTime.Dispose();
  _endTime = Observable<DateTime>(Record().EndTime).Subscribe(this, [this] { RestartTimer(); });
}

void EventEntranceArrow::RestartTimer() {
  _timer.Dispose();
  // An end 30 seconds away fires after 30.05 seconds. One that passed 10 seconds ago is raised
  // from -10 to 0 and fires after 0.05.
  const TimeSpan left = Record().EndTime.Value() - AppUtils::GetGameTime();
  // On the next tick when the end has passed already.
  _timer = Streams::Timer(std::max(left.TotalSeconds(), 0.0) + 0.05, TimeMode::Unscaled).Subscribe(this, [this] {
    // Asks the record again instead of assuming that the event has ended.
    SetRedDot(!Record().IsProgress());
  });
}

void EventEntranceArrow::StartOpened() {
  if (animator) animator->SetTrigger("Show");
  Show(Obj_RedDot, false);
  SetRedDot(!Record().IsProgress());
}

void EventEntranceArrow::SetRedDot(bool on) {
  Show(Obj_Star, !on);
  Show(Obj_RedDot, on);
}

void EventEntranceArrow::StartDespawn() {
  Init_OnDespawn();
  // Set before the object is switched off, because OnDisable returns the arrow to the pool only
  // when it finds this flag.
  _needToDespawn = true;
  if (animator) {
    animator->SetTrigger("Hide");
  } else {
    GetObject().SetActive(false);
  }
}

void EventEntranceArrow::Init_OnDespawn() {
  _timer.Dispose();
  _endTime.Dispose();
  // A function that refuses, not an empty one: the click checks treat an empty function as
  // permission, and the arrow can still be seen while it hides.
  interactableFunc = [] { return false; };
  _extra = {};
}

void EventEntranceArrow::OnDespawn() {
  // Cleared first, so that OnDisable does not start a second return if the pool switches the
  // object off.
  _needToDespawn = false;
  if (const Ref<UIPoolsManager> pool = UIPoolsManager::Instance()) pool->Despawn(&GetTransform());
  if (QuestArrowController* arrows = QuestArrowController::Instance()) arrows->RemoveEventEntranceArrow(key);
}

void EventEntranceArrow::OnDisable() {
  if (_needToDespawn) OnDespawn();
}

void EventEntranceArrow::Open() {
  const EventDataLocal& record = Record();
  if (record.IsProgress()) {
    // Three cases: a running event opens its board, an ended one that still has a key shows the
    // popup, and an empty key does nothing.
    ButtonMoveToMissionGame::OnClicked(LocalEventController::GetBoardIdent(record.EventKey.Value()));
  } else if (!record.EventKey.Value().empty()) {
    if (const auto events = LocalEventController::Instance()) events->ShowEventEndPopup();
  }
}

bool EventEntranceArrow::CheckCantClick() const {
  if (interactableFunc && !interactableFunc()) return true;
  return !onClick;
}

// Unlike CheckCantClick, this ignores onClick and looks at what could be in the way: interface
// under the pointer, an open view on the stack, or the visible "ChangeObject" view.
bool EventEntranceArrow::CheckCantClickFunc() const {
  if (interactableFunc && !interactableFunc()) return true;
  if (HitTest::IsOverInterface(Input::PointerPosition())) return true;
  if (const Ref<UIViewController> views = UIViewController::Instance(); views && views->GetStackCount() > 0)
    return true;
  return static_cast<bool>(UIView::FindVisible("ChangeObject"));
}

void EventEntranceArrow::OnClicked() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  Open();
  if (_extra) _extra();
  // From here on CheckCantClick refuses, until onClick is set again.
  onClick = false;
}
