/*
 * Builds and owns the services that the cooking side shares. The CDN settings feed the URL
 * utility, which feeds the request object, which in turn feeds the config and bundle loaders; the
 * windows receive the bundle loader last. Device storage lives outside the context, so it can be
 * used or switched without an instance.
 */
#include "cooking/state/core/context_cooking.h"

#include "backend/braincloud/braincloud_client.h"
#include "backend/environment.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/initializer_bundles_loader.h"
#include "cooking/state/core/initializer_configs_loader.h"
#include "cooking/ui/windows/window_system.h"
#include "framework/cdn/cdn_request.h"
#include "framework/cdn/cdn_utility.h"
#include "framework/config/configs_loader.h"
#include "framework/context/engine_context.h"
#include "framework/context/project_context.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/crash_logger.h"
#include "framework/log/log_tags.h"
#include "framework/storage/device_storage.h"

namespace {

struct Storage {
  std::unique_ptr<IDeviceStorage> Current = std::make_unique<PreferencesStorage>();
};

// Runs during static initialisation. It passes the function, not a storage object, so no storage
// has to be chosen at this point.
const bool KeepsBrainCloudKeys = BrainCloudWrapper::KeepKeysIn(&Context_Cooking::DeviceStorage);

namespace Initializer_Cdn_Settings {

constexpr bool IsChangeEnabled = false;

std::shared_ptr<CdnSettings> Create() {
  const ServiceSettings& services = ServiceSettings::Current();
  const std::map<CdnMode, std::vector<std::string>> bases{
      {CdnMode::DEV, {services.GetString("cooking_dev_cdn_url")}},
      {CdnMode::PRODUCTION, {services.GetString("cooking_production_cdn_url")}},
  };
  return std::make_shared<CdnSettings>(bases, Configs::Current().CdnMode, IsChangeEnabled);
}

}  // namespace Initializer_Cdn_Settings
}  // namespace

// Members are initialised in the order of their declaration in the class, whatever the order here.
// `CdnUtility` needs `CdnSettings`, `CdnRequest` needs `CdnUtility`, and `ConfigsLoader` needs
// `CdnRequest`, so the declarations must keep that order.
Context_Cooking::Context_Cooking()
    : CdnSettings(Initializer_Cdn_Settings::Create()),
      CdnUtility(std::make_shared<::CdnUtility>(CdnSettings, Defines::Environment().CdnUrl)),
      CdnRequest(MakeRef<::CdnRequest>(CdnUtility)),
      SpaceResolver(std::make_unique<DiskSpaceResolver>(Initializer_Bundles_Loader::CreateDiskSpaceResolver())),
      ConfigsLoader(Initializer_Configs_Loader::Create(CdnRequest)),
      Windows(std::make_unique<Window_System>()),
      Api(Init_Api_Settings::CreateApiSettings()) {
  // Has to precede the call for the windows, which hands them the loader made here.
  ReinitBundleLoader();
  ReinitManager_Window();
  CrashlyticsPlugin::Current().Init(Configs::Current().EnableDebugGUI);
}

// Defined here because the owned types are only forward-declared in the header, and `unique_ptr`
// needs them complete to delete them.
Context_Cooking::~Context_Cooking() = default;

const EnumSettings& Context_Cooking::EnumSettings() { return ProjectContextResolver::EnumSettings(); }

IDeviceStorage& Context_Cooking::DeviceStorage() { return *Global<Storage>().Current; }

const std::shared_ptr<IExtendedLogger>& Context_Cooking::Logger() { return ProjectContextResolver::Logger(); }

VersionInfo Context_Cooking::Version() { return Configs::Version(); }

const EnumTable* Context_Cooking::LogTags() { return &Tag_Cooking_Log::Table(); }

const std::string& Context_Cooking::LogRoot() { return ProjectContextResolver::LogRoot(); }

EngineContext& Context_Cooking::EngineContext() {
  ::EngineContext::ReloadIfDead();
  return ::EngineContext::Instance();
}

// Destroys the previous storage, so a reference obtained earlier from `DeviceStorage` is no longer
// valid.
void Context_Cooking::SwitchToDeviceStorage() { Global<Storage>().Current = std::make_unique<PreferencesStorage>(); }

// Starts empty, and its contents are lost at the next switch.
void Context_Cooking::SwitchToInMemoryStorage() { Global<Storage>().Current = std::make_unique<InMemoryStorage>(); }

// Does not pass the new loader to the windows; `ReinitManager_Window` must follow for that.
void Context_Cooking::ReinitBundleLoader() {
  _bundleLoader = Initializer_Bundles_Loader::Create(CdnUtility, CdnRequest, *SpaceResolver);
}

void Context_Cooking::ReplaceBundleLoader(Ref<IBundlesLoader> loader) { _bundleLoader = std::move(loader); }

void Context_Cooking::ReinitManager_Window() { Windows->Reinit(_bundleLoader); }
