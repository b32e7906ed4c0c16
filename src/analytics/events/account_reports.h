#pragma once

#include <string>
#include <string_view>

#include "analytics/parameters.h"

// Launches, logins, time spent and accounts.
namespace AnalyticsController {

/// Sent at every launch; the service counts it once for each device.
void LogAppEvent_FirstLaunch();
/// With the login report. Without a profile it waits for one, and then reports the launch alone.
void LogEvent_AppLaunched();
void LogAppEvent_Ta_Login(const Parameters& parameters, bool isFirstLogin);
/// Also tells the lobby whether this is the first login of the day.
void LogEvent_EnterGame();
/// Set by the login report, for the first login of a UTC day; the lobby's first views read and clear it.
bool& IsFirstDailyLogin();
/// Never throws.
void LogEvent_SessionTime(std::string_view session, int time);
void LogEvent_ProfileSave_LinkAcount(std::string_view platformType, std::string_view platformId);
/// These two need no profile.
void LogEvent_ProfileSave_SelectProfile(std::string_view platformType, bool selectLocal);
void LogEvent_User_Banned(std::string_view bannedType);

/// The kinds of the retired database sink, which features still report.
NAMED_ENUM(AppEventType, app, user_level, quest_clear, energy_0, buy_energy, buy_inventory, buy_safe, buy_energy_box,
           buy_flash_sale, buy_jewel, buy_coin, board_full, board_almost_full, sell_object, sell_object_source,
           merge_impossible, merge_max_xp, merge_max_jewel, merge_max_gold, merge_level_4, merge_level_5, merge_level_6,
           merge_level_7, merge_level_8, merge_level_9_more, Shop_open, BGM_off, effect_off);
inline void LogDBEvent(AppEventType, const ParameterValue& = {}) {}
/// The values as JSON text, as the reports' journal writes them. No report of ours sends it anywhere.
std::string ToJson(const Parameters& dict);
inline void PostEvent(std::string_view /*json*/, std::string_view /*url*/) {}

}  // namespace AnalyticsController
