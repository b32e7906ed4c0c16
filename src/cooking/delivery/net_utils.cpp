/*
 * Builds the paths of bundles, config packs and pictures on the content server. Bundle and pack
 * links share one layout of platform, version and file, and are remembered in a global cache
 * together with the running platform and version. The overload that is given a platform and a
 * version goes past that cache, and picture links are formatted anew at each call.
 */
#include "cooking/delivery/net_utils.h"

#include <map>

#include "base/format.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "framework/context/project_context.h"
#include "ids/region_id.h"
#include "platform/device.h"

namespace NetUtils {
namespace {

// For "ios", "1.2" and "bundles.xml" this gives "ios/bundles/1.2/CookBundles/bundles.xml". There
// is no leading slash, so the caller joins it to a base with its own.
std::string Link(std::string_view platformPrefix, std::string_view version, std::string_view file) {
  return Format("{0}/bundles/{1}/CookBundles/{2}", platformPrefix, version, file);
}

/// Each path is built once: they are asked for every bundle of every tag, again and again.
struct Links {
  std::string Prefix;
  std::string Version;
  // The transparent comparison lets a string_view be looked up without making a string of it
  // first.
  std::map<std::string, std::string, std::less<>> Cdn;
  std::map<ConfigsPack, std::string> Packs;
};

Links& Cache() {
  Links& links = Global<Links>();
  // An empty version marks a cache not yet filled. Once set, prefix and version stay as they are,
  // and the remembered links depend on that.
  if (links.Version.empty()) {
    links.Prefix = GetRuntimePlatformPrefix(Device::Current().PlatformName());
    links.Version = ProjectContextResolver::Version().ClientShortVerString();
  }
  return links;
}

}  // namespace

std::string GetRuntimePlatformPrefix(std::string_view platform) {
  if (platform == "IPhonePlayer") return "ios";
  if (platform == "Android") return "android";
  // Names are matched exactly, and an unknown platform raises no error: its links are built under
  // "UNK".
  return platform == "WebGLPlayer" ? "WEBGL" : "UNK";
}

std::string RuntimePlatformPrefix() { return Cache().Prefix; }

std::string GetCdnURLByBundleName(std::string_view bundleName) {
  Links& links = Cache();
  if (const auto found = links.Cdn.find(bundleName); found != links.Cdn.end()) return found->second;
  return links.Cdn.emplace(bundleName, Link(links.Prefix, links.Version, bundleName)).first->second;
}

std::string GetConfigsPackLink(ConfigsPack pack) {
  Links& links = Cache();
  if (const auto found = links.Packs.find(pack); found != links.Packs.end()) return found->second;
  // The pack is treated as one more bundle name, so its link is also remembered among the bundle
  // links. A pack called Abc would lie at "Configs/abc.zip".
  const std::string link = GetCdnURLByBundleName(Format("Configs/{0}.zip", Strings::ToLower(EnumName(pack))));
  return links.Packs.emplace(pack, link).first->second;
}

std::string GetBundlesLink() { return GetCdnURLByBundleName(BundlesFilename); }

std::string GetBundlesLink(std::string_view platformPrefix, std::string_view version) {
  // Takes the prefix, such as "android", not the platform's name.
  return Link(platformPrefix, version, BundlesFilename);
}

std::string GetFoodTruckContentImageLink(const RegionId& region, std::string_view imageType) {
  return Format("content/foodTruck/{0}_{1}.png", region, imageType);
}

std::string GetContent_Food_CourtImageLink(const RegionId& region) {
  return Format("content/foodCourt/{0}.png", region);
}

std::string GetHolidaysContentImageLink(std::string_view eventName, std::string_view imageType) {
  return Format("holidays/{0}_{1}.png", eventName, imageType);
}

std::string GetFoodTruckSharingImageLink(std::string_view originCdn) {
  return Format("{0}/fb/food_truck.jpg", originCdn);
}

std::string GetFoodCourtSharingImageLink(std::string_view originCdn) {
  return Format("{0}/fb/food_court.jpg", originCdn);
}

std::string GetLargeFoodTruckSharingImageLink(std::string_view originCdn, const RegionId* custom) {
  // Null chooses the picture shared by all such events.
  return custom ? Format("{0}/fb/largeFoodTruck/{1}.jpg", originCdn, *custom)
                : Format("{0}/fb/mega_food_truck.jpg", originCdn);
}

std::string GetDinerSharingImageLink(std::string_view originCdn, const RegionId* custom) {
  return custom ? Format("{0}/fb/diner/{1}.jpg", originCdn, *custom) : Format("{0}/fb/diner.jpg", originCdn);
}

}  // namespace NetUtils
