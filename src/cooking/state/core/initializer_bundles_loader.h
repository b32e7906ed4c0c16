#pragma once

#include <memory>

#include "base/object.h"
#include "framework/delivery/bundle_types.h"
#include "framework/delivery/disk_space.h"

class CdnRequest;
class IBundlesLoader;
class ICdnUtility;

/// Sets the bundle loader up for the cooking side.
namespace Initializer_Bundles_Loader {

constexpr BundlesType GetBundlesType() { return BundlesType::HD; }
DiskSpaceResolver CreateDiskSpaceResolver();
Ref<IBundlesLoader> Create(std::shared_ptr<ICdnUtility> cdnUtility, Ref<CdnRequest> cdnRequest,
                           DiskSpaceResolver diskSpace);

}  // namespace Initializer_Bundles_Loader
