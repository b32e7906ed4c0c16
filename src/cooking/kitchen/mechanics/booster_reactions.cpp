/*
 * Shows boosters at work through badges, frost, machine glows and a stage clip, and lets a scene
 * attach its own actions to them. Most of it hangs on Booster_StateChange: a component compares
 * the event's booster with its own and then starts a tween, particles or a clip. The machine glow
 * has a second source, as it listens to cooking stages once the chef's help is active. Badge and
 * glow share Pop, which starts and ends hidden.
 */
#include "cooking/kitchen/mechanics/booster_reactions.h"

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/animation/vector_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Active_Booster);
REGISTER_COMPONENT(Item_Freeze_Boost);
REGISTER_COMPONENT(Effect_Machine_Booster);
REGISTER_COMPONENT(Possible_Machine_Booster_Effect_If);
REGISTER_COMPONENT(Action_Stage_UI_Booster_Apply);
REGISTER_COMPONENT(Action_On_Booster_Apply);

namespace {

// Without a level there are no boosters, so callers need no null check of their own.
bool HasBooster(BoosterName booster) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && level->HasCurBooster(booster);
}

void Hide(const Ref<Image>& image, const Ref<ParticleSystem>& particles) {
  // The image is scaled to zero and not switched off, so Pop can grow it again by scale alone.
  if (image) image->GetTransform().SetLocalScale(Vector3::All(0));
  if (particles) particles->Stop();
}

/// The pop of a badge or a glow: in, a shake, a moment, and out again.
struct PopTimes {
  float In, Shake, Out;
};

TweenSequence Pop(const Component& owner, TweenSequence old, const Ref<Image>& image,
                  const Ref<ParticleSystem>& particles, PopTimes times) {
  TweenSequence seq = Helper_Tween::ReplaceSequence(&owner, std::move(old), true);
  // Hiding comes after the old sequence is replaced, so a pop cut short midway still starts again
  // from zero scale.
  Hide(image, particles);
  // The callbacks hold their own copies of the references, as they run after Pop has returned.
  seq.AppendCallback({&owner, [particles] {
                        if (particles) particles->Play();
                      }});
  if (image) {
    Transform& moved = image->GetTransform();
    seq.Append(Tween::Scale(moved, 1.f, times.In))
        .Append(Tween::ShakeScale(moved, times.Shake, 0.4f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true}))
        .AppendInterval(0.2f)
        .Append(Tween::Scale(moved, 0.f, times.Out));
  }
  return seq.AppendCallback({&owner, [image, particles] { Hide(image, particles); }});
}

}  // namespace

// ---- Active_Booster ----

void Active_Booster::Describe(Fields& f) {
  f("boosterName", boosterName);
  f("Image", Image);
  f("Particles", Particles);
}

void Active_Booster::OnStart() {
  // The badge is hidden before the check below, since a pop started there must not be undone.
  OnComplete();
  EventManager::Subscribe(this, &Active_Booster::OnBoosterStateChange);
  // The start looks for the waiter whatever the badge stands for, as the badges were first made for it.
  if (HasBooster(BoosterName::Waiter)) Animate();
}

void Active_Booster::OnDestroy() { EventManager::Unsubscribe(this, &Active_Booster::OnBoosterStateChange); }

void Active_Booster::OnBoosterStateChange(const Booster_StateChange& e) {
  // The end of the booster is ignored, because the pop hides itself when it is over.
  if (e.Activated && e.BoosterName == boosterName) Animate();
}

// With the fixed pause of 0.2 the pop lasts 0.35 + 0.5 + 0.2 + 0.25 = 1.3.
void Active_Booster::Animate() { _seq = Pop(*this, _seq, Image, Particles, {0.35f, 0.5f, 0.25f}); }

void Active_Booster::OnComplete() { Hide(Image, Particles); }

void Active_Booster::PlayParticles() {
  if (Particles) Particles->Play();
}

// ---- Item_Freeze_Boost ----

void Item_Freeze_Boost::Describe(Fields& f) {
  f("Mute", Mute);
  f("Child", Child);
  f("Particles", Particles);
}

void Item_Freeze_Boost::OnWake() {
  // The scale has to be read before Hide sets it to zero, or Show would later grow the child to
  // nothing.
  if (Child) _originalScale = Child->LocalScale();
  Hide(true);
}

void Item_Freeze_Boost::OnStart() {
  // Only changes are heard: a freeze already running at this point does not bring the frost up.
  if (!Mute) EventManager::Subscribe(this, &Item_Freeze_Boost::OnBoosterStateChange);
}

void Item_Freeze_Boost::OnDestroy() { EventManager::Unsubscribe(this, &Item_Freeze_Boost::OnBoosterStateChange); }

void Item_Freeze_Boost::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName != BoosterName::Freeze) return;
  if (e.Activated) {
    Show();
  } else {
    Hide(false);
  }
}

void Item_Freeze_Boost::ResetTween() { _tweener = Helper_Tween::ResetSequence(std::move(_tweener), true); }

void Item_Freeze_Boost::Show() {
  // The earlier tween is reset first, so that a shrink and a growth never drive the child's scale
  // together.
  ResetTween();
  if (Child) _tweener = TweenSequence(this).Append(Tween::Scale(*Child, _originalScale, 0.5f).SetEase(Ease::OutBounce));
  for (const Ref<ParticleSystem>& particles : Particles) {
    if (particles) particles->Play();
  }
}

void Item_Freeze_Boost::Hide(bool force) {
  ResetTween();
  if (Child) {
    // The forced form takes effect at once, for waking up; otherwise the child shrinks over 0.5.
    if (force) {
      Child->SetLocalScale(Vector3::All(0));
    } else {
      _tweener = TweenSequence(this).Append(Tween::Scale(*Child, 0.f, 0.5f));
    }
  }
  for (const Ref<ParticleSystem>& particles : Particles) {
    if (particles) particles->Stop();
  }
}

// ---- Effect_Machine_Booster ----

void Effect_Machine_Booster::Describe(Fields& f) {
  f("Image", Image);
  f("Particles", Particles);
  f("Cookings", Cookings);
  f("ActivateStage", ActivateStage);
}

void Effect_Machine_Booster::DescribeOperations(Operations& op) {
  op("AddNearbyPlaceFry", &Effect_Machine_Booster::AddNearbyPlaceFry);
  op("RemoveEmptyCookings", &Effect_Machine_Booster::RemoveEmptyCookings);
}

void Effect_Machine_Booster::OnStart() {
  Init();
  OnComplete();
}

// Runs at the start and again on each ChefHelping change. If the booster is already active at the
// start, the cooking listeners are added directly and its news is never subscribed to. The two
// flags make repeated calls harmless.
void Effect_Machine_Booster::Init() {
  if (HasBooster(BoosterName::ChefHelping)) {
    AddListeners();
    return;
  }
  // Until the chef comes to help, only the booster's news is heard.
  if (!std::exchange(_subscribed, true)) EventManager::Subscribe(this, &Effect_Machine_Booster::OnBoosterStateChange);
}

void Effect_Machine_Booster::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterName::ChefHelping) Init();
}

void Effect_Machine_Booster::AddListeners() {
  // The flag is set before the loop, so each source in the list gets this listener in one pass
  // only, however often the booster starts.
  if (std::exchange(_listening, true)) return;
  for (const Ref<ICooking>& cooking : Cookings) {
    if (!cooking) {
      Log::TraceError(Tag_Cooking_Log::Kitchen, "Effect_Machine_Booster: ICooking is null");
      continue;
    }
    cooking->AddListener(*this);
  }
}

void Effect_Machine_Booster::Deinit() {
  if (std::exchange(_subscribed, false)) EventManager::Unsubscribe(this, &Effect_Machine_Booster::OnBoosterStateChange);
  if (!std::exchange(_listening, false)) return;
  // Removal walks the present list, so Cookings must still hold the sources that AddListeners saw;
  // one taken out in between would keep its listener.
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) cooking->RemoveListener(*this);
  }
}

void Effect_Machine_Booster::OnDestroy() {
  Deinit();
  _seq.Kill();
}

CookingStage Effect_Machine_Booster::CurrentActivateStage() const {
  // With the default ActivateStage, the glow waits for Overcooked normally and for Off while
  // NotOvercook is active. The booster is asked at each stage change, so a switch during the level
  // takes effect at once.
  return HasBooster(BoosterName::NotOvercook) ? CookingStage::Off : ActivateStage;
}

void Effect_Machine_Booster::OnFoodChangedState(CookingStage stage) {
  if (stage == CurrentActivateStage()) Animate();
}

void Effect_Machine_Booster::Animate() {
  // The listeners stay after the chef's help ends, so the booster is checked again for every pop.
  // This one is shorter: 0.2 + 0.4 + 0.2 + 0.1 = 0.9.
  if (HasBooster(BoosterName::ChefHelping)) _seq = Pop(*this, _seq, Image, Particles, {0.2f, 0.4f, 0.1f});
}

void Effect_Machine_Booster::OnComplete() { Hide(Image, Particles); }

void Effect_Machine_Booster::PlayParticles() {
  if (Particles) Particles->Play();
}

void Effect_Machine_Booster::AddNearbyPlaceFry() {
  // The old list is dropped even when there is no parent, which leaves it empty. Sources on
  // inactive objects are taken too.
  Cookings.clear();
  if (const Ref<Transform> parent = GetTransform().Parent()) {
    Cookings = parent->GetComponentsInChildren<ICooking>(Inactive::Include);
  }
}

void Effect_Machine_Booster::RemoveEmptyCookings() { std::erase(Cookings, nullptr); }

bool Effect_Machine_Booster::CheckDescription() const {
  bool ok = true;
  if (!Image || !Particles) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Effect_Machine_Booster: Wrong description!");
    ok = false;
  }
  // The check goes on after a failure, so one call logs every null source.
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) continue;
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Effect_Machine_Booster: ICooking is null");
    ok = false;
  }
  return ok;
}

void Possible_Machine_Booster_Effect_If::Describe(Fields& f) {
  Effect_Machine_Booster::Describe(f);
  f("FoodPlaces", FoodPlaces);
}

bool Possible_Machine_Booster_Effect_If::CheckAnyFreePlace() {
  // A place switched off has left the kitchen for the rest of the level.
  std::erase_if(FoodPlaces,
                [](const Ref<FoodPlace>& place) { return !place || !place->GetObject().IsActiveInHierarchy(); });
  // The erase above also drops null entries, which lets this test use each place directly. With no
  // places left the answer is false and the glow stays away.
  return std::ranges::any_of(FoodPlaces, [](const Ref<FoodPlace>& place) { return place->IsFree(); });
}

void Possible_Machine_Booster_Effect_If::OnFoodChangedState(CookingStage stage) {
  // The places are looked at on every stage change, not just the one that triggers the glow, so a
  // place that is inactive at any of them is dropped for good.
  if (CheckAnyFreePlace()) Effect_Machine_Booster::OnFoodChangedState(stage);
}

// ---- Effect_Eco_Food ----

void Effect_Eco_Food::TryToShow(SceneObject& marker) {
  // This can only hide the marker; showing it again is up to the caller.
  if (HasBooster(BoosterName::EcoFood)) marker.SetActive(false);
}

// ---- Action_Stage_UI_Booster_Apply ----

void Action_Stage_UI_Booster_Apply::Describe(Fields& f) {
  f("BoosterName", BoosterName);
  f("SwfSceneObject", SwfSceneObject);
  f("SequenceTimerName", SequenceTimerName);
  f("SequenceVisitorsName", SequenceVisitorsName);
}

void Action_Stage_UI_Booster_Apply::OnStart() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  _clip = SwfSceneObject ? SwfSceneObject->GetComponent<VectorClip>() : nullptr;
  // Leaving here keeps _inited false, which turns off the pause handling as well.
  if (!kitchen || !_clip) return;
  const std::string& sequence = kitchen->IsCurSubLevelWithTimer() ? SequenceTimerName : SequenceVisitorsName;
  // An empty name leaves the clip on the sequence it already has.
  if (!sequence.empty()) _clip->SetSequence(sequence);
  _clip->Stopped.Add(this, &Action_Stage_UI_Booster_Apply::OnClipStopped);
  _inited = true;
}

void Action_Stage_UI_Booster_Apply::OnEnable() {
  EventManager::Subscribe(this, &Action_Stage_UI_Booster_Apply::OnBoosterStateChange);
  EventManager::Subscribe(this, &Action_Stage_UI_Booster_Apply::OnPauseChanged);
}

void Action_Stage_UI_Booster_Apply::OnDisable() {
  EventManager::Unsubscribe(this, &Action_Stage_UI_Booster_Apply::OnBoosterStateChange);
  EventManager::Unsubscribe(this, &Action_Stage_UI_Booster_Apply::OnPauseChanged);
  if (_inited && _clip) _clip->Stopped.Remove(this, &Action_Stage_UI_Booster_Apply::OnClipStopped);
}

void Action_Stage_UI_Booster_Apply::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName != BoosterName) return;
  _boosterActive = e.Activated;
  // When the booster ends, a running clip is not cut off; it plays on and OnClipStopped hides it.
  // Only the flag changes, so a later pause no longer stops the clip.
  if (!e.Activated) return;
  if (SwfSceneObject) SwfSceneObject->SetActive(true);
  if (_clip) _clip->GoToAndPlay(0);
}

void Action_Stage_UI_Booster_Apply::OnPauseChanged(const Pause_OnPauseChanged& e) {
  if (!_inited || !_clip) return;
  if (e.IsPaused && _clip->IsPlaying() && _boosterActive) {
    _animPaused = true;
    _clip->Stop();
  } else if (!e.IsPaused && std::exchange(_animPaused, false)) {
    _clip->Play(false);
  }
}

void Action_Stage_UI_Booster_Apply::OnClipStopped(VectorClip&) {
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  // A stop during a pause leaves the object visible, so the clip can carry on afterwards. Any
  // other stop switches it off until the next start of the booster.
  if ((!pause || !pause->IsPaused()) && SwfSceneObject) SwfSceneObject->SetActive(false);
}

// ---- Action_On_Booster_Apply ----

void Action_On_Booster_Apply::Describe(Fields& f) {
  f("Name", Name);
  f("Type", Type);
  f("BoostersOnStart", BoostersOnStart);
  f("OnBoosterAction", OnBoosterAction);
}

void Action_On_Booster_Apply::OnStart() {
  _subscribed = true;
  EventManager::Subscribe(this, &Action_On_Booster_Apply::Action);
  CheckBoostersOnStart();
}

void Action_On_Booster_Apply::OnDisable() {
  // Once switched off it stays deaf, as the subscription is only taken at the start.
  if (std::exchange(_subscribed, false)) EventManager::Unsubscribe(this, &Action_On_Booster_Apply::Action);
}

void Action_On_Booster_Apply::CheckBoostersOnStart() {
  // The actions run once even if several listed boosters are active, and Type is not consulted, so
  // a component set to OnBoosterComplete runs them here too.
  if (std::ranges::any_of(BoostersOnStart, HasBooster)) OnBoosterAction();
}

bool Action_On_Booster_Apply::CanInvoke(const Booster_StateChange& e) const {
  // With Type at OnBoosterComplete, the named booster's event passes when Activated is false and
  // is refused when it is true; OnActive_Booster is the reverse.
  return e.BoosterName == Name &&
         ((e.Activated && Type == Types::OnActive_Booster) || (!e.Activated && Type == Types::OnBoosterComplete));
}

void Action_On_Booster_Apply::Action(const Booster_StateChange& e) {
  if (CanInvoke(e)) OnBoosterAction();
}
