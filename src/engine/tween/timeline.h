#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/tween.h"

/// What stands behind a tween handle: the clock, the loops, the callbacks and the end. Subclasses show one moment.
class Timeline : public std::enable_shared_from_this<Timeline> {
 public:
  /// Any negative time is before the start, where even what lasts no time at all is undone.
  static constexpr double BeforeStart = -1;

  struct Settings {
    Curve Easing;
    float Delay = 0;
    int Loops = 1;
    TweenLoop LoopKind = TweenLoop::Restart;
    float Speed = 1;
    bool Unscaled = false;
    bool AutoKill = true;
    std::string Id;
    ObjectHandle Target;
    ObjectHandle Owner;
  };

  virtual ~Timeline() = default;

  bool IsActive() const;
  bool IsKilled() const { return _killed; }
  bool IsPlaying() const { return !_paused && !_complete && IsActive(); }
  bool IsComplete() const { return _complete; }
  bool IsNested() const { return _nested; }
  bool BelongsTo(const Object& object) const;
  double LoopDuration() const { return _duration; }
  double TotalDuration() const;
  double Elapsed() const;

  void SetPaused(bool paused) { _paused = paused; }
  void Listen(TweenEvent event, Action<> action);
  Task<> Ended();
  /// From now on a sequence drives it.
  void Nest() { _nested = true; }

  void Advance(float seconds);
  /// Moves the clock, cutting short whatever it was in the middle of.
  void JumpTo(double time, bool notify);
  /// Shows `time`, which counts loops but not the delay, having passed through everything on the way.
  void Seek(double time, bool notify);
  void Kill();
  /// Lets go of callbacks and children, which may hold handles to this, without telling anybody.
  virtual void Release();

  Settings Options;

 protected:
  /// Reads the start values.
  virtual void Begin() {}
  /// Shows a moment of one loop.
  virtual void Show(double time, bool notify) = 0;
  virtual void KillChildren() {}

  /// Changes when a callback kills or moves this timeline, which tells the seek that ran it to go no further.
  uint32_t Epoch() const { return _epoch; }

  double _duration = 0;

 private:
  int LoopAt(double time) const;
  void StepLoop(bool forwards, bool notify);
  void ShowInLoop(double time, bool notify);
  void Finish();
  void Raise(TweenEvent event);
  void ResumeAwaiters();

  std::vector<std::pair<TweenEvent, Action<>>> _listeners;
  std::optional<CompletionSource<>> _awaiters;
  double _clock = 0;  // Counts the delay too.
  int _loop = 0;
  uint32_t _epoch = 0;
  bool _begun = false;
  bool _paused = false;
  bool _complete = false;
  bool _killed = false;
  bool _nested = false;
};

/// Advances every timeline that no sequence drives, oldest first.
class TweenRunner {
 public:
  ~TweenRunner();

  void Add(std::shared_ptr<Timeline> timeline) { _timelines.push_back(std::move(timeline)); }
  void Advance();

  /// Those that `visit` itself starts are left out.
  void ForEach(auto visit) {
    for (size_t i = 0, count = _timelines.size(); i < count; ++i) {
      Timeline& timeline = *_timelines[i];
      if (!timeline.IsKilled() && !timeline.IsNested()) visit(timeline);
    }
  }

 private:
  std::vector<std::shared_ptr<Timeline>> _timelines;
};
