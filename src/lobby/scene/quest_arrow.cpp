/*
 * Drives a pooled marker from its set-up for a quest, through taps and changes of completion, to
 * its return to the pool. Init connects it to the quest's notice, which swaps star and red dot.
 * StartDespawn cuts those connections before the hiding begins, and the return itself happens in
 * OnDespawn, called by name as an operation or one frame after the object is disabled.
 */
#include "lobby/scene/quest_arrow.h"

#include "base/message_broker.h"
#include "base/singleton.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/board_events.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/sound/game_sound_controller.h"

REGISTER_COMPONENT(QuestArrow);

namespace {

// Holds the arrow behind Instance(); each Init replaces it.
struct LastArrow {
  Ref<QuestArrow> arrow;
};

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void QuestArrow::Describe(Fields& f) {
  f("Obj_Star", Obj_Star);
  f("Obj_RedDot", Obj_RedDot);
  f("Obj_DefaultStar", Obj_DefaultStar);
  f("Obj_LevelStar", Obj_LevelStar);
  f("animator", animator);
  f("addedLocalPosY", addedLocalPosY);
}

void QuestArrow::DescribeOperations(Operations& op) { op("OnDespawn", &QuestArrow::OnDespawn); }

Ref<QuestArrow> QuestArrow::Instance() { return Global<LastArrow>().arrow; }

void QuestArrow::Init(Observable<bool> observableNotice, std::function<bool()> interactable, int id, Action<> clicked) {
  Global<LastArrow>().arrow = this;
  _interactable = std::move(interactable);
  interactableFunc = _interactable;
  _clicked = std::move(clicked);
  _questId = id;
  // Ends the notice of the quest this arrow served before, which could otherwise still change the
  // red dot.
  _disposable.Dispose();
  _disposable = observableNotice.Subscribe(this, [this](bool complete) { SetRedDot(complete); });
  MessageBroker::Publish(QuestArrowSpawned{});
  Transform& t = GetTransform();
  // Added to the present position, so the arrow must be placed afresh before every Init: with an
  // offset of 0.5, a second call from the same spot would raise it by 1.
  t.SetLocalPosition(t.LocalPosition() + Vector3(0, addedLocalPosY, 0));
  _needToDespawn = false;
}

void QuestArrow::SetRedDot(bool onOff) {
  _isComplete = onOff;
  Show(Obj_Star, !onOff);
  Show(Obj_RedDot, onOff);
}

// Works on another pair of objects than SetRedDot, so the two can be set independently.
void QuestArrow::SetLevelLock(bool onOff) {
  Show(Obj_LevelStar, onOff);
  Show(Obj_DefaultStar, !onOff);
}

void QuestArrow::StartOpened() {
  if (animator) animator->SetTrigger("Show");
  Show(Obj_RedDot, false);
  // Also calls off a return that is waiting for the next frame.
  _needToDespawn = false;
}

void QuestArrow::StartDespawn() {
  Init_OnDespawn();
  _needToDespawn = true;
  // The hiding clip switches the arrow off at its end; without one it goes at once.
  if (animator) {
    animator->SetTrigger("Hide");
  } else {
    GetObject().SetActive(false);
  }
}

void QuestArrow::Init_OnDespawn() {
  _disposable.Dispose();
  _interactable = {};
  // Refuses taps while the arrow is still visible during its hiding.
  interactableFunc = [] { return false; };
  _clicked = {};
}

void QuestArrow::OnDespawn() {
  _needToDespawn = false;
  if (const Ref<UIPoolsManager> pool = UIPoolsManager::Instance()) pool->Despawn(&GetTransform());
  if (QuestArrowController* arrows = QuestArrowController::Instance()) arrows->RemoveQuestArrow(key);
}

void QuestArrow::OnDisable() {
  if (_needToDespawn) DespawnNextFrame().Forget();
}

Task<> QuestArrow::DespawnNextFrame() {
  co_await Wait::NextFrame();
  // Checked again after the frame, as OnDespawn may have run already or the arrow may have been
  // set up anew; both clear the flag.
  if (_needToDespawn) OnDespawn();
}

void QuestArrow::OnClicked() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  if (_clicked) _clicked();
  onClick = false;
}
