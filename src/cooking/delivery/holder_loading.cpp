/*
 * Works out which loading screens could come next and keeps handles to their bundles.
 * PreloadLoadingScenes starts afresh for a new scene, from the current city, the player's
 * progress, the current task and running events. While a map is open, OnUpdate repeats the task
 * and event part and adds what is new. GetLoadingBundlesForScene uses the same selection but only
 * returns names, without downloading.
 */
#include "cooking/delivery/holder_loading.h"

#include "base/frame_time.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/live_ops/controller_task.h"
#include "framework/delivery/bundles_loader.h"

namespace {

using LoadingScenes = OrderedSet<SceneTypes>;

constexpr float MapUpdateInterval = 1.5f;

// The set swallows repeats, so the helpers below may name the same city freely.
void AddCity(LoadingScenes& scenes, std::string_view city) {
  if (!city.empty()) scenes.Add(Holder_Loading::GetLoadingSceneForCity(city));
}

/// A city without levels stands for the last one completed.
void AddPlayableCity(LoadingScenes& scenes, std::string_view city) {
  const bool playable = Controller_City::Instance()->IsCityValid(city);
  AddCity(scenes, playable ? city : Controller_Progress::Instance()->CompletedCityName());
}

void AddLoadingForCurTask(LoadingScenes& scenes) {
  const auto& tasks = Controller_Task::Instance();
  // The task controller may be absent; the city is then empty and AddCity ignores it.
  const std::string city = tasks ? tasks->GetCurrentTaskCity() : std::string();
  AddCity(scenes, city);
}

/// The events that name their loading by their run go by the loading type of the running one.
template <class Event>
void AddLoadingOfRun(LoadingScenes& scenes) {
  const auto& event = Event::Instance();
  // Both matter: the controller may not exist, and an existing one may have no event running.
  if (event && event->IsEventActive())
    scenes.Add(Holder_Loading::GetLoadingSceneForCity(EnumName(event->LoadingType())));
}

void AddLoadingForExtraTypes(LoadingScenes& scenes) {
  if (Controller_Extra_Map::Instance()->IsEventActive()) scenes.Add(SceneTypes::Loading_ExtraMap_Basic);
  if (const auto& court = Controller_Food_Court::Instance(); court && court->IsEventActive())
    scenes.Add(SceneTypes::Loading_ExtraMap_FoodCourt);
  AddLoadingOfRun<Controller_Large_FT>(scenes);
  AddLoadingOfRun<Controller_Extra_Content_Event>(scenes);
  AddLoadingOfRun<Controller_Diner>(scenes);
}

void AddProgressCities(LoadingScenes& scenes) {
  const auto cities = Controller_City::Instance();
  RegionId region = Controller_Progress::Instance()->UnlockedMaxRegionId();
  // A new player has no unlocked region yet, so the first region stands in for it.
  if (!region.IsExists() && cities->FirstRegion()) region = cities->FirstRegion()->Id;
  AddPlayableCity(scenes, region.CityName());

  const RegionInfo* next = cities->GetNextRegion(region, true);
  // Unlike the player's own city, a next city without levels is left out, not replaced by the last
  // one completed.
  if (next && cities->IsCityValid(next->Id.CityName())) AddCity(scenes, next->Id.CityName());
}

void AddWorldMapLoadingTypes(LoadingScenes& scenes) {
  const LevelId& furthest = Controller_Progress::Instance()->MaxLevelId();
  if (!furthest.IsExists()) return;
  const auto cities = Controller_City::Instance();
  // Walks the cities in order up to and including the one with the furthest level, since the world
  // map can lead to any of them. The break comes after the add, so that last city is included.
  for (const CityInfo* city = cities->FirstCity(); city; city = cities->GetNextCity(city->Name)) {
    if (cities->IsCityValid(city->Name)) AddCity(scenes, city->Name);
    if (city->Name == furthest.RegionId().CityName()) break;
  }
}

// The current city and the progress cities count for any scene. The task's city is added on maps
// only, running events on maps, the world map and kitchens, and the whole range of reached cities
// on the world map alone.
LoadingScenes GetLoadingScenesForScene(SceneTypes scene) {
  const bool isMap = Holder_Loading::IsMapType(EnumName(scene));
  const bool isWorldMap = Holder_Loading::IsWorldMapType(scene);
  LoadingScenes scenes;
  if (isMap) AddLoadingForCurTask(scenes);
  const std::string currentCity = CityHelper::CurCityName();
  if (Controller_City::Instance()->IsMainContentCity(currentCity)) AddCity(scenes, currentCity);
  AddProgressCities(scenes);
  if (isMap || isWorldMap || Holder_Loading::IsLevelType(EnumName(scene))) AddLoadingForExtraTypes(scenes);
  if (isWorldMap) AddWorldMapLoadingTypes(scenes);
  return scenes;
}

}  // namespace

SceneTypes Holder_Loading::GetLoadingSceneForCity(std::string_view cityName) {
  // "Paris" becomes "Loading_Paris"; a name that matches no scene falls back to Loading_NewYork,
  // so callers always get a usable scene.
  return EnumFactory<SceneTypes>::Parse("Loading_" + std::string(cityName), SceneTypes::Loading_NewYork);
}

std::string Holder_Loading::GetBundleForScene(SceneTypes scene) {
  return Controller_Defs::Instance()->FindBundleForScene(EnumName(scene));
}

std::vector<std::string> Holder_Loading::GetLoadingBundlesForScene(SceneTypes scene) {
  std::vector<std::string> names;
  // A loading scene without a bundle of its own is packaged: nothing to fetch for it.
  for (const SceneTypes loading : GetLoadingScenesForScene(scene)) {
    if (std::string name = GetBundleForScene(loading); !name.empty()) names.push_back(std::move(name));
  }
  return names;
}

void Holder_Loading::PreloadLoadingScenes(SceneTypes newScene) {
  // Must come before the preload: TryPreloadLoading skips scenes already held, and clearing
  // afterwards could drop handles just received.
  _loadingBundles.Clear();
  TryPreloadLoading(GetLoadingScenesForScene(newScene));
  // Turns the periodic refresh in OnUpdate on or off. The world map doesn't count as a map here,
  // so it gets no refresh.
  _isCurMap = IsMapType(EnumName(newScene));
  _mapUpdateTimer = 0;
}

bool Holder_Loading::IsLoadingSceneReady(SceneTypes loadingScene) const {
  // A held handle alone isn't enough; the loader must also still report its bundle as downloaded.
  const BundleHandle bundle = _loadingBundles.GetOr(loadingScene);
  return bundle && Context_Cooking::Instance().BundleLoader().IsBundleDownloaded(bundle->BundleName());
}

void Holder_Loading::OnUpdate() {
  if (!_isCurMap) return;
  // Time adds up until it exceeds the interval. At 0.5 a frame it reads 0.5, 1.0, 1.5 and 2.0
  // after four frames, and the fifth does the refresh.
  if (_mapUpdateTimer <= MapUpdateInterval) {
    _mapUpdateTimer += FrameTime::Delta();
    return;
  }
  // Tasks and events come and go while the map is open.
  _mapUpdateTimer = 0;
  LoadingScenes scenes;
  AddLoadingForCurTask(scenes);
  AddLoadingForExtraTypes(scenes);
  // This only adds. Handles for a finished task or event stay until the next PreloadLoadingScenes.
  TryPreloadLoading(scenes);
}

void Holder_Loading::TryPreloadLoading(const LoadingScenes& loadingScenes) {
  for (const SceneTypes scene : loadingScenes) {
    const std::string name = GetBundleForScene(scene);
    // Only bundles that have arrived are in the map, so a scene still downloading may be asked for
    // again; TryAdd then keeps the first handle.
    if (name.empty() || _loadingBundles.Contains(scene)) continue;
    Context_Cooking::Instance().BundleLoader().DownloadBundle(name).Then(
        this, [this, scene](const BundleHandle& bundle) { _loadingBundles.TryAdd(scene, bundle); });
  }
}
