/*
 * Assembles the cooking side's bundle loader out of parts made here and parts handed in. The
 * resolver from CreateDiskSpaceResolver is meant to go into Create, next to the CDN utility and
 * request that the caller owns up to then.
 */
#include "cooking/state/core/initializer_bundles_loader.h"

#include "cooking/delivery/provider_defs_bundle_info.h"
#include "cooking/state/core/configs.h"
#include "framework/delivery/asset_bundle_loader.h"
#include "framework/storage/file_utils.h"

DiskSpaceResolver Initializer_Bundles_Loader::CreateDiskSpaceResolver() {
  return DiskSpaceResolver(DiskUtils::CheckAvailableSpace, FileUtils::GetBytesFromMb(21));
}

Ref<IBundlesLoader> Initializer_Bundles_Loader::Create(std::shared_ptr<ICdnUtility> cdnUtility,
                                                       Ref<CdnRequest> cdnRequest, DiskSpaceResolver diskSpace) {
  // The remote switch is read from Configs once, during this call, so Configs must be set up
  // before it.
  return MakeRef<AssetBundleLoader>(AssetBundleLoaderParts{
      .Settings = {.EnableRemoteBundles = Configs::Current().EnableBundles},
      .InfoProvider = std::make_shared<Provider_Defs_Bundle_Info>(),
      .CdnUtility = std::move(cdnUtility),
      .Request = std::move(cdnRequest),
      .Holder = BundlesHolder::Create(true),
      .DiskSpace = std::move(diskSpace),
      .GetBundlesType = GetBundlesType,
      .Version = Configs::Version(),
  });
}
