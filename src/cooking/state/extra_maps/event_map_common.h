#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "cooking/state/config/event_city_info.h"
#include "cooking/state/model/off_timer.h"
#include "framework/time/time_delta.h"

struct RewardInfo;

/// What the event maps' controllers share: their clock, their configs and the lookups in them.
namespace EventMaps {

/// The cooking clock has settled: runs may start and end.
bool IsTimeKnown();
DateTime ServerTime();
/// What is left of a run's timer, never below zero.
TimeDelta TimeLeft(const OffTimer& timer);
/// Events show once the player has reached `unlock`, and for good once one has run.
bool IsUnlocked(const LevelId& unlock, bool everAppeared);
/// The statistics of a granted prize: its spoons and each booster.
void ReportPrize(const std::string& eventName, const RewardInfo& reward);
/// Asks for the newest config of the variant that the testers chose; a missing one is logged under `tag`. Made for
/// each event map's config in the .cpp file.
template <class Config>
std::shared_ptr<const Config> LoadConfig(bool& isOutdated, int tag);

const EventRegionInfo* FindRegion(const std::vector<EventCityInfo>& cities, const RegionId& regionId);
const EventLevelInfo* FindLevel(const std::vector<EventCityInfo>& cities, const LevelId& levelId);

/// The first run of that name.
template <class Event>
const Event* FindEvent(const std::vector<Event>& events, const std::string& name) {
  const auto found = std::ranges::find(events, name, &Event::Name);
  return found == events.end() ? nullptr : &*found;
}

}  // namespace EventMaps
