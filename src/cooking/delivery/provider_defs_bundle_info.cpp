/*
 * Answers the bundle loader from two places: addresses are built by NetUtils, while existence,
 * source and tags are looked up in the definitions at each call.
 */
#include "cooking/delivery/provider_defs_bundle_info.h"

#include "cooking/delivery/net_utils.h"
#include "cooking/state/core/controller_defs.h"

// The type is ignored, so every type shares one catalogue.
std::string Provider_Defs_Bundle_Info::GetBundlesInfoUrl(BundlesType) const { return NetUtils::GetBundlesLink(); }

std::string Provider_Defs_Bundle_Info::GetBundleUrl(BundlesType, BundlesSource source, const std::string& name) const {
  // A packaged bundle is opened by its name.
  return source == BundlesSource::Client ? name : NetUtils::GetCdnURLByBundleName(name);
}

bool Provider_Defs_Bundle_Info::HasBundle(const std::string& name) const {
  return Controller_Defs::Instance()->HasBundle(name);
}

BundlesSource Provider_Defs_Bundle_Info::GetBundleSource(const std::string& name) const {
  // A name for which the lookup finds nothing counts as lying on the server, and GetBundleUrl then
  // builds a path for it.
  return Controller_Defs::Instance()->FindBundleSourceForBundle(name) ? BundlesSource::Client : BundlesSource::CDN;
}

std::vector<std::string> Provider_Defs_Bundle_Info::GetBundlesForTag(BundleTag tag) const {
  return Controller_Defs::Instance()->GetBundlesForTag(tag.As<NetBundleTags>());
}

BundleTag Provider_Defs_Bundle_Info::GetTagForBundle(const std::string& name) const {
  return Controller_Defs::Instance()->FindTagForBundle(name);
}
