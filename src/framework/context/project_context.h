#pragma once

#include <memory>
#include <string>

#include "framework/context/version_info.h"

class EnumTable;
class IDeviceStorage;
class IExtendedLogger;
struct EnumSettings;

/// What the framework needs to know of the project that it runs in.
struct ProjectContext {
  VersionInfo Version;
  /// The `Table()` of the project's `LOG_TAGS`; may be null.
  const EnumTable* LogTags = nullptr;
  /// May be null.
  std::shared_ptr<IExtendedLogger> Logger;
  std::shared_ptr<IDeviceStorage> DeviceStorage;
  std::string LogRoot;
};

/// Takes the project's context once, at first use. Later changes in the project are not seen.
namespace ProjectContextResolver {

/// At namespace scope, once in the program. `fill` is given the defaults (the build's version, the game's tags, no
/// crash logger, the preferences) and must not log.
bool Register(void (*fill)(ProjectContext&));

const VersionInfo& Version();
const EnumTable* LogTags();
const std::shared_ptr<IExtendedLogger>& Logger();
const ::EnumSettings& EnumSettings();
IDeviceStorage& DeviceStorage();
const std::string& LogRoot();

}  // namespace ProjectContextResolver
