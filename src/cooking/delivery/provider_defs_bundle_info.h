/*
 * Adapts the definitions to the framework's provider interface, with NetBundleTags as the tag
 * type; it holds no data of its own.
 */
#pragma once

#include "cooking/state/flow/net_bundle_tags.h"
#include "framework/delivery/bundle_info_provider.h"

/// Tells the bundle loader what the definitions say of each bundle.
class Provider_Defs_Bundle_Info final : public BundleInfoProvider<NetBundleTags> {
 public:
  std::string GetBundlesInfoUrl(BundlesType type) const override;
  // Expects the source that GetBundleSource gives for the same name, since it decides the form of
  // the address.
  std::string GetBundleUrl(BundlesType type, BundlesSource source, const std::string& name) const override;
  bool HasBundle(const std::string& name) const override;
  BundlesSource GetBundleSource(const std::string& name) const override;
  std::vector<std::string> GetBundlesForTag(BundleTag tag) const override;
  BundleTag GetTagForBundle(const std::string& name) const override;
};
