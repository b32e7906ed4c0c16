/*
 * Derives the cooking side's settings from the type of the build and keeps one shared, changeable
 * copy of them.
 */
#include "cooking/state/core/configs.h"

#include "base/singleton.h"
#include "engine/scene/application.h"
#include "framework/context/service_settings.h"

namespace {

struct CurrentSettings {
  ConfigSettings Value = Configs::Create();
};

}  // namespace

VersionInfo Configs::Version() { return VersionInfo(Application::Version()); }

ConfigSettings Configs::Create(std::string_view buildType) {
  // These two types get logs and plain state and configs; any other text, even an unknown one,
  // gets encryption and no logs.
  const bool isInternal = buildType == DV || buildType == IN;
  // Types without their own API use the QA one: "QA2" gives "QA2_J3", while "DV" and "IN" give
  // "QA_J3".
  const bool hasOwnApi = buildType == QA2 || buildType == ST || buildType == PR;
  return {
      .EnableLogs = isInternal,
      .EnableEncryptState = !isInternal,
      .EnableEncryptConfigs = !isInternal,
      .BuildType = std::string(buildType),
      .CdnMode = buildType == PR ? CdnMode::PRODUCTION : CdnMode::DEV,
      .ApiMode = std::string(hasOwnApi ? buildType : QA) + "_J3",
      .ScoreAPIAuthToken = ServiceSettings::Current().GetString("score_api_token"),
      .BugSnagApiKey = ServiceSettings::Current().GetString("crash_report_key"),
  };
}

ConfigSettings& Configs::Current() { return Global<CurrentSettings>().Value; }
