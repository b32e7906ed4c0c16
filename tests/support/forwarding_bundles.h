/*
 * Wraps a bundle loader behind the same interface: downloads, unloads, sizes and the checks for
 * what is already downloaded go to the wrapped loader, while the questions about downloads in
 * progress are answered here with fixed values. A subclass overrides single methods and inherits
 * the rest.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/delivery/bundles_loader.h"

/// A bundle loader that hands each call to the game's own, with nothing ever on its way; a test's loader overrides
/// only what it makes different.
class ForwardingBundles : public IBundlesLoader {
 public:
  explicit ForwardingBundles(Ref<IBundlesLoader> real) : _real(std::move(real)) {}
  BundlesType GetBundlesType() override { return _real->GetBundlesType(); }
  void SetBundlesType(BundlesType type) override { _real->SetBundlesType(type); }
  // The wrapped loader runs this on itself, so a subclass's override of DownloadBundle is not
  // reached by calls that loader makes internally.
  Promise<> DownloadTag(BundleTag tag, DownloadingTagOpts opts) override { return _real->DownloadTag(tag, opts); }
  Promise<> DownloadTags(std::vector<BundleTag> tags, DownloadingTagOpts opts) override {
    return _real->DownloadTags(std::move(tags), opts);
  }
  Promise<BundleHandle> DownloadBundle(std::string name, DownloadingBundleOpts opts) override {
    return _real->DownloadBundle(std::move(name), opts);
  }
  void UnloadBundle(const std::string& name) override { _real->UnloadBundle(name); }
  void UnloadBundles() override { _real->UnloadBundles(); }
  bool IsTagDownloaded(BundleTag tag) override { return _real->IsTagDownloaded(tag); }
  // Stays false even while a promise from DownloadTag is still pending, since the wrapped loader
  // is not asked.
  bool IsTagCurrentDownloading(BundleTag) override { return false; }
  int GetDownloadingTagCount(bool) override { return 0; }
  bool IsBundleDownloaded(const std::string& name) override { return _real->IsBundleDownloaded(name); }
  bool IsBundleCurrentDownloading(const std::string&) override { return false; }
  int GetDownloadingBundleCount(bool) override { return 0; }
  uint64_t GetTagSize(BundleTag tag, bool onlyNonDownloaded) override {
    return _real->GetTagSize(tag, onlyNonDownloaded);
  }
  uint64_t GetBundleSize(const std::string& name, bool onlyNonDownloaded) override {
    return _real->GetBundleSize(name, onlyNonDownloaded);
  }

 private:
  Ref<IBundlesLoader> _real;
};
