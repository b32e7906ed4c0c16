/*
 * Describes the XML records of the map events and defines the one config template that they share.
 * Loading parses the root, gives the cities ids under the template's level type, and then checks
 * that no two events overlap in time.
 */
#include "cooking/state/config/extra_map_configs.h"

#include "cooking/state/config/event_validation.h"

void FoodTruckEventInfo::Describe(Fields& f) {
  f.Record("event");
  DescribeSchedule(f);
  f("region", Region);
  f("local_time", LocalTime);
  f("reset", Reset);
  f("force", Force);
  f("override", Override);
  DescribePrize(f);
}

void FoodCourtEventInfo::Describe(Fields& f) {
  f.Record("event");
  DescribeSchedule(f);
  f("region", Regions);
  f("reward_level", Rewards);
}

void SteppedMapEventInfo::Describe(Fields& f) {
  f.Record("event", 3);
  DescribeSchedule(f);
  f("region", Region);
  f("step", Steps).In("steps");
  f("use_custom_sharing", UseCustomSharing).IntroducedIn(1);
  f("map_scene", MapScene).IntroducedIn(2).DeprecatedAfter(2);
  f("custom_name", CustomName).IntroducedIn(2).SkipDefault("Default");
}

template <class Event, LevelType Type>
bool EventMapConfig<Event, Type>::Load(XmlNode root) {
  return LoadSchedule(*this, root, Events);
}

template <class Event, LevelType Type>
void EventMapConfig<Event, Type>::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  f("event", Events).In("events");
  f("city", Cities).In("cities");
  f.AfterRead([this] { EventCityInfo::AssignIds(Cities, Type); });
}

// The template's members are defined in this source file, so a new pairing of event and level type
// needs its own line here to link. The last two share an event type and differ only in the level
// type.
template struct EventMapConfig<FoodTruckEventInfo, LevelType::ExtraMap>;
template struct EventMapConfig<FoodCourtEventInfo, LevelType::FoodCourt>;
template struct EventMapConfig<SteppedMapEventInfo, LevelType::LargeFT>;
template struct EventMapConfig<SteppedMapEventInfo, LevelType::Diner>;
