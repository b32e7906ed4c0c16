/*
 * Keeps a table from city name to loaded city config, filled from the city balance of the
 * renovation event's config, and answers region lookups from it. A region is found in two steps,
 * the city by name and then the region by its index. A lookup that fails gives null.
 */
#include "cooking/state/extra_maps/controller_extra_city.h"

#include "cooking/state/config/city_config.h"
#include "cooking/state/config/extra_content_event_config.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "ids/region_id.h"

REGISTER_STATE_CONTROLLER(Controller_Extra_City);

// The cities are those that the renovation event balances; it is registered first, so its config is in by now.
void Controller_Extra_City::ReloadCurrentConfig() {
  // Emptied before the checks, so without a loader or an event config the table stays empty.
  // Pointers from GetCityInfo and FindRegionInfo point into these configs and must not be kept
  // across a reload.
  _citiesByName.Clear();
  const Ref<ConfigsLoader>& loader = Context_Cooking::Instance().ConfigsLoader;
  const Ref<Controller_Extra_Content_Event>& owner = Controller_Extra_Content_Event::Instance();
  const ExtraContentEventConfig* event = owner ? owner->Config() : nullptr;
  if (!loader || !event) return;
  for (const auto& [cityName, balance] : event->CityBalance()) {
    const std::string variant = Controller_Testing::GetReplacedConfigVariant<ExtraCityConfig>(cityName);
    auto config = loader->GetLatest<ExtraCityConfig>(variant);
    if (!config) {
      Log::TraceErrorFormat(Tag_Cooking_Log::ExtraContentEvent, "Loading embedded event city config for '{0}' fail!",
                            cityName);
      // One city that fails to load is left out and the others still load.
      continue;
    }
    _citiesByName.Set(cityName, std::move(config));
  }
}

const CityInfo* Controller_Extra_City::GetCityInfo(std::string_view cityName) const {
  if (cityName.empty()) return nullptr;
  const auto* config = _citiesByName.Find(cityName);
  return config ? &(*config)->Info : nullptr;
}

const RegionInfo* Controller_Extra_City::FindRegionInfo(const RegionId& region) const {
  const CityInfo* city = GetCityInfo(region.CityName());
  const int index = region.RegionIndex();
  if (!city || index < 0 || index >= static_cast<int>(city->Regions.size())) return nullptr;
  return &city->Regions[index];
}
