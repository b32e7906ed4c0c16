/*
 * Small scene components that drive vector clips, tweens, particles and an animator in the
 * kitchen. Their settings are bound by name in Describe, and the work starts from a lifecycle hook
 * or from an operation bound in DescribeOperations. Longer motion is a chain: a tween sequence
 * runs callbacks that switch the clip or begin the next step, and a new sequence first ends the
 * one before it. Components that depend on progress ask the level controller for an upgrade level
 * or a kit lock, and take level 0 and "not locked" when there is no controller.
 */
#include "cooking/kitchen/effects/clip_components.h"

#include <algorithm>

#include "base/fields.h"
#include "base/frame_time.h"
#include "base/task.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/animator.h"
#include "engine/animation/vector_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/jitter.h"

REGISTER_COMPONENT(Animation_Camel_Swf);
REGISTER_COMPONENT(Animation_Randomize);
REGISTER_COMPONENT(Animation_Swf_Move);
REGISTER_COMPONENT(Animation_Tiered_Swf);
REGISTER_COMPONENT(Animation_Upgrade_Depended_Play_Swf);
REGISTER_COMPONENT(Item_Play_Animation_And_Activate);
REGISTER_COMPONENT(Effect_Appear);

namespace {

// Reads the entry nearest to the index, so a list shorter than the number of upgrade levels
// repeats its last entry: index 4 in a list of 3 reads entry 2. The list must not be empty, as the
// upper bound would then be -1; callers test that first.
template <class T>
const T& Clamped(const std::vector<T>& list, int index) {
  return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// A missing controller, an empty name and a negative answer all give 0, so the result can be used
// as an index without a sign check.
int UpgradeLevelOf(const std::string& upgrade) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && !upgrade.empty() ? std::max(0, level->FindCurUpgradeLevel(upgrade)) : 0;
}

// An empty kit name counts as unlocked, so an object that names no kit stays visible.
bool KitLocked(const std::string& kit) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && !kit.empty() && level->IsCurKitLocked(kit);
}

}  // namespace

// ---- Animation_Camel_Swf ----

void Animation_Camel_Swf::Describe(Fields& f) {
  f("ClipController", ClipController);
  f("MoveFullSeq", MoveFullSeq);
  f("PeaceFullSeq", PeaceFullSeq);
  f("PeaceEmptySeq", PeaceEmptySeq);
  f("MoveEmptySeq", MoveEmptySeq);
  f("StartPos", StartPos);
  f("PeacePos", PeacePos);
  f("EndPos", EndPos);
  f("TimeLeave", TimeLeave);
  f("PachMove", PachMove);
  f("DelayGive", DelayGive);
}

void Animation_Camel_Swf::DescribeOperations(Operations& op) {
  op("Delivery", &Animation_Camel_Swf::Delivery);
  op("Leave", &Animation_Camel_Swf::Leave);
}

// The object hides itself here and is shown again by the first callback of Delivery. The clip
// loops because a walk or a stand lasts as long as its tween, not as long as its sequence.
void Animation_Camel_Swf::OnWake() {
  _sequence.Kill(true);
  if (ClipController) ClipController->SetLoopMode(VectorClip::LoopModes::Loop);
  GetObject().SetActive(false);
}

void Animation_Camel_Swf::Switch(const std::string& sequence) {
  if (ClipController) ClipController->PlaySequence(sequence);
}

// Ends the old sequence before the new one is stored, so a delivery and a departure do not both
// move the transform. Callers build the new sequence first, so its target positions are worked out
// before the old one is completed.
void Animation_Camel_Swf::Replace(TweenSequence sequence) {
  _sequence.Complete(false);
  _sequence.Kill();
  _sequence = std::move(sequence);
}

// The tweens move in the parent's space, so a marker's world position is converted to it; without
// a parent the two spaces are the same. A missing marker gives the current position, which turns
// that move into standing still.
Vector3 Animation_Camel_Swf::LocalOf(const Ref<Transform>& spot) const {
  const Ref<Transform>& parent = GetTransform().Parent();
  if (!spot) return GetTransform().LocalPosition();
  return parent ? parent->WorldToLocal(spot->Position()) : spot->Position();
}

// Jumps to StartPos, walks to PeacePos for time * PachMove seconds, then stands. DelayGive is
// inserted on the sequence's own clock, not counted from arrival: with time 4, PachMove 0.5 and
// DelayGive 3, the animal arrives at 2 s and its load is gone at 3 s.
void Animation_Camel_Swf::Delivery(float time) {
  _timeMoveStart = time;
  Transform& self = GetTransform();
  TweenSequence sequence(this);
  sequence.AppendCallback(Action<>(this, [this] { GetObject().SetActive(true); }))
      .Append(Tween::LocalMove(&self, LocalOf(StartPos), 0))
      .InsertCallback(0.01f, Action<>(this, [this] { Switch(MoveFullSeq); }))
      .Append(Tween::LocalMove(&self, LocalOf(PeacePos), time * PachMove))
      .AppendCallback(Action<>(this, [this] { Switch(PeaceFullSeq); }))
      .InsertCallback(DelayGive, Action<>(this, [this] { Switch(PeaceEmptySeq); }));
  Replace(sequence);
}

// Waits for as long as the last delivery's walk took, then walks off and hides. With a delivery
// time of 4, PachMove 0.5 and TimeLeave 3, it sets off after 2 s and is hidden at 5 s. Before any
// delivery the stored time is 0, so there is no wait.
void Animation_Camel_Swf::Leave() {
  Transform& self = GetTransform();
  TweenSequence sequence(this);
  sequence.AppendInterval(_timeMoveStart * PachMove)
      .AppendCallback(Action<>(this, [this] { Switch(MoveEmptySeq); }))
      .Append(Tween::LocalMove(&self, LocalOf(EndPos), TimeLeave))
      .AppendCallback(Action<>(this, [this] { GetObject().SetActive(false); }));
  Replace(sequence);
}

// ---- Animation_Randomize ----

void Animation_Randomize::Describe(Fields& f) {
  f("StartAnimationDelayRange", StartAnimationDelayRange);
  f("Repeat", Repeat);
  f("MinRepeatDelay", MinRepeatDelay);
  f("MaxRepeatDelay", MaxRepeatDelay);
}

void Animation_Randomize::OnWake() {
  _animator = GetComponent<Animator>();
  // Without a clip to choose, the object is left as it is and is not hidden.
  if (!_animator || !_animator->Clips() || _animator->Clips()->Clips.empty()) return;
  const auto& clips = _animator->Clips()->Clips;
  // Idle flourishes draw from the cosmetic jitter, so that a scene's decorations never re-roll a seeded game.
  const AnimationClip& chosen = clips[static_cast<size_t>(Jitter::Index(static_cast<int>(clips.size())))];
  _clip = chosen.Name;
  _length = chosen.Length;
  // Runs on the transform, so that hiding the object does not end the wait.
  Run(Jitter::Range(0, StartAnimationDelayRange)).Forget();
  GetObject().SetActive(false);
}

// Each round shows the object for one clip length and then hides it for a random gap. Without
// Repeat the task ends after the first start and the object stays shown. The animator is tested
// again each round because it may have gone during a wait.
Task<> Animation_Randomize::Run(float delay) {
  co_await WaitSeconds(delay);
  while (_animator) {
    _animator->Play(_clip);
    GetObject().SetActive(true);
    if (!Repeat) co_return;
    co_await WaitSeconds(_length);
    GetObject().SetActive(false);
    co_await WaitSeconds(Jitter::Range(MinRepeatDelay, MaxRepeatDelay));
  }
}

// Counts down frame by frame and skips the frames spent held, so a hold lengthens the wait by its
// own duration. Zero or less returns without waiting for a frame.
Task<> Animation_Randomize::WaitSeconds(float seconds) {
  while (seconds > 0) {
    co_await Wait::NextFrame();
    if (!_held) seconds -= FrameTime::Delta();
  }
}

// ---- Animation_Swf_Move ----

void Animation_Swf_Move::Describe(Fields& f) {
  f("SwfController", SwfController);
  f("AnimEase", AnimEase);
  f("SequenceNames", SequenceNames);
  f("SequenceTime", SequenceTime);
  f("DestinationPoints", DestinationPoints);
}

// The three lists are read in parallel, so the shortest sets the count: 4 names, 3 times and 5
// points make 3 steps, and an index below that is valid in all of them.
int Animation_Swf_Move::StepCount() const {
  return static_cast<int>(std::min({SequenceNames.size(), SequenceTime.size(), DestinationPoints.size()}));
}

void Animation_Swf_Move::OnStart() {
  _sequence.Kill();
  // A route without a step stands still.
  if (StepCount() > 0) NextStep();
}

// The index starts at -1, so the first call takes step 0; with 3 steps it then runs 1, 2, 0 and so
// on. The last callback of each sequence calls back here, which keeps the route looping until the
// sequence is killed.
void Animation_Swf_Move::NextStep() {
  const int steps = StepCount();
  if (steps == 0) return;
  _seqIndex = _seqIndex + 1 >= steps ? 0 : _seqIndex + 1;
  const size_t i = static_cast<size_t>(_seqIndex);
  _sequence.Kill();
  if (SwfController) {
    SwfController->SetSequence(SequenceNames[i]);
    SwfController->Play(false);
  }
  const Vector2 to = DestinationPoints[i];
  _sequence = TweenSequence(this)
                  .Append(Tween::LocalMove(&GetTransform(), {to.x, to.y, 0}, SequenceTime[i]).SetEase(AnimEase))
                  .AppendCallback(Action<>(this, [this] { NextStep(); }));
}

// ---- Animation_Tiered_Swf ----

void Animation_Tiered_Swf::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("MachineType", MachineType);
  f("TargetController", TargetController);
  f("AnimationSpeed", AnimationSpeed);
  f("Animations", Animations);
  f("CustomPosition", CustomPosition);
  f("CustomSequence", CustomSequence);
}

// The level of FoodType picks the asset, position and sequence, while the level of MachineType
// picks the speed. An empty list leaves that property of the clip alone. The sequence is set last,
// after the asset it is to be played from.
void Animation_Tiered_Swf::OnStart() {
  _level = UpgradeLevelOf(FoodType);
  _timeLevel = UpgradeLevelOf(MachineType);
  if (!TargetController) return;
  if (!Animations.empty()) TargetController->SetClips(Clamped(Animations, _level));
  if (!AnimationSpeed.empty()) TargetController->SetRateScale(Clamped(AnimationSpeed, _timeLevel));
  if (!CustomPosition.empty()) {
    Transform& clip = TargetController->GetTransform();
    // Only x and y come from the list; the clip keeps its own z.
    const Vector3 at = Clamped(CustomPosition, _level);
    clip.SetLocalPosition({at.x, at.y, clip.LocalPosition().z});
  }
  if (!CustomSequence.empty()) TargetController->SetSequence(Clamped(CustomSequence, _level));
}

// ---- Animation_Upgrade_Depended_Play_Swf ----

void Animation_Upgrade_Depended_Play_Swf::Describe(Fields& f) {
  f("Upgrade", Upgrade);
  f("Kit", Kit);
  f("LevelClipControllers", LevelClipControllers);
  f("ChangeSceneObjectActive", ChangeSceneObjectActive);
  f("PlayOnStart", PlayOnStart);
  f("OnPlayAction", OnPlayAction);
  f("OnStopPlayingAction", OnStopPlayingAction);
}

void Animation_Upgrade_Depended_Play_Swf::DescribeOperations(Operations& op) {
  op("Play", &Animation_Upgrade_Depended_Play_Swf::Play);
  op("Stop", &Animation_Upgrade_Depended_Play_Swf::Stop);
  op("PlayIfStopped", &Animation_Upgrade_Depended_Play_Swf::PlayIfStopped);
  op("DeInit", &Animation_Upgrade_Depended_Play_Swf::DeInit);
}

// Setup subscribes to the clip first, so a start made here can already reach OnPlayAction.
void Animation_Upgrade_Depended_Play_Swf::OnStart() {
  Setup();
  if (PlayOnStart) PlayIfStopped();
}

// A locked kit hides both this object and all its clips. With ChangeSceneObjectActive the clips
// begin hidden even when unlocked, and Play shows the one it needs.
void Animation_Upgrade_Depended_Play_Swf::Setup() {
  _isKitAvailable = !KitLocked(Kit);
  GetObject().SetActive(_isKitAvailable);
  for (const Ref<VectorClip>& clip : LevelClipControllers) {
    if (!clip) continue;
    clip->GetObject().SetActive(_isKitAvailable);
    if (ChangeSceneObjectActive) clip->GetObject().SetActive(false);
  }
  _upgradeLevel = UpgradeLevelOf(Upgrade);
  // A level without a clip of its own has nothing to report.
  DeInit();
  // The subscribed clip is remembered, so DeInit removes the handlers from that same clip whatever
  // the level or list says by then.
  _attached = Usable();
  if (_attached) {
    _attached->Started.Add(this, &Animation_Upgrade_Depended_Play_Swf::OnClipStarted);
    _attached->Stopped.Add(this, &Animation_Upgrade_Depended_Play_Swf::OnClipStopped);
  }
}

// Unlike Clamped, there is no fallback to a lower level: level 3 with three clips gives null, and
// Play and Stop then do nothing.
Ref<VectorClip> Animation_Upgrade_Depended_Play_Swf::Usable() const {
  if (_upgradeLevel < 0 || _upgradeLevel >= static_cast<int>(LevelClipControllers.size())) return nullptr;
  return LevelClipControllers[static_cast<size_t>(_upgradeLevel)];
}

void Animation_Upgrade_Depended_Play_Swf::Play(bool rewind) {
  const Ref<VectorClip> clip = _isKitAvailable ? Usable() : nullptr;
  if (!clip) return;
  if (ChangeSceneObjectActive) clip->GetObject().SetActive(true);
  clip->Play(rewind);
}

// Mirrors Play: the object is shown before the clip starts and hidden only after it has been
// stopped.
void Animation_Upgrade_Depended_Play_Swf::Stop(bool rewind) {
  const Ref<VectorClip> clip = _isKitAvailable ? Usable() : nullptr;
  if (!clip) return;
  clip->Stop(rewind);
  if (ChangeSceneObjectActive) clip->GetObject().SetActive(false);
}

// A clip that is already running goes on from where it is instead of being rewound.
void Animation_Upgrade_Depended_Play_Swf::PlayIfStopped() {
  const Ref<VectorClip> clip = _isKitAvailable ? Usable() : nullptr;
  if (clip && !clip->IsPlaying()) Play(true);
}

// Clearing the reference makes a second call harmless, which matters because it runs from Setup,
// from scene events and on destruction. Play and Stop still work afterwards, but are no longer
// reported.
void Animation_Upgrade_Depended_Play_Swf::DeInit() {
  if (!_attached) return;
  _attached->Started.Remove(this, &Animation_Upgrade_Depended_Play_Swf::OnClipStarted);
  _attached->Stopped.Remove(this, &Animation_Upgrade_Depended_Play_Swf::OnClipStopped);
  _attached = nullptr;
}

// ---- Item_Play_Animation_And_Activate ----

void Item_Play_Animation_And_Activate::Describe(Fields& f) {
  f("AnimationController", AnimationController);
  f("ItemToActivate", ItemToActivate);
}

void Item_Play_Animation_And_Activate::OnWake() {
  if (AnimationController) AnimationController->Rewind();
}

// Hides the item again on each showing, so it is revealed anew when the clip ends. The handler is
// added after the rewind and start, so a stop raised by those calls would not reveal the item
// early.
void Item_Play_Animation_And_Activate::OnEnable() {
  if (ItemToActivate) ItemToActivate->SetActive(false);
  if (!AnimationController) return;
  AnimationController->GetObject().SetActive(true);
  AnimationController->Rewind();
  AnimationController->GoToAndPlay(0);
  AnimationController->Stopped.Add(this, &Item_Play_Animation_And_Activate::OnStopped);
}

// Pairs with the subscription in OnEnable, so repeated showings do not stack handlers. If hidden
// midway, the item stays inactive.
void Item_Play_Animation_And_Activate::OnDisable() {
  if (AnimationController) AnimationController->Stopped.Remove(this, &Item_Play_Animation_And_Activate::OnStopped);
}

void Item_Play_Animation_And_Activate::OnStopped(VectorClip& clip) {
  if (ItemToActivate) ItemToActivate->SetActive(true);
  clip.GetObject().SetActive(false);
  clip.Rewind();
}

// ---- Effect_Appear ----

void Effect_Appear::DescribeOperations(Operations& op) { op("Play", &Effect_Appear::Play); }

// Collects the particle systems once and hides them until Play. Before this has run the list is
// empty and Play does nothing.
void Effect_Appear::OnStart() {
  _systems = GetComponentsInChildren<ParticleSystem>();
  for (const Ref<ParticleSystem>& system : _systems) system->GetObject().SetActive(false);
}

void Effect_Appear::Play() {
  for (const Ref<ParticleSystem>& system : _systems) {
    // A system may have been destroyed since it was collected, so each is tested again.
    if (system) system->GetObject().SetActive(true);
  }
}
