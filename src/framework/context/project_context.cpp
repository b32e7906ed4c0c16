#include "framework/context/project_context.h"

#include "base/build_info.h"
#include "base/singleton.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log_tags.h"
#include "framework/storage/device_storage.h"

namespace {

constinit void (*fillContext)(ProjectContext&) = nullptr;

struct ResolvedContext : ProjectContext {
  ResolvedContext() {
    Version = VersionInfo(BuildInfo::Version());
    LogTags = &Tag_Cooking_Log::Table();
    DeviceStorage = std::make_shared<PreferencesStorage>();
    if (fillContext) fillContext(*this);
  }
};

const ProjectContext& Context() { return Global<ResolvedContext>(); }

}  // namespace

bool ProjectContextResolver::Register(void (*fill)(ProjectContext&)) {
  if (!fillContext) fillContext = fill;
  return true;
}

const VersionInfo& ProjectContextResolver::Version() { return Context().Version; }
const EnumTable* ProjectContextResolver::LogTags() { return Context().LogTags; }
const std::shared_ptr<IExtendedLogger>& ProjectContextResolver::Logger() { return Context().Logger; }
const EnumSettings& ProjectContextResolver::EnumSettings() { return ::EnumSettings::Active(); }
IDeviceStorage& ProjectContextResolver::DeviceStorage() { return *Context().DeviceStorage; }
const std::string& ProjectContextResolver::LogRoot() { return Context().LogRoot; }
