/*
 * Describes upgrades and the recommendation window's settings as config records, and answers two
 * lookups on them: the level that unlocks a kit, and the settings that apply to a region.
 */
#include "cooking/state/config/upgrade_info.h"

#include <algorithm>
#include <limits>

#include "cooking/state/campaign/controller_upgrades.h"

void SubUpgradeInfo::Describe(Fields& f) {
  f.Record("level");
  f("price", Price).StoredInParent();
  f("recom_level", RecommendedLevel);
  f("recom_priority", RecommendedPriority);
}

// Overwrites the city in the price of every level; with no levels it does nothing.
void UpgradeInfo::SetCityName(const std::string& cityName) {
  for (SubUpgradeInfo& level : Levels) level.Price.CityName = cityName;
}

int UpgradeInfo::GetKitMinLevel() const {
  if (kit.empty()) return std::numeric_limits<int>::max();
  // The region comes from the upgrades controller, not from this record, so the answer can change
  // with the region being upgraded. The controller must exist by the time a kit is set.
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  return upgrades.GetKitMinimumLevel(upgrades.CurUpgradesRegionId(), kit).LevelIndex();
}

void UpgradeInfo::Describe(Fields& f) {
  f.Record("upgrade", 1);
  f("description", Description).IntroducedIn(1).SkipDefault();
  f("kit", kit);
  f("upgradeType", upgradeType);
  f("level", Levels);
}

void RecommendationUpgradeSettings::Describe(Fields& f) {
  f.Record("settings");
  f("regionId", RegionId).SkipDefault("(,0)");
  f("count_next_windows", CountNextWindows).AlwaysWritten();
  f("number_losses_for_show_window", NumberLossesForShowWindow).AlwaysWritten();
  f("ignoring_window_if_was_closed", IgnoringWindowIfWasClosed).AlwaysWritten();
}

const RecommendationUpgradeSettings& RecommendationUpgradeInfo::GetSettings(const RegionId& region) const {
  // The first entry for the region wins, and a region without one gets the defaults. The reference
  // points into this object.
  const auto found = std::ranges::find(Settings, region, &RecommendationUpgradeSettings::RegionId);
  return found == Settings.end() ? DefaultSettings : *found;
}

void RecommendationUpgradeInfo::Describe(Fields& f) {
  f.Record("recommendation_upgrade_info");
  f("default_settings", DefaultSettings);
  f("settings", Settings);
}
