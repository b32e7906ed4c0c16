#pragma once

#include <string>

#include "base/unbuilt.h"

class LevelId;

/// The switches of the debug menu.
namespace Cheats {

UNBUILT("debug tools");
inline bool IsDebugVisitors() { return false; }
inline std::string VisitorName() { return {}; }
inline bool AllowOpenCompletedLevels() { return false; }

/// Behind the debug gate.
bool IsEnabled();
/// Wins every tier of the level.
void TryCompleteLevel(const LevelId& level);
/// Wins every level on the road up to this one, and with `SkipTutorialsOnLevelCheat` marks done the lessons met
/// before it.
void TryGoToBillboard(const LevelId& level);
/// Off by default; a tester switches it.
bool& SkipTutorialsOnLevelCheat();

}  // namespace Cheats
