#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/config/configs_settings.h"

/// The settings, and the rules that name a config's files.
class ConfigsUtils {
 public:
  /// Gives a pack's address relative to the content server. Only called on the main thread.
  using PackToLink = std::function<std::string(ConfigsPack)>;

  ConfigsUtils(ConfigsSettings settings, PackToLink packToLink, std::string platformPrefix = {});

  /// The name and variant of "CityConfig_Paris.xml", without a factory; nothing for any other shape of name.
  static std::optional<ConfigKey> TryParseConfigFileName(std::string_view fileName);
  static std::string GetSchemaPath(std::string_view fileName);

  const ConfigsSettings& Settings() const { return _settings; }
  std::string GetConfigsPackLink(ConfigsPack pack) const { return _packToLink(pack); }
  /// The setup of the file's type, with the file's variant in its key.
  std::optional<ConfigSetup> TryCreateSetupByFileName(std::string_view fileName) const;
  /// "Configs/Balance/CityConfig_Paris"; empty for a type that is not registered.
  std::string GetEmbeddedConfigPath(const ConfigKey& key) const;

  const std::string PlatformPrefix;

 private:
  ConfigsSettings _settings;
  PackToLink _packToLink;
};
