#pragma once

#include <optional>
#include <string>

#include "base/singleton.h"
#include "base/unbuilt.h"
#include "engine/render/sprite.h"

/// One promoted app.
struct VelkasConfigData {
  std::string icon;
  std::string url;
  std::string name;
};

/// Fetches the promotions of other apps, and remembers which the player has followed.
class VelkasController {
 public:
  static VelkasController* Instance() { return &Global<VelkasController>(); }

  std::optional<VelkasConfigData> GetData() const {
    UNBUILT("app promotions");
    return std::nullopt;
  }
  /// None until it is cached.
  Sprite GetIcon(const std::string& /*key*/) const {
    UNBUILT("app promotions");
    return {};
  }
  bool RewardAvailable() const {
    UNBUILT("app promotions");
    return false;
  }
  /// True the first time that link is opened.
  bool Goto(const std::string& /*url*/) {
    UNBUILT("app promotions");
    return false;
  }
};
