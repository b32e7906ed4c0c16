#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "base/object.h"

/// Who listens to one event.
struct EventData {
  std::string Name;
  const std::type_info* Type = nullptr;
  std::vector<ObjectHandle> SceneWatchers = {};
  /// Type names, or "null".
  std::vector<std::string> OtherWatchers = {};
};

/// The keeper of `EventManager`: it sweeps destroyed owners out after every scene load, and applies pending
/// removals now and then. The rest is for debugging.
namespace EventHelper {

/// In seconds of game time.
inline constexpr float CleanUpInterval = 10;

/// The bus calls this when it is first used.
void Start();

std::vector<EventData> Fill();
/// Writes every subscription to the console.
void CheckEventHandlers();
void ClearEventHandlers();

}  // namespace EventHelper
