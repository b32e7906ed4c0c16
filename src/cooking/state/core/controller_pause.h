#pragma once

#include <set>

#include "cooking/state/core/controller_state.h"

/// Whether the kitchen's time runs, and how fast.
class Controller_Pause final : public Controller_State<Controller_Pause> {
 public:
  static constexpr float TimeScaleStep = 10;

  using Controller_State::Controller_State;
  void Update() override;

  bool IsPaused() const;
  float CurTimeScale() const;
  /// What every timer of the kitchen advances by in this frame.
  float CurDeltaTime() const;

  /// The game stays paused until each holder has let go, so let go on every way out.
  void PauseBy(const void* holder);
  void UnpauseBy(const void* holder);
  bool IsPausedBy(const void* holder) const { return _pauseHolders.contains(holder); }

  /// Switches the debug speed on or off.
  void TimeScale() { _timeScale = _timeScale == 1 ? TimeScaleStep : 1; }
  void ForceTestTimeScale();

 private:
  std::set<const void*> _pauseHolders;
  float _timeScale = 1;
};
