#include "analytics/user_properties.h"

#include "analytics/report.h"
#include "analytics/sinks/analytics_kit.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "boot/profile/profile_records.h"
#include "engine/scene/application.h"
#include "framework/context/build_info_data.h"
#include "framework/log/debug.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/features/vip/vip_level_data.h"
#include "platform/device.h"

namespace AnalyticsController {
namespace {

struct Session {
  bool canLogUserData = false;
  /// Seconds of play at the last quit report.
  int lastLogoutTime = 0;
};

bool CanLogUserData() { return Global<Session>().canLogUserData && HasProfile(); }

void SetSuperProperties(const Parameters& values) {
  for (const auto& [key, value] : values) AnalyticsKit::Current().SuperProperties[key] = value;
}

Parameters PlayerState(const UserData& user) {
  const std::optional<std::string> gold = Sources().CookingGoldInfo();
  return {{"current_level", user.Level.Value()},
          {"current_cookingcoin", gold ? *gold : UserDataExtension::GetAllGoldInfo()},
          {"current_jewel", user.Jewel.Value()},
          {"current_energy", user.Energy.Value()},
          {"is_pay", Sources().Payments().IsPayUser},
          {"reg_appversion", user.RegAppVersion},
          {"is_VIP", user.SubscribeVIP->CacheVipStatus.Value() == SubscribeStatus::True},
          {"current_VIPlevel", VipLevelData::GetVIPLevel()},
          {"current_VIPpoint", user.VipPoint.Value()}};
}

std::string TaskProgress(const QuestLocal& quests) {
  std::string text;
  for (const int id : quests.Opened) {
    if (const auto quest = Sources().Quest(id)) text += Format("{0} ({1}); ", quest->Desc, id);
  }
  return text;
}

std::string AreaProgress(const QuestLocal& quests) {
  OrderedSet<std::string> areas;
  for (const auto* ids : {&quests.Opened, &quests.Completed}) {
    for (const int id : *ids) {
      if (const auto quest = Sources().Quest(id)) areas.Add(quest->AreaGroupKey);
    }
  }
  std::string text;
  for (const std::string& area : areas) {
    const auto [total, cleared] = Sources().AreaCompleteProgress(area);
    text += Format("{0}: {1}/{2}; ", area, cleared, total);
  }
  return text;
}

}  // namespace

void SetCanLogUserData(bool canLog) { Global<Session>().canLogUserData = canLog; }

std::string ReadBuildNumber() {
  try {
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
  if (CanLogUserData()) SetSuperProperties(PlayerState(Profile()));
}

void SetSuperPropertiesFromLogin() { SetSuperProperties({{"player_id", UidController::Instance().Id()}}); }

void LogDeviceActiviate() {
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
  const auto vip = SubscribeVIPController::Instance();
  if (!gold || !zoom || !vip || !Sources().QuestAreaCount()) return;

  const UserData& user = Profile();
  LogAppEvent_Ta_UserSet({{"current_level", user.Level.Value()},
                          {"current_cookingcoin", *gold},
                          {"current_jewel", user.Jewel.Value()},
                          {"current_eventgem", user.EventCoin.Value()},
                          {"is_VIP", SubscribeVIPController::HasVip()},
                          {"current_VIPlevel", VipLevelData::GetVIPLevel()},
                          {"subscription_expiration", vip->ExpireDate()},
                          {"user_name", user.ProfileData->NickName.Value()},
                          {"vip_status", vip->VipStatus().Value()},
                          {"cache_vip_status", user.SubscribeVIP->CacheVipStatus.Value()},
                          {"camera_orthographicsize", *zoom},
                          {"taskprogress", TaskProgress(*user.Quest)},
                          {"areaprogress", AreaProgress(*user.Quest)}},
                         false);
  const int played = static_cast<int>(FrameTime::RealTime());
  LogAppEvent_Ta_UserAdd({{"total_play_time", played - std::exchange(Global<Session>().lastLogoutTime, played)}});
}

}  // namespace AnalyticsController
