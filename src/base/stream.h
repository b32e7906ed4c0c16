#pragma once

// The untyped core of `Observable`: values travel as pointers, so the operators are compiled once.

#include <functional>
#include <memory>
#include <vector>

#include "base/async_state.h"
#include "base/disposable.h"
#include "base/object.h"
#include "base/scheduler.h"

/// The value of a stream that only signals.
struct Unit {
  bool operator==(const Unit&) const = default;
};

class StreamSink;

using StreamSinkPtr = std::shared_ptr<StreamSink>;

/// A copy of a value, for the operators that hold one back.
using StreamValue = std::shared_ptr<const void>;
using StreamCopier = StreamValue (*)(const void* value);

StreamValue OwnStreamValue(const void* value, void (*destroy)(const void*));

template <class T>
StreamValue CopyStreamValue(const void* value) {
  return OwnStreamValue(new T(*static_cast<const T*>(value)),
                        [](const void* copy) { delete static_cast<const T*>(copy); });
}

/// One link of a subscription. Sources hold their sinks and sinks only observe their sources, so there is no cycle.
/// Every link knows the subscriber's owner, so no operator runs for one that is destroyed.
class StreamSink final : public Disposable::Body {
 public:
  StreamSink(ObjectHandle owner, std::function<void(const void*)> next, std::function<void()> completed);

  void Next(const void* value);
  void Complete();
  void Dispose() override;
  bool IsDisposed() const override { return _closed || (_owner.IsSet() && !_owner); }
  /// Unlike `IsDisposed`, false for a destroyed owner's link that has not been cleaned up yet.
  bool IsClosed() const { return _closed; }

  /// Runs `cleanup` when the link closes, at once if it has.
  void OnClose(std::function<void()> cleanup);
  const ObjectHandle& Owner() const { return _owner; }

 private:
  void ReleaseCallbacks();

  ObjectHandle _owner;
  std::function<void(const void*)> _next;
  std::function<void()> _completed;
  std::vector<std::function<void()>> _cleanups;
  int _deliveries = 0;
  bool _closed = false;
};

/// Whatever feeds a sink when it subscribes.
class StreamSource {
 public:
  virtual ~StreamSource() = default;
  virtual void Attach(const StreamSinkPtr& sink) = 0;
};

/// A source that many listen to: the heart of subjects and properties. Delivery is in subscription order; one who
/// joins during a delivery is left out of it, and one who leaves gets nothing more.
class StreamHub : public StreamSource {
 public:
  /// With `current`, a new subscriber is given that value first.
  explicit StreamHub(StreamValue current = nullptr, StreamCopier copy = nullptr);
  static std::shared_ptr<StreamHub> Create(StreamValue current = nullptr, StreamCopier copy = nullptr);

  void Attach(const StreamSinkPtr& sink) override;
  /// Takes the hub by value, because a subscriber may delete whatever else holds it.
  static void Emit(std::shared_ptr<StreamHub> hub, const void* value);
  static void Complete(std::shared_ptr<StreamHub> hub);
  /// Drops the subscribers without a word, for destructors.
  void Abandon();

  bool IsCompleted() const { return _completed; }
  bool HasSubscribers() const;
  void* Current() const { return const_cast<void*>(_current.get()); }
  /// False while a derived property waits for its first value.
  bool HasValue = true;
  /// The subscription that feeds a derived property.
  Disposable Feed;

 private:
  std::vector<StreamSinkPtr> _sinks;
  StreamValue _current;
  StreamCopier _copy;
  int _deliveries = 0;
  bool _completed = false;
};

/// How long a timed operator waits.
struct StreamDelay {
  double seconds = 0;
  TimeMode mode = TimeMode::Scaled;
  int frames = 0;  ///< Counts instead of the seconds when positive.
};

/// A stream of untyped values. An empty one completes at once.
class Stream {
 public:
  using Step = std::function<void(const void* value, StreamSink& out)>;
  using Combiner = std::function<void(const std::vector<StreamValue>& latest, StreamSink& out)>;

  Stream() = default;
  explicit Stream(std::shared_ptr<StreamSource> source) : _source(std::move(source)) {}
  explicit Stream(const std::shared_ptr<StreamHub>& hub);

  static Stream Create(std::function<void(const StreamSinkPtr&)> attach);
  static Stream Merge(std::vector<Stream> streams);
  static Stream CombineLatest(std::vector<Stream> streams, std::vector<StreamCopier> copiers, Combiner combine);

  Disposable Subscribe(const Object* owner, std::function<void(const void*)> next,
                       std::function<void()> completed) const;
  /// Resolves with the first value, and unsubscribes when nobody waits for it any more.
  AsyncState::Ptr FirstAsync(std::any (*wrap)(const void*)) const;
  /// Keeps `hub` up to date through `store`, which answers whether the value is news.
  void FeedInto(const Object* owner, const std::shared_ptr<StreamHub>& hub,
                bool (*store)(StreamHub&, const void*)) const;

  /// Each subscription runs its own copy of `step`, so a step may keep state.
  Stream Lift(Step step) const;
  Stream AsUnit() const;
  Stream Skip(int count) const;
  Stream Take(int count) const;
  Stream TakeUntil(const Stream& stop) const;
  Stream StartWith(StreamValue first) const;
  Stream Share() const;
  Stream Delay(StreamDelay delay, StreamCopier copy) const;
  Stream Debounce(StreamDelay quiet, StreamCopier copy) const;
  Stream ThrottleFirst(StreamDelay window) const;
  Stream BatchFrame(StreamCopier copy) const;

 private:
  /// Passes on only the last value of a burst, when its deadline comes or the source completes.
  Stream HoldLatest(FramePoint point, std::function<Deadline()> nextDeadline, StreamCopier copy) const;
  void Attach(const StreamSinkPtr& sink) const;
  /// Subscribes on behalf of `out`. Without `completed`, completion is passed on.
  void Connect(const StreamSinkPtr& out, std::function<void(const void*)> next,
               std::function<void()> completed = {}) const;

  std::shared_ptr<StreamSource> _source;
};
