#include "framework/web/api_settings.h"

#include "base/console.h"
#include "base/format.h"
#include "framework/context/project_context.h"
#include "framework/storage/device_storage.h"

namespace {

constexpr std::string_view ApiModePrefsKey = "api_mode";

void DebugApiMode(const std::string& mode, const ApiSetup& setup) {
  std::string text = Format("New Api Mode is '{0}'", mode);
  for (const auto& [service, url] : setup.ServicesBase) {
    text += Format(service == "BrainCloudSecret" ? "\n'{0}'" : "\n'{0}' => '{1}'", service, url);
  }
  Console::Info(text);
}

}  // namespace

ApiSettings::ApiSettings(std::string initialMode, OrderedMap<std::string, ApiSetup> setups)
    : _initialMode(std::move(initialMode)), _setups(std::move(setups)), _mode(LoadMode()) {}

void ApiSettings::SetCurrentMode(const std::string& mode) {
  if (!AvailableModes().Contains(mode)) return;
  ProjectContextResolver::DeviceStorage().SetString(ApiModePrefsKey, mode);
  _mode = LoadMode();
}

std::string ApiSettings::LoadMode() const {
  if (_setups.At(_initialMode).AvailableModes.empty()) return _initialMode;
  const std::string stored = ProjectContextResolver::DeviceStorage().GetString(ApiModePrefsKey);
  const ApiSetup* setup = _setups.Find(stored);
  if (!setup) return _initialMode;
  DebugApiMode(stored, *setup);
  return stored;
}
