#pragma once

#include <string>

#include "cooking/state/core/controller_state.h"

struct Reward_Collected;

namespace EventMaps {
/// Throws unless the event's map is open.
void RequireOpenMap(bool isMapActive, const std::string& controller, const char* operation);
void GoToStartScene(bool reset);
void GoToStartUpScene();
bool IsCityValid(const std::string& cityName);
bool IsTimeKnown();
}  // namespace EventMaps

/// What the event maps' controllers share: the bookkeeping of their map, the ways off it, the first steps of their
/// schedule's update, and the wait for a prize to be collected. `T` gives `GoToCity`, `ResetMapState`,
/// `OnRewardCollected`, and for the schedule `UpdateEventTimer`, `EndEvent`, `ResetEvent` and `GetEventInfo`.
template <class T>
class Controller_Event_Map : public Controller_State<T> {
 public:
  using Controller_State<T>::Controller_State;

  void Reset() override {
    WaitForCollect(false);
    Controller_State<T>::Reset();
  }

  bool IsMapActive() const { return _isMapActive; }
  bool IsConfigOutdated() const { return _isConfigOutdated; }
  bool TryGoToCity(const std::string& cityName) {
    if (!EventMaps::IsCityValid(cityName)) return false;
    Self().GoToCity(cityName);
    return true;
  }
  /// A copy of the city goes: leaving the map forgets it.
  void GoBackToCity() {
    const std::string city = _lastCityName;
    Self().GoToCity(city);
  }
  void GoToStart(bool reset = false) {
    LeaveMap("GoToStart");
    EventMaps::GoToStartScene(reset);
  }
  void GoToStartUp() {
    LeaveMap("GoToStartUp");
    EventMaps::GoToStartUpScene();
  }

 protected:
  /// The steps that begin every update of the schedule: false once one of them has settled it. While the config is
  /// outdated only the timer runs; without runs an active one ends; without time nothing happens; and an ended run
  /// waits to be closed, or is dropped when its config has gone.
  bool PassesCommonChecks(bool hasRuns) {
    T& self = Self();
    if (_isConfigOutdated) {
      if (EventMaps::IsTimeKnown() && !self.NeedToEndLastEvent() && self.IsEventActive()) self.UpdateEventTimer();
      return false;
    }
    if (!hasRuns) {
      if (self.IsEventActive()) self.EndEvent();
      return false;
    }
    if (!EventMaps::IsTimeKnown()) return false;
    if (self.NeedToEndLastEvent()) {
      if (!self.GetEventInfo(self.LastEventName())) self.ResetEvent(true);
      return false;
    }
    return true;
  }
  /// Throws unless the map is open, and closes it.
  void LeaveMap(const char* operation) {
    EventMaps::RequireOpenMap(_isMapActive, this->DebugName(), operation);
    Self().ResetMapState(true);
  }
  void SaveAll() {
    if (this->Owner) this->Owner->Save();
  }
  void WaitForCollect(bool wait) {
    if (wait == _waitsForCollect) return;
    _waitsForCollect = wait;
    if (wait) {
      EventManager::Subscribe(&Self(), &T::OnRewardCollected);
    } else {
      EventManager::Unsubscribe(&Self(), &T::OnRewardCollected);
    }
  }

  bool _isConfigOutdated = true;
  bool _isMapActive = false;
  std::string _lastCityName;

 private:
  T& Self() { return static_cast<T&>(*this); }

  bool _waitsForCollect = false;
};
