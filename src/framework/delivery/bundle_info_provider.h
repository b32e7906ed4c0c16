#pragma once

#include <string>
#include <vector>

#include "framework/delivery/bundle_types.h"
#include "framework/delivery/loading_events.h"
#include "framework/events/event_manager.h"

/// What only the game knows of its bundles: their tags, where they come from, and their addresses.
class IBundleInfoProvider {
 public:
  virtual ~IBundleInfoProvider() = default;

  /// Addresses are relative to the content server.
  virtual std::string GetBundlesInfoUrl(BundlesType type) const = 0;
  virtual std::string GetBundleUrl(BundlesType type, BundlesSource source, const std::string& name) const = 0;
  virtual bool HasBundle(const std::string& name) const = 0;
  virtual BundlesSource GetBundleSource(const std::string& name) const = 0;
  virtual std::vector<std::string> GetBundlesForTag(BundleTag tag) const = 0;
  virtual BundleTag GetTagForBundle(const std::string& name) const = 0;

  // The events about tags carry the game's own enumeration.
  virtual void FireStarted(const std::vector<BundleTag>& tags) const = 0;
  virtual void FireTagProgress(BundleTag tag, float progress) const = 0;
  virtual void FireTagFinish(BundleTag tag, const std::string& error) const = 0;
};

/// The base of a provider whose tags are `TTag`.
template <NamedEnum TTag>
class BundleInfoProvider : public IBundleInfoProvider {
  void FireStarted(const std::vector<BundleTag>& tags) const final {
    Loading_Started<TTag> started;
    for (const BundleTag tag : tags) started.Tags.push_back(tag.As<TTag>());
    EventManager::Fire(started);
  }
  void FireTagProgress(BundleTag tag, float progress) const final {
    EventManager::Fire(Loading_TagProgressChange<TTag>{tag.As<TTag>(), progress});
  }
  void FireTagFinish(BundleTag tag, const std::string& error) const final {
    EventManager::Fire(Loading_TagFinish<TTag>{tag.As<TTag>(), error});
  }
};
