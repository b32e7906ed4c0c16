#include "framework/cdn/cdn_settings.h"

#include <utility>

#include "framework/storage/device_storage.h"

namespace {
constexpr const char* ModeKey = "cdn_mode";
}

CdnSettings::CdnSettings(std::map<CdnMode, std::vector<std::string>> baseCdnsByMode, CdnMode initialMode,
                         bool isChangeEnabled)
    : _baseCdnsByMode(std::move(baseCdnsByMode)), _currentMode(initialMode), _isChangeEnabled(isChangeEnabled) {
  if (!isChangeEnabled) return;
  const std::string stored = PreferencesStorage().GetString(ModeKey);
  if (!stored.empty()) _currentMode = Factory_Cdn_Mode::Parse(stored, initialMode);
}

void CdnSettings::SetCurrentMode(CdnMode mode) {
  if (!_isChangeEnabled) return;
  PreferencesStorage().SetString(ModeKey, ConvertToString(mode));
  _currentMode = mode;
}

std::vector<CdnMode> CdnSettings::AvailableModes() const {
  std::vector<CdnMode> modes;
  for (const auto& [mode, bases] : _baseCdnsByMode) {
    if (_isChangeEnabled && mode != _currentMode) modes.push_back(mode);
  }
  return modes;
}

std::vector<std::string> CdnSettings::BaseCdns() const {
  const auto found = _baseCdnsByMode.find(_currentMode);
  return found == _baseCdnsByMode.end() ? std::vector<std::string>() : found->second;
}

std::string CdnSettings::OriginCdn() const {
  const std::vector<std::string> bases = BaseCdns();
  return bases.empty() ? "" : bases.front();
}
