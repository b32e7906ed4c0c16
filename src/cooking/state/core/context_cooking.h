#pragma once

#include <memory>
#include <string>

#include "base/object.h"
#include "cooking/state/core/settings_cooking_api.h"
#include "framework/context/single.h"
#include "framework/context/version_info.h"
#include "framework/web/web_request.h"

class CdnRequest;
class CdnSettings;
class CdnUtility;
class ConfigsLoader;
class DiskSpaceResolver;
class EngineContext;
class EnumTable;
class IExtendedLogger;
struct EnumSettings;
class IBundlesLoader;
class IDeviceStorage;
struct Window_System;

/// The services that all of the cooking side shares. They outlast every scene.
class Context_Cooking : public SingleInstance<Context_Cooking> {
 public:
  Context_Cooking();
  ~Context_Cooking();

  // What the framework takes from the project at first use, as the project registered it.
  static const ::EnumSettings& EnumSettings();
  static IDeviceStorage& DeviceStorage();
  static void SwitchToDeviceStorage();
  static void SwitchToInMemoryStorage();
  static const std::shared_ptr<IExtendedLogger>& Logger();
  static VersionInfo Version();
  static const EnumTable* LogTags();
  static const std::string& LogRoot();

  /// Brought back first if it was destroyed.
  static ::EngineContext& EngineContext();

  /// A change of the bundles' quality replaces it, so ask each time.
  IBundlesLoader& BundleLoader() const { return *_bundleLoader; }
  void ReinitBundleLoader();
  /// Another loader in place of the built one until the next `ReinitBundleLoader`, for a test to make fetches fail.
  void ReplaceBundleLoader(Ref<IBundlesLoader> loader);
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
