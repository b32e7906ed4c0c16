#pragma once

#include "cooking/balance/info_levels_state.h"
#include "cooking/balance/state_by_region.h"
#include "cooking/state/core/controller_state.h"

struct Level_Lose;
struct Level_Win;
struct SubLevelBalanceInfo;
struct SubLevelInfo;

/// Counts each sub-level's losses since its last win, and swaps its hard balance for its easy one after enough of them.
class Controller_Independent_Auto_Balance final : public Controller_State<Controller_Independent_Auto_Balance> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override { _state.Load(node); }
  void PostLoad() override;
  void Save(XmlNode node) override { _state.Save(node); }

  /// The default balance, unless the sub-level has both a hard and an easy one.
  const SubLevelBalanceInfo& GetLevelBalance(const SubLevelId& id, const SubLevelInfo& info, int failsAmount) const;
  const SubLevelBalanceInfo& GetGrindBalance(const SubLevelInfo& info) const;
  /// -1 while the feature is off.
  int GetLoseCount(const SubLevelId& id) const;

 private:
  struct State_Region {
    Info_Levels_State<int> Losses;

    void Load(XmlNode node);
    void Save(XmlNode node) const;
  };

  void OnLevelWin(const Level_Win& e);
  void OnLevelLose(const Level_Lose& e);

  StateByRegion<State_Region> _state;
};
