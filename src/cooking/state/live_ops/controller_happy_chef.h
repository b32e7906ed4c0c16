#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/state/config/happy_chef_config.h"
#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/level_id.h"

/// The event in which a run of wins brings bonuses into the kitchen.
class Controller_Happy_Chef final : public Controller_Unbuilt<Controller_Happy_Chef> {
 public:
  UNBUILT("happy chef");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool IsEventActive() const { return false; }
  std::string GetBonusVisitorName() const { return {}; }
  /// Grind, custom and extra-map levels never are.
  bool IsEnabledForLevelId(const LevelId&) const { return false; }
  /// The bonuses of the player's current step.
  const std::vector<HappyChefConfig::BonusInfo>& CurrentLevelBonuses() const {
    static const std::vector<HappyChefConfig::BonusInfo> none;
    return none;
  }
  std::optional<HappyChefConfig::GoldVisitorInfo> GoldVisitorInfo() const { return std::nullopt; }
  /// The streak is at stake from now on.
  void OnLevelStarted(const LevelId&) {}
};
REGISTER_STATE_CONTROLLER(Controller_Happy_Chef);
