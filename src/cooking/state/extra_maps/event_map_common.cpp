/*
 * Gives the event map controllers one route to the clock, the campaign progress, the configs and
 * the scene changes. The functions keep no state of their own: they read shared controllers or
 * search the data passed in. Config pointers are shared, while region and level lookups return
 * plain pointers into the caller's vectors, which stay valid only while those vectors live
 * unchanged.
 */
#include "cooking/state/extra_maps/event_map_common.h"

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/extra_content_event_config.h"
#include "cooking/state/config/extra_map_configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/extra_maps/controller_event_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"

namespace EventMaps {

// Tests the controller for null as well, so it can be asked before the clock exists.
bool IsTimeKnown() {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  return time && time->IsAvailable();
}

// Dereferences the clock without a check, so call it only once IsTimeKnown holds.
DateTime ServerTime() { return Controller_Time::Instance()->InterpolatedTime(); }

TimeDelta TimeLeft(const OffTimer& timer) {
  // An overdue timer gives a negative delta: -250 ms becomes zero, while 40 ms passes unchanged.
  const TimeDelta left = timer.NextTickDelta();
  return left.MsLong() > 0 ? left : TimeDelta();
}

bool IsUnlocked(const LevelId& unlock, bool everAppeared) {
  // Comes before the progress check, so an event already met stays open even if its unlock level
  // is later raised.
  if (everAppeared) return true;
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  // The bound is inclusive: with an unlock index of 30, a player at 30 passes and one at 29 does
  // not. Without a progress controller the event stays locked.
  return progress && progress->UnlockedMaxLevelId().GlobalIndex() >= unlock.GlobalIndex();
}

void ReportPrize(const std::string& eventName, const RewardInfo& reward) {
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  // A zero amount sends no statistic; boosters are reported whatever their value.
  if (reward.Price.Real > 0) statistics.EventWinReal(eventName, reward.Price.Real);
  for (const RewardBoosterInfo& booster : reward.Boosters)
    statistics.EventWinBooster(eventName, booster.BoosterName(), booster.Value);
}

template <class Config>
std::shared_ptr<const Config> LoadConfig(bool& isOutdated, int tag) {
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  // Cleared first, so the flag is defined even when there is no loader to set it.
  isOutdated = false;
  std::shared_ptr<const Config> config =
      loader ? loader->GetOutdatable<Config>(Controller_Testing::GetReplacedConfigVariant<Config>(), isOutdated)
             : nullptr;
  // Logging does not stop the call: null is still returned, and callers must handle it.
  if (!config) Log::TraceError(tag, "Loading embedded config fail!");
  return config;
}

// The template's body is visible only in this .cpp, so a config type used elsewhere needs a line
// here or linking fails.
template std::shared_ptr<const ExtraMapConfig> LoadConfig(bool&, int);
template std::shared_ptr<const FoodCourtConfig> LoadConfig(bool&, int);
template std::shared_ptr<const ExtraContentEventConfig> LoadConfig(bool&, int);
template std::shared_ptr<const LargeFTConfig> LoadConfig(bool&, int);
template std::shared_ptr<const DinerConfig> LoadConfig(bool&, int);

const EventRegionInfo* FindRegion(const std::vector<EventCityInfo>& cities, const RegionId& regionId) {
  for (const EventCityInfo& city : cities) {
    // A matching city without the region does not end the search, so a second entry with the same
    // city name is searched too.
    if (city.Name != regionId.CityName()) continue;
    for (const EventRegionInfo& region : city.Regions)
      if (region.Id == regionId) return &region;
  }
  return nullptr;
}

const EventLevelInfo* FindLevel(const std::vector<EventCityInfo>& cities, const LevelId& levelId) {
  const EventRegionInfo* region = FindRegion(cities, levelId.RegionId());
  if (!region) return nullptr;
  // Compares by Id alone and takes the first match.
  const auto found = std::ranges::find(region->Levels, levelId, &EventLevelInfo::Id);
  return found == region->Levels.end() ? nullptr : &*found;
}

}  // namespace EventMaps

namespace EventMaps {

void RequireOpenMap(bool isMapActive, const std::string& controller, const char* operation) {
  if (!isMapActive) throw Exception(Format("{0}. {1}. Map isn't started!", controller, operation));
}

void GoToStartScene(bool reset) {
  // Reset comes before the scene change is requested, so the request is made with the state
  // already reset.
  if (reset) Controller_Scenes::Instance()->ResetStateAtStart();
  Controller_Scenes::Instance()->GoToStartScene();
}

void GoToStartUpScene() { Controller_Scenes::Instance()->GoToStartUpScene(); }

bool IsCityValid(const std::string& cityName) { return Controller_City::Instance()->IsCityValid(cityName); }

}  // namespace EventMaps
