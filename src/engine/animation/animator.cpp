/*
 * Runs a state machine over the clips of one file. Each step first looks for a transition and
 * enters its target, then advances the playback and notes whether the state reached its end, which
 * rules that wait for the end read on the next step. Triggers wait in a set until they are used
 * up, while flags stay until they are cleared; disabling drops both.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Animator);

void Animator::DescribeOperations(Operations& op) {
  op("Play", &Animator::PlayFromStart);
  op("SetTrigger", &Animator::SetTrigger);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimationClip* clip = RequireClip(state);
  if (!clip) return;
  // A state chosen while disabled has to survive the next enabling, which would otherwise enter
  // the start state.
  _stateChosen = !IsActiveAndEnabled();
  const float time = normalizedTime * clip->Length;
  if (clip == CurrentClip() && time > _playback.Time()) {
    _playback.Advance(time - _playback.Time(), false);
    return;
  }
  Enter(clip);
  if (time > 0) _playback.Seek(time);
}

void Animator::SetTrigger(std::string_view trigger) {
  // A name that is neither a trigger of some transition nor a clip is dropped, as nothing would
  // ever use it up.
  if (NamesTrigger(trigger) || RequireClip(trigger)) _triggers.emplace(trigger);
}

void Animator::SetBool(std::string_view flag, bool value) {
  if (value) {
    _flags.emplace(flag);
  } else {
    _flags.erase(std::string(flag));
  }
}

bool Animator::HasBool(std::string_view flag) const {
  return std::ranges::any_of(Clips()->Transitions,
                             [&](const ClipTransition& t) { return t.When == flag || t.Unless == flag; });
}

float Animator::NormalizedTime() const {
  // After 2 loops and 0.5 s into a clip of 2 s this is 2.25. No clip, or one of length 0, counts
  // as played through.
  return _playback.Length() > 0 ? _playback.CompletedLoops() + _playback.Time() / _playback.Length() : 1;
}

void Animator::OnEnable() {
  ClipHost::OnEnable();
  // The exchange makes a choice count for one enabling only.
  if (!std::exchange(_stateChosen, false)) EnterStartState();
}

void Animator::OnDisable() {
  ClipHost::OnDisable();
  _triggers.clear();
  _flags.clear();
}

void Animator::OnClipsChanged() {
  _stateChosen = false;
  if (IsActiveAndEnabled()) return EnterStartState();
  Enter(nullptr);
}

// Transitions come first, so that the end of a state can be seen for a whole frame.
void Animator::Animate(float seconds) {
  TakeTransition();
  if (CurrentClip()) _reachedEnd = _playback.Advance(seconds, CurrentClip()->Loops);
}

void Animator::Enter(const AnimationClip* clip) {
  _reachedEnd = false;
  _playback.Open(GetTransform(), Clips(), clip);
}

void Animator::EnterStartState() { Enter(Clips()->Start.empty() ? nullptr : Clips().Find(Clips()->Start)); }

void Animator::TakeTransition() {
  // The first rule that allows it wins, so the order in the file matters, and a step takes one
  // transition at most.
  for (const ClipTransition& transition : Clips()->Transitions) {
    if (!Allows(transition)) continue;
    // The trigger is used up before entering, because entering may run other code that sets it
    // again.
    _triggers.erase(transition.Trigger);
    return Enter(Clips().Find(transition.To));
  }
  const auto plain = std::ranges::find_if(_triggers, [this](const std::string& each) { return !NamesTrigger(each); });
  if (plain != _triggers.end()) Enter(Clips().Find(_triggers.extract(plain).value()));
}

// A rule from any state to "Idle" with only a flag fires once, then is held back while "Idle" is
// current. With a trigger it may restart "Idle", since the trigger is used up each time.
bool Animator::Allows(const ClipTransition& transition) const {
  // Without a trigger to use up, a rule for any state would restart its own target in every frame.
  const bool fromHere =
      transition.From.empty() ? !transition.Trigger.empty() || !IsInState(transition.To) : IsInState(transition.From);
  return fromHere && (!transition.AtEnd || _reachedEnd || !CurrentClip()) &&
         (transition.Trigger.empty() || _triggers.contains(transition.Trigger)) &&
         (transition.When.empty() || GetBool(transition.When)) && !GetBool(transition.Unless);
}

bool Animator::NamesTrigger(std::string_view trigger) const {
  return std::ranges::count(Clips()->Transitions, trigger, &ClipTransition::Trigger) > 0;
}
