#pragma once

#include <memory>
#include <optional>

#include "cooking/state/config/login_reward_configs.h"
#include "cooking/state/core/controller_state.h"

/// A gift on the days of a holiday, once per holiday, for a player who has reached its level. It waits for the
/// city map, where its window opens; closing the window grants it.
class Controller_Holiday_Reward final : public Controller_State<Controller_Holiday_Reward> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override { ReloadCurrentConfig(); }

  bool HasReward() const { return _current.has_value(); }
  bool CanShowWindow() const { return HasReward(); }
  const HolidaysConfig::EventRewardInfo* RewardInfo() const { return _current ? &*_current : nullptr; }
  int LastRewardedDay() const { return _lastRewardedDay; }

  void ReloadCurrentConfig();
  /// Finds the holiday of today that has not paid yet.
  void CheckTodayReward();
  void TryToApplyReward();

 private:
  int _lastRewardedDay = 0;
  /// Stored and restored as it was found.
  bool _canShowNewNYReward = true;
  std::shared_ptr<const HolidaysConfig> _config;
  std::optional<HolidaysConfig::EventRewardInfo> _current;
};
