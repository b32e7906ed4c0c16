#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/task.h"
#include "framework/delivery/bundles_info.h"

class Bundle;

/// Gets one bundle: from the cache, or else from the first server that delivers it whole.
struct BundleTransfer {
  struct Address {
    std::string Base;
    std::string Full;
  };

  /// Throws `BundleRequestException` when every attempt has failed.
  static Task<std::shared_ptr<Bundle>> Run(BundleTransfer transfer);

  AssetBundleInfo Info;
  std::string RelativeUrl;
  std::vector<Address> Addresses;
  /// Game seconds without progress after which a request is given up.
  float StallTimeout = 25;
  /// How often to go through the addresses again.
  int RetryAttempts = 0;
  /// `restarted` marks the 0 with which each request begins.
  Action<float /*progress*/, bool /*restarted*/> OnProgress;
};
