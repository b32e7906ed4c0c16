/*
 * Keeps what ThinkingData knows of the device and player. Super properties gather in the kit's
 * `SuperProperties` map: setup writes device and build facts, and each later update refreshes the
 * time and, once `CanLogUserData` agrees, adds the player's state. `OnQuit` sends the player's
 * properties instead, with the play time since its last report. The gate and that last time live
 * in the global `Session`.
 */
#include "analytics/user_properties.h"

#include "analytics/report.h"
#include "analytics/sinks/analytics_kit.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "engine/scene/application.h"
#include "framework/context/build_info_data.h"
#include "framework/log/debug.h"
#include "platform/device.h"

namespace AnalyticsController {
namespace {

struct Session {
  bool canLogUserData = false;
  /// Seconds of play at the last quit report.
  int lastLogoutTime = 0;
};

// The flag alone is not enough: `Player()` is read behind this check, which also asks for a
// profile.
bool CanLogUserData() { return Global<Session>().canLogUserData && HasProfile(); }

// Merges key by key: a new value replaces the old, and keys not named keep theirs. Player state
// written once therefore stays until the next write.
void SetSuperProperties(const Parameters& values) {
  for (const auto& [key, value] : values) AnalyticsKit::Current().SuperProperties[key] = value;
}

Parameters PlayerState(const ReportSources::PlayerFacts& user) {
  // Empty when there is no live cooking state; the saved amount then takes its place.
  const std::optional<std::string> gold = Sources().CookingGoldInfo();
  const ReportSources::VipFacts vip = Sources().Vip();
  return {{"current_level", user.Level},
          {"current_cookingcoin", gold ? *gold : Sources().SavedCookingGoldInfo()},
          {"current_jewel", user.Jewel},
          {"current_energy", user.Energy},
          {"is_pay", Sources().Payments().IsPayUser},
          {"reg_appversion", user.RegAppVersion},
          {"is_VIP", vip.IsCachedVip},
          {"current_VIPlevel", vip.Level},
          {"current_VIPpoint", user.VipPoint}};
}

}  // namespace

void SetCanLogUserData(bool canLog) { Global<Session>().canLogUserData = canLog; }

std::string ReadBuildNumber() {
  try {
    // The caller builds its whole list before merging, so an exception leaving here would cost it
    // every property, not just this one.
    return Builder::BuildInfo::BuildNumber();
  } catch (const std::exception& error) {
    Debug::LogError("Get BuildNumber Faild: " + ToText(error));
    return {};
  }
}

void SetupSuperProperties() {
  const Device& device = Device::Current();
  SetSuperProperties({{"user_platform", device.PlatformName()},
                      {"event_time", Clock::UtcNow()},
                      {"country", device.Region()},
                      {"timezone", device.StandardOffsetMinutes() / 60},
                      {"APP_VERSION", Application::Version()},
                      {"BUILD_NUMBER", ReadBuildNumber()},
                      {"device_ram", device.MemoryMegabytes() / 1024},
                      {"IS_DEBUG", false}});
}

void UpdateSuperPropertiesEventTime() {
  SetSuperProperties({{"event_time", Clock::UtcNow()}, {"IS_DEBUG", false}});
  if (CanLogUserData()) SetSuperProperties(PlayerState(Player()));
}

// Takes the id as it is at this moment; nothing here refreshes it, so call again when the id
// changes.
void SetSuperPropertiesFromLogin() { SetSuperProperties({{"player_id", UidController::Instance().Id()}}); }

void LogDeviceActiviate() {
  // Nothing is remembered on this path, so a later call with a profile still reports.
  if (!HasProfile()) return;
  constexpr const char* Name = "device_activiate";
  LogAppEvent_Ta_Once(Name, WithCommon(Name, {{"device_activate_time", Clock::UtcNow()}}),
                      AnalyticsKit::Current().ThinkingDeviceId());
}

void UpdateTaUserBannedStatus(std::string_view status) { LogAppEvent_Ta_UserSet({{"user_status", status}}, false); }

void OnQuit() {
  if (!CanLogUserData()) return;
  const std::optional<std::string> gold = Sources().CookingGoldInfo();
  const std::optional<float> zoom = Sources().CameraZoom();
  const std::optional<ReportSources::SubscriptionFacts> subscription = Sources().Subscription();
  // All or nothing: one absent source drops the whole report. The area count is only tested for
  // presence.
  if (!gold || !zoom || !subscription || !Sources().QuestAreaCount()) return;

  const ReportSources::PlayerFacts user = Player();
  LogAppEvent_Ta_UserSet({{"current_level", user.Level},
                          {"current_cookingcoin", *gold},
                          {"current_jewel", user.Jewel},
                          {"current_eventgem", user.EventCoin},
                          {"is_VIP", subscription->HasVip},
                          {"current_VIPlevel", Sources().Vip().Level},
                          {"subscription_expiration", subscription->ExpireDate},
                          {"user_name", user.NickName},
                          {"vip_status", subscription->Status},
                          {"cache_vip_status", Sources().Vip().CachedStatus},
                          {"camera_orthographicsize", *zoom},
                          {"taskprogress", Sources().TaskProgress()},
                          {"areaprogress", Sources().AreaProgress()}},
                         false);
  // Adds only what is new. Reports at 100 s and 160 s add 100 and then 60, as `exchange` stores
  // the new total and returns the old. An early return above leaves the stored time alone, so the
  // next report covers that stretch too.
  const int played = static_cast<int>(FrameTime::RealTime());
  LogAppEvent_Ta_UserAdd({{"total_play_time", played - std::exchange(Global<Session>().lastLogoutTime, played)}});
}

}  // namespace AnalyticsController
