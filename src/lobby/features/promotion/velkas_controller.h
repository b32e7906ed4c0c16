#pragma once

#include <optional>
#include <string>

#include "base/object.h"
#include "base/signal.h"
#include "base/singleton.h"
#include "engine/render/sprite.h"
#include "lobby/features/promotion/velkas_manager.h"

/// Fetches the promotions of other apps, and remembers which the player has followed.
class VelkasController {
 public:
  static VelkasController* Instance() { return &Global<VelkasController>(); }

  /// Starts the manager once; later calls do nothing.
  void Init();
  std::optional<VelkasConfigData> GetData() const { return _manager ? _manager->Config() : std::nullopt; }
  /// None until it is cached.
  Sprite GetIcon(const std::string& key) const;
  /// There is a promotion that the player has not followed yet.
  bool RewardAvailable() const;
  /// True the first time that link is opened.
  bool Goto(const std::string& url);

  /// An icon has arrived.
  Signal<> OnIconChanged;

 private:
  Ref<IVelkasManager> _manager;
};
