/*
 * Keeps the upgrade levels bought in each region, sells the next ones and recommends which to buy.
 * A saved level is both the count of steps taken and the index of the next step in the definition,
 * and prices, limits and recommendations rest on this. Custom level types read their upgrades and
 * kits from the event's definition instead of the saved state. A visit to the upgrade screen
 * starts in StartUpgrades, which sets _curLevelId, and ends in ReturnStore, which clears it;
 * GoToMap and GoToStartUp refuse to work outside a visit.
 */
#include "cooking/state/campaign/controller_upgrades.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/delivery/loader_content.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/upgrades/setup_upgrades.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/event_city_info.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "engine/scene/scene_object.h"
#include "events/progress_events.h"
#include "framework/collections.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

namespace {

const Controller_City& Cities() { return *Controller_City::Instance(); }
const Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }

// Extra content is looked up by the level being played, other types by the type alone. The result
// may be null, which the callers take through MemberOrEmpty.
const EventLevelInfo* FindEventLevel(LevelType levelType) {
  return levelType == LevelType::ExtraContent
             ? Handler_Level::GetExtraLevelInfo(Controller_Level::Instance()->CurLevelId())
             : Handler_Level::GetCurrentExtraLevelInfo(levelType);
}

/// Every level up to the last billboard before this one has its key.
bool IsRoadOpenTo(const LevelId& levelId) {
  const std::string& city = levelId.RegionId().CityName();
  if (!Cities().HasCity(city)) return false;
  const int position = levelId.CityIndex();
  int lastBillboard = -1;
  for (const BillboardInfo& billboard : Cities().GetAllCityBillboards(city)) {
    // Billboards at 4 and 9 with the level at 7 give 4, so levels 0 to 4 must have their
    // recommendation. A billboard at the level's own index does not count.
    if (billboard.CityLevelIdx < position) lastBillboard = std::max(lastBillboard, billboard.CityLevelIdx);
  }
  int index = 0;
  for (const RegionInfo& region : Cities().GetCityRegions(city)) {
    for (const LevelInfo& level : region.Levels) {
      // The index runs on across regions, as billboards are placed by city index. With no
      // billboard before the level, lastBillboard is -1 and the very first level ends the search.
      if (index++ > lastBillboard) return true;
      if (!Campaign().HasRecommendationForLevel(level.Id)) return false;
    }
  }
  return true;
}

const LevelId& LastLevelOf(const RegionId& regionId) {
  if (const LevelInfo* last = Cities().GetLastLevelInRegion(regionId)) return last->Id;
  // A visit needs a level to stand for the region, so a region without a last level is refused
  // here.
  throw IncorrectRegionIdException(regionId);
}

template <class Measure>
int SumOverUpgrades(const RegionId& regionId, Measure measure) {
  int sum = 0;
  for (const auto& [name, upgrade] : Cities().GetRegionUpgrades(regionId)) sum += measure(name);
  return sum;
}

void LogMisuse(std::string_view text) {
  Log::TraceErrorFormat(Tag_Cooking_Log::Navigation, "Controller_Upgrades.{0}", text);
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Upgrades);

void Controller_Upgrades::State_Region::Load(XmlNode node) {
  Upgrades = node.LoadNodeDict("upgrade", 0);
  UpgradesAppeared = node.LoadNodeDict("appeared", false);
  UpgradesUnlockAppeared = node.LoadNodeDict("unlock_appeared", false);
}

void Controller_Upgrades::State_Region::Save(XmlNode node) const {
  node.SaveNodeDict("upgrade", Upgrades);
  node.SaveNodeDict("appeared", UpgradesAppeared);
  node.SaveNodeDict("unlock_appeared", UpgradesUnlockAppeared);
}

void Controller_Upgrades::Load(XmlNode node) { _regions = node.LoadNodeDict<State_Region>("region"); }

void Controller_Upgrades::Save(XmlNode node) { node.SaveNodeDict("region", _regions); }

// Const, yet it adds an empty record for a known region on first use, and that record is saved
// with the others. With isExtraRegion the check against Controller_City is skipped, for regions it
// does not list.
Controller_Upgrades::State_Region* Controller_Upgrades::FindRegion(const RegionId& regionId, bool isExtraRegion) const {
  return isExtraRegion || Cities().HasRegion(regionId) ? &_regions[regionId.ToString()] : nullptr;
}

// Levels and prices

int Controller_Upgrades::GetUpgradeLevel(const RegionId& regionId, std::string_view name, LevelType levelType) const {
  if (LevelTypeExtensions::IsCustomType(levelType)) {
    return MemberOrEmpty(FindEventLevel(levelType), &EventLevelInfo::Upgrades).GetOr(name);
  }
  return MemberOrEmpty(FindRegion(regionId), &State_Region::Upgrades).GetOr(name);
}

// Does not check the limit, save or fire events; the callers do what they need of that around it.
void Controller_Upgrades::SetUpgradeLevel(const RegionId& regionId, const std::string& name, int level) {
  if (State_Region* region = FindRegion(regionId)) region->Upgrades.Set(name, level);
}

int Controller_Upgrades::GetMaxUpgradeLevel(const RegionId& regionId, std::string_view name) const {
  return static_cast<int>(MemberOrEmpty(Cities().GetUpgrade(regionId, name), &UpgradeInfo::Levels).size());
}

// The current level is the index of the next step. With three steps, level 1 gives the second
// entry, and level 3 is past the end and gives null, which is how a finished item is told apart.
const SubUpgradeInfo* Controller_Upgrades::GetUpgradeRecommendedInfo(const RegionId& regionId,
                                                                     std::string_view name) const {
  const UpgradeInfo* upgrade = Cities().GetUpgrade(regionId, name);
  return upgrade ? FindByIndex(upgrade->Levels, GetUpgradeLevel(regionId, name)) : nullptr;
}

PriceInfo Controller_Upgrades::GetUpgradePrice(const RegionId& regionId, std::string_view name) const {
  // A finished or unknown item gets an empty price, so a caller that must tell it from a free step
  // has to ask GetUpgradeRecommendedInfo.
  return MemberOrEmpty(GetUpgradeRecommendedInfo(regionId, name), &SubUpgradeInfo::Price);
}

bool Controller_Upgrades::IsCanUpgrade(const RegionId& regionId, std::string_view name) const {
  const SubUpgradeInfo* step = GetUpgradeRecommendedInfo(regionId, name);
  return step && Controller_Balance::Instance()->IsEnough(step->Price);
}

bool Controller_Upgrades::TryUpgrade(const RegionId& regionId, const std::string& name, int statPriceLower,
                                     bool isChildUpgrade) {
  if (!IsCanUpgrade(regionId, name)) return false;
  // Price and level are taken before the level is raised; afterwards GetUpgradePrice would give
  // the price of the step after this one.
  const PriceInfo price = GetUpgradePrice(regionId, name);
  const int level = GetUpgradeLevel(regionId, name) + 1;
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  Controller_Balance::Instance()->SubBalance(price, "");
  SetUpgradeLevel(regionId, name, level);
  // Here statPriceLower changes the report alone: at a price of 500 and 100 lower, the balance
  // pays 500 and 400 is reported.
  Controller_Statistics::Instance()->UpgradeItem(name, level, price.Gold - statPriceLower, regionId);
  EventManager::Fire(Upgrade_Complete{regionId, name, price});
  if (!isChildUpgrade) EventManager::Fire(Upgrade_Change{name});
  return true;
}

void Controller_Upgrades::FreeUpgradeForTutorial(const RegionId& regionId, const std::string& name) {
  // A tutorial that is taken up again must not push an item past its last level.
  if (!GetUpgradeRecommendedInfo(regionId, name)) return;
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  SetUpgradeLevel(regionId, name, GetUpgradeLevel(regionId, name) + 1);
  // The zero price tells listeners that nothing was paid; neither the balance nor the statistics
  // are touched.
  EventManager::Fire(Upgrade_Complete{regionId, name, PriceInfo::Zero()});
  EventManager::Fire(Upgrade_Change{name});
}

bool Controller_Upgrades::CanUpgradeAny(const RegionId& regionId) const {
  return 0 < SumOverUpgrades(regionId, [&](const std::string& name) {
           return GetUpgradeLevel(regionId, name) < GetMaxUpgradeLevel(regionId, name);
         });
}

bool Controller_Upgrades::IsFullUpgraded(const RegionId& regionId) const {
  // The region is checked first, as one that Controller_City does not know has no step left to buy
  // and would pass as complete.
  return Cities().HasRegion(regionId) && !CanUpgradeAny(regionId);
}

// Items at levels 0, 2 and 3 count as 2 here and as 5 in GetUpgradesCount.
int Controller_Upgrades::GetUpgradedItemsCount(const RegionId& regionId) const {
  return SumOverUpgrades(regionId, [&](const std::string& name) { return GetUpgradeLevel(regionId, name) > 0; });
}

int Controller_Upgrades::GetUpgradesCount(const RegionId& regionId) const {
  return SumOverUpgrades(regionId, [&](const std::string& name) { return GetUpgradeLevel(regionId, name); });
}

int Controller_Upgrades::GetMaxUpgradesCount(const RegionId& regionId) const {
  return SumOverUpgrades(regionId, [&](const std::string& name) { return GetMaxUpgradeLevel(regionId, name); });
}

int Controller_Upgrades::GetLikeDishPlus(const LevelId& levelId) const {
  if (levelId.IsCustomLevel()) return 0;
  int plus = 0;
  for (const RegionInfo& region : Cities().GetCityRegions(levelId.RegionId().CityName())) {
    const auto& levels = FindRegion(region.Id)->Upgrades;
    for (const auto& [name, food] : region.Foods) {
      // Entry 0 counts even before the first upgrade. With bonuses 1, 2 and 4, level 1 gives 3,
      // and level 3 stops at the last entry with 7. A food without levels gives -1 and adds
      // nothing.
      const int last = std::min(levels.GetOr(name), static_cast<int>(food.Levels.size()) - 1);
      for (int level = 0; level <= last; ++level) plus += food.Levels[level].LikeDishPlus;
    }
  }
  return plus;
}

// Locks

LevelId Controller_Upgrades::GetKitMinimumLevel(const RegionId& regionId, std::string_view kitName) const {
  const KitInfo* kit = Cities().GetKit(regionId, kitName);
  return kit ? LevelId(kit->RegionId, kit->MinLevel) : LevelId();
}

bool Controller_Upgrades::IsKitLocked(const RegionId& regionId, std::string_view kitName, LevelType levelType) const {
  if (LevelTypeExtensions::IsCustomType(levelType)) {
    return !MemberOrEmpty(FindEventLevel(levelType), &EventLevelInfo::Kits).GetOr(kitName);
  }
  const LevelId minimum = GetKitMinimumLevel(regionId, kitName);
  // The player must have come as far as the kit's level, and the levels up to the last billboard
  // before it must have their recommendation; either one missing keeps the kit locked.
  return Campaign().MaxLevelId().IsLess(minimum) || !IsRoadOpenTo(minimum);
}

// Recommendations

bool Controller_Upgrades::IsNextStepFasterOrBigger(const RegionId& regionId, std::string_view name) const {
  const int level = GetUpgradeLevel(regionId, name);
  const SubMachineInfo* now = Cities().FindSubMachineInfo(regionId, name, level);
  const SubMachineInfo* next = Cities().FindSubMachineInfo(regionId, name, level + 1);
  return now && next && (next->Time < now->Time || next->Portions > now->Portions);
}

bool Controller_Upgrades::IsUpgradeRecommended(const RegionId& regionId, const LevelId& levelId,
                                               std::string_view name) const {
  const LevelInfo* level = levelId.IsNormalLevel() ? Cities().GetLevel(levelId) : nullptr;
  if (!level || !Cities().HasRegion(regionId)) return false;
  const SubLevelInfo* subLevel = FindByIndex(level->SubLevels, Campaign().GetSubLevelIndexToPlay(*level));
  if (!subLevel) return false;
  const bool needsMoney = std::ranges::count(subLevel->Targets, LevelTarget::Types::Money, &LevelTarget::Type) > 0;
  // Where money is no target, only a step that makes a machine faster or its portions larger is
  // recommended. A visit opened for a whole region sets _ignoreLevelTarget and drops this test.
  if (!_ignoreLevelTarget && !needsMoney && !IsNextStepFasterOrBigger(regionId, name)) return false;
  const int dueAt = MemberOrEmpty(GetUpgradeRecommendedInfo(regionId, name), &SubUpgradeInfo::RecommendedLevel);
  // Due from its level on: with RecommendedLevel 6, level 5 is too early, while 6 and 9 are not.
  return LevelId(regionId, dueAt).IsLessOrEquals(levelId);
}

bool Controller_Upgrades::IsUpgradeRecommended(const RegionId& regionId, std::string_view name) const {
  return IsUpgradesActive() && IsUpgradeRecommended(regionId, _curLevelId, name);
}

std::vector<std::string> Controller_Upgrades::GetRecommendedUpgrades(const LevelId& levelId) const {
  const RegionId& regionId = levelId.RegionId();
  std::vector<std::string> names;
  for (const auto& [name, upgrade] : Cities().GetRegionUpgrades(regionId)) {
    // The step is checked here because the sort below reads it without asking, and a finished item
    // has none.
    if (GetUpgradeRecommendedInfo(regionId, name) && IsUpgradeRecommended(regionId, levelId, name)) {
      names.push_back(name);
    }
  }
  // Stable, so items due at the same level keep the order in which the region lists them.
  std::ranges::stable_sort(
      names, {}, [&](const std::string& name) { return GetUpgradeRecommendedInfo(regionId, name)->RecommendedLevel; });
  return names;
}

std::vector<int> Controller_Upgrades::GetAllUpgradeRecommendedLevels(const RegionId& regionId,
                                                                     std::string_view name) const {
  std::vector<int> levels;
  for (const SubUpgradeInfo& step : MemberOrEmpty(Cities().GetUpgrade(regionId, name), &UpgradeInfo::Levels)) {
    // Steps at 0 are left out: 0, 3 and 8 give 3 and 8.
    if (step.RecommendedLevel > 0) levels.push_back(step.RecommendedLevel);
  }
  return levels;
}

// What has been shown

void Controller_Upgrades::UpgradeAppeared(const RegionId& regionId, const std::string& name, bool isExtraRegion) {
  State_Region* region = FindRegion(regionId, isExtraRegion);
  if (region && !name.empty()) region->UpgradesAppeared.TryAdd(name, true);
}

bool Controller_Upgrades::IsUpgradeAppeared(const RegionId& regionId, std::string_view name, bool isExtraRegion) const {
  // Needs the same isExtraRegion that UpgradeAppeared was given; without it, a region unknown to
  // Controller_City reads as not shown.
  return MemberOrEmpty(FindRegion(regionId, isExtraRegion), &State_Region::UpgradesAppeared).GetOr(name);
}

void Controller_Upgrades::UpgradeUnlockAppeared(const RegionId& regionId, const std::string& name) {
  State_Region* region = FindRegion(regionId);
  if (region && !name.empty()) region->UpgradesUnlockAppeared.TryAdd(name, true);
}

bool Controller_Upgrades::IsUpgradeUnlockAppeared(const RegionId& regionId, std::string_view name) const {
  return MemberOrEmpty(FindRegion(regionId), &State_Region::UpgradesUnlockAppeared).GetOr(name);
}

// The visit

void Controller_Upgrades::StartUpgrades(const LevelId& levelId) { StartUpgrades(levelId, false, true); }

void Controller_Upgrades::StartUpgrades(const RegionId& regionId) {
  const LevelId &last = LastLevelOf(regionId), &furthest = Campaign().MaxLevelId();
  // The furthest level reached, but none past the region: with a last level of 40, a furthest of
  // 33 gives 33 and one of 60 gives 40.
  StartUpgrades(furthest.IsLess(last) ? furthest : last, true, true);
}

void Controller_Upgrades::StartUpgrades(const RegionId& regionId, bool isJump) {
  StartUpgrades(LastLevelOf(regionId), true, isJump);
}

void Controller_Upgrades::StartUpgrades(const LevelId& levelId, bool ignoreLevelTarget, bool isJump) {
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  if (IsUpgradesActive()) return LogMisuse("StartUpgrades: Upgrades already started!");
  const RegionId& region = levelId.RegionId();
  // A kitchen without an upgrade screen, or a city without a loading screen of its own, is no error.
  const std::optional<SceneTypes> scene =
      EnumFactory<SceneTypes>::TryParse(Format("Upgrades_{0}_{1}", region.CityName(), region.RegionIndex()), true);
  // Leaves before _curLevelId is set, so no visit has begun and a later start is not refused.
  if (!scene) return;
  _curLevelId = levelId;
  _ignoreLevelTarget = ignoreLevelTarget;
  // Without a jump the visit starts and the setup loads, but the scene stays.
  if (isJump) {
    Controller_Scenes::Instance()->GoToScene(
        *scene,
        EnumFactory<LoadingTypes>::TryParse(region.CityName(), true).value_or(Controller_Scenes::DefaultLoadingTypes));
  }
  if (!LoadSetup_UpgradesComplete()) LoadSetup();
}

void Controller_Upgrades::LoadSetup() {
  const RegionId region = CurUpgradesRegionId();
  const auto keep = [this, region](const Ref<SceneObject>& loaded) {
    // The player may have moved on to another region's screen by now.
    if (!loaded || (IsUpgradesActive() && region != CurUpgradesRegionId())) return;
    // A load that ends after the visit is kept too, with its region beside it, so that its owner
    // stays known.
    _upgradesSetup = loaded->GetComponent<Setup_Upgrades>();
    _setupRegionId = region;
  };
  Loader_Content::Instance().StartLoadAsync(
      Format("{0}_upgradescontent_{1}", Strings::ToLower(region.CityName()), region.RegionIndex()),
      Format("{0}_Setup_Upgrades_{1}", region.CityName(), region.RegionIndex()), {this, keep});
}

void Controller_Upgrades::GoToMap() {
  if (!IsUpgradesActive()) return LogMisuse("GoToMap: Upgrades not started!");
  GoToMap(CurUpgradesRegionId().CityName());
}

void Controller_Upgrades::GoToMap(std::string cityName) {
  if (!IsUpgradesActive()) return LogMisuse(Format("GoToMap({0}): Upgrades not started!", cityName));
  Controller_Map::Instance()->StartMap(std::move(cityName));
  ReturnStore();
}

void Controller_Upgrades::ReturnStore() {
  _curLevelId = {};
  _ignoreLevelTarget = false;
}

void Controller_Upgrades::GoToStartUp() {
  if (!IsUpgradesActive()) return LogMisuse("GoToStartUp: Upgrades not started!");
  ReturnStore();
  Controller_Scenes::Instance()->GoToStartUpScene();
}

// Cheats

void Controller_Upgrades::DebugSetUpgrade(const RegionId& regionId, const std::string& name, int level) {
  const PriceInfo price = GetUpgradePrice(regionId, name);
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  // Charges one step, the next one from the current level, whatever level is set.
  Controller_Balance::Instance()->SubBalance(price, "");
  SetUpgradeLevel(regionId, name, level);
  EventManager::Fire(Upgrade_Complete{regionId, name, price});
}

void Controller_Upgrades::UpgradeAll(const RegionId& regionId) {
  Controller_Balance& balance = *Controller_Balance::Instance();
  // Raises each item by one step per call, so several calls may be needed to reach the top. When
  // the balance is short the full price is added, so the purchase goes through.
  for (const auto& [name, upgrade] : Cities().GetRegionUpgrades(regionId)) {
    const PriceInfo price = GetUpgradePrice(regionId, name);
    if (!balance.IsEnough(price)) balance.AddBalance(price, "UpgradeByCheat", true);
    TryUpgrade(regionId, name);
  }
}

void Controller_Upgrades::ResetUpgrades(const std::string& cityName) {
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  // Each region asks for a save of its own, and the group makes one of them.
  for (const RegionInfo& region : Cities().GetCityRegions(cityName)) ResetUpgradesRegion(region.Id);
}

void Controller_Upgrades::ResetUpgradesRegion(const RegionId& regionId) {
  // Clears the shown flags along with the levels, so the items count as not yet shown again.
  if (State_Region* region = FindRegion(regionId)) *region = {};
  Owner->Save();
}
