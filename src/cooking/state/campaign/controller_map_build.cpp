/*
 * Lets the player spend build points on items for the slots of a city's map. FindBuildCity gates
 * the city lookups, and the slot and item searches turn its null into empty results. OnCityEnter
 * has to come first, since regions, slots and purchases are read for the city it stores. Points
 * live in Controller_Balance, per city: PostLoad grants them once for keys already earned,
 * ApplyFinishLevel adds one for a new key, and TryBuyUpgrade takes the cost.
 */
#include "cooking/state/campaign/controller_map_build.h"

#include <algorithm>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_balance.h"
#include "events/balance_events.h"
#include "events/building_events.h"
#include "events/map_events.h"
#include "framework/collections.h"
#include "framework/delivery/bundles_loader.h"

namespace {

constexpr int KeysPerRegion = 40;
// At this many keys or more SetupRegions leaves the region table empty, so a region reads as
// unlocked only after UnlockRegion.
constexpr int KeysToCloseAll = 160;

const std::vector<BuildCityInfo>& BuildCities() { return Controller_Defs::Instance()->Defs().MapBuildData.Cities; }

// The pointer leads into the list itself, so the list must outlive the result. Of two equal names
// the first wins.
template <class Info>
const Info* FindNamed(const std::vector<Info>& list, std::string_view name, std::string Info::* key = &Info::Name) {
  const auto found = std::ranges::find(list, name, key);
  return found == list.end() ? nullptr : &*found;
}

/// Null for a city that has nothing to build, and for every city while the feature is off.
const BuildCityInfo* FindBuildCity(std::string_view cityName) {
  return Features::BuildMeta() ? FindNamed(BuildCities(), cityName, &BuildCityInfo::City) : nullptr;
}

int PointsOf(const std::string& cityName) { return Controller_Balance::Instance()->GetBuildPoints(cityName); }

void SetPoints(const std::string& cityName, int points) {
  Controller_Balance::Instance()->SetBuildPoints(points, cityName);
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Map_Build);

void Controller_Map_Build::MapState::Load(XmlNode node) {
  // A save without this attribute reads as not initialized, which makes PostLoad grant the points
  // for old keys.
  IsInitialized = node.GetAttrValue("initialized", false);
  Upgrades = node.LoadNodeDict("upgrades", "");
  Regions = node.LoadNodeList("regions", "region", "");
}

void Controller_Map_Build::MapState::Save(XmlNode node) const {
  node.AddAttrValue("initialized", IsInitialized);
  node.SaveNodeDict("upgrades", Upgrades);
  node.SaveNodeList("regions", "region", Regions);
}

// Neither Load nor Save asks about the feature, so what was built survives a session with the
// feature off.
void Controller_Map_Build::Load(XmlNode node) { _mapStates = node.LoadNodeDict<MapState>("build_meta"); }

void Controller_Map_Build::Save(XmlNode node) { node.SaveNodeDict("build_meta", _mapStates); }

void Controller_Map_Build::PostLoad() {
  Listen(&Controller_Map_Build::OnMapStartLoading);
  if (!Features::BuildMeta()) return;
  // No save of its own: one while the state still loads would write the controllers after this one as they stood,
  // and the grant comes out the same if the game stops before the next save.
  for (const BuildCityInfo& city : BuildCities()) {
    // Indexing makes the state of a city seen for the first time, and the exchange marks it while
    // reading the old flag, so the grant runs once per city.
    if (std::exchange(_mapStates[city.City].IsInitialized, true)) continue;
    const int keys = Controller_Progress::Instance()->GetRecommendationCountForCity(city.City);
    // A larger balance is kept: 12 keys raise 3 points to 12, but leave 20 points at 20.
    SetPoints(city.City, std::max(PointsOf(city.City), keys));
  }
}

bool Controller_Map_Build::IsCurCityIsBuildMeta() const { return FindBuildCity(CityHelper::CurCityName()); }

void Controller_Map_Build::OnCityEnter(std::string cityName) {
  _curCityName = std::move(cityName);
  SetupRegions();
}

void Controller_Map_Build::SetupRegions() {
  if (!FindBuildCity(_curCityName)) return;
  _regionsState.Clear();
  const int keys = Controller_Progress::Instance()->GetRecommendationCountForCity(_curCityName);
  if (keys >= KeysToCloseAll) return;
  for (const BuildCityInfo& city : BuildCities()) {
    for (const MapRegion_BuildInfo& region : city.Regions) {
      // The division drops the remainder: 85 keys give 2, so regions with Index 0 to 2 are open
      // and Index 3 waits for 120 keys.
      _regionsState.Set(region.Name, keys / KeysPerRegion >= region.Index);
    }
  }
}

const std::vector<MapRegion_BuildInfo>* Controller_Map_Build::GetRegions() const {
  const BuildCityInfo* city = FindBuildCity(_curCityName);
  return city ? &city->Regions : nullptr;
}

Controller_Map_Build::MapState* Controller_Map_Build::GetCurCityMapState() {
  return FindBuildCity(_curCityName) ? _mapStates.Find(_curCityName) : nullptr;
}

const MapBuildSlotInfo* Controller_Map_Build::FindSlot(std::string_view slotName, std::string_view regionName) const {
  for (const MapRegion_BuildInfo& region : MemberOrEmpty(FindBuildCity(_curCityName), &BuildCityInfo::Regions)) {
    if (!regionName.empty() && region.Name != regionName) continue;
    if (const MapBuildSlotInfo* slot = FindNamed(region.Slots, slotName)) return slot;
  }
  return nullptr;
}

const MapBuildItemInfo* Controller_Map_Build::GetBuildItemInfo(std::string_view slotName, std::string_view itemName,
                                                               std::string_view regionName) const {
  return FindNamed(MemberOrEmpty(FindSlot(slotName, regionName), &MapBuildSlotInfo::Items), itemName);
}

std::vector<MapBuildItemInfo> Controller_Map_Build::FindUpgradesWithLevel(int level, std::string_view slotName,
                                                                          std::string_view regionName) const {
  // This is a copy, since the filter below erases from it and the shared definitions must stay
  // whole.
  std::vector<MapBuildItemInfo> items = MemberOrEmpty(FindSlot(slotName, regionName), &MapBuildSlotInfo::Items);
  std::erase_if(items, [level](const MapBuildItemInfo& item) { return item.Level != level; });
  return items;
}

// This getter can write: the first question about an untouched slot stores its first level 0 item
// and saves. Upgrades is keyed by slot alone, so regionName matters only while that first item is
// chosen.
std::string Controller_Map_Build::GetCurrentUpgradeForSlot(const std::string& slotName, std::string_view regionName) {
  MapState* state = GetCurCityMapState();
  if (!state) return {};
  if (const std::string* item = state->Upgrades.Find(slotName)) return *item;
  const std::vector<MapBuildItemInfo> starting = FindUpgradesWithLevel(0, slotName, regionName);
  if (starting.empty()) return {};
  state->Upgrades.Set(slotName, starting.front().Name);
  Owner->Save();
  return starting.front().Name;
}

bool Controller_Map_Build::IsEnoughPointsForUpgrade(std::string_view slotName, std::string_view itemName,
                                                    std::string_view regionName) const {
  const MapBuildItemInfo* item = GetBuildItemInfo(slotName, itemName, regionName);
  return item && PointsOf(_curCityName) >= item->Cost;
}

bool Controller_Map_Build::TryBuyUpgrade(const std::string& slotName, const std::string& itemName,
                                         std::string_view regionName, bool rebuild) {
  const MapBuildItemInfo* item = GetBuildItemInfo(slotName, itemName, regionName);
  MapState* state = GetCurCityMapState();
  // All refusals come before the first change, so a false result leaves items and points as they
  // were. A balance equal to the cost is enough.
  if (!item || !state || (!rebuild && PointsOf(_curCityName) < item->Cost)) return false;
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  state->Upgrades.Set(slotName, itemName);
  if (rebuild) return true;
  // Paid before the events fire, so that a listener reading the balance sees the new one: 10
  // points less a cost of 7 is 3.
  SetPoints(_curCityName, PointsOf(_curCityName) - item->Cost);
  EventManager::Fire(UpdateUI_Balance{});
  EventManager::Fire(ExtraContent_MapUpgrade{slotName, itemName});
  EventManager::Fire(ExtraContent_MarksUpdate{});
  return true;
}

// Call this after Controller_Progress has recorded the win: past the last locker,
// HasRecommendationForLevel counts a key in sub-level 2 only once MaxSubLevel is 3.
void Controller_Map_Build::ApplyFinishLevel(const SubLevelId& subLevelId, bool win) {
  const LevelId& levelId = subLevelId.LevelId();
  const std::string& city = levelId.RegionId().CityName();
  if (win && !levelId.IsGrindLevel() && FindBuildCity(city) &&
      Controller_City::Instance()->IsSubLevelHasRecommendation(subLevelId) &&
      Controller_Progress::Instance()->HasRecommendationForLevel(levelId) &&
      !Controller_Replay::Instance()->IsReplayableLevel(levelId)) {
    SetPoints(city, PointsOf(city) + 1);
  }
}

BundleHandle Controller_Map_Build::GetContentBundle(std::string_view cityName) const {
  return _contentBundles.GetOr(cityName);
}

void Controller_Map_Build::OnMapStartLoading(const Map_StartLoading& e) {
  const BuildCityInfo* city = FindBuildCity(e.CityName);
  if (!city || _contentBundles.Contains(e.CityName)) return;
  const auto hold = [this, name = e.CityName](const BundleHandle& bundle, const std::string& error, int) {
    // A failed download stores nothing, so the next start of this map tries again. TryAdd keeps
    // the first bundle if two requests overlapped.
    if (error.empty()) _contentBundles.TryAdd(name, bundle);
  };
  Context_Cooking::Instance().BundleLoader().DownloadBundleWithCallback(city->BundleName, {this, hold});
}
