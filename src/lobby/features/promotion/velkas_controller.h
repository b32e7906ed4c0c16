#pragma once

#include <optional>
#include <string>

#include "base/object.h"
#include "base/signal.h"
#include "base/singleton.h"
#include "engine/render/sprite.h"
#include "lobby/data/reward_data.h"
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
  /// A followed link's reward waits to be granted.
  static bool IsRewardWaiting();
  /// The thank-you for a followed link: the first reward of the tables' "Velkas_Reward"; none without that row.
  static std::optional<RewardData> Reward();
  /// Grants the reward in the lobby, shows it in "CookReward" and records it as granted.
  void CliamReward();
  /// Records the reward as granted, by whoever paid it, and saves at once so that it is never paid twice.
  static void MarkRewardClaimed();

  /// An icon has arrived.
  Signal<> OnIconChanged;

 private:
  Ref<IVelkasManager> _manager;
};
