/*
 * Opens addresses through the device, and matches Facebook and Instagram links to their Android
 * apps.
 */
#include "cooking/utils/utils_platform.h"

#include <utility>

#include "backend/environment.h"
#include "platform/device.h"

namespace Utils_Platform {

void OpenAppOrURL(const std::string& url) { Device::Current().OpenUrl(url); }

std::string TryRewriteUrl(const std::string& url) {
  return !url.empty() && url == PlatformURLUtils::FbSupportUrl() ? "fb://facewebmodal/f?href=" + url : url;
}

std::string_view FindPackageForUrl(std::string_view url) {
  constexpr std::pair<std::string_view, std::string_view> Packages[] = {
      {"https://www.instagram.com/", "com.instagram.android"},
      {"fb://", "com.facebook.katana"},
  };
  for (const auto& [prefix, package] : Packages) {
    if (url.starts_with(prefix)) return package;
  }
  return {};
}

}  // namespace Utils_Platform
