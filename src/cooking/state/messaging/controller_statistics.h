#pragma once

#include <string_view>

#include "base/date_time.h"
#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/booster_name.h"

class RegionId;

/// Counts and reports what the player does in the cooking mode.
class Controller_Statistics final : public Controller_Unbuilt<Controller_Statistics> {
 public:
  UNBUILT("cooking statistics");
  using Controller_Unbuilt::Controller_Unbuilt;

  /// The product's id; empty before the first.
  std::string LastPurchase() const { return {}; }
  DateTime LastPurchaseDate() const { return {}; }
  float SecondsInGame() const { return 0; }
  /// A global level index.
  int MostRecentLevelStart() const { return -1; }

  void RequireUpdate(bool /*isDeprecated*/, bool /*withNotice*/) {}
  void AddToABTest(std::string_view /*test*/, std::string_view /*group*/) {}
  void RemoveFromABTest(std::string_view /*test*/, std::string_view /*group*/) {}
  void SwitchBundles(std::string_view /*eventName*/, bool /*isOn*/) {}

  void RestoreAllLives(int /*spoons*/) {}
  void GetNewBoosts(BoosterName, int /*count*/) {}
  void GetOneBoost(std::string_view /*booster*/) {}
  void BuyOneBooster(std::string_view /*booster*/, int /*spoons*/) {}
  void BuyBoosterPack(std::string_view /*pack*/, std::string_view /*booster*/, int /*spoons*/) {}

  void GrindLevelSpeedup(std::string_view /*cityName*/, int /*spoons*/) {}
  void LevelRewardReal(bool /*won*/, int /*spoons*/) {}
  void ProgressStepCustomEvent(int /*globalLevelIndex*/) {}
  void UpgradeItem(std::string_view /*name*/, int /*level*/, int /*gold*/, const RegionId&) {}
};
REGISTER_STATE_CONTROLLER(Controller_Statistics);
