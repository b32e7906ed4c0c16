/*
 * Reports launches, logins, session time and account changes to the analytics services. A launch
 * that finds a profile sends the launch event and then runs the whole login report: identify the
 * player, register a first login, send the login, update the player's properties and enter the
 * game. The login time stored in the profile ties the last steps together: entering the game
 * compares it with today, and only afterwards is it overwritten.
 */
#include "analytics/events/account_reports.h"

#include <nlohmann/json.hpp>

#include "analytics/app_event_data_local.h"
#include "analytics/report.h"
#include "analytics/sinks/analytics_kit.h"
#include "analytics/user_properties.h"
#include "backend/player_ids.h"
#include "base/json.h"
#include "base/task.h"
#include "engine/scene/application.h"
#include "platform/device.h"

namespace AnalyticsController {
namespace {

constexpr const char* AppLaunched = "APP_LAUNCHED";

struct DailyLogin {
  bool isFirstToday = false;
};

void LogLaunch() { ToFirebase(AppLaunched, {RunningCount, EverPaid, UserLevel, ConnectedDays}); }

Task<> LogEvent_AppLaunchedAsync() {
  co_await Wait::Until(HasProfile);
  LogLaunch();
}

void LogRegistration(const Parameters& parameters) {
  // The key holds the device id and nothing of the account, so two accounts on one device share
  // the same registration key.
  LogAppEvent_Ta_Once("register", parameters, "register_" + DeviceId());
  LogAppEvent_Ta_UserSet({{"device_id", AnalyticsKit::Current().ThinkingDeviceId()},
                          {"channel", ""},
                          {"region", Device::Current().Region()},
                          {"first_login_time", Clock::UtcNow()}},
                         true);
}

void LogWithBase(std::string_view eventName, const Parameters& values) {
  Parameters parameters;
  // Runs before the event's own values are copied in, so it can't disturb them.
  ClearParametersBase(parameters);
  for (const auto& [key, value] : values) parameters.Set(key, value);
  LogAppEvent_Ta(eventName, parameters);
}

}  // namespace

void LogAppEvent_FirstLaunch() {
  LogAppEvent_Ta_Once("first_launch", {{"device_id", DeviceId()}}, "firstLaunch_" + DeviceId());
}

void LogEvent_AppLaunched() {
  // Nobody awaits the task, so the caller isn't held up, and the return skips the login report
  // below.
  if (!HasProfile()) return LogEvent_AppLaunchedAsync().Forget();
  LogLaunch();
  const int64_t launches = Counters().GetCountOnly(AppLaunched);
  const int days = GetConnectedDays();
  // A count of 0 passes as a first login just as 1 does; from 2 on it is a later one.
  const bool isFirstLogin = launches < 2;
  const Parameters login{{"first_login", isFirstLogin}, {"login_times", launches}, {"login_days", days}};
  if (days > 0) LogAppEvent_Firebase("Login_1day", login);
  LogAppEvent_Ta_Login(login, isFirstLogin);
}

void LogAppEvent_Ta_Login(const Parameters& parameters, bool isFirstLogin) {
  SetCanLogUserData(true);
  SetSuperPropertiesFromLogin();
  // Goes out ahead of the events below, so that they are sent under this player's id.
  AnalyticsKit::Current().Send(
      {AnalyticsService::ThinkingData, AnalyticsAction::Identify, UidController::Instance().Id()});
  if (isFirstLogin) LogRegistration(parameters);
  LogAppEvent_Ta("login", parameters);
  LogDeviceActiviate();
  LogAppEvent_Ta_UserAdd({{"total_login", 1}});
  LogAppEvent_Ta_UserSet({{"app_version", Application::Version()},
                          {"build_number", ReadBuildNumber()},
                          {"last_login_time", Clock::UtcNow()}},
                         false);
  // While the profile still holds the login before this one.
  LogEvent_EnterGame();
  if (HasProfile()) Sources().SetLastLoginTime(Clock::UtcNow());
}

void LogEvent_EnterGame() {
  if (!HasProfile()) return;
  // Compares calendar dates in UTC, not elapsed time: logins at 23:50 and 00:10 are twenty minutes
  // apart, yet the second is the first of its day.
  const bool isFirstToday = Player().LastLoginTime.Date() != Clock::UtcNow().Date();
  // Written at each entry, so a second login on the same day puts the flag back to false even if
  // nobody has cleared it.
  IsFirstDailyLogin() = isFirstToday;
  ToThinkingData("enter_game", {{"is_daily_first_enter", isFirstToday}});
}

bool& IsFirstDailyLogin() { return Global<DailyLogin>().isFirstToday; }

void LogEvent_SessionTime(std::string_view session, int time) {
  try {
    ToFirebase(
        "SESSION_TIME",
        {{"valueToSum", time}, {"WHERE", session}, {"HOW_MANY_TIMES", time}, EverPaid, UserLevel, ConnectedDays});
  } catch (const std::exception&) {
    // The caller is in the middle of a change of screen.
  }
}

void LogEvent_ProfileSave_LinkAcount(std::string_view platformType, std::string_view platformId) {
  ToThinkingData("link_acount", {{"acount_platform", platformType}, {"acount_platformId", platformId}});
}

void LogEvent_ProfileSave_SelectProfile(std::string_view platformType, bool selectLocal) {
  LogWithBase("select_profile",
              {{"acount_platform", platformType}, {"acount_selectProfile", selectLocal ? "Local" : "Server"}});
}

void LogEvent_User_Banned(std::string_view bannedType) { LogWithBase("account_ban", {{"ban_type", bannedType}}); }

std::string ToJson(const Parameters& dict) { return DumpJson(JsonOf(dict)); }

}  // namespace AnalyticsController
