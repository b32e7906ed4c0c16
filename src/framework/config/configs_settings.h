#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/ordered_map.h"
#include "framework/config/configs_pack.h"

class IConfig;

/// Which record is meant: a type, and one of its variants (a city, a language) or none.
struct ConfigKey {
  template <class T>
  static ConfigKey Of(std::string variant = {}) {
    static const std::string name = ShortTypeName(typeid(T));
    return {name, std::move(variant), []() -> IConfig* { return new T(); }};
  }
  static std::string ShortTypeName(const std::type_info& type);

  /// "CityConfig_Paris.xml": the name in the archive, on the device, in the index and in the caches.
  std::string FileName() const { return Stem() + ".xml"; }
  std::string Stem() const { return Variant.empty() ? Name : Name + "_" + Variant; }
  std::shared_ptr<IConfig> Create() const;

  std::string Name;
  std::string Variant;
  IConfig* (*Factory)() = nullptr;
};

/// A registered record type and the pack that it comes in.
struct ConfigSetup {
  ConfigsPack Pack;
  ConfigKey Key;
};

/// The switches of the config pipeline and its record types. Read-only, so safe on any thread, once loading starts.
class ConfigsSettings {
 public:
  /// Throws `ArgumentException` for a second type of the same name.
  template <class T>
  void RegisterConfig(ConfigsPack pack) {
    const ConfigKey key = ConfigKey::Of<T>();
    _registry.Add(key.Name, {pack, key});
  }
  const OrderedMap<std::string, ConfigSetup>& GetConfigs() const { return _registry; }
  const ConfigSetup* TryCreateSetup(std::string_view typeName) const { return _registry.Find(typeName); }
  bool EnableRequestPeriodCheck() const { return RequestPeriod != TimeSpan::Zero(); }

  /// Off: only the built-in copies are used.
  bool EnableConfigs = true;
  /// Saved files are Base64.
  bool EnableEncryptConfigs = false;
  /// A download must satisfy its schema and its record's Load.
  bool EnableRuntimeValidate = true;
  bool EnableDetailedSummary = false;
  std::string ConfigsFilename = "configs.xml";
  std::vector<ConfigsPack> Packs = EnumValues<ConfigsPack>();
  bool EnableETagChangedCheck = false;
  /// The least time between the starts of two refreshes.
  TimeSpan RequestPeriod;

 private:
  OrderedMap<std::string, ConfigSetup> _registry;
};
