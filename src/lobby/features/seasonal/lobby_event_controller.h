#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/unbuilt.h"
#include "engine/injection/service.h"

/// Runs the seasonal events. The lists hold event keys, in the order of the table.
class LobbyEventController final : public Service {
 public:
  /// None outside the lobby.
  static Ref<LobbyEventController> Instance() {
    UNBUILT("seasonal events");
    return nullptr;
  }
  /// From the table alone, for those who ask before there is an instance.
  static std::vector<std::string> GetCurrentFlowerEventsForce() {
    UNBUILT("seasonal events");
    return {};
  }

  std::vector<std::string> GetCurrentFlowerEvents() const { return GetCurrentFlowerEventsForce(); }
  std::vector<std::string> GetCurrentEvents() const {
    UNBUILT("seasonal events");
    return {};
  }
  void AddCurrentEventPoint(int /*count*/, int /*questId*/ = 0, Vector3 /*position*/ = {}) {
    UNBUILT("seasonal events: a fourth parameter, the earned category, which is ETC unless given");
  }
};
