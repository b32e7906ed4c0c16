#pragma once

#include <optional>
#include <string>

#include "framework/delivery/bundles_loader.h"
#include "framework/delivery/disk_space.h"

struct Loading_BundleProgressChange;

/// Downloads a set of bundles as one job with one progress. It does not hold them open.
class BatchBundlesLoader final : public Object {
 public:
  BatchBundlesLoader(Ref<IBundlesLoader> loader, DiskSpaceResolver spaceResolver)
      : _bundlesLoader(std::move(loader)), _spaceResolver(std::move(spaceResolver)) {}

  bool IsDownloading() const { return _state.has_value(); }
  bool IsEmpty() const { return !_state || _state->Progress.empty(); }
  /// The bytes that were missing when the running batch began.
  uint64_t TotalSize() const { return _state ? _state->TotalSize : 0; }

  /// Rejects while another batch runs, or when the disk is too full. A bundle that fails is only logged: whoever
  /// needs it asks for it again and hears of the failure then.
  Promise<> Download(const OrderedSet<std::string>& queue, DownloadingBundleOpts opts = {});
  /// Gives the progress of the whole batch.
  float UpdateProgress(const Loading_BundleProgressChange& change);

 private:
  struct State {
    uint64_t TotalSize = 0;
    OrderedMap<std::string, float> Progress;
  };

  Ref<IBundlesLoader> _bundlesLoader;
  DiskSpaceResolver _spaceResolver;
  std::optional<State> _state;
};
