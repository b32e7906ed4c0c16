#include <algorithm>
#include <cmath>

#include "base/console.h"
#include "base/exception.h"
#include "base/singleton.h"
#include "engine/tween/timeline.h"
#include "engine/tween/tween.h"

namespace {

class SequenceTimeline final : public Timeline {
 public:
  double LastAppendTime() const { return _lastAppendTime; }
  double BeginAppend() { return _lastAppendTime = _duration; }
  void ExtendTo(double time) { _duration = std::max(_duration, time); }

  void Insert(double at, const std::shared_ptr<Timeline>& child) {
    if (!child || child->IsKilled()) return;
    if (child->IsNested() || child.get() == this)
      throw InvalidOperationException("A tween can be in one sequence only.");
    child->Nest();
    const double start = at + child->Options.Delay;
    Add({start, start + child->TotalDuration(), child});
  }

  void Insert(double at, Action<> callback) { Add({at, at, nullptr, std::move(callback)}); }

  void Release() override {
    Timeline::Release();
    for (const Entry& entry : std::exchange(_entries, {})) {
      if (entry.child) entry.child->Release();
    }
  }

 private:
  enum class Progress { Waiting, Running, Done };

  struct Entry {
    double start;
    double end;
    std::shared_ptr<Timeline> child;
    Action<> callback;
    Progress progress = Progress::Waiting;
  };

  /// Entries stay ordered by their start, and equal starts by when they were added.
  void Add(Entry entry) {
    ExtendTo(entry.end);
    auto place = _entries.end();
    while (place != _entries.begin() && (place - 1)->start > entry.start) --place;
    _entries.insert(place, std::move(entry));
  }

  void Show(double time, bool notify) override {
    if (time >= 0 && std::isfinite(_duration) && _duration > 0 && !Options.Easing.IsIdentity()) {
      time = Options.Easing.Evaluate(static_cast<float>(time / _duration)) * _duration;
    }
    if (time < std::exchange(_shownTime, time)) {
      RunBackwards(time, notify);
    } else {
      RunForwards(time, notify);
    }
  }

  // Callbacks may add entries or end the sequence, so these two hold no entry across one.
  void RunForwards(double time, bool notify) {
    const uint32_t epoch = Epoch();
    for (size_t i = 0; i < _entries.size() && _entries[i].start <= time && Epoch() == epoch && IsActive(); ++i) {
      Entry& entry = _entries[i];
      if (entry.progress == Progress::Done) continue;
      const bool done = time >= entry.end;
      entry.progress = done ? Progress::Done : Progress::Running;
      if (const std::shared_ptr<Timeline> child = entry.child) {
        child->Seek(done ? child->TotalDuration() : time - entry.start, notify);
      } else if (notify) {
        Guarded(entry.callback);
      }
    }
  }

  /// Last first, so that a value which several tweens change gets its earliest start back.
  void RunBackwards(double time, bool notify) {
    const uint32_t epoch = Epoch();
    for (size_t i = _entries.size(); i-- > 0 && Epoch() == epoch;) {
      Entry& entry = _entries[i];
      if (entry.progress == Progress::Waiting || time >= entry.end) continue;
      entry.progress = time < entry.start ? Progress::Waiting : Progress::Running;
      if (const std::shared_ptr<Timeline> child = entry.child) child->Seek(time - entry.start, notify);
    }
  }

  void KillChildren() override {
    for (size_t i = 0; i < _entries.size(); ++i) {
      if (_entries[i].child) _entries[i].child->Kill();
    }
  }

  std::vector<Entry> _entries;
  double _lastAppendTime = 0;
  double _shownTime = BeforeStart;
};

/// Null once nothing more can be added.
SequenceTimeline* Open(const std::shared_ptr<Timeline>& timeline) {
  return timeline && !timeline->IsKilled() ? static_cast<SequenceTimeline*>(timeline.get()) : nullptr;
}

}  // namespace

TweenSequence::TweenSequence(TweenOwner owner) : TweenSettings(std::make_shared<SequenceTimeline>()) {
  UseOwner(owner.Get());
  Global<TweenRunner>().Add(_timeline);
}

TweenSequence TweenSequence::Append(const TweenHandle& tween) const {
  if (SequenceTimeline* sequence = Open(_timeline)) sequence->BeginAppend();
  return Join(tween);
}

TweenSequence TweenSequence::Join(const TweenHandle& tween) const {
  if (SequenceTimeline* sequence = Open(_timeline)) {
    sequence->Insert(sequence->LastAppendTime(), tween._timeline);
  } else {
    tween.Kill();  // Or it would play on its own.
  }
  return *this;
}

TweenSequence TweenSequence::Insert(float atSeconds, const TweenHandle& tween) const {
  if (SequenceTimeline* sequence = Open(_timeline)) {
    sequence->Insert(std::max(0.0f, atSeconds), tween._timeline);
  } else {
    tween.Kill();
  }
  return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
  if (SequenceTimeline* sequence = Open(_timeline)) sequence->ExtendTo(sequence->BeginAppend() + seconds);
  return *this;
}

TweenSequence TweenSequence::AppendCallback(Action<> action) const {
  if (SequenceTimeline* sequence = Open(_timeline)) sequence->Insert(sequence->BeginAppend(), std::move(action));
  return *this;
}

TweenSequence TweenSequence::InsertCallback(float atSeconds, Action<> action) const {
  if (SequenceTimeline* sequence = Open(_timeline)) sequence->Insert(std::max(0.0f, atSeconds), std::move(action));
  return *this;
}
