#pragma once

#include "base/task.h"
#include "engine/scene/component.h"

/// The sparkle of a decoration being put in place: it gives itself back to the lobby's pool after a fixed time, so a
/// run of taps through the looks leaves no effects behind.
class ChangeObjectEffect final : public Component {
 public:
  void Describe(Fields& f) override;
  float GetSpawnedTime() const { return spawnedTime; }

  float spawnedTime = 1;

 private:
  void OnEnable() override;
  void OnDisable() override;
  Task<> Expire(float seconds);

  AnyTask _timer;
};
