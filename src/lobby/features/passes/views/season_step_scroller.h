#pragma once

#include "base/task.h"

/// What a pass's step list offers the views inside and around it.
class ISeasonStepScrollerViewController {
 public:
  virtual ~ISeasonStepScrollerViewController() = default;
  /// Rebuilds the list and scrolls to the step the pass has reached.
  virtual Task<> Reload() = 0;
  /// Redraws the cells in sight, or reloads a list not built yet.
  virtual void Refresh() = 0;
  /// Rebuilds the list where it stands.
  virtual Task<> ReloadCurrent() = 0;
  virtual Task<> MoveToStep(int entry, float seconds, bool forceReload) = 0;
};
