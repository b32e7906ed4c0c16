#pragma once

#include <string>

namespace ApplicationUtils {
/// Whether the program is running rather than shutting down. The engine can always tell, so `fallback` is unused.
bool IsPlaying(bool fallback);
}  // namespace ApplicationUtils

namespace PlatformDetector {
/// The platform as the device names it, such as "Linux".
std::string GetPlatform();
}  // namespace PlatformDetector
