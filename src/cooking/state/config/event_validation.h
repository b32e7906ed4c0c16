#pragma once

#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "framework/config/config.h"
#include "framework/time/time_delta.h"
#include "ids/region_id.h"

struct EventCityInfo;

/// What the schedule check needs of any kind of event.
struct GenericEventInfo {
  std::string Id;
  DateTime Start;
  TimeDelta Duration;
};

/// What the region check needs of one.
struct GenericEventInfoRegions {
  std::string Id;
  std::vector<RegionId> Regions;
};

/// Each check logs the first fault that it finds, under the name of the event's type.
namespace Validation_Event {

/// No two events overlap; one may end just as the next starts.
bool IsStartTimeValid(const std::type_info& eventType, std::vector<GenericEventInfo> events);
/// Every event is played in regions that have levels.
bool IsRegionsValid(const std::type_info& eventType, std::span<const GenericEventInfoRegions> events,
                    const std::vector<EventCityInfo>& cities);
bool IsEventContainRegion(const RegionId& region, const std::vector<EventCityInfo>& cities);

}  // namespace Validation_Event

/// Those checks for the event lists of configs.
namespace Extensions_Validation {

template <class Event>
bool IsValid(const std::vector<Event>& events) {
  std::vector<GenericEventInfo> schedule;
  for (const Event& event : events) schedule.push_back({event.ScheduleId(), event.Start, event.Duration});
  return Validation_Event::IsStartTimeValid(typeid(Event), std::move(schedule));
}

/// For authoring tools; loading does not ask this.
template <class Event>
bool IsValidRegions(const std::vector<Event>& events, const std::vector<EventCityInfo>& cities) {
  std::vector<GenericEventInfoRegions> places;
  for (const Event& event : events) {
    if constexpr (requires { event.Regions; }) {
      places.push_back({event.Name, event.Regions});
    } else {
      places.push_back({event.Name, {event.Region}});
    }
  }
  return Validation_Event::IsRegionsValid(typeid(Event), places, cities);
}

}  // namespace Extensions_Validation

/// The `Load` of a timed event's config: fills it, then checks the schedule in its member `events`.
template <class Config, class Event>
bool LoadSchedule(Config& config, XmlNode root, const std::vector<Event>& events) {
  CustomXmlParser::ParseConfig(config, root);
  return Extensions_Validation::IsValid(events);
}
