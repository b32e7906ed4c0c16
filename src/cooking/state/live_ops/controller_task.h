#pragma once

#include "cooking/state/core/controller_unbuilt.h"

class LevelId;
struct LevelStats;

/// The daily tasks.
class Controller_Task final : public Controller_Unbuilt<Controller_Task> {
 public:
  UNBUILT("daily tasks");
  using Controller_Unbuilt::Controller_Unbuilt;

  void ApplyFinishLevel(const LevelId&, bool /*win*/, const LevelStats*) {}
  bool IsOpen() const { return false; }
  /// Opens the tasks once they are unlocked.
  bool TryOpen() { return false; }
};
REGISTER_STATE_CONTROLLER(Controller_Task);
