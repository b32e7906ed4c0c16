#pragma once

#include "base/date_time.h"
#include "base/unbuilt.h"
#include "engine/injection/service.h"

/// Runs the season pass.
class SeasonPassController final : public Service {
 public:
  /// None outside the lobby.
  static Ref<SeasonPassController> Instance() {
    UNBUILT("season pass");
    return nullptr;
  }

  /// The pass's last moment; the minimum date while no pass is set.
  static DateTime GetEndTime() {
    UNBUILT("season pass");
    return DateTime::MinValue();
  }

  void AddExp(int /*amount*/) { UNBUILT("season pass"); }
};
