/*
 * Creates a container's streams on demand and publishes each change in a fixed order: the specific
 * event, the count if it changed, then the any-change signal.
 */
#include "base/reactive_container.h"

ReactiveContainer::~ReactiveContainer() {
  if (!_hubs) return;
  for (const auto& hub : *_hubs) hub->Abandon();
}

Observable<int> ReactiveContainer::ObserveCountChanged(bool notifyCurrent) const {
  // This must come first: it creates `_hubs`, and a weak pointer taken from a null one would count
  // as expired.
  const auto counts = Observe<int>(Change::Count);
  if (!notifyCurrent) return counts;
  // The hubs go with the container, so they tell whether it is still there to be counted.
  const auto current =
      Streams::Return(Unit()).Where([hubs = std::weak_ptr(_hubs)] { return !hubs.expired(); }).Select([this] {
        return Count();
      });
  return current.Merge(counts);
}

void ReactiveContainer::Dispose() {
  // Creates the hubs if need be, so that streams requested later are completed too. The loop uses
  // a copy of the array, which outlives a container deleted by a subscriber.
  HubOf(Change::Any);
  for (const auto& hub : Hubs(*_hubs)) StreamHub::Complete(hub);
}

void ReactiveContainer::Notify(Change change, const void* event, int oldCount) const {
  if (!_hubs) return;
  // A subscriber may delete the container, or change it again.
  const std::weak_ptr alive = _hubs;
  const bool counted = Count() != oldCount;
  StreamHub::Emit(HubOf(change), event);
  if (counted && !alive.expired()) {
    // Read again because the first event's subscribers may have changed the container: if an add
    // from 2 to 3 is undone by one, this sends 2.
    const int count = Count();
    StreamHub::Emit(HubOf(Change::Count), &count);
  }
  if (const Unit unit; !alive.expired()) StreamHub::Emit(HubOf(Change::Any), &unit);
}

void ReactiveContainer::NotifyReset(int oldCount) const {
  const Unit unit;
  Notify(Change::Reset, &unit, oldCount);
}

const std::shared_ptr<StreamHub>& ReactiveContainer::HubOf(Change change) const {
  if (!_hubs) {
    _hubs = std::make_shared<Hubs>();
    for (auto& hub : *_hubs) hub = StreamHub::Create();
  }
  return (*_hubs)[static_cast<size_t>(change)];
}
