/*
 * Carries timelines from frame to frame: the runner hands out the time passed, Advance adds it to
 * the clock, and Seek turns the clock into a loop and a moment for the subclass to show. Seek
 * crosses loop ends one by one, so that events come in order. A callback may kill or move the very
 * timeline that runs it; both change the epoch, which is compared with an earlier copy to stop the
 * outdated seek. Once killed, a timeline never becomes active again.
 */
#include "engine/tween/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/console.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "base/singleton.h"
#include "engine/scene/frame_loop.h"

namespace {

/// A longer way is cut short rather than walked loop by loop.
constexpr int MostLoopsWalked = 100;

const FrameSystem Tweens{FramePhase::Tweens, [] { Global<TweenRunner>().Advance(); }};

bool IsGone(const ObjectHandle& handle) { return handle.IsSet() && !handle; }

}  // namespace

bool Timeline::IsActive() const { return !_killed && !IsGone(Options.Target) && !IsGone(Options.Owner); }

bool Timeline::BelongsTo(const Object& object) const {
  return Options.Target.Body() == &object || Options.Owner.Body() == &object;
}

double Timeline::TotalDuration() const {
  // Tested before the loops, so an endless timeline of no length totals zero and completes at
  // once.
  if (_duration <= 0) return 0;
  return Options.Loops < 0 ? std::numeric_limits<double>::infinity() : _duration * Options.Loops;
}

double Timeline::Elapsed() const { return Math::Clamp(_clock - Options.Delay, 0.0, TotalDuration()); }

void Timeline::Listen(TweenEvent event, Action<> action) {
  if (!_killed) _listeners.emplace_back(event, std::move(action));
}

Task<> Timeline::Ended() {
  if (_killed || _complete) return {};
  if (!_awaiters) _awaiters.emplace();
  return _awaiters->ToTask();
}

void Timeline::Advance(float seconds) {
  if (_paused || _complete) return;
  _clock += seconds * Options.Speed;
  if (_clock >= Options.Delay) Seek(_clock - Options.Delay, true);
}

void Timeline::JumpTo(double time, bool notify) {
  // A callback may drop the last handle during the seek.
  const auto keepAlive = shared_from_this();
  ++_epoch;
  // A negative time brings back the whole delay, while zero lands just after it.
  _clock = time < 0 ? 0 : time + Options.Delay;
  Seek(time, notify);
}

void Timeline::Seek(double time, bool notify) {
  if (!IsActive() || (!_begun && time < 0)) return;
  const uint32_t epoch = _epoch;
  if (!std::exchange(_begun, true)) {
    Begin();
    if (notify) Raise(TweenEvent::Start);
  }

  // From loop 0 to loop 250, the cut below adds 250 / 4 * 4 = 248 and leaves two loops to walk.
  const int loop = LoopAt(time);
  // An even number of loops keeps the direction of a yoyo.
  if (std::abs(loop - _loop) > MostLoopsWalked) _loop += (loop - _loop) / 4 * 4;
  while (_loop != loop && _epoch == epoch) StepLoop(_loop < loop, notify);
  if (_epoch != epoch) return;

  const bool atEnd = time >= TotalDuration();
  ShowInLoop(atEnd ? _duration : loop == 0 ? time : time - loop * _duration, notify);
  if (_epoch == epoch && notify) Raise(TweenEvent::Update);
  // Only the seek that newly reaches the end goes on, and seeking back clears the flag. The epoch
  // is tested first, so a restart made by a callback keeps its own flag.
  if (_epoch != epoch || std::exchange(_complete, atEnd) || !atEnd) return;

  if (notify) {
    // StepLoop raises this for the earlier loops but not for the last.
    Raise(TweenEvent::Loop);
    Raise(TweenEvent::Complete);
  }
  Finish();
}

int Timeline::LoopAt(double time) const {
  if (time <= 0 || _duration <= 0 || Options.Loops == 1) return 0;
  const int loop = Math::ToInt(time / _duration);
  return Options.Loops < 0 ? loop : std::min(loop, Options.Loops - 1);
}

void Timeline::StepLoop(bool forwards, bool notify) {
  const uint32_t epoch = _epoch;
  ShowInLoop(forwards ? _duration : BeforeStart, notify && forwards);
  if (_epoch != epoch) return;
  _loop += forwards ? 1 : -1;
  if (notify && forwards) Raise(TweenEvent::Loop);
  // A yoyo needs no reset, since each loop begins where the one before ended.
  if (_epoch == epoch && Options.LoopKind == TweenLoop::Restart) ShowInLoop(forwards ? BeforeStart : _duration, false);
}

void Timeline::ShowInLoop(double time, bool notify) {
  if (!IsActive()) return;
  const bool reversed = Options.LoopKind == TweenLoop::Yoyo && _loop % 2 == 1;
  // In a 2-second loop running back, 0.5 shows as 1.5, and the far edge as BeforeStart, so that
  // even steps of no length are undone.
  Show(!reversed ? time : time >= _duration ? BeforeStart : _duration - time, notify);
}

void Timeline::Finish() {
  // A completion callback may have restarted it.
  if (_complete && Options.AutoKill && !_nested) {
    Kill();
  } else {
    ResumeAwaiters();
  }
}

void Timeline::Kill() {
  if (std::exchange(_killed, true)) return;
  const auto keepAlive = shared_from_this();
  ++_epoch;
  KillChildren();
  // Must come before Release, which empties the listeners.
  Raise(TweenEvent::Kill);
  ResumeAwaiters();
  Release();
}

void Timeline::Release() {
  _killed = true;
  std::exchange(_listeners, {});
  _awaiters.reset();
  Options.Target = {};
  Options.Owner = {};
}

void Timeline::Raise(TweenEvent event) {
  for (size_t i = 0; i < _listeners.size(); ++i) {
    if (_listeners[i].first == event && !IsGone(Options.Owner)) Guarded(_listeners[i].second);
  }
}

void Timeline::ResumeAwaiters() {
  // Taken out before anyone resumes, so an awaiter that waits again gets a new source.
  if (_awaiters) std::exchange(_awaiters, std::nullopt)->TrySetResult();
}

TweenRunner::~TweenRunner() {
  for (size_t i = 0; i < _timelines.size(); ++i) _timelines[i]->Release();
}

void TweenRunner::Advance() {
  const float scaled = FrameTime::Delta();
  const float unscaled = FrameTime::UnscaledDelta();
  ForEach([&](Timeline& timeline) {
    const bool goesOn =
        timeline.IsActive() && Guarded([&] { timeline.Advance(timeline.Options.Unscaled ? unscaled : scaled); });
    if (!goesOn) timeline.Kill();
  });
  std::erase_if(_timelines, [](const std::shared_ptr<Timeline>& timeline) {
    const bool forgotten = timeline->IsComplete() && timeline.use_count() == 1;  // Nobody can restart it.
    // A nested timeline leaves the list, because its sequence advances it from then on.
    return timeline->IsKilled() || timeline->IsNested() || forgotten;
  });
}
