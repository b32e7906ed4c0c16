#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "framework/context/single.h"

/// Frees memory on request, and when the device runs low. Whoever holds a cache registers to drop it.
class MemoryManager final : public Behaviour_Single<MemoryManager> {
 public:
  static constexpr float MaxFreeInterval = 10;

  /// The callback is told whether the clearing is forced.
  void RegisterForBeforeMemoryWarning(Action<bool> callback) { _beforeCallbacks.push_back(std::move(callback)); }
  /// Unless forced, does nothing soon after start-up or after a warning.
  bool TrySafeClearMemory(bool force);
  void OnMemoryWarning();

  /// How many warnings in a row came in one scene.
  int SceneFreeTimes() const { return _sceneFreeTimes; }

 private:
  void OnWake() override;

  std::vector<Action<bool>> _beforeCallbacks;
  float _lastFreeTime = 0;
  std::string _lastSceneName;
  int _sceneFreeTimes = 0;
};
