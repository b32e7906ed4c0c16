/*
 * Turns the stages reported by ICooking sources into looks: items shown or hidden, clips played,
 * particles run, an object moved. The listener classes register with their sources on wake or
 * start and receive stages in OnFoodChangedState. Controller_Cooking_Animator and
 * Controller_Cooking_Places pass stage-driven switches through the virtual SetStates, which their
 * subclasses extend with clips after calling the base. Some classes also poll in OnUpdate, for
 * progress, an emptied place or a clip that has ended. The last two classes listen to no source: a
 * call starts them, and the clip's Stopped event carries them on.
 */
#include "cooking/kitchen/effects/cooking_animators.h"

#include <algorithm>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Controller_Cooking_Animator);
REGISTER_COMPONENT(Controller_Cooking_Swf_Animator);
REGISTER_COMPONENT(Controller_Cooking_Multiple_Swf_Animator);
REGISTER_COMPONENT(Controller_Cooking_Food_Upgrade_Swf_Animator);
REGISTER_COMPONENT(Controller_Cooking_Multiple_Animator);
REGISTER_COMPONENT(Controller_Cooking_Places);
REGISTER_COMPONENT(Controller_Cooking_Places_Swf);
REGISTER_COMPONENT(Controller_Cooking_Position);
REGISTER_COMPONENT(Controller_Swf_Clip_Animation);
REGISTER_COMPONENT(Controller_Cooking_Swf_Sequence_Loop);
REGISTER_COMPONENT(Time_Swf_Sequence_Player_By_Machine);
REGISTER_COMPONENT_AS(Controller_Cooking_Multiple_Animator::Listener_Cooking, "Listener_Cooking");

namespace {

// Removes empty references as well as sources that are inactive at this moment, so callers can use
// what is left without a null check. A source that becomes active later is not taken back.
void DropInactive(std::vector<Ref<ICooking>>& cookings) {
  std::erase_if(cookings, [](const Ref<ICooking>& cooking) { return !cooking || !cooking->IsActiveInHierarchy(); });
}

void Show(const Ref<SceneObject>& item, bool active) {
  if (item) item->SetActive(active);
}

void Replay(const Ref<VectorClip>& clip) {
  if (!clip) return;
  clip->Rewind();
  clip->Play();
}

}  // namespace

// ---- Controller_Cooking_Animator and its clip kinds ----

void Controller_Cooking_Animator::Describe(Fields& f) {
  f("Cooking", Cooking);
  f("Cookings", Cookings);
  f("IdleOnReady", IdleOnReady);
  f("NullInterval", NullInterval);
  f("IgnoreCookingFlag", IgnoreCookingFlag);
  f("IdleItem", IdleItem);
  f("CookItem", CookItem);
  f("Replacesrs", Replacesrs);
}

void Controller_Cooking_Animator::OnWake() {
  if (Cooking) Cooking->AddListener(*this);
}

void Controller_Cooking_Animator::OnStart() {
  DropInactive(Cookings);
  for (const Ref<ICooking>& cooking : Cookings) cooking->AddListener(*this);
  Deactivate();
}

// Only appends, so a second call lists the same sources twice. Listeners are added in OnStart;
// sources found after that are not registered by it.
void Controller_Cooking_Animator::SetupCookingsFromChildren() {
  for (const Ref<ICooking>& cooking : GetComponentsInChildren<ICooking>(Inactive::Include)) Cookings.push_back(cooking);
}

void Controller_Cooking_Animator::OnFoodChangedState(CookingStage stage) {
  // Each stage replaces the pending change, so a quick return to the last stage leaves the look as it was.
  _sequence.Kill();
  _sequence = TweenSequence(this);
  switch (stage) {
    case CookingStage::Cooking: StartCooking(); break;
    case CookingStage::Off: StartOff(); break;
    case CookingStage::Overcooked:
      // Without IdleOnReady this stage schedules nothing, and the look stays as it is until
      // another stage comes.
      if (IdleOnReady) StartOff();
      break;
  }
}

void Controller_Cooking_Animator::StartCooking() {
  // `_cooking` changes when the look switches, not when a stage arrives. If Off comes at 0 s and
  // Cooking at 0.1 s, the Deactivate due at 0.25 s has been killed and `_cooking` is still true,
  // so nothing is left to do.
  if (_cooking && !IgnoreCookingFlag) return;
  if (NullInterval) {
    _sequence.InsertCallback(0, {this, &Controller_Cooking_Animator::Activate});
  } else {
    _sequence.AppendInterval(0.1f).AppendCallback({this, &Controller_Cooking_Animator::Activate});
  }
}

void Controller_Cooking_Animator::StartOff() {
  if (!_cooking && !IgnoreCookingFlag) return;
  if (NullInterval) return Deactivate();
  // OnFoodChangedState has just made a sequence, but StartOff is public and may be called when
  // there is none.
  if (!_sequence) _sequence = TweenSequence(this);
  _sequence.AppendInterval(0.25f).AppendCallback({this, &Controller_Cooking_Animator::Deactivate});
}

void Controller_Cooking_Animator::Activate() {
  _cooking = true;
  SetStates(false, true);
}

void Controller_Cooking_Animator::Deactivate() {
  // A visible replacer holds the cooking look: `_cooking` stays true, and the switch is left to a
  // later StartOff.
  if (std::ranges::any_of(Replacesrs,
                          [](const Ref<SceneObject>& item) { return item && item->IsActiveInHierarchy(); })) {
    return;
  }
  _cooking = false;
  SetStates(true, false);
}

void Controller_Cooking_Animator::SetStates(bool idle, bool cook) {
  Show(IdleItem, idle);
  Show(CookItem, cook);
}

void Controller_Cooking_Swf_Animator::Describe(Fields& f) {
  Controller_Cooking_Animator::Describe(f);
  f("Clip", Clip);
  f("MultipleCooking", MultipleCooking);
  f("StopIfEndCooking", StopIfEndCooking);
}

void Controller_Cooking_Swf_Animator::SetStates(bool idle, bool cook) {
  Controller_Cooking_Animator::SetStates(idle, cook);
  if (!Clip) return;
  if (cook) {
    Clip->Play(true);
  } else if (StopIfEndCooking) {
    Clip->Stop(true);
  }
}

// In this mode both items are set on each frame, so what a stage sets through SetStates lasts only
// until the next update. CookItem and IdleItem are used without a null check and have to be set.
void Controller_Cooking_Swf_Animator::OnUpdate() {
  if (!MultipleCooking) return;
  if (!std::exchange(_cookingsUpdated, true)) DropInactive(Cookings);
  const bool cooking = std::ranges::any_of(
      Cookings, [](const Ref<ICooking>& source) { return source && source->NormalizedCookingTime() > 0; });
  if (!cooking) {
    // Arms the single-source case again, so that the next run replays the clip.
    _isPlayed = false;
    CookItem->SetActive(false);
    IdleItem->SetActive(true);
    return;
  }
  // One source plays the clip once a run; several keep it going while any cooks.
  if (Clip && Cookings.size() == 1) {
    if (!std::exchange(_isPlayed, true)) Replay(Clip);
  } else if (Clip && !Clip->IsPlaying()) {
    Replay(Clip);
  }
  CookItem->SetActive(true);
  IdleItem->SetActive(false);
}

void Controller_Cooking_Multiple_Swf_Animator::Describe(Fields& f) {
  Controller_Cooking_Animator::Describe(f);
  f("Clip", Clip);
}

void Controller_Cooking_Multiple_Swf_Animator::SetStates(bool idle, bool cook) {
  Controller_Cooking_Animator::SetStates(idle, cook);
  if (!cook) return;
  for (const Ref<VectorClip>& clip : Clip) Replay(clip);
}

void Controller_Cooking_Food_Upgrade_Swf_Animator::Describe(Fields& f) {
  Controller_Cooking_Animator::Describe(f);
  f("Clip", Clip);
  f("Type", Type);
  f("Sequences", Sequences);
}

void Controller_Cooking_Food_Upgrade_Swf_Animator::SetStates(bool idle, bool cook) {
  Controller_Cooking_Animator::SetStates(idle, cook);
  if (!cook || !Clip) return;
  Clip->Rewind();
  // The level is looked up on the first switch to cooking and then kept for the life of the
  // component. Without a Controller_Level the value stays -1 and the lookup is tried again next
  // time.
  if (_cacheSequenceLevel < 0) {
    const Ref<Controller_Level>& level = Controller_Level::Instance();
    _cacheSequenceLevel = level ? level->FindCurUpgradeLevel(Type) : -1;
  }
  // With three Sequences, levels 0 to 2 are valid. Level 3, or an empty name, leaves the clip
  // rewound but starts no sequence.
  if (_cacheSequenceLevel < 0 || _cacheSequenceLevel >= std::ssize(Sequences)) return;
  if (const std::string& name = Sequences[_cacheSequenceLevel]; !name.empty()) Clip->PlaySequence(name);
}

// ---- Controller_Cooking_Multiple_Animator ----

void Controller_Cooking_Multiple_Animator::Describe(Fields& f) {
  f("Cookings", Cookings);
  f("CookingItems", CookingItems);
  f("CookingStartAction", CookingStartAction);
  f("CookingStopAction", CookingStopAction);
}

void Controller_Cooking_Multiple_Animator::OnWake() {
  if (Cookings.size() != CookingItems.size()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Controller_Cooking_Multiple_Animator: Wrong description!");
    return;
  }
  DropInactive(Cookings);
  for (size_t i = 0; i < Cookings.size() && i < CookingItems.size(); ++i) {
    if (!CookingItems[i]) continue;
    const Ref<Listener_Cooking> listener = CookingItems[i]->AddComponent<Listener_Cooking>();
    listener->SetAnimatorController(this);
    Cookings[i]->AddListener(*listener);
  }
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  _isIgnore = level && level->HasCurBooster(BoosterName::ChefHelping);
}

void Controller_Cooking_Multiple_Animator::OnStart() {
  EventManager::Subscribe(this, &Controller_Cooking_Multiple_Animator::OnBoosterStateChange);
}

void Controller_Cooking_Multiple_Animator::OnDestroy() {
  EventManager::Unsubscribe(this, &Controller_Cooking_Multiple_Animator::OnBoosterStateChange);
}

void Controller_Cooking_Multiple_Animator::Listener_Cooking::OnFoodChangedState(CookingStage stage) {
  GetObject().SetActive(stage == CookingStage::Cooking);
  if (_controller) _controller->CookStateChanged(stage == CookingStage::Cooking);
}

// Runs the actions only at the edges of the count. Three slots starting give 1, 2, 3 and one
// CookingStartAction; their stops give 2, 1, 0 and one CookingStopAction. A stop at 0 is dropped,
// so the count cannot go negative.
void Controller_Cooking_Multiple_Animator::CookStateChanged(bool isStartCook) {
  if (_isIgnore) return;
  if (isStartCook) {
    if (_cookingCount++ == 0) CookingStartAction();
    return;
  }
  if (_cookingCount > 0 && --_cookingCount == 0) CookingStopAction();
}

void Controller_Cooking_Multiple_Animator::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName != BoosterName::ChefHelping) return;
  // The chef finishes everything at once: one slot's worth of stop, then the count holds still while he helps.
  if (e.Activated) CookStateChanged(false);
  // Has to come after CookStateChanged, which returns at once while the flag is set.
  _isIgnore = e.Activated;
}

// ---- Controller_Cooking_Places ----

void Controller_Cooking_Places::Describe(Fields& f) {
  f("Cookings", Cookings);
  f("Places", Places);
  f("IdleItem", IdleItem);
  f("CookItem", CookItem);
  f("CookParticles", CookParticles);
}

void Controller_Cooking_Places::OnWake() {
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) cooking->AddListener(*this);
  }
  _cooking = false;
  SetStates(true, false);
}

bool Controller_Cooking_Places::AnyRaw() const {
  return std::ranges::any_of(Places, [](const Ref<FoodPlace>& place) {
    return place && place->IsBusy() && place->Food() && place->Food()->Status == Food::Statuses::Raw;
  });
}

// A Cooking stage begins the look only if raw food lies on a place, and the food alone decides
// when it ends. If two places cook and one finishes, its report finds the other still raw and the
// look stays. A source has to report after its food's status has changed, or AnyRaw still sees the
// old one.
void Controller_Cooking_Places::OnFoodChangedState(CookingStage stage) {
  const bool raw = AnyRaw();
  if (stage == CookingStage::Cooking && raw && !_cooking) {
    _cooking = true;
    SetStates(false, true);
  } else if (!raw && _cooking) {
    _cooking = false;
    SetStates(true, false);
  }
}

void Controller_Cooking_Places::SetStates(bool idle, bool cook) {
  Show(IdleItem, idle);
  Show(CookItem, cook);
  if (CookParticles) cook ? CookParticles->Play() : CookParticles->Stop();
}

void Controller_Cooking_Places_Swf::Describe(Fields& f) {
  Controller_Cooking_Places::Describe(f);
  f("Clip", Clip);
}

void Controller_Cooking_Places_Swf::SetStates(bool idle, bool cook) {
  Controller_Cooking_Places::SetStates(idle, cook);
  if (cook) Replay(Clip);
}

// ---- Controller_Cooking_Position ----

void Controller_Cooking_Position::Describe(Fields& f) {
  f("Cooking", Cooking);
  f("Place", Place);
  f("Movable", Movable);
  f("ReadyPosition", ReadyPosition);
  f("ReadyItem", ReadyItem);
}

void Controller_Cooking_Position::OnStart() {
  // The home position has to be read before MoveToIdle, which writes `_idlePosition` back to
  // Movable.
  if (Movable) _idlePosition = Movable->GetTransform().Position();
  if (Cooking) Cooking->AddListener(*this);
  MoveToIdle();
}

void Controller_Cooking_Position::MoveToIdle() {
  _ready = false;
  if (Movable) Movable->GetTransform().SetPosition(_idlePosition);
  Show(ReadyItem, false);
}

void Controller_Cooking_Position::MoveToReady() {
  _ready = true;
  if (Movable && ReadyPosition) Movable->GetTransform().SetPosition(ReadyPosition->Position());
  Show(ReadyItem, true);
}

void Controller_Cooking_Position::OnFoodChangedState(CookingStage stage) {
  if (stage == CookingStage::Overcooked) MoveToReady();
  if (stage == CookingStage::Cooking) MoveToIdle();
}

void Controller_Cooking_Position::OnUpdate() {
  // MoveToIdle clears `_ready`, so the move back is made once, not on each frame that the place is
  // free. Without a Place, only the next Cooking stage brings it back.
  if (_ready && Place && Place->IsFree()) MoveToIdle();
}

// ---- Controller_Swf_Clip_Animation ----

void Controller_Swf_Clip_Animation::Describe(Fields& f) {
  f("Cookings", Cookings);
  f("StartSequence", StartSequence);
  f("PourSequence", PourSequence);
  f("EndSequence", EndSequence);
  f("BaseAnimStartSpeed", BaseAnimStartSpeed);
  f("BaseAnimPourSpeed", BaseAnimPourSpeed);
  f("BaseAnimEndSpeed", BaseAnimEndSpeed);
  f("Idle", Idle);
  f("Anim", Anim);
  f("ClipController", ClipController);
  f("Clip", Clip);
}

void Controller_Swf_Clip_Animation::OnWake() {
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) cooking->AddListener(*this);
  }
  ShowLook(false);
}

VectorClip* Controller_Swf_Clip_Animation::Shown() const { return Clip ? Clip.Get() : ClipController.Get(); }

// Only counts; OnUpdate does the switching. Off and Overcooked each take one away. A stop at 0
// gives -1 and is put back to 0; otherwise the next start would only reach 0 and OnUpdate would
// not begin.
void Controller_Swf_Clip_Animation::OnFoodChangedState(CookingStage stage) {
  _countCooking += stage == CookingStage::Cooking ? 1 : -1;
  _countCooking = std::clamp(_countCooking, 0, static_cast<int>(Cookings.size()));
}

void Controller_Swf_Clip_Animation::ShowLook(bool cooking) {
  Show(Idle, !cooking);
  Show(Anim, cooking);
}

// ClipController does the playing, while OnUpdate reads the sequence name from Shown. A separate
// Clip is therefore given the new name too; if it kept the old one, OnUpdate would switch again.
void Controller_Swf_Clip_Animation::Switch(const std::string& sequence, float speed, VectorClip::LoopModes mode) {
  if (!ClipController) return;
  ClipController->Stop(true);
  ClipController->SetRateScale(speed);
  ClipController->SetLoopMode(mode);
  if (VectorClip* clip = Shown(); clip && clip != ClipController.Get()) clip->SetSequence(sequence);
  ClipController->PlaySequence(sequence);
}

// The sequence name together with IsStopped tells the phase: start once, pour looped, end once
// when the count falls to 0, then the idle look. EndSequence has to differ from the other two. If
// it equalled PourSequence, the running loop would be taken for an end still playing, and the idle
// look would not come.
void Controller_Swf_Clip_Animation::OnUpdate() {
  const VectorClip* clip = Shown();
  if (!ClipController || !clip) return;
  const std::string& current = clip->Sequence();
  if (_countCooking < 1) {
    if (current != EndSequence) {
      Switch(EndSequence, BaseAnimEndSpeed, VectorClip::LoopModes::Once);
    } else if (ClipController->IsStopped()) {
      ShowLook(false);
    }
    return;
  }
  if (Anim && !Anim->IsActiveSelf()) {
    ShowLook(true);
    Switch(StartSequence, BaseAnimStartSpeed, VectorClip::LoopModes::Once);
  }
  // Cooking that resumes during the end sequence waits here until that has stopped, then starts
  // over. The name is read again because the Switch above may have just changed it.
  if (clip->Sequence() == EndSequence && ClipController->IsStopped()) {
    ShowLook(true);
    Switch(StartSequence, BaseAnimStartSpeed, VectorClip::LoopModes::Once);
  }
  if (clip->Sequence() == StartSequence && ClipController->IsStopped()) {
    Switch(PourSequence, BaseAnimPourSpeed, VectorClip::LoopModes::Loop);
  }
}

// ---- Controller_Cooking_Swf_Sequence_Loop ----

void Controller_Cooking_Swf_Sequence_Loop::Describe(Fields& f) {
  f("IsAnimationEnabled", IsAnimationEnabled);
  f("StartSequence", StartSequence);
  f("LoopSequence", LoopSequence);
  f("StopSequence", StopSequence);
}

void Controller_Cooking_Swf_Sequence_Loop::DescribeOperations(Operations& op) {
  op("StartAnim", &Controller_Cooking_Swf_Sequence_Loop::StartAnim);
  op("StopAnim", &Controller_Cooking_Swf_Sequence_Loop::StopAnim);
  op("EnableAnimation", &Controller_Cooking_Swf_Sequence_Loop::EnableAnimation);
}

void Controller_Cooking_Swf_Sequence_Loop::OnWake() {
  if (!Clip()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Controller_Cooking_Swf_Sequence_Loop: Wrong description!");
  }
}

// Looks the clip up on first use and tries again as long as none was found. The methods below call
// it in their guard and then use `_clip` directly.
const Ref<VectorClip>& Controller_Cooking_Swf_Sequence_Loop::Clip() {
  if (!_clip) _clip = GetComponent<VectorClip>();
  return _clip;
}

// LoopAnim takes over when the clip reports Stopped, so the start sequence has to play in Once
// mode; a looping one would not come to its end.
void Controller_Cooking_Swf_Sequence_Loop::StartAnim() {
  if (!IsAnimationEnabled || !Clip()) return;
  _clip->SetLoopMode(VectorClip::LoopModes::Once);
  _clip->Rewind();
  _clip->PlaySequence(StartSequence);
  _clip->Stopped.Add(this, &Controller_Cooking_Swf_Sequence_Loop::LoopAnim);
}

void Controller_Cooking_Swf_Sequence_Loop::LoopAnim(VectorClip&) {
  if (!IsAnimationEnabled || !Clip()) return;
  // Unhooks itself so that it answers one stop only; a later stop of the clip would otherwise
  // begin the loop again.
  _clip->Stopped.Remove(this, &Controller_Cooking_Swf_Sequence_Loop::LoopAnim);
  _clip->SetLoopMode(VectorClip::LoopModes::Loop);
  _clip->Rewind();
  _clip->PlaySequence(LoopSequence);
  LoopStarted = true;
}

void Controller_Cooking_Swf_Sequence_Loop::StopAnim() {
  if (!IsAnimationEnabled || !Clip()) return;
  LoopStarted = false;
  // A stop before the start sequence ended must not lead into the loop.
  _clip->Stopped.Remove(this, &Controller_Cooking_Swf_Sequence_Loop::LoopAnim);
  _clip->SetLoopMode(VectorClip::LoopModes::Once);
  _clip->Rewind();
  _clip->PlaySequence(StopSequence);
}

// ---- Time_Swf_Sequence_Player_By_Machine ----

void Time_Swf_Sequence_Player_By_Machine::Describe(Fields& f) {
  f("AnimationController", AnimationController);
  f("Machine", Machine);
  f("Sequence", Sequence);
  f("LoopModes", LoopModes);
}

void Time_Swf_Sequence_Player_By_Machine::DescribeOperations(Operations& op) {
  op("Play", &Time_Swf_Sequence_Player_By_Machine::Play);
}

// 60 frames at 30 per second last 2 s; to fill 4 s the rate is 60 / (30 * 4) = 0.5, half speed.
// Inputs that would give a division by zero or a rate of 0 throw instead.
float Time_Swf_Sequence_Player_By_Machine::RateFor(int frameCount, float frameRate, float seconds) {
  if (seconds == 0)
    throw Exception_Swf_Sequence_Player_By_Machine_Time("Animation time is zero (division by zero is possible)!");
  if (frameCount == 0)
    throw Exception_Swf_Sequence_Player_By_Machine_Time("Frame count is zero (frame count should not be zero)!");
  if (frameRate <= 0)
    throw Exception_Swf_Sequence_Player_By_Machine_Time("Frame rate is zero (division by zero is possible)!");
  return static_cast<float>(frameCount) / (frameRate * seconds);
}

void Time_Swf_Sequence_Player_By_Machine::Play() {
  if (!AnimationController || !Machine) return;
  const float seconds = Machine->CookingTime().Sec();
  // Leaving a playing clip alone also protects the saved values: a second Play during a run would
  // save Sequence and the stretched rate as the ones to put back.
  if (seconds <= 0 || AnimationController->IsPlaying()) return;
  _savedSequence = AnimationController->Sequence();
  _savedRateScale = AnimationController->RateScale();
  AnimationController->SetSequence(Sequence);
  try {
    AnimationController->SetRateScale(
        RateFor(AnimationController->FrameCount(), AnimationController->FrameRate(), seconds));
  } catch (const Exception_Swf_Sequence_Player_By_Machine_Time& error) {
    // When no rate can be worked out, the sequence still plays, at rate 1, and the error is
    // logged.
    AnimationController->SetRateScale(1);
    Log::TraceException(error, true);
  }
  AnimationController->SetLoopMode(LoopModes);
  AnimationController->Rewind();
  AnimationController->PlaySequence(Sequence);
  AnimationController->Stopped.Add(this, &Time_Swf_Sequence_Player_By_Machine::OnStopped);
}

// Unhooks itself first, so the values saved by Play are put back once and later stops of the clip
// change nothing.
void Time_Swf_Sequence_Player_By_Machine::OnStopped(VectorClip& clip) {
  clip.Stopped.Remove(this, &Time_Swf_Sequence_Player_By_Machine::OnStopped);
  clip.SetSequence(_savedSequence);
  clip.SetRateScale(_savedRateScale);
}
