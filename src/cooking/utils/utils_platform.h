#pragma once

#include <string>
#include <string_view>

/// How this build of the game is known to the outside. The constants are safe on any thread.
namespace Utils_Platform {

/// Empty: the game is not built for one store in particular.
inline constexpr std::string_view AppStoreName;
inline constexpr std::string_view ApplicationIdentifier = "com.vorabell.game";

void OpenAppOrURL(const std::string& url);
/// The link that opens the game's Facebook page in the app, for that page's address; any other comes back as it is.
std::string TryRewriteUrl(const std::string& url);
/// The app that opens the address, or empty.
std::string_view FindPackageForUrl(std::string_view url);

}  // namespace Utils_Platform
