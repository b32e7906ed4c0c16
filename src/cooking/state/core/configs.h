#pragma once

#include <string>
#include <string_view>

#include "framework/cdn/cdn_settings.h"
#include "framework/context/version_info.h"

/// What the type of the build decides for the cooking side.
struct ConfigSettings {
  int CurrentStateVersion = 7;
  bool EnableTutorial = true;
  bool EnableNetworkTime = true;
  bool EnableLocales = true;
  bool EnableConfigs = true;
  bool EnableBundles = true;
  bool EnableDebugGUI = false;
  bool EnableLogs = false;
  bool EnableEncryptState = false;
  bool EnableEncryptConfigs = false;
  std::string BuildType;
  ::CdnMode CdnMode = ::CdnMode::DEV;
  std::string ApiMode;
  std::string ScoreAPIAuthToken;
  std::string BugSnagApiKey;
};

/// The build settings of the cooking side.
namespace Configs {

inline constexpr std::string_view QA = "QA", QA2 = "QA2", ST = "ST", PR = "PR", IN = "IN", DV = "DV";
inline constexpr std::string_view BuildType = DV;
inline constexpr bool IsDev = BuildType == DV, IsInt = BuildType == IN, IsProduction = BuildType == PR;
inline constexpr int BundleVersionCode = 5932;

VersionInfo Version();
ConfigSettings Create(std::string_view buildType = BuildType);
/// Only tests change it.
ConfigSettings& Current();

}  // namespace Configs
