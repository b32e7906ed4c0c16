#pragma once

#include <array>
#include <memory>

#include "base/observable.h"

/// What reactive collections and dictionaries share: their streams, made on first use, so that the many that nobody
/// watches cost nothing. Subscribers belong to the container; a copy has none.
class ReactiveContainer {
 public:
  /// The count after each change of it; with `notifyCurrent`, also on subscribing.
  Observable<int> ObserveCountChanged(bool notifyCurrent = false) const;
  /// After `Clear`, or when the whole content is assigned.
  Observable<> ObserveReset() const { return Observe<Unit>(Change::Reset); }
  /// After every change of any kind.
  Observable<> ObserveAnyChange() const { return Observe<Unit>(Change::Any); }
  /// Completes every stream.
  void Dispose();

  virtual int Count() const = 0;

 protected:
  enum class Change { Add, Remove, Replace, Move, Reset, Count, Any };

  ReactiveContainer() = default;
  ReactiveContainer(const ReactiveContainer&) {}
  ReactiveContainer& operator=(const ReactiveContainer&) = delete;
  ~ReactiveContainer();

  template <class Event>
  Observable<Event> Observe(Change change) const {
    return Observable<Event>(Stream(HubOf(change)));
  }
  /// Publishes `event`, then the count if it differs from `oldCount`.
  void Notify(Change change, const void* event, int oldCount) const;
  void NotifyReset(int oldCount) const;

 private:
  using Hubs = std::array<std::shared_ptr<StreamHub>, static_cast<size_t>(Change::Any) + 1>;

  const std::shared_ptr<StreamHub>& HubOf(Change change) const;

  mutable std::shared_ptr<Hubs> _hubs;
};
