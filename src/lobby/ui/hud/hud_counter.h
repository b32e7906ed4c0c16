#pragma once

#include <deque>

#include "base/date_time.h"
#include "base/reactive_property.h"
#include "engine/scene/component.h"
#include "lobby/economy/invalidate.h"

class Text;

/// Shows an amount when it is told to, not when it changes, so that a flying reward can bring the new value.
template <class T>
class HudCounter : public Component {
 protected:
  void Follow(ReadOnlyReactiveProperty<T> value, Invalidate::TargetType target) {
    Invalidate::Receive(target).Select([value] { return value.Value(); }).DistinctUntilChanged().Subscribe(
        this, &HudCounter::ShowFresh);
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

  void ShowFresh(T value) {
    Show(value);
    _updateTime = Clock::Now();
  }

  void OnArrival(T current) {
    if (_delayedValue.empty()) return ShowFresh(current);
    const Snapshot oldest = _delayedValue.front();
    _delayedValue.pop_front();
    oldest.Time > _updateTime ? Show(oldest.Value) : ShowFresh(current);
  }

  DateTime _updateTime;
  std::deque<Snapshot> _delayedValue;
};

/// A counter that writes plain digits into the text of its object.
class HudCounterText : public HudCounter<int> {
 protected:
  void Start(ReadOnlyReactiveProperty<int> value, Invalidate::TargetType target);

 private:
  void Show(int value) override;
};
