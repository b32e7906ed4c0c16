#include <algorithm>
#include <cmath>

#include "base/singleton.h"
#include "engine/tween/timeline.h"
#include "engine/tween/tween.h"

namespace {

void CompleteTimeline(Timeline& timeline, bool withCallbacks) {
  const double end = timeline.TotalDuration();
  if (!timeline.IsComplete() && std::isfinite(end)) timeline.JumpTo(end, withCallbacks);
}

void KillTimeline(Timeline& timeline, bool complete) {
  const auto keepAlive = timeline.shared_from_this();  // A callback may overwrite the handle that is being killed.
  if (complete) CompleteTimeline(timeline, true);
  timeline.Kill();
}

}  // namespace

bool TweenHandle::IsActive() const { return _timeline && _timeline->IsActive(); }

bool TweenHandle::IsPlaying() const { return _timeline && _timeline->IsPlaying(); }

bool TweenHandle::IsComplete() const { return _timeline && _timeline->IsComplete(); }

float TweenHandle::Duration(bool includeLoops) const {
  if (!_timeline) return 0;
  return static_cast<float>(includeLoops ? _timeline->TotalDuration() : _timeline->LoopDuration());
}

float TweenHandle::Elapsed() const { return _timeline ? static_cast<float>(_timeline->Elapsed()) : 0; }

void TweenHandle::Play() const {
  if (_timeline) _timeline->SetPaused(false);
}

void TweenHandle::Pause() const {
  if (_timeline) _timeline->SetPaused(true);
}

void TweenHandle::Restart() const {
  Rewind();
  Play();
}

void TweenHandle::Rewind() const {
  Pause();
  if (_timeline) _timeline->JumpTo(Timeline::BeforeStart, false);
}

void TweenHandle::GoTo(float seconds) const {
  if (_timeline) _timeline->JumpTo(std::max(seconds, 0.0f), false);
}

void TweenHandle::Complete(bool withCallbacks) const {
  if (_timeline) CompleteTimeline(*_timeline, withCallbacks);
}

void TweenHandle::Kill(bool complete) const {
  if (_timeline) KillTimeline(*_timeline, complete);
}

Task<> TweenHandle::ToTask() const { return _timeline ? _timeline->Ended() : Task<>(); }

void TweenHandle::UseEase(Curve ease) const {
  if (_timeline) _timeline->Options.Easing = std::move(ease);
}

void TweenHandle::UseDelay(float seconds) const {
  if (_timeline) _timeline->Options.Delay = std::max(0.0f, seconds);
}

void TweenHandle::UseLoops(int loops, TweenLoop kind) const {
  if (!_timeline) return;
  _timeline->Options.Loops = loops == 0 ? 1 : loops;
  _timeline->Options.LoopKind = kind;
}

void TweenHandle::UseSpeed(float speed) const {
  if (_timeline) _timeline->Options.Speed = std::max(0.0f, speed);
}

void TweenHandle::UseUnscaled(bool unscaled) const {
  if (_timeline) _timeline->Options.Unscaled = unscaled;
}

void TweenHandle::UseAutoKill(bool autoKill) const {
  if (_timeline) _timeline->Options.AutoKill = autoKill;
}

void TweenHandle::UseId(std::string id) const {
  if (_timeline) _timeline->Options.Id = std::move(id);
}

void TweenHandle::UseOwner(const Object* owner) const {
  if (_timeline) _timeline->Options.Owner = ObjectHandle(owner);
}

void TweenHandle::Listen(TweenEvent event, Action<> action) const {
  if (_timeline) _timeline->Listen(event, std::move(action));
}

void Tween::KillOn(TweenOwner target, bool complete) {
  if (!target.Get()) return;
  Global<TweenRunner>().ForEach([&](Timeline& timeline) {
    if (timeline.BelongsTo(*target.Get())) KillTimeline(timeline, complete);
  });
}

void Tween::KillWithId(std::string_view id, bool complete) {
  if (id.empty()) return;
  Global<TweenRunner>().ForEach([&](Timeline& timeline) {
    if (timeline.Options.Id == id) KillTimeline(timeline, complete);
  });
}

void Tween::KillAll() {
  Global<TweenRunner>().ForEach([](Timeline& timeline) { timeline.Kill(); });
}

bool Tween::IsPlayingOn(TweenOwner target) {
  bool found = false;
  if (!target.Get()) return found;
  Global<TweenRunner>().ForEach(
      [&](const Timeline& timeline) { found |= timeline.IsPlaying() && timeline.BelongsTo(*target.Get()); });
  return found;
}

int Tween::PlayingCount() {
  int count = 0;
  Global<TweenRunner>().ForEach([&](const Timeline& timeline) { count += timeline.IsPlaying(); });
  return count;
}
