#pragma once

#include <optional>

#include "cooking/balance/adaptive_region_state.h"
#include "cooking/balance/state_by_region.h"
#include "cooking/state/core/controller_state.h"

struct Level_Lose;
struct Level_Win;

/// The adaptive auto-balance: measures how many dishes a second (the den-sec) the player copes with. A sub-level asks
/// for some steps more than the region's latest wins did, and for one step less after each loss.
class Controller_Adaptive_Auto_Balance final : public Controller_State<Controller_Adaptive_Auto_Balance> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override { _state.Load(node); }
  void PostLoad() override;
  void Save(XmlNode node) override { _state.Save(node); }

  static bool IsFeatureDisabled();

  // Each of these is settled on first use, and holds until the sub-level is won.
  float InitSubLevelDenSec(const SubLevelId& id);
  /// A random offset to the density.
  float InitSubLevelDenOrderRand(const SubLevelId& id, float denOrder);
  float InitLevelTimeLevel(const SubLevelId& id, float time);

  float GetRegionDenSecAverage(const SubLevelId& id);
  /// The den-sec the sub-level was settled on, without settling it; none before.
  std::optional<float> SettledDenSec(const SubLevelId& id) const;

 private:
  void OnLevelWin(const Level_Win& e);
  void OnLevelLose(const Level_Lose& e);
  float GetDenSec(const SubLevelId& id);
  float Saved(float value);

  StateByRegion<AdaptiveAutoBalance::State_Region> _state;
};
