/*
 * Copies the content version and the deprecation flag out of the latest `VersionConfig`, after a
 * load and at each config refresh.
 */
#include "cooking/state/core/controller_version.h"

#include "cooking/state/config/version_config.h"
#include "cooking/state/core/context_cooking.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Version);

void Controller_Version::ReloadCurrentConfig() {
  const auto config = Context_Cooking::Instance().ConfigsLoader->GetLatest<VersionConfig>();
  if (!config) Log::TraceError(Tag_Cooking_Log::Version, "Loading embedded config fail!");
  // Without a config or its `Common` part the defaults replace the earlier values, which aren't
  // kept.
  const VersionConfig::CommonInfo common = config && config->Common ? *config->Common : VersionConfig::CommonInfo();
  _contentVersion = common.Version;
  _isDeprecated = common.Deprecated;
}
