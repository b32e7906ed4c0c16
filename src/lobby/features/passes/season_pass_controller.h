#pragma once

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

  void AddExp(int /*amount*/) { UNBUILT("season pass"); }
};
