#pragma once

#include <string>

#include "base/unbuilt.h"

/// The switches of the debug menu.
namespace Cheats {

UNBUILT("debug tools");
inline bool IsDebugVisitors() { return false; }
inline std::string VisitorName() { return {}; }

}  // namespace Cheats
