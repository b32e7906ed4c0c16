/*
 * Rates a sub-level by a weighted average of seven values, each brought to a scale of 0 to 10
 * where more means harder. `GetTotalValue` walks the `Parameters` table, asks each row for its
 * value and for its weight under the current target, then applies a factor for the kind of level
 * and a surcharge for its limit. Most values come from `Controller_Auto_Balance`, while current
 * density and possible combo come from the running kitchen.
 */
#include "cooking/balance/difficulty_calculated.h"

#include <algorithm>

#include "base/format.h"
#include "base/math.h"
#include "cooking/balance/balanced_kitchen.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/helper_auto_balance_level.h"
#include "cooking/state/config/auto_balance_info.h"

namespace {

using enum LevelTarget::Types;
constexpr float Top = Controller_Auto_Balance::DiffValueBase;

Controller_Auto_Balance& Balance() { return *Controller_Auto_Balance::Instance(); }
const AutoBalanceInfo& Info() { return Controller_Auto_Balance::Info(); }

float OnScale(float value) { return Math::Clamp(value, 0.f, Top); }
// Maps `min` to 0 and `max` to 10, so 3 in a range of 2 to 6 gives 2.5. A range without width
// gives 0, which the callers that subtract from `Top` turn into 10.
float Within(float value, float min, float max) { return max > min ? OnScale((value - min) / ((max - min) / Top)) : 0; }
float Within(TimeDelta value, const TimeInterval& range) {
  return Within(value.Sec(), range.Min.Sec(), range.Max.Sec());
}
template <class T>
float Within(T value, const NumberInterval<T>& range) {
  return Within(value, range.Min, range.Max);
}

float SpawnValue(const LevelContext& context) {
  const TimeInterval& range = context.IsWhiteSpawn() ? Info().WhiteSpawn : Info().BlackSpawn;
  // Turned round, because a shorter spawn time is harder.
  return Top - Within(Balance().GetSpawnTime(context.SubLevelId), range);
}

float DensityValue(const LevelContext& context) {
  if (!IBalancedKitchen::Current()) return 0;
  const bool isWhite = context.IsWhiteDensity();
  const float value =
      Within(Helper_Auto_Balance_Level::GetCurDensity(), isWhite ? Info().WhiteDensity : Info().BlackDensity);
  // Black density is turned round, except when the target is dishes.
  return isWhite || context.TargetType == Dishes ? value : Top - value;
}

float ComboValue(const LevelContext& context) {
  if (!IBalancedKitchen::Current()) return 0;
  const float possible = Helper_Auto_Balance_Level::GetCurMaxPossibleCombo();
  // No possible combo at all rates as hardest; a negative figure rates as 0.
  if (possible <= 0) return possible == 0 ? Top : 0;

  float needed = 0;
  if (context.TargetType == Combo) needed = context.TargetCount;
  if (context.TargetType == Money) {
    const float level = Balance().GetComboLevel(context.SubLevelId);
    // A negative level means the sub-level fixes its combo money, so that amount is used.
    // Otherwise the level is a share: 0.3 of a possible 40 needs 12, which rates 3.
    needed = level < 0 ? context.Combo : possible * level;
  }
  return Within(needed, 0, possible);
}

float PlusGoalValue(const LevelContext& context) {
  return Top - Within(Balance().GetPlusGoal(context.SubLevelId), Info().PlusGoal);
}

float TipsValue(const LevelContext& context) {
  return Within(Balance().GetTipsLevel(context.SubLevelId), Info().TipsLevel);
}

float WaitValue(const LevelContext& context) {
  return Top - Within(Balance().GetWaitTime(context.SubLevelId), Info().Wait);
}

/// By the seconds that the timer leaves for each dish.
float MaxCookValue(const LevelContext& context) {
  if (!context.HasTimer) return 0;
  // A timer of 90 seconds for 60 dishes leaves 1.5 each, halfway from 1 to 2, and rates 5. For
  // likes the seconds are divided by the density before they are compared.
  const float seconds = context.Timer.Sec() / context.TargetCount;
  if (context.TargetType == Dishes) return Top - Within(seconds, 1, 2);
  if (context.TargetType == Likes) return Top - Within(seconds / Balance().GetDensity(context.SubLevelId), 1.8f, 3.4f);
  return 0;
}

/// One ingredient of the difficulty, with its weight for each kind of target.
struct Parameter {
  const char* DebugName;
  float (*Calculate)(const LevelContext&);
  float Money, TimedDishes, Dishes, TimedLikes, Likes, Combo;

  float GetValue(const LevelContext& context) const {
    if (!Balance().IsEnabledForSubLevel(context.SubLevelId)) return 0;
    // Runs even where the weight is 0, so each function must cope with any target.
    return Calculate(context) + Controller_Auto_Balance::DiffValueOffset;
  }

  float GetWeight(const LevelContext& context) const {
    // The enumerators are spelled out in full because the weight fields of the same names hide
    // them here.
    switch (context.TargetType) {
      case LevelTarget::Types::Money: return Money;
      case LevelTarget::Types::Dishes: return context.HasTimer ? TimedDishes : Dishes;
      case LevelTarget::Types::Likes: return context.HasTimer ? TimedLikes : Likes;
      case LevelTarget::Types::Combo: return Combo;
      default: return 0;
    }
  }
};

// The numbers follow the order of the weight fields. Only their proportions within one column
// matter, since the total is divided by their sum: for timed dishes `maxCook` has 20 of 28.
constexpr Parameter Parameters[] = {
    {"spawn", SpawnValue, 6, 1, 10, 0, 1, 3},      {"density", DensityValue, 5, 5, 10, 6, 3, 3},
    {"combo", ComboValue, 4, 0, 0, 0, 0, 5},       {"plus", PlusGoalValue, 0, 1, 1, 0, 1, 0},
    {"tips", TipsValue, 1, 0, 0, 0, 0, 0},         {"wait", WaitValue, 6, 1, 5, 6, 15, 3},
    {"maxCook", MaxCookValue, 0, 20, 0, 15, 0, 0},
};

float LevelTypeFactor(const LevelContext& context) {
  if (context.HasTimer) return 1;
  return context.TargetType == Dishes ? 0.15f : context.TargetType == Likes ? 0.9f : 1;
}

float LimitSurcharge(const LevelContext& context) {
  const LevelTarget::Types target = context.TargetType;
  if (!context.Limit || (target != Money && target != Dishes && target != Likes)) return 0;
  switch (context.Limit->Type) {
    case LevelLimit::Types::NotOvercook: return target == Money ? 1 : 0.5f;
    case LevelLimit::Types::DontUseTrash: return target == Money ? 2 : 1;
    case LevelLimit::Types::NotAwayVisitors: return target == Dishes ? 0 : 1;
    default: return 0;
  }
}

}  // namespace

float Difficulty_Calculated::GetTotalValue(const LevelContext& context) {
  if (!Balance().IsEnabledForSubLevel(context.SubLevelId)) return 0;
  float total = 0, weights = 0;
  for (const Parameter& parameter : Parameters) {
    const float weight = parameter.GetWeight(context);
    total += parameter.GetValue(context) * weight;
    weights += weight;
  }
  // The surcharge comes after the factor and isn't scaled by it. Untimed dishes with an average of
  // 8 give 1.2, and a ban on the trash makes that 2.2. A target without weights gives 0 instead of
  // a division by zero.
  return weights > 0 ? OnScale(total / weights * LevelTypeFactor(context) + LimitSurcharge(context)) : 0;
}

std::vector<std::string> Difficulty_Calculated::DescribeValues(const LevelContext& context) {
  std::vector<std::string> lines;
  for (const Parameter& parameter : Parameters)
    lines.push_back(Format("{0}: {1:N1}", parameter.DebugName, parameter.GetValue(context)));
  return lines;
}
