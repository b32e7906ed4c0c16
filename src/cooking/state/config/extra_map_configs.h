#pragma once

#include <string>
#include <vector>

#include "cooking/state/config/event_city_info.h"
#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"

/// A run of the food truck, with one prize for winning all its levels.
struct FoodTruckEventInfo : ScheduledEvent, EventPrize {
  RegionId Region;
  /// Runs on the device's local time rather than the server's.
  bool LocalTime = false;
  /// A level left unfinished starts over.
  bool Reset = false;
  /// An `Override` event that the player has not won takes the place of any that is not forced.
  bool Force = false, Override = false;

  void Describe(Fields& f);
};

/// A run of the food court, which adds up the progress of several regions.
struct FoodCourtEventInfo : ScheduledEvent {
  std::vector<RegionId> Regions;
  /// By rising value.
  std::vector<EventValueStepInfo> Rewards;

  void Describe(Fields& f);
};

/// A run of the large food truck or of the diner, with prizes along the way.
struct SteppedMapEventInfo : ScheduledEvent {
  RegionId Region;
  std::vector<EventStepInfo> Steps;
  /// Shares the region's own picture.
  bool UseCustomSharing = false;
  /// Only files of version 2 carry it, and nothing reads it.
  std::string MapScene;
  /// The variant of the map's art.
  std::string CustomName = "Default";

  void Describe(Fields& f);
};

/// The schedule of one kind of event map, and the levels that it plays.
template <class Event, LevelType Type>
struct EventMapConfig : IConfig {
  using EventInfo = Event;

  CommonEventInfo Common;
  std::vector<Event> Events;
  std::vector<EventCityInfo> Cities;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};

struct ExtraMapConfig final : EventMapConfig<FoodTruckEventInfo, LevelType::ExtraMap> {};
struct FoodCourtConfig final : EventMapConfig<FoodCourtEventInfo, LevelType::FoodCourt> {};
struct LargeFTConfig final : EventMapConfig<SteppedMapEventInfo, LevelType::LargeFT> {};
struct DinerConfig final : EventMapConfig<SteppedMapEventInfo, LevelType::Diner> {};
