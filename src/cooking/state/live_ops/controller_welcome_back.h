#pragma once

#include <memory>
#include <optional>

#include "cooking/state/config/login_reward_configs.h"
#include "cooking/state/core/controller_state.h"

struct Map_Open;

/// A gift for a player who comes back after a while away: the longest absence of the configured types that the
/// player's covers, for payers or for the others. It is measured once a run, at the first entry to a city map, and
/// its window opens there; closing the window grants it.
class Controller_Welcome_Back final : public Controller_State<Controller_Welcome_Back> {
 public:
  explicit Controller_Welcome_Back(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override { ReloadCurrentConfig(); }
  void TryRefreshConfig() override { ReloadCurrentConfig(); }

  bool HasReward() const { return _current.has_value(); }
  bool CanShowWindow() const { return HasReward(); }
  const WelcomeBackConfig::EventRewardInfo* RewardInfo() const { return _current ? &*_current : nullptr; }
  int LastRewardedDay() const { return _lastRewardedDay; }

  void ReloadCurrentConfig();
  void CheckTodayReward();
  void TryToApplyReward();

 private:
  void OnMapOpen(const Map_Open& e);

  int _lastRewardedDay = 0;
  std::shared_ptr<const WelcomeBackConfig> _config;
  /// Longest delay first.
  std::vector<WelcomeBackConfig::EventRewardInfo> _types;
  std::optional<WelcomeBackConfig::EventRewardInfo> _current;
  bool _checkedThisRun = false;
};
