/*
 * Answers questions about the running level: its records, its boosters, its kitchen's timings,
 * what it pays, and which level could follow it. The answers come from the records stored at the
 * start, from the config looked up by the current region, and from the progress. Missing records
 * mostly turn into empty values, zeros or nulls, so callers can ask without a level; CanLoseLive
 * is an exception and throws. Booster effects go through one lookup of the active booster's value.
 */
#include <algorithm>

#include "base/math.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/model/level_stats.h"
#include "framework/collections.h"
#include "framework/log/log.h"

namespace {

const Controller_City& Cities() { return *Controller_City::Instance(); }
const Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }
const DefsCommonInfo& Common() { return Controller_Defs::Instance()->Common(); }

// Counts repeats too, which the use counts below rely on.
int CountOf(BoosterName booster, const std::vector<BoosterName>& list) {
  return static_cast<int>(std::ranges::count(list, booster));
}

}  // namespace

// What is running

const SubLevelId& Controller_Level::CurSubLevelId() const {
  // One shared empty id, so the method can return a reference with no level running. The other
  // current ids are taken from this one and are then empty as well.
  static const SubLevelId none;
  return IsLevelActive() ? _curSubLevelId : none;
}

// Comes from the record and not from the stored id. For a grind level it follows the steps passed
// to UpdateSubLevelInfo, while CurSubLevelId stays as it was set at the start.
SubLevelId Controller_Level::CurSubLevelInfoId() const { return MemberOrEmpty(_infos.SubLevel, &SubLevelInfo::Id); }

bool Controller_Level::CurSubLevelHasRecommendation() const {
  return MemberOrEmpty(_infos.SubLevel, &SubLevelInfo::Recommendation);
}

const std::vector<LevelTarget>& Controller_Level::CurSubLevelInfoTargets() const {
  return MemberOrEmpty(_infos.SubLevel, &SubLevelInfo::Targets);
}

// Null when the level has no targets, which HasTarget accepts. The first target decides the combo
// mode and the maximum score.
const LevelTarget* Controller_Level::CurSubLevelInfoFirstTarget() const {
  return FindByIndex(CurSubLevelInfoTargets(), 0);
}

const std::vector<LevelLimit>& Controller_Level::CurSubLevelInfoLimits() const {
  return MemberOrEmpty(_infos.SubLevel, &SubLevelInfo::Limits);
}

bool Controller_Level::CanLoseLive() const {
  if (!IsLevelActive()) throw InvalidOperationException("Controller_Level. CanLoseLive. Level not stated!");
  return Handler_Level::CanLoseLive(CurLevelId());
}

// Asks anew at each call, so the answer may change once a win is recorded; the finish reads it
// before that.
bool Controller_Level::HasSpoonsReward() const { return Cities().IsFirstPlay(CurSubLevelId()); }

bool Controller_Level::CanRewardChestTickets() const { return Cities().CanRewardChestTickets(CurSubLevelId()); }

bool Controller_Level::CanRewardBattlePassPoints() const { return Cities().CanRewardBattlePassPoints(CurSubLevelId()); }

// Boosters

bool Controller_Level::TryAddCurBooster(BoosterName booster) {
  // False means that the booster already works, whether brought along, endless or transient, and
  // it is not added a second time.
  if (HasCurBooster(booster)) return false;
  if (IsLevelActive()) _boosters.Standard.push_back(booster);
  return true;
}

bool Controller_Level::HasCurBooster(BoosterName booster) const {
  // Boosters used from the kitchen's buttons or after a loss are not looked at: they were spent at
  // one moment and have no lasting effect here.
  return (CountOf(booster, _boosters.Standard) || CountOf(booster, _boosters.Endless) ||
          CountOf(booster, _boosters.Transient)) &&
         IsLevelActive();
}

void Controller_Level::AddTransientBooster(BoosterName booster) {
  if (IsLevelActive()) _boosters.Transient.push_back(booster);
}

void Controller_Level::RemoveTransientBooster(BoosterName booster) {
  const auto found = std::ranges::find(_boosters.Transient, booster);
  // Takes out a single entry, so a booster added twice stays active until its second removal. A
  // booster that is not there is ignored.
  if (found != _boosters.Transient.end()) _boosters.Transient.erase(found);
}

bool Controller_Level::AnyCurBooster() const {
  // Transient boosters do not count, so this can be false while HasCurBooster is true for one of
  // them.
  return IsLevelActive() && !(_boosters.Standard.empty() && _boosters.Endless.empty());
}

int Controller_Level::GetBoosterUseCount(BoosterName booster) const {
  if (!IsLevelActive()) return 0;
  // One brought along and two from the kitchen's buttons make 3. Endless and transient boosters
  // add nothing.
  return CountOf(booster, _boosters.Standard) + CountOf(booster, _boosters.Used) + CountOf(booster, _boosters.OnLose);
}

bool Controller_Level::IsEndlessBoosterUse(BoosterName booster) const {
  return IsLevelActive() && CountOf(booster, _boosters.Endless) > 0;
}

int Controller_Level::GetBoosterCollectedCount(BoosterName booster) const {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  // Collected boosters live in the kitchen's own statistics, so without a kitchen the count is 0.
  return kitchen && IsLevelActive() ? CountOf(booster, kitchen->CurLevelStats->CollectedBoosters) : 0;
}

// Returns a pointer so that callers can tell "not active" from a value of 0: on null they leave
// the price or time unchanged.
const float* Controller_Level::FindActiveBoosterValue(BoosterName booster) const {
  const BoosterInfo* info = HasCurBooster(booster) ? Controller_Boosters::FindBoosterInfo(booster) : nullptr;
  return info ? &info->Value : nullptr;
}

PriceInfo Controller_Level::PriceBoosterDecorator(const PriceInfo& price) const {
  const float* factor = FindActiveBoosterValue(BoosterName::EcoFood);
  return factor ? price.GetFloorMultiplication(*factor) : price;
}

int Controller_Level::GoldBoosterDecorator(int gold) const {
  const float* factor = FindActiveBoosterValue(BoosterName::EcoFood);
  // Rounded down: a value of 1.5 turns 25 gold into 37, not 38.
  return factor ? Math::FloorToInt(*factor * static_cast<float>(gold)) : gold;
}

TimeDelta Controller_Level::MachineTimeBoosterDecorator(TimeDelta time) const {
  const float* factor = FindActiveBoosterValue(BoosterName::ChefHelping);
  // The value multiplies the time, so one below 1 shortens it: 0.5 turns 4 seconds into 2.
  return factor ? time * *factor : time;
}

TimeDelta Controller_Level::MachineTimeBoosterDecorator(const SubMachineInfo& info) const {
  return MachineTimeBoosterDecorator(info.Time);
}

bool Controller_Level::IsBoosterRecommended(BoosterName booster, const SubLevelId& subLevelId) {
  const SubLevelInfo* info = Cities().GetSubLevel(subLevelId);
  // An unknown sub-level recommends nothing. One without targets passes null as its target, and
  // its limits can still decide.
  return info && IsBoosterRecommended(booster, info->Limits, FindByIndex(info->Targets, 0));
}

bool Controller_Level::IsBoosterRecommended(BoosterName booster, const std::vector<LevelLimit>& limits,
                                            const LevelTarget* target) {
  using enum LevelTarget::Types;
  // This limit outranks the target: on a level that forbids overcooking and asks for dishes,
  // NotOvercook is recommended and ChefHelping is not.
  if (HasLimit(limits, LevelLimit::Types::NotOvercook)) return booster == BoosterName::NotOvercook;
  if (booster == BoosterName::ChefHelping) return HasTarget(target, Dishes) || HasTarget(target, Likes);
  return booster == BoosterName::EcoFood && (HasTarget(target, Money) || HasTarget(target, Combo));
}

// The region's kitchen

const MachineInfo* Controller_Level::FindCurMachineInfo(std::string_view machineName) const {
  return Cities().GetMachine(CurRegionId(), machineName);
}

const FoodInfo* Controller_Level::FindCurFoodInfo(std::string_view foodName) const {
  return Cities().GetFood(CurRegionId(), foodName);
}

const DishInfo* Controller_Level::FindCurDishInfo(std::string_view dishName) const {
  return Cities().GetDish(CurRegionId(), dishName);
}

const AliasInfo* Controller_Level::FindCurAliasInfo(std::string_view aliasName) const {
  return Cities().GetAlias(CurRegionId(), aliasName);
}

bool Controller_Level::IsCurUpgradeExistsOrExtraContent(std::string_view upgradeName) const {
  // A custom level passes without a lookup, whatever the upgrade's name.
  return CurLevelId().IsCustomLevel() || Cities().GetUpgrade(CurRegionId(), upgradeName);
}

// The level type goes along with the region, so the upgrade level is asked for this kind of level
// and not for the region alone.
int Controller_Level::FindCurUpgradeLevel(std::string_view upgradeName) const {
  const LevelId& id = CurLevelId();
  return Controller_Upgrades::Instance()->GetUpgradeLevel(id.RegionId(), upgradeName, id.LevelType());
}

bool Controller_Level::IsCurKitLocked(std::string_view kitName) const {
  return Controller_Upgrades::Instance()->IsKitLocked(CurLevelId(), kitName);
}

const SubMachineInfo* Controller_Level::FindCurSubMachineInfo(std::string_view machineType, int upgradeLevel) const {
  // Clamped, since a save may hold more steps than a newer config has.
  const MachineInfo* machine = FindCurMachineInfo(machineType);
  // With three steps in the config, upgrade level 5 gives the third. An empty list has nothing to
  // clamp to, hence the check, and it gives null like an unknown machine.
  return machine && !machine->Levels.empty() ? &FindByClampIndex(machine->Levels, upgradeLevel) : nullptr;
}

TimeDelta Controller_Level::GetCookingTimeForLevel(std::string_view machineType, int upgradeLevel) const {
  const SubMachineInfo* level = FindCurSubMachineInfo(machineType, upgradeLevel);
  return level ? MachineTimeBoosterDecorator(*level) : TimeDelta();
}

TimeDelta Controller_Level::GetCurCookingTime(std::string_view machineType) const {
  return GetCookingTimeForLevel(machineType, FindCurUpgradeLevel(machineType));
}

// The same step as in GetCurCookingTime, read directly, so that ChefHelping does not change it.
TimeDelta Controller_Level::GetCookingTimeWithoutBooster(std::string_view machineType) const {
  return MemberOrEmpty(FindCurSubMachineInfo(machineType, FindCurUpgradeLevel(machineType)), &SubMachineInfo::Time);
}

TimeDelta Controller_Level::GetCurOvercookBaseTime(std::string_view machineType) const {
  const MachineInfo* machine = FindCurMachineInfo(machineType);
  // Guards the front() below, which needs at least one step.
  if (!machine || machine->Levels.empty()) return {};
  // A zero OvercookBase means "not set", and the first step's time stands in for it, whatever the
  // upgrade level. With 4 seconds there the result is 8; an OvercookBase of 3 gives 6. ChefHelping
  // plays no part.
  return (machine->OvercookBase.IsZero() ? machine->Levels.front().Time : machine->OvercookBase) * 2;
}

float Controller_Level::GetCurProduceRatio(std::string_view machineName) const {
  return MemberOrEmpty(FindCurMachineInfo(machineName), &MachineInfo::ProduceRatio);
}

TimeDelta Controller_Level::GetMinCookTemper(std::string_view machineType) const {
  // The step lookup serves as a test that the machine exists and has steps; a non-null answer
  // means that the second lookup finds the machine too. The value itself belongs to the machine
  // and does not change with upgrades.
  return FindCurSubMachineInfo(machineType, 0) ? FindCurMachineInfo(machineType)->MinCookTemper : TimeDelta();
}

TimeDelta Controller_Level::GetMaxCookTemper(std::string_view machineType) const {
  return FindCurSubMachineInfo(machineType, 0) ? FindCurMachineInfo(machineType)->MaxCookTemper : TimeDelta();
}

TimeDelta Controller_Level::GetMinTemperGreenForLevel(std::string_view machineType, int upgradeLevel) const {
  // Unlike the cooking limits above, the green range belongs to the upgrade step.
  return MemberOrEmpty(FindCurSubMachineInfo(machineType, upgradeLevel), &SubMachineInfo::MinTemperGreen);
}

TimeDelta Controller_Level::GetMaxTemperGreenForLevel(std::string_view machineType, int upgradeLevel) const {
  return MemberOrEmpty(FindCurSubMachineInfo(machineType, upgradeLevel), &SubMachineInfo::MaxTemperGreen);
}

// Pace, pay and goals

TimeDelta Controller_Level::CurLevelTipTimer() const {
  // A grind level has its own tip timer; other levels share the common one.
  return CurLevelId().IsGrindLevel() ? Controller_Grind::Instance()->CurTipTimer() : Common().TipTimer.Time;
}

TimeDelta Controller_Level::CurLevelFirstSpawn() const {
  const TimeDelta own = MemberOrEmpty(_infos.Balance, &SubLevelBalanceInfo::FirstSpawn);
  // Zero in the balance, or no balance at all, means the common default.
  return own.IsZero() ? Common().FirstSpawn.Time : own;
}

bool Controller_Level::IsCurLevelForeverWait() const { return _infos.Balance && _infos.Balance->ForeverWait; }

int Controller_Level::LikeCost() const {
  // A negative cost in the region means "not set" and gives way to the common one, while 0 is a
  // real cost and is kept. DishCost works alike.
  return _infos.Region && _infos.Region->LikeCost >= 0 ? _infos.Region->LikeCost : Common().LikeCost;
}

int Controller_Level::DishCost() const {
  return _infos.Region && _infos.Region->DishCost >= 0 ? _infos.Region->DishCost : Common().DishCost;
}

bool Controller_Level::HasCurTarget(LevelTarget::Types type) const {
  // Looks through the whole list of targets, whereas HasTarget and IsComboMode judge a single one.
  return std::ranges::count(CurSubLevelInfoTargets(), type, &LevelTarget::Type) > 0;
}

bool Controller_Level::HasLimit(const std::vector<LevelLimit>& limits, LevelLimit::Types type) {
  return std::ranges::count(limits, type, &LevelLimit::Type) > 0;
}

bool Controller_Level::HasSuperComboWithQuickType() const {
  return HasCurBooster(BoosterName::SuperCombo) &&
         Controller_Boosters::Instance()->SuperComboType == SuperComboType::QuickStart;
}

const std::vector<PriceInfo>& Controller_Level::ComboRewards() const {
  const ComboInfo& combo = Controller_Defs::Instance()->Defs().Combo;
  // The list chosen here feeds the lowest level, the highest level and the rewards, so these agree
  // with each other while the booster is active.
  return HasSuperComboWithQuickType() ? combo.BoostLevelRewards() : combo.LevelRewards;
}

int Controller_Level::GetMinComboLevel() const {
  const std::vector<PriceInfo>& rewards = ComboRewards();
  // For the rewards 0, 0, 5 the first that pays has index 2, which is level 3. If none pays, the
  // result is one more than GetMaxComboLevel.
  return 1 + static_cast<int>(std::ranges::find_if_not(rewards, &PriceInfo::IsZero) - rewards.begin());
}

int Controller_Level::GetMaxComboLevel() const { return static_cast<int>(ComboRewards().size()); }

PriceInfo Controller_Level::GetComboLevelReward(int level, bool applyBooster) const {
  // The test for an empty list is needed besides the first one: such a list has a minimum of 1, so
  // level 1 would get past and there would be no entry to pick.
  if (level < GetMinComboLevel() || ComboRewards().empty()) return {};
  // Levels beyond the list pay like the last entry: with 5 entries, level 8 asks for index 7 and
  // gets index 4.
  PriceInfo reward = FindByClampIndex(ComboRewards(), level - 1);
  if (_infos.Region && !CurLevelId().IsCustomLevel()) {
    // The region's multiplier is rounded down before the booster is applied, so the order shows: 5
    // times 1.5 gives 7, and 1.5 again gives 10, where rounding once would give 11.
    reward = reward.GetFloorMultiplication(_infos.Region->ComboRewardMultiplier);
  }
  return applyBooster && IsComboMode() ? PriceBoosterDecorator(reward) : reward;
}

int Controller_Level::CalculateMaxScores(const LevelId& levelId) const {
  const LevelInfo* level = Cities().GetLevel(levelId);
  int best = 0;
  // The test of the pointer inside the condition makes an unknown level end with 0.
  for (int index = 0; level && index < level->SubLevelsCount(); ++index) {
    best = std::max(best, CalculateMaxScores(*level, index));
  }
  return best;
}

int Controller_Level::CalculateMaxScores(const LevelInfo& info, int subLevelIndex) const {
  // The sub-level must exist before its targets are read, and front() needs one target at least.
  if (!info.IsSubLevelExist(subLevelIndex) || info.GetSubLevelTargets(subLevelIndex).empty()) return 0;
  const LevelTarget& target = info.GetSubLevelTargets(subLevelIndex).front();
  const int plus = Controller_Upgrades::Instance()->GetLikeDishPlus(info.Id);
  switch (target.Type) {
    case LevelTarget::Types::Money:
    case LevelTarget::Types::Combo: return target.Count;
    // A target of 20 dishes at a cost of 5 with a plus of 2 makes 20 * 7 = 140. Money and combo
    // targets are taken as the score itself.
    case LevelTarget::Types::Dishes: return target.Count * (DishCost() + plus);
    case LevelTarget::Types::Likes: return target.Count * (LikeCost() + plus);
    default:
      Log::TraceError(Tag_Cooking_Log::Scores, "Controller_Level: Level Target isn't defined for CalculateMaxScores");
      return 0;
  }
}

// What to play after a win

LevelId Controller_Level::FindNextLevelId(const LevelId& levelId) {
  if (!Features::Level_Continue()) return {};
  // For the extra roads the given id only tells which kind it is; the answer starts from the
  // current level of that road's own controller.
  if (levelId.IsExtraMapLevel()) return Controller_Extra_Map::Instance()->CurLevelId();
  if (levelId.IsExtraContentLevel()) {
    const Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
    // Play does not run on into a level that starts a checkpoint: the empty id makes CanContinue
    // false.
    return event.IsCurLevelCheckpointStart() ? LevelId() : event.CurLevelId();
  }
  if (levelId.IsFoodCourtLevel()) {
    const Controller_Food_Court& court = *Controller_Food_Court::Instance();
    return court.GetNextLevelId(court.CurLevelId());
  }
  return TryFindNextLevelId(levelId);
}

LevelId Controller_Level::TryFindNextLevelId(const LevelId& levelId) {
  if (!Features::Level_Continue()) return {};
  // The order is the preference: first the unplayed next level, then a level whose recommendation
  // is still to be won. A locked candidate passes the turn to the next finder, and an empty one
  // gets no check of its own besides IsLevelLocked.
  for (const auto find : {FindNextUncompletedLevelId, FindFirstLevelIdWithoutTicket}) {
    if (const LevelId candidate = find(levelId); !IsLevelLocked(candidate)) return candidate;
  }
  return {};
}

LevelId Controller_Level::FindNextUncompletedLevelId(const LevelId& levelId) {
  const LevelInfo* next = Cities().GetNextLevel(levelId, false, false);
  // Looks one level ahead and no further: if that one already has a sub-level won, the answer is
  // empty.
  return next && Campaign().GetLevelMaxSubLevel(next->Id) < 1 ? next->Id : LevelId();
}

LevelId Controller_Level::FindFirstLevelIdWithoutTicket(const LevelId& levelId) {
  // Searches the region from its first level, so the result may lie before the given level or be
  // that level itself. A region that is not found has no levels to go through.
  for (const LevelInfo& level : MemberOrEmpty(Cities().GetRegion(levelId.RegionId()), &RegionInfo::Levels)) {
    if (!Campaign().HasRecommendationForLevel(level.Id)) return level.Id;
  }
  return {};
}

bool Controller_Level::IsLevelLocked(const LevelId& levelId) {
  const RegionId& region = levelId.RegionId();
  const std::vector<BillboardInfo> lockers = Cities().GetAllCityBillboards(region.CityName());
  // A city without lockers counts as locked, not as open.
  if (lockers.empty()) return true;
  const int lastOpened = Campaign().LastOpenedRoadLocker();
  // With no locker opened yet, a city that is the completed one is open throughout.
  if (lastOpened < 0 && Campaign().CompletedCityName() == region.CityName()) return false;
  // The map counts the gate of each region as a locker, too.
  const BillboardInfo* next = FindByIndex(lockers, std::max(lastOpened - region.RegionIndex(), 0));
  // The index above skips the region gates: with locker 3 opened last and region 1, the next shut
  // one is at index 2. A level at the locker's own index is still open, so a locker at 10 shuts
  // off 11 and up. When no locker is left, nothing is locked.
  return next && next->CityLevelIdx < levelId.CityIndex();
}
