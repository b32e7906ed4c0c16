#include "analytics/sinks/analytics_journal.h"

#include <nlohmann/json.hpp>

#include "analytics/hub.h"
#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/encoding.h"
#include "platform/file_system.h"

namespace {

bool CarriesSuperProperties(const AnalyticsCall& call) {
  return call.Service == AnalyticsService::ThinkingData &&
         (call.Action == AnalyticsAction::Event || call.Action == AnalyticsAction::FirstEvent);
}

}  // namespace

std::unique_ptr<AnalyticsKit> AnalyticsKit::CreateDefault() { return std::make_unique<AnalyticsJournal>(); }

void AnalyticsJournal::Send(const AnalyticsCall& call) {
  try {
    Append(LineOf(call));
  } catch (const IOException&) {
    // A lost line is no reason to trouble the player. If the disk is full, the profile's save will say so.
    _fileBytes.reset();
  }
}

std::string AnalyticsJournal::ThinkingDeviceId() {
  if (_deviceAlias.empty()) {
    _deviceAlias = Strings::ToLower(Hex::Encode(Crypto::Sha256(AnalyticsController::DeviceId()).substr(0, 8)));
  }
  return _deviceAlias;
}

std::string AnalyticsJournal::LineOf(const AnalyticsCall& call) {
  JsonValue line = {
      {"time", Clock::UtcNow().ToString("s")}, {"service", EnumName(call.Service)}, {"action", EnumName(call.Action)}};
  if (!call.Name.empty()) line["name"] = call.Name;
  if (!call.CheckId.empty()) line["check_id"] = call.CheckId;
  if (call.ValueToSum) line["value_to_sum"] = AnalyticsController::JsonOf(*call.ValueToSum);
  if (!call.Values.empty()) line["values"] = AnalyticsController::JsonOf(call.Values);
  if (CarriesSuperProperties(call)) line["super"] = AnalyticsController::JsonOf(SuperProperties);

  // The device's id is its login at the game server, and this file is the kind that gets attached to a bug report.
  const std::string quotedId = DumpJson(AnalyticsController::DeviceId());
  return Strings::Replace(DumpJson(line), quotedId.substr(1, quotedId.size() - 2), ThinkingDeviceId()) + '\n';
}

void AnalyticsJournal::Append(const std::string& line) {
  if (line.size() > _maxFileBytes) return;
  FileSystem& files = FileSystem::Current();
  const std::string path = DataFolder::PathOf(FileName);
  if (!_fileBytes) _fileBytes = files.FileExists(path) ? files.FileSize(path) : 0;
  if (*_fileBytes + line.size() > _maxFileBytes) {
    files.Rename(path, DataFolder::PathOf(OlderFileName));
    _fileBytes = 0;
  }
  files.Append(path, line);
  *_fileBytes += line.size();
}
