#pragma once

#include <string>
#include <string_view>

/// The description of a build, as the content file BuildInfo.txt holds it.
struct BuildInfoData {
  BuildInfoData() = default;
  /// Throws `FormatException`.
  explicit BuildInfoData(std::string_view text);

  std::string ToString() const;

  std::string AppVersion;
  std::string BuildNumber;
  std::string BuildDate;
  bool IsRetail = false;
  bool IsEngineDevelopment = false;
  std::string CompanyName;
  std::string ProductName;
  std::string iPhoneBundleIdentifier;
};

/// This build's description, read at first use. That use also records the build number for the next run.
namespace Builder::BuildInfo {

/// Null when the content has no description; the texts are then empty.
const BuildInfoData* Data();
std::string BuildNumber();
std::string AppVersion();
const std::string& LastRunBuildNumber();
bool HasBuildNumberChanged();

}  // namespace Builder::BuildInfo
