#pragma once

#include <memory>

#include "base/object.h"
#include "cooking/state/core/settings_cooking_api.h"
#include "framework/context/single.h"
#include "framework/web/web_request.h"

class CdnRequest;
class CdnSettings;
class CdnUtility;
class ConfigsLoader;
class DiskSpaceResolver;
class IBundlesLoader;
class IDeviceStorage;
struct Window_System;

/// The services that all of the cooking side shares. They outlast every scene.
class Context_Cooking : public SingleInstance<Context_Cooking> {
 public:
  Context_Cooking();
  ~Context_Cooking();

  static IDeviceStorage& DeviceStorage();
  static void SwitchToDeviceStorage();
  static void SwitchToInMemoryStorage();

  /// A change of the bundles' quality replaces it, so ask each time.
  IBundlesLoader& BundleLoader() const { return *_bundleLoader; }
  void ReinitBundleLoader();
  void ReinitManager_Window();

  const WebRequestManager RequestManager;
  const std::shared_ptr<::CdnSettings> CdnSettings;
  const std::shared_ptr<::CdnUtility> CdnUtility;
  const Ref<::CdnRequest> CdnRequest;
  const std::unique_ptr<DiskSpaceResolver> SpaceResolver;
  const Ref<::ConfigsLoader> ConfigsLoader;
  const std::unique_ptr<Window_System> Windows;
  Settings_Cooking_Api Api;

 private:
  Ref<IBundlesLoader> _bundleLoader;
};
