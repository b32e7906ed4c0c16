#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

/// Where the services are, from `ServiceSettings`.
struct EnvironmentData {
  static EnvironmentData ProductionEnv();

  /// "https://host:443"
  std::string ToString() const;
  /// `TimeUrl` does not count, here and in the hash.
  bool operator==(const EnvironmentData& other) const;
  size_t Hash() const;

  /// These end with "/", except `CdnUrl`.
  std::string CommandUrl;
  std::string CdnUrl;
  std::string PaymentUrl;
  std::string ReportUrl;
  std::string TimeUrl;

  std::string ServerHost;
  int ServerPort = 0;
  std::string ServerKey;
  /// The device's login at the game server.
  std::string UDID;
  bool UseSsl = false;
};

/// Constants of this build.
namespace Defines {

inline EnvironmentData Environment() { return EnvironmentData::ProductionEnv(); }
inline EnvironmentData DefaultEnv() { return EnvironmentData::ProductionEnv(); }
std::string GetUniqueIdentifier();
/// The hardware address of the interface "en0", else of the first that has one; empty when none has.
std::string GetMacAddress();

/// Pages outside the game, from the settings.
std::string bundlesUrl();
std::string appUrl();
std::string ratingUrl();
std::string socialShareURL();
std::string termsOfServiceURL();
std::string privacyPoliceURL();

/// What the services and the content server's paths call this client, wherever it runs.
inline constexpr const char* platform = "android";
inline constexpr int NET_TIMEOUT = 15;
inline constexpr int CHECK_CACHES_INTERVAL_SECONDS = 10;
inline constexpr int CHECK_CHCHES_TIMEOUT_SECONDS = 60;
inline constexpr int ENERGY_MESSAGE_COOL_TIME = 86400;
inline constexpr int GUILD_MAKE_PRICE = 50;
inline constexpr int MAX_FREE_LIFE_COUNT = 3;
inline constexpr int GUILD_MINIMUM_JOIN_LEVEL = 6;
inline constexpr int DEFAULT_MAX_GUILD_USER_COUNT = 30;

/// The settings that the record is made of, one for each of its fields.
inline constexpr const char* COMMAND_URL_KEY = "command_url";
inline constexpr const char* CDN_URL_KEY = "cdn_url";
inline constexpr const char* PAYMENT_URL_KEY = "payment_url";
inline constexpr const char* REPORT_URL_KEY = "report_url";
inline constexpr const char* SERVER_HOST_KEY = "server_host";
inline constexpr const char* SERVER_PORT_KEY = "server_port";
inline constexpr const char* SERVER_KEY_KEY = "server_key";
inline constexpr const char* PLAYER_UDID = "player_udid";
inline constexpr const char* SERVER_USE_SSL_KEY = "server_use_ssl";
inline constexpr const char* TIME_URL_KEY = "time_url";

}  // namespace Defines

namespace GlobalVars {

std::string Version();
/// The version without its dots: 1.10.2 gives 1102.
int VersionNumber();
/// Defined for digits and dots only.
int VersionNumberOf(std::string_view version);
bool BoardEditor();
void SetBoardEditor(bool isEditing);

}  // namespace GlobalVars

namespace GameStoreUtils {
std::string StoreUrl();
void MoveToStore();
}  // namespace GameStoreUtils

template <>
struct std::hash<EnvironmentData> {
  size_t operator()(const EnvironmentData& environment) const { return environment.Hash(); }
};

namespace PlatformURLUtils {
std::string FbSupportUrl();
void MoveToFaceBookSupport();
}  // namespace PlatformURLUtils
