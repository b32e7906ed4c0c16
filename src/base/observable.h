#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/stream.h"
#include "base/task.h"

template <class T>
class ReadOnlyReactiveProperty;

/// Values over time, delivered inside the call that causes them. A copyable description: nothing runs until somebody
/// subscribes. An exception in a subscriber reaches whoever caused the value. Any callback may ignore its argument.
///
///     _gold.Where([](int gold) { return gold > 0; }).BatchFrame().Subscribe(this, &Hud::Refresh);
template <class T = Unit>
class Observable {
 public:
  using ValueType = T;

  /// Completes at once.
  Observable() = default;
  explicit Observable(Stream stream) : _stream(std::move(stream)) {}

  /// Ends with `owner`, at the latest. `next` is a method of the owner or any callable.
  template <std::derived_from<Object> Owner, class F>
  Disposable Subscribe(Owner* owner, F next, std::function<void()> completed = {}) const {
    return _stream.Subscribe(owner, Receiver(detail::BindToOwner(owner, std::move(next))), std::move(completed));
  }
  /// Has no owner, so keep the handle or `AddTo` a bag.
  template <class F>
    requires(!std::is_pointer_v<F> || std::is_function_v<std::remove_pointer_t<F>>)
  [[nodiscard]] Disposable Subscribe(F next, std::function<void()> completed = {}) const {
    return _stream.Subscribe(nullptr, Receiver(std::move(next)), std::move(completed));
  }

  /// Awaiting a stream gives its first value; the wait is cancelled if it completes without one.
  Task<T> ToTask() const {
    return Task<T>(_stream.FirstAsync([](const void* value) { return std::any(Typed(value)); }));
  }
  /// A property that follows this stream until `owner` is destroyed. Include reactive_property.h.
  ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty(const Object* owner) const;

  template <class F>
  Observable Where(F predicate) const {
    return Observable(_stream.Lift([predicate](const void* value, StreamSink& out) mutable {
      if (Call(predicate, value)) out.Next(value);
    }));
  }
  template <class F>
  auto Select(F selector) const {
    using Result = std::remove_cvref_t<decltype(Call(selector, nullptr))>;
    return Observable<Result>(_stream.Lift([selector](const void* value, StreamSink& out) mutable {
      const Result result = Call(selector, value);
      out.Next(&result);
    }));
  }
  Observable<Unit> AsUnit() const { return Observable<Unit>(_stream.AsUnit()); }
  /// A side effect before each value is passed on.
  template <class F>
  Observable Do(F effect) const {
    return Where([effect](const T& value) mutable { return Call(effect, &value), true; });
  }
  Observable DistinctUntilChanged() const {
    return Where([last = std::optional<T>()](const T& value) mutable {
      return !(last && *last == value) && (last = value, true);
    });
  }

  Observable Skip(int count) const { return Observable(_stream.Skip(count)); }
  Observable Take(int count) const { return Observable(_stream.Take(count)); }
  Observable First() const { return Take(1); }
  template <class F>
  Observable First(F predicate) const {
    return Where(std::move(predicate)).Take(1);
  }
  /// Completes at the first value that fails the test, which is not passed on.
  template <class F>
  Observable TakeWhile(F predicate) const {
    return Observable(_stream.Lift([predicate](const void* value, StreamSink& out) mutable {
      Call(predicate, value) ? out.Next(value) : out.Complete();
    }));
  }
  template <class U>
  Observable TakeUntil(const Observable<U>& stop) const {
    return Observable(_stream.TakeUntil(stop.Untyped()));
  }
  Observable StartWith(const T& first = T()) const { return Observable(_stream.StartWith(CopyStreamValue<T>(&first))); }

  Observable Merge(const Observable& other) const { return Observable(Stream::Merge({_stream, other._stream})); }
  /// Calls `selector` with the latest value of each, on every value once both have had one.
  template <class U, class F>
  auto CombineLatest(const Observable<U>& other, F selector) const;
  /// One subscription upstream serves all subscribers: it starts with the first and ends with the last.
  Observable Share() const { return Observable(_stream.Share()); }

  Observable Delay(double seconds, TimeMode mode = TimeMode::Scaled) const {
    return Observable(_stream.Delay({seconds, mode}, CopyStreamValue<T>));
  }
  Observable DelayFrames(int frames) const { return Observable(_stream.Delay({.frames = frames}, CopyStreamValue<T>)); }
  /// The last value, once none has come for that long.
  Observable Debounce(double seconds, TimeMode mode = TimeMode::Scaled) const {
    return Observable(_stream.Debounce({seconds, mode}, CopyStreamValue<T>));
  }
  Observable DebounceFrames(int frames) const {
    return Observable(_stream.Debounce({.frames = frames}, CopyStreamValue<T>));
  }
  /// A value, then none for that long.
  Observable ThrottleFirst(double seconds, TimeMode mode = TimeMode::Scaled) const {
    return Observable(_stream.ThrottleFirst({seconds, mode}));
  }
  Observable ThrottleFirstFrames(int frames) const { return Observable(_stream.ThrottleFirst({.frames = frames})); }
  /// The last value of each frame that had any, at the end of that frame.
  Observable BatchFrame() const { return Observable(_stream.BatchFrame(CopyStreamValue<T>)); }

  const Stream& Untyped() const { return _stream; }

 protected:
  static const T& Typed(const void* value) { return *static_cast<const T*>(value); }

 private:
  template <class F>
  static decltype(auto) Call(F& function, const void* value) {
    return detail::CallWithOptionalArguments(function, Typed(value));
  }
  template <class F>
  static std::function<void(const void*)> Receiver(F next) {
    return [next](const void* value) mutable {
      static_assert(!std::is_base_of_v<AnyTask, std::remove_cvref_t<decltype(Call(next, value))>>,
                    "Start the task in a lambda and Forget() it");
      Call(next, value);
    };
  }

  Stream _stream;
};

/// Sources of streams, and operators over several.
namespace Streams {

/// One value after `seconds`, at once if that is not positive.
Observable<> Timer(double seconds, TimeMode mode = TimeMode::Scaled);
Observable<> TimerFrames(int frames);
/// 0, 1, 2...: the first after `first` seconds (at once if that is not positive), then one each `period`.
Observable<int64_t> Ticks(double first, double period, TimeMode mode = TimeMode::Scaled);
inline Observable<int64_t> Interval(double period, TimeMode mode = TimeMode::Scaled) {
  return Ticks(period, period, mode);
}
/// A value at that point of every frame.
Observable<> EveryFrame(FramePoint point = FramePoint::Update);

template <class T>
Observable<T> Return(const T& value) {
  return Observable<T>().StartWith(value);
}

/// What `getter` gives on subscribing, and again whenever a look once a frame finds it changed.
template <class F>
auto EveryValueChanged(F getter) {
  return EveryFrame().StartWith().Select(std::move(getter)).DistinctUntilChanged();
}

template <class T>
Observable<T> Merge(const std::vector<Observable<T>>& sources) {
  std::vector<Stream> streams;
  for (const auto& source : sources) streams.push_back(source.Untyped());
  return Observable<T>(Stream::Merge(std::move(streams)));
}

/// Signals whenever any of the streams has a value, whatever their types.
template <class... T>
Observable<> AnyOf(const Observable<T>&... sources) {
  return Observable<>(Stream::Merge({sources.Untyped()...}).AsUnit());
}

/// Calls `selector` with the latest value of each source, on every value once all have had one.
template <class F, class... T>
auto CombineLatest(F selector, const Observable<T>&... sources) {
  using Result = std::remove_cvref_t<std::invoke_result_t<F&, const T&...>>;
  const auto combine = [selector](const std::vector<StreamValue>& latest, StreamSink& out) mutable {
    const Result result = [&]<size_t... I>(std::index_sequence<I...>) {
      return selector(*static_cast<const T*>(latest[I].get())...);
    }(std::index_sequence_for<T...>());
    out.Next(&result);
  };
  return Observable<Result>(Stream::CombineLatest({sources.Untyped()...}, {CopyStreamValue<T>...}, combine));
}

/// The calls of `event`, which is a member of `holder`: a `Signal` or anything with the same `Add` and `Remove`.
template <class T = Unit, class Event>
Observable<T> FromEvent(const Object& holder, Event& event) {
  return Observable<T>(Stream::Create([holder = ObjectHandle(&holder), &event](const StreamSinkPtr& out) {
    if (!holder) return out->Complete();
    const auto token = event.Add([out](const auto&... args) {
      const T value{args...};
      StreamSinkPtr(out)->Next(&value);
    });
    out->OnClose([holder, &event, token] {
      if (holder) event.Remove(token);
    });
  }));
}

}  // namespace Streams

template <class T>
template <class U, class F>
auto Observable<T>::CombineLatest(const Observable<U>& other, F selector) const {
  return Streams::CombineLatest(std::move(selector), *this, other);
}
