/*
 * Owns the map handlers and answers questions about them. A static registry, built at first use,
 * lists them in three ways: all maps in search order, the events alone, and by level type. Many
 * questions about one event go through Ask(), which gives an idle value when the type has no
 * event, while questions about all events walk the event list. The city lookup at the end also
 * reaches beyond maps, to the upgrade screen and the running level.
 */
#include "cooking/map/handlers/map_handler.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

#include "base/exception.h"
#include "cooking/map/handlers/event_map_handlers.h"
#include "cooking/map/handlers/handler_city_map.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "engine/scene/scenes.h"

namespace {

// Holds the handlers by value next to raw pointers to them. A copied or moved registry would keep
// pointing into the old one, so it has to stay where it was built.
struct Registry {
  Registry() {
    AddHandler(City, {LevelType::Normal, LevelType::Grind});
    // LevelType() is called while the registry is still being built, so an event's version must
    // not reach back into Handlers(), and its answer must not change later.
    for (Handler_Base_Custom_Map* event : std::initializer_list<Handler_Base_Custom_Map*>{
             &FoodTruck, &FoodCourt, &ExtraContent, &LargeFoodTruck, &Diner})
      AddHandler(*event, {event->LevelType()});
  }

  /// The order of registration is the order in which an open map is looked for.
  template <class Handler>
  void AddHandler(Handler& handler, std::initializer_list<LevelType> levelTypes) {
    for (const LevelType levelType : levelTypes) {
      // A second handler for one kind of level could never be reached.
      if (!Levels.TryAdd(levelType, &handler))
        throw InvalidOperationException("Two map handlers for the level type " + std::string(EnumName(levelType)));
    }
    // One entry per handler, even for the city map with its two level types. Being registered
    // first, the city map is also the front element that GetForScene() falls back to.
    Maps.push_back(&handler);
    // The test has to be made at compile time: the city handler does not derive from the event
    // base, so this push would not compile for it.
    if constexpr (std::is_base_of_v<Handler_Base_Custom_Map, Handler>) Events.push_back(&handler);
  }

  Handler_City_Map City;
  Handler_Extra_Map FoodTruck;
  Handler_Food_Court FoodCourt;
  Handler_Extra_Content ExtraContent;
  Handler_Large_FT LargeFoodTruck;
  Handler_Diner_Map Diner;
  std::vector<Handler_Base_Custom_Map*> Events;
  /// When several are open, the first counts.
  std::vector<IMapHandler*> Maps;
  OrderedMap<LevelType, IHandler_Level*> Levels;
};

// The registry is const, but its pointers lead to non-const handlers, so callers can still start
// maps and end events through it.
const Registry& Handlers() {
  static Registry registry;
  return registry;
}

// Accepts lambdas and pointers to member functions alike, since find_if calls the test through
// std::invoke. The earliest registered match wins; null means none.
template <class Test>
Handler_Base_Custom_Map* FindEvent(Test test) {
  const auto found = std::ranges::find_if(Handlers().Events, test);
  return found == Handlers().Events.end() ? nullptr : *found;
}

// `Normal` can stand for "no event" because the city map is registered under it, and a second
// handler for that type would make the registry throw.
LevelType TypeOf(const Handler_Base_Custom_Map* event) { return event ? event->LevelType() : LevelType::Normal; }

// type_identity_t keeps the idle value out of deduction, so Answer is taken from the method alone.
// An idle -1 for a float question is then converted instead of clashing as an int.
template <class Answer>
Answer Ask(LevelType levelType, Answer (ICustomMapHandler::*question)() const, std::type_identity_t<Answer> idle = {}) {
  const ICustomMapHandler* event = Handler_Map_Level::GetCustomMapHandler(levelType);
  return event ? (event->*question)() : idle;
}

bool IsUnannounced(const Handler_Base_Custom_Map& event) {
  return event.CanShowNotice() && !event.IsNoticeShown() && !event.IsEventAppeared() && !event.IsMapActive();
}

}  // namespace

IMapHandler* Handler_Map_Level::GetActiveMapHandler() {
  for (IMapHandler* handler : Handlers().Maps) {
    if (handler->IsMapActive()) return handler;
  }
  return nullptr;
}

// A scene is matched by the name of its enum value, so the two must be spelled alike.
IMapHandler& Handler_Map_Level::GetForScene(std::string_view sceneName) {
  for (IMapHandler* handler : Handlers().Maps) {
    if (EnumName(handler->SceneType()) == sceneName) return *handler;
  }
  return *Handlers().Maps.front();
}

IHandler_Level* Handler_Map_Level::GetHandler_Level(LevelType levelType) { return Handlers().Levels.GetOr(levelType); }

Handler_Base_Custom_Map* Handler_Map_Level::GetCustomMapHandler(LevelType levelType) {
  return FindEvent([levelType](const IMapHandler* event) { return event->LevelType() == levelType; });
}

const std::vector<Handler_Base_Custom_Map*>& Handler_Map_Level::CustomMapHandlers() { return Handlers().Events; }

void MapHandler::TryStartMap(std::string_view sceneName) {
  IMapHandler& handler = Handler_Map_Level::GetForScene(sceneName);
  // A map that is already active is left alone, so a repeated call does not restart it.
  if (!handler.IsMapActive()) handler.StartCurrentMap();
}

bool MapHandler::TryGoToCustomMap(::LevelType levelType) {
  if (!IsCustomMapAvailable(levelType)) return false;
  // Cannot be null here, since a type without an event has already been turned away as not
  // available.
  ICustomMapHandler* event = GetCustomMapHandler(levelType);
  if (Controller_Map::Instance()->IsMapActive()) return Controller_Map::Instance()->TryGoToCustomMap(event);
  const Ref<Controller_World_Map> world = Controller_World_Map::Instance();
  // With the city map closed, only an active world map can lead to the event; elsewhere the answer
  // is false.
  return world->IsWorldMapActive() && world->TryGoToCustomMap(event);
}

bool MapHandler::IsCustomMapAvailable(::LevelType levelType) { return Ask(levelType, &ICustomMapHandler::IsAvailable); }

// The availability check also covers types without an event, so the -1 of GetEventProgress() does
// not come through for them.
float MapHandler::GetCustomMapProgress(::LevelType levelType) {
  return IsCustomMapAvailable(levelType) ? GetEventProgress(levelType) : 0;
}

float MapHandler::GetEventProgress(::LevelType levelType) { return Ask(levelType, &ICustomMapHandler::Progress, -1); }

std::optional<std::string> MapHandler::GetCurEventName(::LevelType levelType) {
  const ICustomMapHandler* event = GetCustomMapHandler(levelType);
  return event ? std::optional(event->EventName()) : std::nullopt;
}

std::string MapHandler::GetLastEventName(::LevelType levelType) {
  return Ask(levelType, &ICustomMapHandler::LastEventName);
}

void MapHandler::ApplyEventAppear(::LevelType levelType) {
  if (IsCustomMapAvailable(levelType)) GetCustomMapHandler(levelType)->ApplyEventAppear();
}

// Unlike ApplyEventAppear(), this does not ask for availability, so an event that is no longer
// available can still be ended.
void MapHandler::ApplyEventEnd(::LevelType levelType) {
  if (ICustomMapHandler* event = GetCustomMapHandler(levelType)) event->ApplyEventEnd();
}

// The fallback is an argument and so is built on each call, even when an event answers. The city
// controller and its first city must therefore exist.
RewardInfo MapHandler::GetNextReward(::LevelType levelType) {
  return Ask(levelType, &ICustomMapHandler::GetNextReward,
             RewardInfo::FromPrice(Controller_City::Instance()->FirstCity()->Name));
}

int MapHandler::GetNextImmortality(::LevelType levelType) {
  return Ask(levelType, &ICustomMapHandler::GetNextImmortality);
}

bool MapHandler::IsConfigOutdated(::LevelType levelType) {
  return Ask(levelType, &ICustomMapHandler::IsConfigOutdated);
}

void MapHandler::ApplyEventEnd() {
  for (ICustomMapHandler* event : Handlers().Events) {
    if (event->NeedToEndLastEvent()) event->ApplyEventEnd();
  }
}

// One open event map holds back the notices of all events, not just its own.
bool MapHandler::CanShowAnyCustomNotice() {
  return !FindEvent(&IMapHandler::IsMapActive) && FindEvent(&ICustomMapHandler::CanShowNotice);
}

Handler_Base_Custom_Map* MapHandler::GetNewestEventHandler() {
  // Pairs compare the priority first and the start time second: priority 2 beats priority 1
  // whatever the dates, and equal priorities leave it to the later start.
  const auto rank = [](const ICustomMapHandler* event) {
    return std::pair(event->StartWindowPriority(), event->CurEventStartTime());
  };
  Handler_Base_Custom_Map* newest = nullptr;
  for (Handler_Base_Custom_Map* event : Handlers().Events) {
    // The comparison is strict, so on a full tie the event registered earlier stays.
    if (IsUnannounced(*event) && (!newest || rank(newest) < rank(event))) newest = event;
  }
  return newest;
}

DateTime MapHandler::GetNewestEventStartTime() {
  const ICustomMapHandler* newest = GetNewestEventHandler();
  return newest ? newest->CurEventStartTime() : DateTime();
}

LevelType MapHandler::GetNeedEndEventLevelType() { return TypeOf(FindEvent(&ICustomMapHandler::NeedToEndLastEvent)); }

LevelType MapHandler::GetLastEventCompletedType() {
  return TypeOf(FindEvent(&ICustomMapHandler::IsLastEventCompleted));
}

// Needs an event registered under ExtraMap, as the pointer is dereferenced directly.
Handler_Base_Custom_Map* MapHandler::GetExtraMapHandler() {
  Handler_Base_Custom_Map* truck = GetCustomMapHandler(::LevelType::ExtraMap);
  return IsUnannounced(*truck) ? truck : nullptr;
}

// Goes by the active scene's name alone and does not ask whether a handler reports its map as
// active.
bool MapHelper::IsExtraMap() { return Scenes::Active().Name().starts_with("ExtraMap_"); }

// The order decides when several apply: an open map comes before the upgrade screen, and that
// before the level. With upgrades open during a level, the city is that of the upgrades.
std::string CityHelper::CurCityName() {
  if (const IMapHandler* map = MapHandler::Active()) return map->CurCityName();
  const auto& upgrades = Controller_Upgrades::Instance();
  if (upgrades && upgrades->IsUpgradesActive()) return upgrades->CurUpgradesRegionId().CityName();
  return Controller_Level::Instance() ? Controller_Level::Instance()->CurCityName() : std::string();
}
