/*
 * Ties scene objects to the booster chosen for the current level. When a kitchen opens, the queue
 * component activates the boosters the level uses and starts their indicators one after another,
 * dropping each from its queue as its flight begins. The other components react to
 * Booster_StateChange events by switching a clip, showing frost frames or hiding children, and one
 * runs a scene action on request. Nearly all of them ask Controller_Level through one helper, so a
 * missing level reads as a booster that is not active.
 */
#include "cooking/kitchen/mechanics/scene_boosters.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Scene_Booster_On);
REGISTER_COMPONENT(Appear_Scene_Boosters);
REGISTER_COMPONENT(Scene_Anim_Booster_On);
REGISTER_COMPONENT(Apply_Stage_UI_Freeze_Booster);
REGISTER_COMPONENT(Checker_Booster);

namespace {

bool HasBooster(BoosterName booster) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && level->HasCurBooster(booster);
}

// Null entries are skipped, so a list with an unfilled slot still switches the rest.
void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
  for (const Ref<SceneObject>& object : objects) {
    if (object) object->SetActive(shown);
  }
}

}  // namespace

// ---- Scene_Booster_On ----

void Scene_Booster_On::Describe(Fields& f) {
  f("Booster", Booster);
  f("CheckOnEnable", CheckOnEnable);
  f("Offset", _offset);
  f("Duration", _duration);
}

bool Scene_Booster_On::IsRequred() const { return HasBooster(Booster); }

// Walks a copy of the child list, because SetActive can run component code that adds or removes
// children during the loop.
void Scene_Booster_On::SetChildren(bool shown) {
  for (const Ref<Transform>& child : std::vector(GetTransform().Children())) {
    if (child) child->GetObject().SetActive(shown);
  }
}

// Only hides here. Showing is left to TryActivate or to CheckOnEnable, so an indicator does not
// appear before its flight. The subscription lasts from start to destruction, not from enable to
// disable, so a booster that ends while this component is disabled still hides the children.
void Scene_Booster_On::OnStart() {
  if (!IsRequred()) SetChildren(false);
  EventManager::Subscribe(this, &Scene_Booster_On::OnBoosterStateChange);
}

void Scene_Booster_On::OnEnable() {
  Holder_Instances::OnEnable();
  // Refreshes visibility without touching Active, so Init can still pick this booster up for its
  // fly-in.
  if (CheckOnEnable) SetChildren(IsRequred());
}

void Scene_Booster_On::OnDestroy() {
  _seq.Kill();
  EventManager::Unsubscribe(this, &Scene_Booster_On::OnBoosterStateChange);
}

// Active is set here but not cleared when the booster is absent; clearing belongs to
// OnBoosterStateChange. Init skips boosters that are already Active, so the flag keeps one from
// being queued twice.
bool Scene_Booster_On::TryActivate() {
  const bool required = IsRequred();
  SetChildren(required);
  if (required) Active = true;
  return required;
}

// Handles only the end of this booster; an activation event changes nothing. Resetting Active lets
// a later Init consider the booster again.
void Scene_Booster_On::OnBoosterStateChange(const Booster_StateChange& e) {
  // A timed bonus may end while the same booster stays chosen for the level.
  if (e.BoosterName != Booster || e.Activated || IsRequred()) return;
  SetChildren(false);
  Active = false;
}

// Expects a fixed hierarchy: the first child is the indicator and must carry a CanvasGroup, and
// its own first child is the active item. On a wrong setup it logs and leaves _animated false,
// which is how PlayAnims learns that onStart will not be called.
void Scene_Booster_On::Animate(float delay, Action<> onStart) {
  // The flag is not reset in this class, so the indicator flies in once per component.
  if (_animated) return;
  Transform& self = GetTransform();
  _indicator = self.ChildCount() > 0 ? self.GetChild(0) : nullptr;
  _group = _indicator ? _indicator->GetComponent<CanvasGroup>() : nullptr;
  _activeItem = _indicator && _indicator->ChildCount() > 0 ? _indicator->GetChild(0) : nullptr;
  // The active item is optional: an indicator may fly in bare.
  if (!_indicator || !_group) {
    return Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Scene_Booster_On: Wrong setup!");
  }
  _animated = true;
  _indicator->GetObject().SetActive(true);
  if (_activeItem) _activeItem->GetObject().SetActive(true);
  // The resting position must be read before the indicator is moved to its offset, since the
  // flight ends there. Only x and y are replaced; z stays, which keeps the depth.
  const Vector3 home = _indicator->LocalPosition();
  _group->SetAlpha(0);
  _indicator->SetLocalPosition({_offset.x, _offset.y, home.z});
  Transform& moved = *_indicator;
  // The move follows the interval and the callback, while the inserted tweens use absolute times
  // and so must add delay themselves. With the default duration of 1.45 and no delay, move and
  // fade take about 0.48 s, the indicator grows to 1.2 at about 0.8 s, shrinks to 0.9 at about
  // 1.02 s and settles at 1 from 1.16 s.
  _seq = TweenSequence(this)
             .AppendInterval(delay)
             .AppendCallback(std::move(onStart))
             .Append(Tween::LocalMove(moved, home, _duration / 3))
             .Insert(delay, Tween::Fade(_group, 1, _duration / 3))
             .Insert(delay + 0.55f * _duration, Tween::Scale(moved, 1.2f, 0.1f))
             .Insert(delay + 0.7f * _duration, Tween::Scale(moved, 0.9f, 0.1f))
             .Insert(delay + 0.8f * _duration, Tween::Scale(moved, 1.f, 0.05f));
}

// ---- Appear_Scene_Boosters ----

void Appear_Scene_Boosters::Describe(Fields& f) {
  f("BeginDelay", BeginDelay);
  f("DelayBetweenBoosters", DelayBetweenBoosters);
}

void Appear_Scene_Boosters::Play() {
  Init();
  PlayAnims();
}

// Rebuilds the queue from scratch. TryActivate stands last in the condition because it has side
// effects: it shows or hides the children and marks the booster Active, which must not happen to
// one that is already Active.
void Appear_Scene_Boosters::Init() {
  _sceneBoosters.clear();
  for (const Ref<Scene_Booster_On>& booster : std::vector(Scene_Booster_On::Instances())) {
    if (booster && !booster->Active && booster->TryActivate()) _sceneBoosters.push_back(booster);
  }
  std::ranges::stable_sort(_sceneBoosters, [](const Ref<Scene_Booster_On>& a, const Ref<Scene_Booster_On>& b) {
    return std::trunc(a->GetTransform().Position().y - b->GetTransform().Position().y) < 0;
  });
}

void Appear_Scene_Boosters::PlayAnims() {
  // Iterates over a copy, because both the callback and the check below erase from _sceneBoosters.
  const std::vector<Ref<Scene_Booster_On>> boosters = _sceneBoosters;
  for (size_t i = 0; i < boosters.size(); ++i) {
    const Ref<Scene_Booster_On> booster = boosters[i];
    // Starts are staggered by index: with a gap of 0.1 the third booster waits 0.2 s. The callback
    // erases a booster when its flight begins, so IsCompleted() turns true once the last one has
    // set off, not once it has landed.
    booster->Animate(DelayBetweenBoosters * static_cast<float>(i),
                     {this, [this, booster] { std::erase(_sceneBoosters, booster); }});
    // One that cannot fly in holds nothing back.
    if (!booster->IsPlaying()) std::erase(_sceneBoosters, booster);
  }
}

// ---- Scene_Anim_Booster_On ----

void Scene_Anim_Booster_On::Describe(Fields& f) {
  f("BoosterName", BoosterName);
  f("Clip", Clip);
  f("BoosSeq", BoosSeq);
}

void Scene_Anim_Booster_On::OnEnable() {
  EventManager::Subscribe(this, &Scene_Anim_Booster_On::OnBoosterStateChange);
  if (BoosSeq.empty()) Log::TraceError(Tag_Cooking_Log::UI, this, "Scene_Anim_Booster_On: Wrong description!");
  TryChangeSeq();
}

// Tries again after OnEnable, whose attempt does nothing if the level instance did not exist yet.
void Scene_Anim_Booster_On::OnStart() { TryChangeSeq(); }

void Scene_Anim_Booster_On::OnDisable() {
  EventManager::Unsubscribe(this, &Scene_Anim_Booster_On::OnBoosterStateChange);
}

void Scene_Anim_Booster_On::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterName) TryChangeSeq();
}

void Scene_Anim_Booster_On::TryChangeSeq() {
  if (!Clip || BoosSeq.empty() || !HasBooster(BoosterName)) return;
  // Passing the current frame keeps the motion continuous; the new sequence does not restart from
  // its beginning.
  Clip->GoToAndPlay(BoosSeq, Clip->CurrentFrame());
}

// ---- Apply_Stage_UI_Freeze_Booster ----

void Apply_Stage_UI_Freeze_Booster::Describe(Fields& f) {
  f("TimerFrameObjects", TimerFrameObjects);
  f("VisitorsFrameObjects", VisitorsFrameObjects);
}

// Both frames start hidden and appear only in answer to a Freeze event received while this
// component is enabled.
void Apply_Stage_UI_Freeze_Booster::OnEnable() {
  ShowAll(TimerFrameObjects, false);
  ShowAll(VisitorsFrameObjects, false);
  EventManager::Subscribe(this, &Apply_Stage_UI_Freeze_Booster::OnBoosterStateChange);
}

void Apply_Stage_UI_Freeze_Booster::OnDisable() {
  EventManager::Unsubscribe(this, &Apply_Stage_UI_Freeze_Booster::OnBoosterStateChange);
}

void Apply_Stage_UI_Freeze_Booster::OnBoosterStateChange(const Booster_StateChange& e) {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (e.BoosterName != BoosterName::Freeze || !kitchen) return;
  const bool timed = kitchen->IsCurSubLevelWithTimer();
  // Both lists are set on every Freeze event, so at most one is visible. A start on a timed level
  // gives visitors false and timer true; the end gives false for both.
  ShowAll(VisitorsFrameObjects, e.Activated && !timed);
  ShowAll(TimerFrameObjects, e.Activated && timed);
}

// ---- Checker_Booster ----

void Checker_Booster::Describe(Fields& f) {
  f("Name", Name);
  f("FalseActive", FalseActive);
  f("TrueActive", TrueActive);
}

void Checker_Booster::DescribeOperations(Operations& op) {
  op("CheckActive_Booster", &Checker_Booster::CheckActive_Booster);
}

// Without a level neither action runs and no event is sent. Otherwise the tutorial event follows
// the chosen action, so a lesson waiting for it continues after that action has been invoked.
void Checker_Booster::CheckActive_Booster() {
  if (!Controller_Level::Instance()) return;
  if (HasBooster(Name)) {
    TrueActive();
  } else {
    FalseActive();
  }
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("booster_check");
}
