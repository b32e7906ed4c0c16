#pragma once

#include <string_view>

/// How this build of the game is known to the outside. Safe on any thread.
namespace Utils_Platform {

/// Empty: the game is not built for one store in particular.
inline constexpr std::string_view AppStoreName;
inline constexpr std::string_view ApplicationIdentifier = "com.vorabell.game";

}  // namespace Utils_Platform
