#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "framework/config/configs_pack.h"

class RegionId;

/// Where things lie on the content server, relative to its base. Each version of the game has its own tree.
namespace NetUtils {

// In seconds.
inline constexpr float WWWTimeout = 5;
inline constexpr float WWWBundleTimeout = 25;
inline constexpr float WWWTimeTimeout = 60;
inline constexpr float WWWBundlesXmlExpirationTime = 3600;
inline constexpr int WWWRetryAttempts = 3;
inline constexpr TimeSpan HttpConnectTimeout{20 * TimeSpan::TicksPerSecond};
inline constexpr TimeSpan HttpTimeout{15 * TimeSpan::TicksPerSecond};

inline constexpr const char* ConfigsFilename = "configs.xml";
inline constexpr const char* BundlesFilename = "bundles.xml";

std::string GetRuntimePlatformPrefix(std::string_view platform);
std::string RuntimePlatformPrefix();

std::string GetConfigsPackLink(ConfigsPack pack);
std::string GetBundlesLink();
std::string GetBundlesLink(std::string_view platformPrefix, std::string_view version);
std::string GetCdnURLByBundleName(std::string_view bundleName);

std::string GetFoodTruckContentImageLink(const RegionId& region, std::string_view imageType);
std::string GetContent_Food_CourtImageLink(const RegionId& region);
std::string GetHolidaysContentImageLink(std::string_view eventName, std::string_view imageType);

// Whole addresses, of the pictures that go with a shared link. `custom` is the region of an event with its own.
std::string GetFoodTruckSharingImageLink(std::string_view originCdn);
std::string GetFoodCourtSharingImageLink(std::string_view originCdn);
std::string GetLargeFoodTruckSharingImageLink(std::string_view originCdn, const RegionId* custom);
std::string GetDinerSharingImageLink(std::string_view originCdn, const RegionId* custom);

}  // namespace NetUtils
