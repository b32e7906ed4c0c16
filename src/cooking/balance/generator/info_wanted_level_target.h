#pragma once

#include "cooking/state/config/level_target.h"

class SubLevelId;

/// What the orders of a generated sub-level must reach. A wanted value of 0 does not apply.
class Info_Wanted_Level_Target {
 public:
  void Init(const SubLevelId& subLevelId, const LevelTarget& target, bool withoutTimer, int plusGoal);
  /// The bare target: nothing to spare, and no fixed combo money.
  void ReInitTarget(const LevelTarget& target);
  void Clear() { _wantedVisitors = _wantedFoods = _wantedPrice = _wantedCombo = 0; }

  bool CheckTarget() const { return _wantedFoods > 0 || _wantedVisitors > 0 || _wantedPrice > 0; }
  bool CheckTargetForFill(int foods, int visitors, int price, int tips, int combo) const;
  bool CheckPriceForFill(int price, int tips, int combo) const {
    return price + tips + combo >= _wantedPrice - _wantedCombo;
  }

  void SetWantedFood(int foods) { _wantedFoods = foods; }
  void SetWantedVisitors(int visitors) { _wantedVisitors = visitors; }
  int GetWantedFoods() const { return _wantedFoods; }
  int GetWantedVisitors() const { return _wantedVisitors; }
  int GetWantedPriceWithoutCombo(int combo) const { return _wantedPrice - combo; }

  int TargetCount = 0;
  LevelTarget::Types TargetType = LevelTarget::Types::Tips;

 private:
  int _wantedVisitors = 0, _wantedFoods = 0, _wantedPrice = 0, _wantedCombo = 0;
};
