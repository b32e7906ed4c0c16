/*
 * Gathers the balance, target and limit of a sub-level into one flat record, and fills gaps from
 * wider settings. Plus-goal and tips bounds fall back from the sub-level to its region and then to
 * the global config, and a zero first spawn falls back to the common one. The two predicates read
 * only the finished record.
 */
#include "cooking/balance/level_context.h"

#include "cooking/balance/sub_level_setup.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/controller_defs.h"

namespace {

using enum LevelTarget::Types;

// Negative means not set, so 0 is a real bound. With -1 for the sub-level, 2 for the region and 5
// globally the result is 2; with 0 for the sub-level it is 0. A missing region counts as not set.
int Bound(int own, const RegionInfo* region, int RegionInfo::* regional, int global) {
  if (own >= 0) return own;
  return region && region->*regional >= 0 ? region->*regional : global;
}

}  // namespace

LevelContext LevelContext::Of(const ::SubLevelId& id) {
  const SubLevelSetup setup = SubLevelSetup::Of(id);
  if (!setup.Balance || !setup.Target) return {};

  const SubLevelBalanceInfo& balance = *setup.Balance;
  const Controller_Defs& defs = *Controller_Defs::Instance();
  const AutoBalanceInfo& global = defs.AutoBalanceInfo();
  const RegionInfo* region = Controller_City::Instance()->GetRegion(id.LevelId().RegionId());
  // Designated initializers must follow the order in which the fields are declared, so a field
  // moved in the struct has to move here too. Each minimum and maximum falls back separately, so
  // the two may come from different levels of the config.
  return {
      .SubLevelId = setup.Id,
      .TargetType = setup.Target->Type,
      .TargetCount = setup.Target->Count,
      .Limit = setup.Limit,
      .Timer = balance.Timer,
      .HasTimer = balance.HasTimer(),
      .Spawn = balance.RegularSpawn,
      .FirstSpawn = balance.FirstSpawn.IsZero() ? defs.Common().FirstSpawn.Time : balance.FirstSpawn,
      .MinSpawn = balance.MinSpawn,
      .MaxSpawn = balance.MaxSpawn,
      .Wait = balance.Wait,
      .MinWait = balance.MinWait,
      .MaxWait = balance.MaxWait,
      .MinPlusGoal = Bound(balance.MinPlusGoal, region, &RegionInfo::MinPlusGoal, global.PlusGoal.Min),
      .MaxPlusGoal = Bound(balance.MaxPlusGoal, region, &RegionInfo::MaxPlusGoal, global.PlusGoal.Max),
      .MinDensity = balance.MinDensity,
      .MaxDensity = balance.MaxDensity,
      .MinComboLvl = balance.MinComboLvl,
      .MaxComboLvl = balance.MaxComboLvl,
      .MinTipsLvl = Bound(balance.MinTipsLevel, region, &RegionInfo::MinTipsLevel, global.TipsLevel.Min),
      .MaxTipsLvl = Bound(balance.MaxTipsLevel, region, &RegionInfo::MaxTipsLevel, global.TipsLevel.Max),
      .Combo = balance.Combo,
  };
}

bool LevelContext::IsWhiteSpawn() const {
  const LevelTarget::Types type = TargetType;
  // Likes qualify even with a timer, the other three types only without one. Combo needs its full
  // name because the bare one finds the int member here.
  return type == Likes || (!HasTimer && (type == Money || type == Dishes || type == LevelTarget::Types::Combo));
}

bool LevelContext::IsWhiteDensity() const {
  // SubLevelId is the field here, which hides the class of the same name.
  return SubLevelId.IsGrindSubLevel() || TargetType == Likes || (TargetType == Dishes && !HasTimer);
}
