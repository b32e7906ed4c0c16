/*
 * Works out the values that shape a sub-level's difficulty and steps them for its city. A read
 * takes a raw value, mostly the city's, and passes it through the sub-level's own limits; an
 * update asks which direction is harder, steps the raw value that way or the opposite way, and
 * stores it in the city's state. The template holds this flow, and the containers supply the
 * field, the direction, the limits and the step. City state lives in the owning controller, while
 * the spawn container also holds one calculated interval that overrides the city's.
 */
#include "cooking/balance/auto_balance_containers.h"

#include <algorithm>

#include "base/math.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/state/config/auto_balance_info.h"

namespace {

using AutoBalance::State_Params;
using Change = Base_Auto_Balance_Container::ChangeType;
using enum Base_Auto_Balance_Container::ChangeType;
using enum LevelTarget::Types;

const AutoBalanceInfo& Info() { return Controller_Auto_Balance::Info(); }
bool IsGrind(const LevelContext& context) { return context.SubLevelId.IsGrindSubLevel(); }
const std::string& CityOf(const LevelContext& context) { return context.SubLevelId.LevelId().RegionId().CityName(); }

/// The other targets do not depend on the pace.
bool IsPaced(const LevelContext& context) {
  const LevelTarget::Types type = context.TargetType;
  return type == Money || type == Dishes || type == Likes || type == Combo;
}

// Anything but Increase steps down, so None has to be filtered out before the call, as Update
// does.
template <class Interval, class T>
T Stepped(const Interval& interval, T current, Change change) {
  return change == Increase ? interval.IncreaseValue(current) : interval.DecreaseValue(current);
}

/// The stricter of the first rule for the target and the first for the limit. Rules only ever shorten a time.
TimeDelta RuleOffset(const LevelContext& context, TimeDelta BalanceRule::* time) {
  // Looks up one rule's offset, with zero when no rule matches. As zero also takes part in the
  // minimum below, offsets of -2 s and -3 s give -3 s, and a positive one has no effect.
  const auto offsetOf = [&](auto matches) {
    const auto rule = std::ranges::find_if(Info().Rules, matches);
    return rule == Info().Rules.end() ? TimeDelta() : (*rule).*time;
  };
  return std::min({TimeDelta(), offsetOf([&](const BalanceRule& rule) {
                     return rule.Target && rule.Target->Type == context.TargetType;
                   }),
                   offsetOf([&](const BalanceRule& rule) { return context.Limit && rule.Limit == context.Limit; })});
}

const TimeInterval& SpawnInterval(const LevelContext& context) {
  return context.IsWhiteSpawn() ? Info().WhiteSpawn : Info().BlackSpawn;
}

bool EnoughCustomersCome(const LevelContext& context, TimeDelta spawn) {
  constexpr float MaxDishesPerCustomer = 3;
  // For a dish target each visitor counts as three dishes, so 30 dishes need 10 visitors; other
  // targets count one per visitor, so 30 likes need 30.
  const int visitors =
      Controller_Auto_Balance::GetVisitorCountFromTime(context.Timer.Sec(), spawn.Sec(), context.FirstSpawn.Sec());
  return visitors * (context.TargetType == Dishes ? MaxDishesPerCustomer : 1) >= context.TargetCount;
}

}  // namespace

template <class T>
void Container_Auto_Balance<T>::Update(bool difficultyUp, const LevelContext& context) {
  const Change harder = GetValueChange(context);
  // This must come before the reversal below, which would turn None into Increase and step a value
  // the sub-level does not use.
  if (harder == None) return;
  const Change easier = harder == Increase ? Decrease : Increase;
  // The raw value is stepped, not the limited one, so that the narrow range of one sub-level is
  // not written into the city's value.
  Stored(context) = ChangeValue(context, GetRawValue(context), difficultyUp ? harder : easier);
}

template <class T>
T Container_Auto_Balance<T>::GetLimitedEasiestValue(const LevelContext& context) const {
  // Starts from the end of the global interval instead of the city's value, so neither the city's
  // progress nor the rule offsets play a part.
  return LimitValue(context, State_Params::Easiest(Info()).*GetField(context));
}

template <class T>
T Container_Auto_Balance<T>::GetLimitedHardestValue(const LevelContext& context) const {
  return LimitValue(context, State_Params::Hardest(Info()).*GetField(context));
}

template <class T>
T Container_Auto_Balance<T>::GetCityValue(const LevelContext& context) const {
  // A custom sub-level is flagged to the owner, which picks the parameters; Stored skips this
  // choice and reaches the city's own state.
  const bool isCustom = Controller_Auto_Balance::IsCustomSubLevelId(context.SubLevelId);
  return _owner.GetCityParams(CityOf(context), isCustom).*GetField(context);
}

template <class T>
T& Container_Auto_Balance<T>::Stored(const LevelContext& context) const {
  // Gives a writable reference even from a const method, because the state belongs to the owner
  // and not to the container.
  return _owner.GetCityState(CityOf(context)).Params.*GetField(context);
}

// The template's larger methods are defined in this source file, so each value type needs an
// instantiation here; a container of a new type would not link without one.
template class Container_Auto_Balance<TimeDelta>;
template class Container_Auto_Balance<float>;
template class Container_Auto_Balance<int>;

// Spawn

void Container_Spawn_Time::SetCalculatedSpawn(const SubLevelId& subLevelId, TimeDelta value) {
  _calculatedSubLevelId = subLevelId;
  _curCalculatedSpawn = value;
}

bool Container_Spawn_Time::IsCalculated(const LevelContext& context) const {
  // Both tests are needed: the interval belongs to a single sub-level, and zero means that none is
  // set.
  return _calculatedSubLevelId == context.SubLevelId && !_curCalculatedSpawn.IsZero();
}

Container_Spawn_Time::Field Container_Spawn_Time::GetField(const LevelContext& context) const {
  return context.IsWhiteSpawn() ? &State_Params::WhiteSpawnTime : &State_Params::BlackSpawnTime;
}

TimeDelta Container_Spawn_Time::GetRawValue(const LevelContext& context) const {
  // A calculated interval comes first, even on a grind level; a grind level otherwise takes the
  // interval from its own context.
  if (IsCalculated(context)) return _curCalculatedSpawn;
  if (IsGrind(context)) return context.Spawn;
  // The global limit comes after the rule offset, so a rule cannot push the time out of the
  // interval: 6 s with an offset of -2 s and a minimum of 5 s gives 5 s.
  return SpawnInterval(context).LimitValue(GetCityValue(context) + RuleOffset(context, &BalanceRule::Spawn));
}

TimeDelta Container_Spawn_Time::LimitValue(const LevelContext& context, TimeDelta current) const {
  TimeDelta spawn = Math::Clamp(current, context.MinSpawn, context.MaxSpawn);
  const bool needsCustomers = context.TargetType == Likes || context.TargetType == Dishes;
  // A calculated interval is clamped but not shortened further, and without a timer there is no
  // deadline that too few customers could miss.
  if (!context.HasTimer || !needsCustomers || IsCalculated(context)) return spawn;

  // Shortens the interval by whole seconds until enough customers come or another step would pass
  // the minimum. From 5.5 s with a minimum of 3 s it tries 4.5 s and 3.5 s, then stops even if the
  // target is still out of reach.
  const TimeDelta step = TimeDelta::FromSec(1);
  while (!EnoughCustomersCome(context, spawn) && spawn - step >= context.MinSpawn) spawn -= step;
  return spawn;
}

Change Container_Spawn_Time::GetValueChange(const LevelContext& context) const {
  if (!IsPaced(context) || IsGrind(context) || IsCalculated(context)) return None;
  // Where a crowd makes the level harder, customers must come faster to raise the difficulty;
  // where a crowd helps, they must come more slowly.
  return context.IsWhiteSpawn() ? Decrease : Increase;
}

TimeDelta Container_Spawn_Time::ChangeValue(const LevelContext& context, TimeDelta current, Change change) const {
  return Stepped(SpawnInterval(context), current, change);
}

// Wait

TimeDelta Container_Wait_Time::GetRawValue(const LevelContext& context) const {
  if (IsGrind(context)) return context.Wait;
  // As with spawning, the rule offset goes in before the global limit, and the sub-level's own
  // range follows in LimitValue.
  return Info().Wait.LimitValue(GetCityValue(context) + RuleOffset(context, &BalanceRule::Wait));
}

TimeDelta Container_Wait_Time::LimitValue(const LevelContext& context, TimeDelta current) const {
  return Math::Clamp(current, context.MinWait, context.MaxWait);
}

Change Container_Wait_Time::GetValueChange(const LevelContext& context) const {
  if (!IsPaced(context) || IsGrind(context)) return None;
  // Against the clock, a customer who lingers blocks a seat.
  return context.TargetType == Money && context.HasTimer ? Increase : Decrease;
}

TimeDelta Container_Wait_Time::ChangeValue(const LevelContext&, TimeDelta current, Change change) const {
  return Stepped(Info().Wait, current, change);
}

// Density

Container_Density::Field Container_Density::GetField(const LevelContext& context) const {
  return context.IsWhiteDensity() ? &State_Params::WhiteDensity : &State_Params::BlackDensity;
}

float Container_Density::LimitValue(const LevelContext& context, float current) const {
  return Math::Clamp(current, context.MinDensity, context.MaxDensity);
}

Change Container_Density::GetValueChange(const LevelContext& context) const {
  if (!IsPaced(context)) return None;
  // More dishes per customer is harder for likes and for untimed dish targets; for the other paced
  // targets fewer is harder. Grind levels are not excluded here, so they also move the city's
  // density.
  return context.TargetType == Likes || (context.TargetType == Dishes && !context.HasTimer) ? Increase : Decrease;
}

// The unnamed parameter is the raw value that Update passes in. If a grind level reads 3 while the
// city stands at 1.5, the step starts from 1.5.
float Container_Density::ChangeValue(const LevelContext& context, float, Change change) const {
  // From the city's own value, since a grind level reads the hardest one.
  return Stepped(context.IsWhiteDensity() ? Info().WhiteDensity : Info().BlackDensity, Stored(context), change);
}

// Combo

float Container_Combo::GetRawValue(const LevelContext& context) const {
  return context.HasFixedCombo() ? -1 : GetCityValue(context);
}

float Container_Combo::LimitValue(const LevelContext& context, float current) const {
  // The fixed case is tested again because the easiest and hardest reads come here without
  // GetRawValue, and because clamping would lift -1 into the normal range.
  return context.HasFixedCombo() ? -1 : Math::Clamp(current, context.MinComboLvl, context.MaxComboLvl);
}

Change Container_Combo::GetValueChange(const LevelContext& context) const {
  // Neither the target type nor grinding matters here, so any sub-level without a fixed combo
  // steps this value.
  return context.HasFixedCombo() ? None : Increase;
}

float Container_Combo::ChangeValue(const LevelContext&, float current, Change change) const {
  return Stepped(Info().ComboLevel, current, change);
}

// Plus goal

int Container_Plus_Goal::GetRawValue(const LevelContext& context) const {
  // The zero for a grind level still goes through LimitValue, so a sub-level range of 1 to 5 turns
  // it into 1.
  return IsGrind(context) ? 0 : GetCityValue(context);
}

int Container_Plus_Goal::LimitValue(const LevelContext& context, int current) const {
  return Math::Clamp(current, context.MinPlusGoal, context.MaxPlusGoal);
}

Change Container_Plus_Goal::GetValueChange(const LevelContext& context) const {
  // Fewer spares leave less room for mistakes, so lowering the goal is the harder direction.
  return IsPaced(context) && !IsGrind(context) ? Decrease : None;
}

int Container_Plus_Goal::ChangeValue(const LevelContext&, int current, Change change) const {
  return Stepped(Info().PlusGoal, current, change);
}

// Tips

int Container_Tips::GetRawValue(const LevelContext& context) const {
  return IsGrind(context) ? 0 : GetCityValue(context);
}

int Container_Tips::LimitValue(const LevelContext& context, int current) const {
  return Math::Clamp(current, context.MinTipsLvl, context.MaxTipsLvl);
}

// Counting on more tips is harder. Unlike the plus goal, this also moves for targets that do not
// depend on the pace.
Change Container_Tips::GetValueChange(const LevelContext& context) const { return IsGrind(context) ? None : Increase; }

int Container_Tips::ChangeValue(const LevelContext&, int current, Change change) const {
  return Stepped(Info().TipsLevel, current, change);
}
