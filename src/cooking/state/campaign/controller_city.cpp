/*
 * Loads the city configs into a name table and an ordered list, then answers lookups that go down
 * from city to region, level and sub-level. Each step down passes a null on, so an unknown id ends
 * in a null, an empty value or an empty list instead of a crash. ReloadConfigs has to run before
 * the main cities can be found; cities of the extra-city controller are reached by name through
 * GetCityByName and do not stand in the ordered list. Most results are pointers into the loaded
 * configs, not copies. Progress, replay, battle pass and balance are asked of their own
 * controllers, and only the record of appeared cities is saved here.
 */
#include "cooking/state/campaign/controller_city.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/balance/controller_independent_auto_balance.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/config/event_city_info.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/features.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_city.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "framework/collections.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "utils/lobby/app_utils.h"

namespace {

// Looks a name up in whichever table of the region the member pointer selects, so the kitchen
// getters below share one null check. An unknown region and an unknown name both give null.
template <class Info>
const Info* FindIn(const RegionInfo* region, OrderedMap<std::string, Info> RegionInfo::* table, std::string_view name) {
  return region ? (region->*table).Find(name) : nullptr;
}

/// A layer opens those below it only when its own food is there.
bool Reaches(const std::vector<std::shared_ptr<DishLayerInfo>>& layers, const std::string& food,
             const std::vector<std::string>& foods) {
  return std::ranges::any_of(layers, [&](const auto& layer) {
    // The food being looked for may sit at this layer, but the search goes deeper only through a
    // layer whose own food is in the list. With bun over patty over cheese, the list {bun, cheese}
    // does not reach cheese, because patty is missing; {bun, patty, cheese} does.
    return layer->Food == food || (std::ranges::count(foods, layer->Food) > 0 && Reaches(layer->Layers, food, foods));
  });
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_City);

void Controller_City::Load(XmlNode node) { _appeared = node.LoadNodeDict("appeared", false); }

void Controller_City::Save(XmlNode node) { node.SaveNodeDict("appeared", _appeared); }

// Rebuilds the name table and the ordered list together from the city definitions, so both hold
// the same cities. The remembered fails amount is dropped too, since it was read from the configs
// being replaced.
void Controller_City::ReloadConfigs() {
  _cities.Clear();
  _orderedCities.clear();
  _failsAmountOf.reset();
  for (const MetaCityInfo& entry : Controller_Defs::Instance()->Defs().Cities) {
    // The config may come from a test variant, but it is stored below under the entry's own name,
    // so callers keep asking for the usual city name.
    const std::string variant = Controller_Testing::GetReplacedConfigVariant<CityConfig>(entry.Name);
    const auto config = Context_Cooking::Instance().ConfigsLoader->GetLatest<CityConfig>(variant);
    if (!config) {
      Log::TraceErrorFormat(Tag_Cooking_Log::Defs, "Loading embedded city config for '{0}' fail!", entry.Name);
      continue;
    }
    // The index comes from the definitions, not from the place in the list. If the second of three
    // cities fails to load, the third moves to position 1 and still keeps the index of its entry.
    config->Info.Index = entry.Index;
    _cities.Add(entry.Name, config);
    _orderedCities.push_back(&config->Info);
    // This list is not cleared on a reload, so configs from earlier loads stay in it next to the
    // current ones. The check keeps a config that is returned again from being added twice.
    if (std::ranges::count(_everLoaded, config) == 0) _everLoaded.push_back(config);
  }
}

// Cities

const RegionInfo* Controller_City::FirstRegion() const {
  return FirstCity() ? FindByIndex(FirstCity()->Regions, 0) : nullptr;
}

const LevelInfo* Controller_City::FirstLevel() const {
  return FirstRegion() ? FindByIndex(FirstRegion()->Levels, 0) : nullptr;
}

SubLevelId Controller_City::FirstSubLevelId() const {
  const LevelInfo* level = FirstLevel();
  return level && level->IsSubLevelExist(0) ? level->GetSubLevelId(0) : SubLevelId();
}

// The loaded main cities win over an extra city of the same name. The extra-city controller may
// not exist yet, hence the check before it is asked.
const CityInfo* Controller_City::GetCityByName(std::string_view cityName) const {
  if (cityName.empty()) return nullptr;
  if (const auto* config = _cities.Find(cityName)) return &(*config)->Info;
  return Controller_Extra_City::Instance() ? Controller_Extra_City::Instance()->GetCityInfo(cityName) : nullptr;
}

const CityInfo* Controller_City::GetCityByIndex(int cityIndex) const {
  const auto* city = FindByIndex(_orderedCities, cityIndex);
  return city ? *city : nullptr;
}

// Gives the position in the ordered list, or -1 for a city outside it, which includes extra
// cities.
int Controller_City::GetCityIndex(std::string_view cityName) const {
  const auto found = std::ranges::find(_orderedCities, cityName, &CityInfo::Name);
  return found == _orderedCities.end() ? -1 : static_cast<int>(found - _orderedCities.begin());
}

const CityInfo* Controller_City::GetNeighbour(std::string_view cityName, int offset) const {
  const CityInfo* city = GetCityByName(cityName);
  if (!city) return nullptr;
  // By position rather than by `Index`, so that a city that failed to load leaves no gap.
  const int position = GetCityIndex(city->Name);
  // A city outside the ordered list has position -1, so its own index is used as the starting
  // point instead. With A and C loaded and B failed, C stands at position 1 and an offset of -1
  // gives A.
  return GetCityByIndex((position >= 0 ? position : city->Index) + offset);
}

// A city counts as valid when its very first sub-level exists; later regions and levels are not
// looked at.
bool Controller_City::IsCityValid(std::string_view cityName) const {
  return HasSubLevel({std::string(cityName), 0, 0, 0});
}

// Walks forward while the next city is valid and stops at the first that is not. The first city is
// returned without being checked, so the result is null only when no city is loaded.
const CityInfo* Controller_City::GetLastValidCity() const {
  int last = 0;
  while (GetCityByIndex(last + 1) && IsCityValid(GetCityByIndex(last + 1)->Name)) ++last;
  return GetCityByIndex(last);
}

bool Controller_City::IsExtraContentCity(std::string_view cityName) const {
  return Controller_Extra_City::Instance() && Controller_Extra_City::Instance()->GetCityInfo(cityName);
}

bool Controller_City::IsDinerCity(std::string_view cityName) const {
  return cityName == Controller_Diner::DinerDefaultName || cityName == Controller_Diner::Instance()->DinerName();
}

std::vector<const CityInfo*> Controller_City::GetCities() const { return _orderedCities; }

// Takes the unbroken run of valid cities from the start: with valid, valid, invalid, valid, only
// the first two are returned. Unlike GetLastValidCity, this checks the first city as well, so the
// list can be empty.
std::vector<const CityInfo*> Controller_City::GetPlayableCities() const {
  const auto isValid = [this](const CityInfo* city) { return IsCityValid(city->Name); };
  return {_orderedCities.begin(), std::ranges::find_if_not(_orderedCities, isValid)};
}

// Saves at once through the owner, so the mark does not wait for some later save.
void Controller_City::ApplyCityAppear(const std::string& cityName) {
  _appeared.Set(cityName, true);
  Owner->Save();
}

// Regions and levels

const RegionInfo* Controller_City::GetRegion(const RegionId& regionId) const {
  const CityInfo* city = GetCityByName(regionId.CityName());
  return city ? FindByIndex(city->Regions, regionId.RegionIndex()) : nullptr;
}

// The next city is tried only when this one has no further region and the caller allows it.
const RegionInfo* Controller_City::GetNextRegion(const RegionId& regionId, bool allowNextCity) const {
  if (const RegionInfo* next = GetRegion(regionId + 1)) return next;
  const CityInfo* nextCity = allowNextCity ? GetNextCity(regionId.CityName()) : nullptr;
  return nextCity ? FindByIndex(nextCity->Regions, 0) : nullptr;
}

// Grind levels have no entry here and give null. Custom levels are taken from the event data and
// do not pass through a region, so they must be sorted out before the region lookup.
const LevelInfo* Controller_City::GetLevel(const LevelId& levelId) const {
  if (levelId.IsGrindLevel()) return nullptr;
  if (levelId.IsCustomLevel()) {
    const EventLevelInfo* event = Handler_Level::GetExtraLevelInfo(levelId);
    return event ? &event->LevelInfo : nullptr;
  }
  const RegionInfo* region = GetRegion(levelId.RegionId());
  return region ? FindByIndex(region->Levels, levelId.LevelIndex()) : nullptr;
}

bool Controller_City::IsLevelExists(const LevelId& levelId) const { return Handler_Level::HasLevel(levelId); }

// Tries the same region first, then the first level of the next region. `allowNextCity` has an
// effect only together with `allowNextRegion`, and a next region without levels gives null, not
// the region after it.
const LevelInfo* Controller_City::GetNextLevel(const LevelId& levelId, bool allowNextRegion, bool allowNextCity) const {
  if (const LevelInfo* next = GetLevel(levelId + 1)) return next;
  const RegionInfo* nextRegion = allowNextRegion ? GetNextRegion(levelId.RegionId(), allowNextCity) : nullptr;
  return nextRegion ? FindByIndex(nextRegion->Levels, 0) : nullptr;
}

const LevelInfo* Controller_City::GetLastLevelInCity(std::string_view cityName) const {
  const LevelInfo* last = nullptr;
  // The walk ends at the first region that is missing or has no levels, so the result is the last
  // level before that point, or null when the first region already gives none.
  for (int index = 0; const LevelInfo* level = GetLastLevelInRegion({std::string(cityName), index}); ++index) {
    last = level;
  }
  return last;
}

const LevelInfo* Controller_City::GetLastLevelInRegion(const RegionId& regionId) const {
  const RegionInfo* region = GetRegion(regionId);
  return region && !region->Levels.empty() ? &region->Levels.back() : nullptr;
}

const LevelInfo* Controller_City::GetLastValidLevel() const {
  const CityInfo* city = GetLastValidCity();
  return city ? GetLastLevelInCity(city->Name) : nullptr;
}

std::vector<LevelId> Controller_City::GetCityLevelIds(std::string_view cityName) const {
  std::vector<LevelId> ids;
  for (const RegionInfo& region : GetCityRegions(cityName)) {
    for (const LevelInfo& level : region.Levels) ids.push_back(level.Id);
  }
  return ids;
}

const std::vector<RegionInfo>& Controller_City::GetCityRegions(std::string_view cityName) const {
  return MemberOrEmpty(GetCityByName(cityName), &CityInfo::Regions);
}

// Returns the first level, in region order, whose recommendation is not yet won. An empty id means
// either an unknown city, which is also logged as an error, or a city with all of them won.
LevelId Controller_City::GetRecommendationLevelIdByCityName(std::string_view cityName) const {
  if (!HasCity(cityName)) {
    AppUtils::Error(cityName.empty() ? "城市名称为空！" : "城市信息为空！");
    return {};
  }
  for (const LevelId& id : GetCityLevelIds(cityName)) {
    if (!Controller_Progress::Instance()->HasRecommendationForLevel(id)) return id;
  }
  return {};
}

LevelId Controller_City::GetCenteringLevelId(const std::vector<LevelId>& accessibleLevels) const {
  const LevelId& maxLevel = Controller_Progress::Instance()->MaxLevelId();
  const LevelId* nearest = nullptr;
  for (const LevelId& id : accessibleLevels) {
    // Picks the lowest level index that is not below the furthest level's; on a tie the earlier
    // entry stays. With the furthest at index 7 and 3, 12 and 9 accessible, 9 is chosen; with only
    // 3 and 5, the furthest level itself is returned.
    if (id.LevelIndex() >= maxLevel.LevelIndex() && (!nearest || id.LevelIndex() < nearest->LevelIndex()))
      nearest = &id;
  }
  return nearest ? *nearest : maxLevel;
}

// Sub-levels

const SubLevelInfo* Controller_City::GetSubLevel(const SubLevelId& id) const {
  const LevelInfo* level = GetLevel(id.LevelId());
  return level ? FindByIndex(level->SubLevels, id.SubLevelIndex()) : nullptr;
}

bool Controller_City::IsSubLevelDifficult(const SubLevelId& id) const {
  return MemberOrEmpty(GetSubLevel(id), &SubLevelInfo::IsDifficult);
}

bool Controller_City::IsSubLevelHasRecommendation(const SubLevelId& id) const {
  return MemberOrEmpty(GetSubLevel(id), &SubLevelInfo::Recommendation);
}

const SubLevelBalanceInfo* Controller_City::GetSubLevelBalanceInfo(const SubLevelId& id) const {
  const SubLevelInfo* info = GetSubLevel(id);
  if (!info) return nullptr;
  // The pointer leads to the balance that the auto-balance controller hands back, not to the
  // config entry, so it may differ from what the sub-level's config holds.
  return &Controller_Independent_Auto_Balance::Instance()->GetLevelBalance(id, *info, info->FailsAmount);
}

const SubLevelAutoBalanceInfo* Controller_City::GetSubLevelAutoBalanceInfo(const SubLevelId& id) const {
  const SubLevelInfo* info = GetSubLevel(id);
  return info ? &info->AutoBalanceInfo : nullptr;
}

bool Controller_City::IsSubLevelHasTimer(const SubLevelId& id) const {
  // The existence check must stay first, as both getters return null for an unknown sub-level and
  // are dereferenced here.
  return HasSubLevel(id) && (GetSubLevelBalanceInfo(id)->HasTimer() || GetSubLevelAutoBalanceInfo(id)->HasTimer);
}

SubLevelId Controller_City::GetSubLevelId(const SubLevelId& id) const {
  return MemberOrEmpty(GetSubLevel(id), &SubLevelInfo::Id);
}

const std::vector<LevelTarget>& Controller_City::GetSubLevelTargets(const SubLevelId& id) const {
  return MemberOrEmpty(GetSubLevel(id), &SubLevelInfo::Targets);
}

const std::vector<LevelLimit>& Controller_City::GetSubLevelLimits(const SubLevelId& id) const {
  return MemberOrEmpty(GetSubLevel(id), &SubLevelInfo::Limits);
}

// Remembers the answer for the last id only. An unknown sub-level gives -1, and that is remembered
// as well, until another id is asked for or ReloadConfigs clears it.
int Controller_City::GetSubLevelFailsAmount(const SubLevelId& id) const {
  // The balance display asks for the same sub-level on every refresh.
  if (_failsAmountOf && *_failsAmountOf == id) return _cachedFailsAmount;
  const SubLevelInfo* info = GetSubLevel(id);
  _failsAmountOf = id;
  _cachedFailsAmount = info ? info->FailsAmount : -1;
  return _cachedFailsAmount;
}

PriceInfo Controller_City::GetSubLevelReward(const SubLevelId& id) const {
  const RegionId& regionId = id.LevelId().RegionId();
  const RegionInfo* region = GetRegion(regionId);
  if (!region) return {};
  // The reward is picked by the sub-level's index, from one list shared by all cities when the
  // feature is on, otherwise from the region's own. An index with no entry gives an empty price.
  const PriceInfo* reward = FindByIndex(
      Features::LevelCompleteGlobalReward() ? Controller_Defs::Instance()->CitySubLevelRewards() : region->Rewards,
      id.SubLevelIndex());
  if (!reward) return {};
  // A reward that names no city is given the city of the sub-level; one that names a city keeps
  // it.
  return reward->CityName.empty() ? reward->ReplaceCity(regionId.CityName()) : *reward;
}

// A replayable level does not count as a first play even while its sub-level is not completed.
bool Controller_City::IsFirstPlay(const SubLevelId& id) const {
  return !id.IsGrindSubLevel() && !Controller_Progress::Instance()->IsSubLevelCompleted(id) &&
         !Controller_Replay::Instance()->IsReplayableLevel(id.LevelId());
}

bool Controller_City::CanRewardChestTickets(const SubLevelId& id) const {
  return IsFirstPlay(id) && !id.IsExtraContentSubLevel();
}

bool Controller_City::CanRewardBattlePassPoints(const SubLevelId& id) const {
  const Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  return pass.IsEventActive() && !pass.IsLastPointReached() && IsFirstPlay(id) && id.LevelId().IsCityLevel();
}

// What a region's kitchen holds

const KitInfo* Controller_City::GetKit(const RegionId& regionId, std::string_view name) const {
  return FindIn(GetRegion(regionId), &RegionInfo::Kits, name);
}

const UpgradeInfo* Controller_City::GetUpgrade(const RegionId& regionId, std::string_view name) const {
  return FindIn(GetRegion(regionId), &RegionInfo::Upgrades, name);
}

const MachineInfo* Controller_City::GetMachine(const RegionId& regionId, std::string_view name) const {
  return FindIn(GetRegion(regionId), &RegionInfo::Machines, name);
}

const FoodInfo* Controller_City::GetFood(const RegionId& regionId, std::string_view name) const {
  return FindIn(GetRegion(regionId), &RegionInfo::Foods, name);
}

const DishInfo* Controller_City::GetDish(const RegionId& regionId, std::string_view name) const {
  return FindIn(GetRegion(regionId), &RegionInfo::Dishes, name);
}

const AliasInfo* Controller_City::GetAlias(const RegionId& regionId, std::string_view name) const {
  return FindIn(GetRegion(regionId), &RegionInfo::Aliases, name);
}

const OrderedMap<std::string, UpgradeInfo>& Controller_City::GetRegionUpgrades(const RegionId& regionId) const {
  return MemberOrEmpty(GetRegion(regionId), &RegionInfo::Upgrades);
}

const SubMachineInfo* Controller_City::FindSubMachineInfo(const RegionId& regionId, std::string_view machineName,
                                                          int level) const {
  return FindByIndex(MemberOrEmpty(GetMachine(regionId, machineName), &MachineInfo::Levels), level);
}

// A food with levels of its own answers from them. A compound food borrows from the first of its
// components that is known and has levels; if that one lacks the requested level the result is
// null, and later components are not tried.
const FoodLayerInfo* Controller_City::FindFoodLayerInfo(const RegionId& regionId, std::string_view foodName,
                                                        int level) const {
  const FoodInfo* food = GetFood(regionId, foodName);
  if (!food) return nullptr;
  if (!food->Levels.empty()) return FindByIndex(food->Levels, level);
  for (const std::string& name : food->Foods) {
    const FoodInfo* component = GetFood(regionId, name);
    if (component && !component->Levels.empty()) return FindByIndex(component->Levels, level);
  }
  return nullptr;
}

const DishInfo* Controller_City::DetectDish(const RegionId& regionId, std::string_view aliasName) const {
  const AliasInfo* alias = GetAlias(regionId, aliasName);
  return alias ? DetectDish(regionId, alias->Foods) : nullptr;
}

// Finds the first dish, in table order, whose layers can hold every food given. The foods need not
// complete the dish: bun and patty already match a dish that goes on with cheese. An empty list
// therefore matches the first dish of the region.
const DishInfo* Controller_City::DetectDish(const RegionId& regionId, const std::vector<std::string>& foods) const {
  const auto isRepeated = [&](const std::string& food) { return std::ranges::count(foods, food) > 1; };
  // The layer test only asks whether a food is present, so it could not tell two patties from one;
  // a repeated food is refused beforehand.
  if (std::ranges::any_of(foods, isRepeated)) return nullptr;
  for (const auto& entry : MemberOrEmpty(GetRegion(regionId), &RegionInfo::Dishes)) {
    const DishInfo& dish = entry.second;
    if (std::ranges::all_of(foods, [&](const auto& food) { return Reaches(dish.Layers, food, foods); })) return &dish;
  }
  return nullptr;
}

std::vector<BillboardInfo> Controller_City::GetAllCityBillboards(std::string_view cityName) const {
  std::vector<BillboardInfo> all;
  for (const RegionInfo& region : GetCityRegions(cityName)) {
    all.insert(all.end(), region.Billboards.begin(), region.Billboards.end());
  }
  return all;
}

// The index counts through the whole city, in the same order as GetAllCityBillboards.
const BillboardInfo* Controller_City::GetBillboard(std::string_view cityName, int index) const {
  for (const RegionInfo& region : GetCityRegions(cityName)) {
    if (const BillboardInfo* billboard = FindByIndex(region.Billboards, index)) return billboard;
    // Makes the index relative to the next region. With 3 billboards in the first region and 4 in
    // the second, index 5 becomes 2, the third one of the second region.
    index -= static_cast<int>(region.Billboards.size());
  }
  return nullptr;
}

// Builds a tab-separated table with one row for each sub-level of at most the first 12 cities.
// Level and tier in the key count from 1: city C, global index 4, second tier gives the key C_5_2.
std::string Controller_City::CityInfoMap() const {
  constexpr int MaxCities = 12;
  std::string text;
  for (int index = 0; index < MaxCities && GetCityByIndex(index); ++index) {
    const std::string& city = GetCityByIndex(index)->Name;
    for (const LevelId& id : GetCityLevelIds(city)) {
      for (int tier = 1; tier <= GetLevel(id)->SubLevelsCount(); ++tier) {
        text += Format("{0}_{1}_{2}\t{0}\tLevel {3}\tTier {2}\n", city, id.GlobalIndex() + 1, tier, id.LevelNumber());
      }
    }
  }
  return text;
}
