#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/promise.h"
#include "framework/delivery/bundle_types.h"
#include "framework/delivery/bundles_holder.h"

/// Fetches and opens bundles, by tag or by name, and tells of its progress through loading_events.h.
/// A request for something that is on its way joins the running download.
class IBundlesLoader : public Object {
 public:
  /// The error is empty on success. The megabytes are 0 unless the disk is too full.
  using TagCallback = Action<const std::string& /*error*/, int /*neededMb*/>;
  using BundleCallback = Action<const BundleHandle&, const std::string& /*error*/, int /*neededMb*/>;

  virtual BundlesType GetBundlesType() = 0;
  virtual void SetBundlesType(BundlesType type) = 0;

  virtual Promise<> DownloadTag(BundleTag tag, DownloadingTagOpts opts = {}) = 0;
  /// One after the other, after one look at the disk for all.
  virtual Promise<> DownloadTags(std::vector<BundleTag> tags, DownloadingTagOpts opts = {}) = 0;
  virtual Promise<BundleHandle> DownloadBundle(std::string name, DownloadingBundleOpts opts = {}) = 0;
  void DownloadTagWithCallback(BundleTag tag, TagCallback act);
  void DownloadTagsWithCallback(std::vector<BundleTag> tags, TagCallback act);
  void DownloadBundleWithCallback(std::string name, BundleCallback act);

  virtual void UnloadBundle(const std::string& name) = 0;
  virtual void UnloadBundles() = 0;

  virtual bool IsTagDownloaded(BundleTag tag) = 0;
  virtual bool IsTagCurrentDownloading(BundleTag tag) = 0;
  virtual int GetDownloadingTagCount(bool onlyForeground) = 0;
  bool IsDownloadingAnyTags(bool onlyForeground) { return GetDownloadingTagCount(onlyForeground) > 0; }

  virtual bool IsBundleDownloaded(const std::string& name) = 0;
  virtual bool IsBundleCurrentDownloading(const std::string& name) = 0;
  virtual int GetDownloadingBundleCount(bool onlyForeground) = 0;
  bool IsDownloadingAnyBundles(bool onlyForeground) { return GetDownloadingBundleCount(onlyForeground) > 0; }

  /// In bytes, as the catalogue gives them.
  virtual uint64_t GetTagSize(BundleTag tag, bool onlyNonDownloaded) = 0;
  virtual uint64_t GetBundleSize(const std::string& name, bool onlyNonDownloaded) = 0;
  uint64_t GetBundlesSize(const std::vector<std::string>& names, bool onlyNonDownloaded);
};
