#include "backend/environment.h"

#include <tuple>

#include "base/build_info.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/device.h"

namespace {

struct EditorMode {
  bool IsOn = false;
};

std::string Setting(const std::string& name) { return ServiceSettings::Current().GetString(name); }

std::string WithoutSlash(std::string url) {
  if (url.ends_with('/')) url.pop_back();
  return url;
}

std::string BaseUrl(const std::string& name) { return WithoutSlash(Setting(name)) + "/"; }

}  // namespace

EnvironmentData EnvironmentData::ProductionEnv() {
  return {
      .CommandUrl = BaseUrl("command_url"),
      .CdnUrl = WithoutSlash(Setting("cdn_url")),
      .PaymentUrl = BaseUrl("payment_url"),
      .ReportUrl = BaseUrl("report_url"),
      .TimeUrl = Setting("time_url"),
      .ServerHost = Setting("server_host"),
      .ServerPort = ServiceSettings::Current().GetInt("server_port"),
      .ServerKey = Setting("server_key"),
      .UDID = Defines::GetUniqueIdentifier(),
      .UseSsl = ServiceSettings::Current().GetBool("server_use_ssl"),
  };
}

std::string EnvironmentData::ToString() const {
  return Format("{0}://{1}:{2}", UseSsl ? "https" : "http", ServerHost, ServerPort);
}

bool EnvironmentData::operator==(const EnvironmentData& other) const {
  const auto compared = [](const EnvironmentData& e) {
    return std::tie(e.CommandUrl, e.CdnUrl, e.PaymentUrl, e.ReportUrl, e.ServerHost, e.ServerPort, e.ServerKey, e.UDID,
                    e.UseSsl);
  };
  return compared(*this) == compared(other);
}

std::string Defines::GetUniqueIdentifier() {
  if (std::string chosen = Setting("player_udid"); !chosen.empty()) return chosen;
  // The local server has nobody to keep out, and a fixed id makes runs repeatable.
  return Setting("server_host") == ServiceSettings::LocalHost ? "local-device" : Device::Current().UniqueId();
}

std::string GlobalVars::Version() { return std::string(BuildInfo::Version()); }
int GlobalVars::VersionNumber() { return Strings::ParseInt(Strings::Replace(Version(), ".", "")); }
bool GlobalVars::BoardEditor() { return Global<EditorMode>().IsOn; }
void GlobalVars::SetBoardEditor(bool isEditing) { Global<EditorMode>().IsOn = isEditing; }

std::string GameStoreUtils::StoreUrl() { return Setting("store_url"); }
void GameStoreUtils::MoveToStore() { Device::Current().OpenUrl(StoreUrl()); }

std::string PlatformURLUtils::FbSupportUrl() { return Setting("support_url"); }
void PlatformURLUtils::MoveToFaceBookSupport() { Device::Current().OpenUrl(FbSupportUrl()); }
