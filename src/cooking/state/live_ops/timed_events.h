#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "framework/xml/xml_node.h"
#include "ids/level_id.h"

/// What the timed events of the cooking side share: the server's clock, the unlock level, the history of ended
/// events and the search for the next one to run.
namespace TimedEvents {

/// The server's time is known.
bool IsTimeAvailable();
/// The time service said that it cannot tell the time.
bool IsTimeUnavailable();
/// The server's time, between its answers; meaningless until it is available.
DateTime Now();
/// The player's furthest unlocked level has reached `unlockLevel`.
bool IsUnlocked(const LevelId& unlockLevel);

/// The latest loaded config of the variant that the A/B tests name; null with `error` logged under `tag`.
/// `isOutdated` tells whether the newest packs have yet to come. Made for the four events' configs.
template <class Config>
std::shared_ptr<const Config> LoadConfig(int tag, std::string_view error = "Loading embedded config fail!",
                                         bool* isOutdated = nullptr);

/// One `name`/`value` child for each ended event.
template <class Value>
void LoadHistory(XmlNode node, std::string_view child, OrderedMap<std::string, Value>& history, Value fallback) {
  history.Clear();
  for (const XmlNode entry : node.Children(child)) {
    history[entry.GetAttrValue("name", "")] = entry.GetAttrValue("value", fallback);
  }
}
template <class Value>
void SaveHistory(XmlNode node, std::string_view child, const OrderedMap<std::string, Value>& history) {
  for (const auto& [name, value] : history) {
    const XmlNode entry = node.AddChild(child);
    entry.AddAttrValue("name", name);
    entry.AddAttrValue("value", value);
  }
}

template <class Event>
const Event* Find(const std::vector<Event>& events, std::string_view name) {
  if (name.empty()) return nullptr;
  const auto found = std::ranges::find(events, name, &Event::Name);
  return found != events.end() ? &*found : nullptr;
}

/// The first event, in the config's order, whose window holds now and that has not run before.
template <class Event, class History>
const Event* FirstOpen(const std::vector<Event>& events, const History& history) {
  const DateTime now = Now();
  for (const Event& event : events) {
    if (event.IsActiveAt(now) && !history.Contains(event.Name)) return &event;
  }
  return nullptr;
}

}  // namespace TimedEvents
