#pragma once

#include <string_view>

#include "base/unbuilt.h"
#include "engine/injection/service.h"

/// The decorations that the player owns.
class LobbyObjectController final : public Service {
 public:
  /// None outside the lobby.
  static Ref<LobbyObjectController> Instance() {
    UNBUILT("lobby decorations");
    return nullptr;
  }

  void AddLobbyObject(std::string_view /*key*/) { UNBUILT("lobby decorations"); }
};
