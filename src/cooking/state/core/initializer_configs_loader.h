#pragma once

#include <memory>

#include "base/date_time.h"
#include "base/object.h"

class CdnRequest;
class ConfigsLoader;
class ConfigsSettings;
class ConfigsUtils;
class XmlValidator;

/// Sets the config pipeline up for the cooking side's records.
namespace Initializer_Configs_Loader {

inline constexpr bool EnableDetailedSummary = false;

void RegisterConfigs(ConfigsSettings& settings);
ConfigsSettings CreateSettings();
std::shared_ptr<const ConfigsUtils> CreateUtils();
Ref<ConfigsLoader> Create(const Ref<CdnRequest>& cdnRequest);
/// A schema validator over the cooking side's utilities. The start-up itself validates inside the pack pipeline.
XmlValidator CreateValidator(std::shared_ptr<const ConfigsUtils> utils);

/// Parses the cities and the big events side by side, so that their controllers find them in the cache.
/// Returns how long the files took to read.
TimeSpan PreloadCostlyConfigs(ConfigsLoader& loader);

}  // namespace Initializer_Configs_Loader
