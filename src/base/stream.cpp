/*
 * Pushes untyped values from sources through chains of sinks to subscribers. Subscribing walks up
 * the chain: an operator makes a new sink for the subscriber below it and attaches that to the
 * stream above. Values and completion then run down these links, while disposing a sink runs its
 * cleanups, which close the links above it. Hubs fan one value out to many sinks, and operators
 * that wait leave a job with the Scheduler. A global registry closes the subscriptions whose owner
 * is gone.
 */
#include "base/stream.h"

#include <algorithm>
#include <utility>

#include "base/console.h"
#include "base/singleton.h"

namespace {

/// Counts a delivery in progress, also when it ends in an exception.
class DeliveryScope {
 public:
  explicit DeliveryScope(int& count) : _count(++count) {}
  ~DeliveryScope() { --_count; }

 private:
  int& _count;
};

/// Closes the subscriptions of destroyed owners once a frame, and all of them with the game.
class Subscriptions {
 public:
  Subscriptions() {
    // The job holds a bare this and never finishes. Polling from the constructor gets the schedule
    // registered before this object, so ResetGlobals, going youngest first, deletes this object
    // and later the schedule, and itself pumps nothing in between.
    Scheduler::Poll(FramePoint::Start, [this] {
      Sweep();
      return false;
    });
  }

  ~Subscriptions() {
    // Closing may run code that subscribes again, and that lands in this same object. The list is
    // therefore swapped out before it is walked, and the loop repeats until nothing new has come
    // in.
    while (!_entries.empty()) {
      for (const Entry& entry : std::exchange(_entries, {})) Close(entry);
    }
  }

  void Add(const StreamSinkPtr& sink) { _entries.push_back({sink.get(), sink}); }

 private:
  struct Entry {
    const StreamSink* peek;  // Spares the sweep a lock on each live entry.
    std::weak_ptr<StreamSink> sink;
  };

  static void Close(const Entry& entry) {
    if (const auto sink = entry.sink.lock()) Guarded([&] { sink->Dispose(); });
  }

  void Sweep() {
    for (size_t i = 0; i < _entries.size();) {
      // The raw pointer is good only while the weak one has not expired, so the order of these
      // tests matters.
      if (!_entries[i].sink.expired() && !_entries[i].peek->IsDisposed()) {
        ++i;
        continue;
      }
      // The last entry fills the gap, so i stays put to examine it next. The entry leaves the list
      // before it is closed, because a cleanup may add subscriptions and reallocate the vector.
      const Entry closing = std::exchange(_entries[i], _entries.back());
      _entries.pop_back();
      Close(closing);
    }
  }

  std::vector<Entry> _entries;
};

class CallbackSource final : public StreamSource {
 public:
  explicit CallbackSource(std::function<void(const StreamSinkPtr&)> attach) : _attach(std::move(attach)) {}
  void Attach(const StreamSinkPtr& sink) override { _attach(sink); }

 private:
  std::function<void(const StreamSinkPtr&)> _attach;
};

std::function<void()> Disposer(const StreamSinkPtr& sink) {
  // Held weakly, because a link's callbacks hold the sink below it and that sink stores this
  // function; a strong pointer would close a ring that keeps both alive.
  return [weak = std::weak_ptr(sink)] {
    if (const auto alive = weak.lock()) alive->Dispose();
  };
}

Deadline DeadlineOf(StreamDelay delay) {
  return delay.frames > 0 ? Deadline::InFrames(delay.frames) : Deadline::InSeconds(delay.seconds, delay.mode);
}

/// The latest value of a burst, which waits for its moment.
struct HeldValue {
  void Flush(StreamSink& out) {
    // Emptied before the call, so a value that the subscriber causes in turn counts as the start
    // of a new burst.
    if (const StreamValue held = std::exchange(value, nullptr)) out.Next(held.get());
  }

  StreamValue value;
  Deadline deadline;
};

}  // namespace

StreamValue OwnStreamValue(const void* value, void (*destroy)(const void*)) { return {value, destroy}; }

StreamSink::StreamSink(ObjectHandle owner, std::function<void(const void*)> next, std::function<void()> completed)
    : _owner(std::move(owner)), _next(std::move(next)), _completed(std::move(completed)) {}

void StreamSink::Next(const void* value) {
  if (IsDisposed()) return;
  {
    const DeliveryScope scope(_deliveries);
    _next(value);
  }
  // Does the release that Dispose had to put off during the call. In nested deliveries only the
  // outermost one gets past the count. The caller must hold the sink, since its members are read
  // after the callback.
  if (_closed) ReleaseCallbacks();
}

void StreamSink::Complete() {
  const auto completed = IsDisposed() ? nullptr : std::exchange(_completed, nullptr);
  const ObjectHandle owner = _owner;
  // Closes the links above before the callback runs. A second Complete finds the sink disposed and
  // calls nothing.
  Dispose();
  if (completed) completed();
}

void StreamSink::Dispose() {
  // The flag is set before the cleanups run, so one that leads back here returns at once, and one
  // that is registered meanwhile runs immediately.
  if (std::exchange(_closed, true)) return;
  for (const auto& cleanup : std::exchange(_cleanups, {})) cleanup();
  ReleaseCallbacks();
}

void StreamSink::OnClose(std::function<void()> cleanup) {
  if (_closed) return cleanup();
  _cleanups.push_back(std::move(cleanup));
}

void StreamSink::ReleaseCallbacks() {
  // A callback that unsubscribes itself must outlive its own call.
  if (_deliveries > 0) return;
  const ObjectHandle owner = std::move(_owner);
  // The callbacks move to locals, so whatever their captures do when destroyed finds the members
  // already empty. Locals die in reverse order, which leaves the owner handle for last.
  const auto next = std::exchange(_next, nullptr);
  const auto completed = std::exchange(_completed, nullptr);
}

StreamHub::StreamHub(StreamValue current, StreamCopier copy) : _current(std::move(current)), _copy(copy) {}

std::shared_ptr<StreamHub> StreamHub::Create(StreamValue current, StreamCopier copy) {
  return std::make_shared<StreamHub>(std::move(current), copy);
}

void StreamHub::Attach(const StreamSinkPtr& sink) {
  // The subscriber gets a copy, since it may change the current value while it is reading it. It
  // may also complete the hub or unsubscribe here, hence the checks that follow.
  if (!_completed && _current && HasValue) sink->Next(_copy(_current.get()).get());
  if (_completed) return sink->Complete();
  // Closed sinks are removed only when the vector would have to grow, and not during a delivery,
  // which walks it by index. The test is IsClosed because the hub may hold the last pointer to a
  // sink whose owner is destroyed; dropping that before the sweep would lose its cleanups.
  if (_deliveries == 0 && _sinks.size() == _sinks.capacity()) {
    std::erase_if(_sinks, [](const StreamSinkPtr& old) { return old->IsClosed(); });
  }
  if (!sink->IsDisposed()) _sinks.push_back(sink);
}

void StreamHub::Emit(std::shared_ptr<StreamHub> hub, const void* value) {
  const DeliveryScope scope(hub->_deliveries);
  const auto& sinks = hub->_sinks;
  // The count is fixed at the start to leave out newcomers, and compared with the present size
  // because completing the hub empties the list. With three sinks, if the second completes the
  // hub, the size is 0 and the loop stops. The copied pointer keeps a sink alive through its call,
  // even if the vector reallocates.
  for (size_t i = 0, count = sinks.size(); i < std::min(count, sinks.size()); ++i) StreamSinkPtr(sinks[i])->Next(value);
}

void StreamHub::Complete(std::shared_ptr<StreamHub> hub) {
  // Set first, so that a subscriber who joins from a completion callback is completed at once
  // instead of being listed.
  hub->_completed = true;
  std::exchange(hub->Feed, {}).Dispose();
  for (const StreamSinkPtr& sink : std::exchange(hub->_sinks, {})) sink->Complete();
}

void StreamHub::Abandon() {
  _completed = true;
  for (const StreamSinkPtr& sink : std::exchange(_sinks, {})) sink->Dispose();
}

bool StreamHub::HasSubscribers() const {
  return std::ranges::any_of(_sinks, [](const StreamSinkPtr& sink) { return !sink->IsDisposed(); });
}

Stream::Stream(const std::shared_ptr<StreamHub>& hub) : _source(hub) {}

Stream Stream::Create(std::function<void(const StreamSinkPtr&)> attach) {
  return Stream(std::shared_ptr<StreamSource>(std::make_shared<CallbackSource>(std::move(attach))));
}

void Stream::Attach(const StreamSinkPtr& sink) const {
  // The copy survives a subscriber that replaces this very stream.
  if (const auto source = _source) return source->Attach(sink);
  sink->Complete();
}

void Stream::Connect(const StreamSinkPtr& out, std::function<void(const void*)> next,
                     std::function<void()> completed) const {
  if (out->IsDisposed()) return;
  if (!completed) completed = [out] { out->Complete(); };
  const auto link = std::make_shared<StreamSink>(out->Owner(), std::move(next), std::move(completed));
  // Registered before attaching, because a source may deliver during Attach, and a subscriber that
  // leaves at that moment must already close the link.
  out->OnClose(Disposer(link));
  Attach(link);
}

Disposable Stream::Subscribe(const Object* owner, std::function<void(const void*)> next,
                             std::function<void()> completed) const {
  const auto sink = std::make_shared<StreamSink>(ObjectHandle(owner), std::move(next), std::move(completed));
  Global<Subscriptions>().Add(sink);
  try {
    Attach(sink);
  } catch (...) {
    // The caller never gets the handle, so nobody else could end it.
    sink->Dispose();
    throw;
  }
  return Disposable(sink);
}

AsyncState::Ptr Stream::FirstAsync(std::any (*wrap)(const void*)) const {
  const auto state = AsyncState::Create();
  // The state keeps the guard, and with it the subscription, so the callbacks may see the state
  // only weakly; otherwise an abandoned wait would hold itself.
  const std::weak_ptr weak = state;
  const auto guard = std::make_shared<CompositeDisposable>();
  const auto onValue = [weak, wrap](const void* value) {
    if (const auto waiting = weak.lock()) waiting->Resolve(wrap(value));
  };
  const auto onCompleted = [weak] {
    if (const auto waiting = weak.lock()) waiting->Cancel();
  };
  guard->Add(Subscribe(nullptr, onValue, onCompleted));
  state->Keep(guard);
  return state;
}

void Stream::FeedInto(const Object* owner, const std::shared_ptr<StreamHub>& hub,
                      bool (*store)(StreamHub&, const void*)) const {
  // One holder for both callbacks, so that the count tells when nobody else can read the property.
  const auto held = std::make_shared<std::shared_ptr<StreamHub>>(hub);
  const auto onValue = [held, store](const void* value) {
    StreamHub& target = **held;
    // A count of 1 means that this holder is the hub's last owner. With no subscribers either, the
    // feed ends itself, though only when the next value arrives.
    if (held->use_count() == 1 && !target.HasSubscribers()) return std::exchange(target.Feed, {}).Dispose();
    if (store(target, value)) StreamHub::Emit(*held, value);
  };
  // A property whose source has ended still tells its last value to whoever subscribes.
  hub->Feed = Subscribe(owner, onValue, nullptr);
}

Stream Stream::Lift(Step step) const {
  return Create([source = *this, step = std::move(step)](const StreamSinkPtr& out) {
    source.Connect(out, [step, out](const void* value) { step(value, *out); });
  });
}

Stream Stream::Merge(std::vector<Stream> streams) {
  if (streams.empty()) return {};
  return Create([streams = std::move(streams)](const StreamSinkPtr& out) {
    // Starts at the full number, so a stream that completes while it is being connected does not
    // end the rest: of two, the first takes it from 2 to 1.
    const auto open = std::make_shared<size_t>(streams.size());
    const auto onCompleted = [open, out] {
      if (--*open == 0) out->Complete();
    };
    for (const Stream& stream : streams)
      stream.Connect(out, [out](const void* value) { out->Next(value); }, onCompleted);
  });
}

Stream Stream::CombineLatest(std::vector<Stream> streams, std::vector<StreamCopier> copiers, Combiner combine) {
  return Create([=](const StreamSinkPtr& out) {
    const auto latest = std::make_shared<std::vector<StreamValue>>(streams.size());
    std::vector<Stream> updates;
    for (size_t i = 0; i < streams.size(); ++i) {
      updates.push_back(streams[i].Lift([latest, i, copy = copiers[i]](const void* value, StreamSink& changed) {
        (*latest)[i] = copy(value);
        // An empty slot is a stream without a value yet. Of two streams, the first value of one
        // fills its slot silently and the first of the other triggers the combiner. The null
        // passed on is a mere signal.
        if (std::ranges::find(*latest, nullptr) == latest->end()) changed.Next(nullptr);
      }));
    }
    // The combiner gets its own vector, because it may cause a value that replaces a slot while it
    // is reading.
    Merge(std::move(updates)).Connect(out, [=](const void*) { combine(std::vector(*latest), *out); });
  });
}

Stream Stream::AsUnit() const {
  return Lift([unit = Unit()](const void*, StreamSink& out) { out.Next(&unit); });
}

Stream Stream::Skip(int count) const {
  // Skip(2) on 5, 6, 7 lowers the count to 1 and 0, then passes 7. A count of 0 or less passes
  // everything.
  return Lift([count](const void* value, StreamSink& out) mutable { count > 0 ? void(--count) : out.Next(value); });
}

Stream Stream::Take(int count) const {
  if (count <= 0) return {};
  return Lift([count](const void* value, StreamSink& out) mutable {
    // Counted first: the subscriber may cause the next value.
    if (count == 0) return;
    // With Take(2), the first value leaves 1 and goes through; the second leaves 0, goes through
    // and completes.
    const bool last = --count == 0;
    out.Next(value);
    if (last) out.Complete();
  });
}

Stream Stream::TakeUntil(const Stream& stop) const {
  return Create([source = *this, stop](const StreamSinkPtr& out) {
    // Connected first, so a stop that delivers at once completes out before the source is touched.
    // The empty completion handler is needed because the default would end out when stop merely
    // finishes.
    stop.Connect(out, [out](const void*) { out->Complete(); }, [] {});
    source.Connect(out, [out](const void* value) { out->Next(value); });
  });
}

Stream Stream::StartWith(StreamValue first) const {
  return Create([source = *this, first = std::move(first)](const StreamSinkPtr& out) {
    out->Next(first.get());
    if (!out->IsDisposed()) source.Attach(out);
  });
}

Stream Stream::Share() const {
  struct Connection {
    std::weak_ptr<StreamHub> hub;
    std::function<void()> end;
    int subscribers = 0;
  };
  // The mutable connection belongs to the one source behind this stream, so its subscribers share
  // it. The connection sees the hub weakly; the feed's callbacks keep the hub alive.
  return Create([source = *this, current = std::shared_ptr<Connection>()](const StreamSinkPtr& out) mutable {
    auto hub = current ? current->hub.lock() : nullptr;
    StreamSinkPtr feed;
    if (!hub || hub->IsCompleted() || current->subscribers == 0) {
      hub = StreamHub::Create();
      feed = std::make_shared<StreamSink>(
          ObjectHandle(), [hub](const void* value) { StreamHub::Emit(hub, value); },
          [hub] { StreamHub::Complete(hub); });
      current = std::make_shared<Connection>(hub, Disposer(feed));
    }
    ++current->subscribers;
    hub->Attach(out);
    // Captures its own connection, so a late close cannot lower the count of a newer one. Two
    // subscribers count 2, 1, 0, and only 0 ends the feed.
    out->OnClose([connection = current] {
      if (--connection->subscribers == 0) connection->end();
    });
    // Comes last, so that the first subscriber is already listed when the source delivers during
    // Attach.
    if (feed) source.Attach(feed);
  });
}

Stream Stream::Delay(StreamDelay delay, StreamCopier copy) const {
  return Create([source = *this, delay, copy](const StreamSinkPtr& out) {
    // No value stands for the completion, which is delayed like the rest.
    const auto later = [out, delay](StreamValue value) {
      // Each value has its own job, and jobs run oldest first, so values due in the same frame
      // keep their order and the completion follows them. A disposed sink ends the job early.
      Scheduler::Poll(FramePoint::Update, [out, value = std::move(value), deadline = DeadlineOf(delay)] {
        if (!out->IsDisposed() && !deadline.IsDue()) return false;
        value ? out->Next(value.get()) : out->Complete();
        return true;
      });
    };
    source.Connect(out, [later, copy](const void* value) { later(copy(value)); }, [later] { later(nullptr); });
  });
}

Stream Stream::Debounce(StreamDelay quiet, StreamCopier copy) const {
  return HoldLatest(FramePoint::Update, [quiet] { return DeadlineOf(quiet); }, copy);
}

Stream Stream::BatchFrame(StreamCopier copy) const {
  return HoldLatest(FramePoint::EndOfFrame, [] { return Deadline(); }, copy);
}

Stream Stream::HoldLatest(FramePoint point, std::function<Deadline()> nextDeadline, StreamCopier copy) const {
  return Create([source = *this, point, nextDeadline = std::move(nextDeadline), copy](const StreamSinkPtr& out) {
    const auto held = std::make_shared<HeldValue>();
    const auto onValue = [=](const void* value) {
      // Each value moves the deadline that the waiting job reads. With a quiet time of 0.5 s,
      // values at 0, 0.3 and 0.6 push it to 1.1, and only the third passes.
      held->deadline = nextDeadline();
      // A value already held means that a job is already waiting, so a burst polls once.
      if (std::exchange(held->value, copy(value))) return;
      Scheduler::Poll(point, [held, out] {
        if (!out->IsDisposed() && !held->deadline.IsDue()) return false;
        held->Flush(*out);
        return true;
      });
    };
    source.Connect(out, onValue, [held, out] {
      held->Flush(*out);
      out->Complete();
    });
  });
}

Stream Stream::ThrottleFirst(StreamDelay window) const {
  return Lift([window, reopens = Deadline()](const void* value, StreamSink& out) mutable {
    if (!reopens.IsDue()) return;
    // Set before the call, so a value that the subscriber causes is refused. With a window of 1 s,
    // values at 0 and 1.2 pass and one at 0.4 is lost.
    reopens = DeadlineOf(window);
    out.Next(value);
  });
}
