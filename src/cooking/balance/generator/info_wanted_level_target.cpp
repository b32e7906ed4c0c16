/*
 * Turns the target of a sub-level into the amounts its orders must reach, and tells whether given
 * totals reach them. Init starts from the bare target of ReInitTarget, which clears the old
 * amounts, so the extras have to be added after it. The wanted foods or visitors, once reached,
 * are enough by themselves.
 */
#include "cooking/balance/generator/info_wanted_level_target.h"

#include "cooking/balance/distributor_auto_balance_data.h"
#include "framework/log/log.h"

using enum LevelTarget::Types;

void Info_Wanted_Level_Target::Init(const SubLevelId& subLevelId, const LevelTarget& target, bool withoutTimer,
                                    int plusGoal) {
  ReInitTarget(target);
  if (TargetType == Tips || TargetType == Money)
    _wantedCombo = Distributor_Auto_Balance_Data::GetFixedCombo(subLevelId);
  if (TargetType == Dishes) _wantedFoods += plusGoal;
  if (TargetType == Likes && withoutTimer) _wantedVisitors += plusGoal;
}

void Info_Wanted_Level_Target::ReInitTarget(const LevelTarget& target) {
  Clear();
  TargetCount = target.Count;
  TargetType = target.Type;
  switch (TargetType) {
    case Tips:
    case Money: _wantedPrice = TargetCount; break;
    case Dishes: _wantedFoods = TargetCount; break;
    case Visitors:
    case Likes: _wantedVisitors = TargetCount; break;
    // Until the combo count has worked out how many it takes.
    case Combo: _wantedFoods = 1; break;
    // An unknown type leaves every wanted amount at 0, so CheckTarget() is false.
    default: Log::TraceErrorFormat(Tag_Cooking_Log::AutoBalance, "Unknown SubLevelTarget: {0}", TargetType);
  }
}

bool Info_Wanted_Level_Target::CheckTargetForFill(int foods, int visitors, int price, int tips, int combo) const {
  if (_wantedFoods >= 1 && foods >= _wantedFoods) return true;
  if (_wantedVisitors >= 1 && visitors >= _wantedVisitors) return true;
  if (TargetType == Combo) return combo >= _wantedCombo;
  // Fixed combo money lowers the bar: with 500 wanted and 60 fixed, price, tips and combo must
  // together make 440.
  return _wantedPrice >= 1 && CheckPriceForFill(price, tips, combo);
}
