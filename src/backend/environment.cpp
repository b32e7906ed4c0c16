/*
 * Reads the services' addresses and the outside pages from `ServiceSettings`, and answers for the
 * device id, the version and the editor flag. Settings are looked up at each call and not kept, so
 * a changed one shows in the next record or address. Only the editor flag is stored here. Base
 * addresses get a uniform ending, which lets the request classes append their paths directly.
 */
#include "backend/environment.h"

#include <tuple>
#include <type_traits>

#include "base/build_info.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/device.h"
#include "platform/network_interfaces.h"

namespace {

struct EditorMode {
  bool IsOn = false;
};

std::string Setting(const std::string& name) { return ServiceSettings::Current().GetString(name); }

// Removes one slash at most.
std::string WithoutSlash(std::string url) {
  if (url.ends_with('/')) url.pop_back();
  return url;
}

std::string BaseUrl(const std::string& name) { return WithoutSlash(Setting(name)) + "/"; }

}  // namespace

EnvironmentData EnvironmentData::ProductionEnv() {
  return {
      .CommandUrl = BaseUrl(Defines::COMMAND_URL_KEY),
      .CdnUrl = WithoutSlash(Setting(Defines::CDN_URL_KEY)),
      .PaymentUrl = BaseUrl(Defines::PAYMENT_URL_KEY),
      .ReportUrl = BaseUrl(Defines::REPORT_URL_KEY),
      .TimeUrl = Setting(Defines::TIME_URL_KEY),
      .ServerHost = Setting(Defines::SERVER_HOST_KEY),
      .ServerPort = ServiceSettings::Current().GetInt(Defines::SERVER_PORT_KEY),
      .ServerKey = Setting(Defines::SERVER_KEY_KEY),
      .UDID = Defines::GetUniqueIdentifier(),
      .UseSsl = ServiceSettings::Current().GetBool(Defines::SERVER_USE_SSL_KEY),
  };
}

std::string EnvironmentData::ToString() const {
  return Format("{0}://{1}:{2}", UseSsl ? "https" : "http", ServerHost, ServerPort);
}

namespace {

// Equality and hash share this list, so equal records have equal hashes, as hashed containers
// require. A new field that should count belongs here. `std::tie` holds references, so the result
// must not outlive the record.
auto Compared(const EnvironmentData& e) {
  return std::tie(e.CommandUrl, e.CdnUrl, e.PaymentUrl, e.ReportUrl, e.ServerHost, e.ServerPort, e.ServerKey, e.UDID,
                  e.UseSsl);
}

}  // namespace

bool EnvironmentData::operator==(const EnvironmentData& other) const { return Compared(*this) == Compared(other); }

size_t EnvironmentData::Hash() const {
  size_t hash = 0;
  // Each step mixes in the hash so far, so the order of the fields matters and swapping two values
  // normally changes the result.
  const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  // The fields arrive as const references, for which `std::hash` has no specialization;
  // `std::decay_t` restores the plain type. The fold runs from left to right.
  std::apply([&](const auto&... field) { (mix(std::hash<std::decay_t<decltype(field)>>()(field)), ...); },
             Compared(*this));
  return hash;
}

// The player's setting wins even on the local server; the device is asked last. `ProductionEnv`
// uses the result as `UDID`, so changing this order changes who logs in.
std::string Defines::GetUniqueIdentifier() {
  if (std::string chosen = Setting(PLAYER_UDID); !chosen.empty()) return chosen;
  // The local server has nobody to keep out, and a fixed id makes runs repeatable.
  return Setting(SERVER_HOST_KEY) == ServiceSettings::LocalHost ? "local-device" : Device::Current().UniqueId();
}

std::string Defines::GetMacAddress() {
  for (const NetworkInterface& device : NetworkInterfaces::Current().List()) {
    if (device.Description == "en0" || !device.PhysicalAddress.empty()) return device.PhysicalAddress;
  }
  return {};
}

// Has a setting of its own, apart from the record's `CdnUrl`.
std::string Defines::bundlesUrl() { return Setting("cooking_dev_cdn_url"); }
// The store page serves as the app's page, its rating and what is shared.
std::string Defines::appUrl() { return GameStoreUtils::StoreUrl(); }
std::string Defines::ratingUrl() { return GameStoreUtils::StoreUrl(); }
std::string Defines::socialShareURL() { return GameStoreUtils::StoreUrl(); }
std::string Defines::termsOfServiceURL() { return Setting("terms_url"); }
std::string Defines::privacyPoliceURL() { return Setting("privacy_url"); }

std::string GlobalVars::Version() { return std::string(BuildInfo::Version()); }
int GlobalVars::VersionNumber() { return VersionNumberOf(Version()); }
int GlobalVars::VersionNumberOf(std::string_view version) {
  return Strings::ParseInt(Strings::Replace(std::string(version), ".", ""));
}
// One flag for the whole program, off until `SetBoardEditor` turns it on.
bool GlobalVars::BoardEditor() { return Global<EditorMode>().IsOn; }
void GlobalVars::SetBoardEditor(bool isEditing) { Global<EditorMode>().IsOn = isEditing; }

// `MoveToStore`, `appUrl`, `ratingUrl` and `socialShareURL` all rest on this one setting, so
// changing it moves them together.
std::string GameStoreUtils::StoreUrl() { return Setting("store_url"); }
void GameStoreUtils::MoveToStore() { Device::Current().OpenUrl(StoreUrl()); }

std::string PlatformURLUtils::FbSupportUrl() { return Setting("support_url"); }
void PlatformURLUtils::MoveToFaceBookSupport() { Device::Current().OpenUrl(FbSupportUrl()); }
