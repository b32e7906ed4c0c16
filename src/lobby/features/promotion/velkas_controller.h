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
    UNBUILT("remote switches: VelkasManager's Config");
    return std::nullopt;
  }
  /// None until it is cached.
  Sprite GetIcon(const std::string& /*key*/) const {
    UNBUILT("remote switches: VelkasManager's CacheIcons");
    return {};
  }
  /// There is a promotion that the player has not followed yet.
  bool RewardAvailable() const;
  /// True the first time that link is opened.
  bool Goto(const std::string& url);
};
