#pragma once

#include <string>
#include <string_view>

#include "analytics/reasons.h"
#include "base/unbuilt.h"
#include "boot/profile/app_event_data_local.h"

/// The hub through which every report goes.
namespace AnalyticsController {

enum class FirstProgress { App_Launched, Title_Screen, Loading_Resources_Finished };
enum class FirstProgress_V2 { App_Launched, Loading_Resources_Finished };
/// The moments that the attribution service has a token for.
enum class AdjustMoment { LoginStarted, InventoryPress38, InventoryPress55, JewelsSpent };

inline std::string AdjustToken(AdjustMoment) {
  UNBUILT("analytics");
  return {};
}
inline int GetConnectedDays() {
  UNBUILT("analytics");
  return 0;
}
inline void LogAppEvent_FirstLaunch() { UNBUILT("analytics"); }
inline void LogEvent_AppLaunched() { UNBUILT("analytics"); }
inline void LogEvent_SessionTime(std::string_view session, int time) { UNBUILT("analytics"); }
inline void LogEvent_STATE_INFO(int nextGroup) { UNBUILT("analytics"); }
inline void UpdateTaUserBannedStatus(std::string_view status) { UNBUILT("analytics"); }
inline void LogEvent_User_Banned(std::string_view status) { UNBUILT("analytics"); }
inline void LogEvent_ProfileSave_SelectProfile(std::string_view platformType, bool selectLocal) {
  UNBUILT("analytics");
}
inline void LogEvent_Tutorial_Finish(std::string_view name) { UNBUILT("analytics"); }
inline void SetUserId(std::string_view id) { UNBUILT("analytics"); }
inline void LogAdjustEvent(std::string_view logEvent) { UNBUILT("analytics"); }
inline void ReportProgress(FirstProgress step) { UNBUILT("analytics"); }
inline void ReportProgressV2(FirstProgress_V2 step) { UNBUILT("analytics"); }
inline void ReportProgressV3() { UNBUILT("analytics"); }
inline void LogEvent_ENERGY_CONSUME(MergeBoardIdent board, int amount) { UNBUILT("analytics"); }
inline void LogEvent_MissionGame_MergedDay(const MissionGameObjectMergedData& mergedData, DateTime dateTime) {
  UNBUILT("analytics");
}
inline void LogEvent_MissionGame_MovedDay(const MissionGameObjectMovedData& movedData, DateTime dateTime) {
  UNBUILT("analytics");
}
inline void LogEvent_MissionGame_ProductDay(const MissionGameObjectGeneratedData& generatedData, DateTime dateTime) {
  UNBUILT("analytics");
}
inline void LogEvent_Lobby_ButtonClickedMin(LobbyHUDButtonCategory lobbyButtonCategory, int count, DateTime dateTime) {
  UNBUILT("analytics");
}
inline void LogEvent_Missiongame_ButtonClickedMin(MissiongameButtonCategory missiongameButtonCategory, int count,
                                                  DateTime dateTime) {
  UNBUILT("analytics");
}
inline void LogEvent_OBJ_MERGED_EARLY(const OrderedMap<std::string, int>& itemMerged, int webCount) {
  UNBUILT("analytics");
}
inline void LogEvent_OBJ_GENERATED_EARLY(const OrderedMap<std::string, int>& itemGenerated) { UNBUILT("analytics"); }

enum class AppEventType { energy_0 = 3 };
inline void LogEvent(std::string_view) { UNBUILT("analytics"); }
inline void LogDBEvent(AppEventType) { UNBUILT("analytics"); }
inline void LogEvent_levelUP(int) { UNBUILT("analytics"); }
inline void LogEvent_vippoint_change(std::string_view, int, int, int, int) { UNBUILT("analytics"); }
inline void LogEvent_ZERO_ENERGE(MergeBoardIdent, ItemType) { UNBUILT("analytics"); }
inline void LogEvent_EVENT_FLOWER_BOOSTER(std::string_view) { UNBUILT("analytics"); }
inline void LogEvent_Currency_JewelEarned(int, JewelEarnedBy, const Details&) { UNBUILT("analytics"); }
inline void LogEvent_Currency_JewelSpent(int, JewelSpent, const Details&) { UNBUILT("analytics"); }
inline void LogEvent_Currency_CoinEarned(int, CoinEarnedBy) { UNBUILT("analytics"); }
inline void LogEvent_Currency_CoinSpent(int, CoinSpent) { UNBUILT("analytics"); }
inline void LogEvent_Currency_StarEarned_Ta(int, std::string_view) { UNBUILT("analytics"); }
inline void LogEvent_Currency_StarSpent_Ta(int, std::string_view) { UNBUILT("analytics"); }
inline void LogEvent_CURRENCY_USED_AFTER_PURCHASE(CoinSpent, int) { UNBUILT("analytics"); }
inline void LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent, int) { UNBUILT("analytics"); }
inline void LogEvent_CURRENCY_LACK(std::string_view, int, const Details&) { UNBUILT("analytics"); }

}  // namespace AnalyticsController
