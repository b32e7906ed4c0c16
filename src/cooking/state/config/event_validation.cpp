/*
 * Checks event definitions in two ways: that no two events overlap in time, and that every region
 * they name has levels to play. Each check logs the first problem it finds and returns false.
 */
#include "cooking/state/config/event_validation.h"

#include <algorithm>
#include <cmath>

#include "base/exception.h"
#include "cooking/state/config/event_city_info.h"
#include "framework/log/log.h"

namespace Validation_Event {

// The events are taken by value, so sorting them leaves the caller's order alone.
bool IsStartTimeValid(const std::type_info& eventType, std::vector<GenericEventInfo> events) {
  std::ranges::stable_sort(events, {}, &GenericEventInfo::Start);
  // Comparing neighbours is enough: once sorted by start, an event that runs into any later one
  // also runs into the next. Fractions of a second are dropped, so an event of 3600.9 seconds may
  // be followed by one that starts 3600 seconds after it.
  const auto overlap =
      std::ranges::adjacent_find(events, [](const GenericEventInfo& earlier, const GenericEventInfo& later) {
        return TimeSpan::FromSeconds(std::trunc(earlier.Duration.Span.TotalSeconds())) > later.Start - earlier.Start;
      });
  if (overlap == events.end()) return true;
  Log::TraceErrorFormat(LogTag::Configs, "{0} error: events '{1}' and {2}' overlapped.", TypeName(eventType),
                        overlap[0].Id, overlap[1].Id);
  return false;
}

bool IsRegionsValid(const std::type_info& eventType, std::span<const GenericEventInfoRegions> events,
                    const std::vector<EventCityInfo>& cities) {
  for (const GenericEventInfoRegions& event : events) {
    // An event without regions passes.
    for (const RegionId& region : event.Regions) {
      if (IsEventContainRegion(region, cities)) continue;
      Log::TraceErrorFormat(LogTag::Configs, "{0} error: event '{1}' don't have balance for {2}", TypeName(eventType),
                            event.Id, region);
      return false;
    }
  }
  return true;
}

bool IsEventContainRegion(const RegionId& region, const std::vector<EventCityInfo>& cities) {
  for (const EventCityInfo& city : cities) {
    for (const EventRegionInfo& candidate : city.Regions) {
      // A region listed without levels doesn't count, but the search goes on, so another entry
      // with the same id can still satisfy it.
      if (candidate.Id == region && !candidate.Levels.empty()) return true;
    }
  }
  return false;
}

}  // namespace Validation_Event
