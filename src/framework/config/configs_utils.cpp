/*
 * Translates between config file names, keys and paths. A file name is split into type and
 * variant, and the type is then looked up among the registered ones to gain its pack and the
 * factory that Create needs.
 */
#include "framework/config/configs_utils.h"

#include "base/format.h"
#include "base/strings.h"
#include "framework/config/config.h"

std::string ConfigKey::ShortTypeName(const std::type_info& type) {
  const std::string name = TypeName(type);
  // Without a colon rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  // "game::CityConfig" becomes "CityConfig".
  return name.substr(name.rfind(':') + 1);
}

// The key must have a factory. One straight from TryParseConfigFileName has none;
// TryCreateSetupByFileName adds it.
std::shared_ptr<IConfig> ConfigKey::Create() const { return std::shared_ptr<IConfig>(Factory()); }

ConfigsUtils::ConfigsUtils(ConfigsSettings settings, PackToLink packToLink, std::string platformPrefix)
    : PlatformPrefix(std::move(platformPrefix)), _settings(std::move(settings)), _packToLink(std::move(packToLink)) {}

std::optional<ConfigKey> ConfigsUtils::TryParseConfigFileName(std::string_view fileName) {
  const std::vector<std::string> pieces = Strings::Split(fileName, '.', Strings::Empty::Remove);
  if (pieces.size() != 2 || pieces[1] != "xml") return std::nullopt;
  const std::string& stem = pieces[0];
  // One type has an underscore in its own name, but its pack is never downloaded, so its files never come this way.
  const size_t separator = stem.find('_');
  // Only the first underscore separates, so "CityConfig_New_York.xml" gives "CityConfig" and
  // "New_York".
  return ConfigKey{stem.substr(0, separator), separator == stem.npos ? "" : stem.substr(separator + 1)};
}

std::string ConfigsUtils::GetSchemaPath(std::string_view fileName) {
  // A name that cannot be parsed yields the bare "ConfigSchemas/".
  return "ConfigSchemas/" + TryParseConfigFileName(fileName).value_or(ConfigKey()).Name;
}

std::optional<ConfigSetup> ConfigsUtils::TryCreateSetupByFileName(std::string_view fileName) const {
  const std::optional<ConfigKey> parsed = TryParseConfigFileName(fileName);
  const ConfigSetup* setup = parsed ? _settings.TryCreateSetup(parsed->Name) : nullptr;
  if (!setup) return std::nullopt;
  return ConfigSetup{setup->Pack, {parsed->Name, parsed->Variant, setup->Key.Factory}};
}

std::string ConfigsUtils::GetEmbeddedConfigPath(const ConfigKey& key) const {
  const ConfigSetup* setup = _settings.TryCreateSetup(key.Name);
  return setup ? Format("Configs/{0}/{1}", setup->Pack, key.Stem()) : "";
}
