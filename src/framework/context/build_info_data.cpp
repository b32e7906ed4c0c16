/*
 * Reads and writes a build description as "Key: value" lines under a heading, and keeps the one
 * that belongs to this build. ForEachField pairs the keys with the fields for both directions, so
 * parser and ToString agree on names. ThisBuild loads the content file on first use and stores its
 * build number, after saving the previous one for comparison.
 */
#include "framework/context/build_info_data.h"

#include <optional>

#include "base/build_info.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/content_files.h"
#include "platform/key_value_store.h"

namespace {

constexpr std::string_view Heading = "[BuildInfo]";
constexpr std::string_view FileName = "BuildInfo.txt";
constexpr std::string_view LastRunKey = "LastRunBuildNumber";

// A field added here is both read and written. Data is a template parameter so that const and
// mutable objects can share the list.
template <class Data, class Visitor>
void ForEachField(Data& data, Visitor visit) {
  visit("AppVersion", data.AppVersion);
  visit("BuildNumber", data.BuildNumber);
  visit("BuildDate", data.BuildDate);
  visit("IsRetail", data.IsRetail);
  visit("IsEngineDevelopment", data.IsEngineDevelopment);
  visit("CompanyName", data.CompanyName);
  visit("ProductName", data.ProductName);
  visit("iPhoneBundleIdentifier", data.iPhoneBundleIdentifier);
}

void Assign(std::string& field, std::string_view text) { field = text; }

void Assign(bool& field, std::string_view text) {
  const std::optional<bool> flag = Strings::TryParseBool(text);
  if (!flag) throw FormatException(Format("'{0}' is neither True nor False.", text));
  field = *flag;
}

struct ThisBuild {
  std::optional<BuildInfoData> Data;
  std::string LastRunBuildNumber;

  ThisBuild() {
    if (!ContentFiles::Exists(FileName)) return;
    Data.emplace(ContentFiles::Read(FileName));
    if (Data->AppVersion.empty()) Data->AppVersion = BuildInfo::Version();
    KeyValueStore& preferences = KeyValueStore::Preferences();
    // Must come before the next line overwrites the value. If the last run stored 41 and this
    // build is 42, the change is reported throughout this run, and the next run finds 42.
    LastRunBuildNumber = preferences.GetString(LastRunKey);
    preferences.SetString(LastRunKey, Data->BuildNumber);
    preferences.Flush();
  }
};

}  // namespace

BuildInfoData::BuildInfoData(std::string_view text) {
  const auto lines = Strings::SplitViews(text, '\n');
  // The trim lets a heading with a Windows line end pass.
  if (lines.empty() || Strings::TrimView(lines.front(), "\r") != Heading) throw FormatException("Not a BuildInfo");
  for (const std::string_view line : lines) {
    // Only the first colon splits, so "BuildDate: 10:30" gives "10:30". Lines without a colon and
    // unknown keys are skipped.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    ForEachField(*this, [&](std::string_view key, auto& field) {
      if (key == line.substr(0, colon)) Assign(field, Strings::TrimView(line.substr(colon + 1)));
    });
  }
}

std::string BuildInfoData::ToString() const {
  std::string text = Format("{0}\n", Heading);
  ForEachField(*this, [&](std::string_view key, const auto& field) { text += Format("{0}: {1}\n", key, field); });
  return text;
}

const BuildInfoData* Builder::BuildInfo::Data() {
  const std::optional<BuildInfoData>& data = Global<ThisBuild>().Data;
  return data ? &*data : nullptr;
}

std::string Builder::BuildInfo::BuildNumber() { return Data() ? Data()->BuildNumber : ""; }
std::string Builder::BuildInfo::AppVersion() { return Data() ? Data()->AppVersion : ""; }
const std::string& Builder::BuildInfo::LastRunBuildNumber() { return Global<ThisBuild>().LastRunBuildNumber; }
bool Builder::BuildInfo::HasBuildNumberChanged() { return Data() && BuildNumber() != LastRunBuildNumber(); }
