#pragma once

#include <deque>
#include <optional>
#include <utility>

#include "base/date_time.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "base/reactive_property.h"
#include "base/scheduler.h"
#include "economy/invalidate.h"
#include "engine/scene/component.h"

class Text;

/// Shows an amount when it is told to, not when it changes, so that a flying reward can bring the new value.
template <class T>
class HudCounter : public Component {
 protected:
  void Follow(ReadOnlyReactiveProperty<T> value, Invalidate::TargetType target) {
    MessageBroker::Receive<Invalidate>().Subscribe(this, [this, target](const Invalidate& notice) {
      const bool isTakeOff = notice.invalidateType == Invalidate::InvalidateType::DelayedBefore;
      const bool isOurs = notice.targetType == target || notice.targetType == Invalidate::TargetType::All;
      if (isTakeOff && isOurs) _takeOffFrame = FrameTime::FrameCount();
    });
    Invalidate::Receive(target).Subscribe(this, [this, value] { OnNotice(value); });
    Invalidate::DelayedReceive(target, false).Subscribe(this, [this, value] {
      _delayedValue.push_back({value.Value(), Clock::Now()});
    });
    Invalidate::DelayedReceive(target, true).Subscribe(this, [this, value] { OnArrival(value.Value()); });
  }

  virtual void Show(T value) = 0;

 private:
  /// The amount as it was when a flight set off.
  struct Snapshot {
    T Value;
    DateTime Time;
  };

  /// A little longer than a flight, in case one never lands.
  static constexpr double LongestHold = 1.2;

  void OnNotice(ReadOnlyReactiveProperty<T> value) {
    // A refresh of everything that leaves this amount as it was must not show a grant still in flight.
    if (std::exchange(_lastSeen, value.Value()) == value.Value()) return;
    // A grant that flies at once is the flight's to bring.
    if (FrameTime::FrameCount() - _takeOffFrame <= 1) {
      Scheduler::After(LongestHold, {this, [this, value] { ShowFresh(value.Value()); }});
    } else {
      ShowFresh(value.Value());
    }
  }

  void ShowFresh(T value) {
    Show(value);
    _updateTime = Clock::Now();
  }

  void OnArrival(T current) {
    // Flights that were cut short, or landed together, would leave the counter one flight behind for good.
    std::erase_if(_delayedValue,
                  [](const Snapshot& past) { return (Clock::Now() - past.Time).TotalSeconds() > LongestHold; });
    if (_delayedValue.empty()) return ShowFresh(current);
    const Snapshot oldest = _delayedValue.front();
    _delayedValue.pop_front();
    oldest.Time > _updateTime ? Show(oldest.Value) : ShowFresh(current);
  }

  /// The amount the last notice found; none before the first.
  std::optional<T> _lastSeen;
  int64_t _takeOffFrame = -2;
  DateTime _updateTime;
  std::deque<Snapshot> _delayedValue;
};

/// A counter that writes plain digits into the text of its object.
class HudCounterText : public HudCounter<int> {
 protected:
  void Start(ReadOnlyReactiveProperty<int> value, Invalidate::TargetType target);
  void Show(int value) override;
};
