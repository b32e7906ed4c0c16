#pragma once

#include <string_view>

#include "analytics/app_event_data_local.h"
#include "base/date_time.h"
#include "base/enum.h"
#include "ids/merge_board_ident.h"

// Buttons, dialogues and quests. Clicks are counted in `AppEventDataLocal`, which reports them in batches.
namespace AnalyticsController {

std::string_view GetButtonStr(LobbyHUDButtonCategory button);
std::string_view GetButtonStr(MissiongameButtonCategory button);

/// `dateTime` is when the counting began.
void LogEvent_Lobby_ButtonClickedMin(LobbyHUDButtonCategory lobbyButtonCategory, int count, DateTime dateTime);
void LogEvent_Lobby_ButtonClickedDay(LobbyHUDButtonCategory lobbyButtonCategory, int count, DateTime dateTime);
void LogEvent_Missiongame_ButtonClickedMin(MissiongameButtonCategory missiongameButtonCategory, int count,
                                           DateTime dateTime);
void LogEvent_Missiongame_ButtonClicked(MissiongameButtonCategory missiongameButtonCategory);

void LogEvent_Lobby_ScriptChoiced(int selectableGroup);
void LogEvent_Lobby_REVIEW_POPUP(std::string_view category, int amount);
void LogEvent_Lobby_ATT_POPUP(bool allow);
/// Also counts the connection.
void LogEvent_SEQUENCE_CONNECT();

/// `progress` is the area's, in percent.
void LogEvent_MAIN_TASK(int questID, std::string_view areaKey, std::string_view fold, int progress);
void LogEvent_QUEST_LIST_ACTION(std::string_view type, std::string_view areaKey, std::string_view quests);
/// A few quests have events of their own.
void ReportQuestFinished(int questId);

NAMED_ENUM(QuestPassStatus, Start = 1, Clear);
/// A board quest started or cleared.
struct QuestPass {
  int Id = 0;
  QuestPassStatus Status = QuestPassStatus::Start;
  MergeBoardIdent Category = MergeBoardIdent::None;
  /// The minimum if it was never started.
  DateTime StartDate = DateTime::MinValue();
};
void LogEvent_QuestPassRate(int categoryCount, const QuestPass& quest);
/// The main board's quests only.
void LogEvent_Ta_QuestPassRate(const QuestPass& quest);
/// `count` is how many the player has completed by now.
void LogEvent_MissionGame_QuestClear(int count);
void LogEvent_MissionGame_QuestClear_For_Marketing(int count);
inline void LogEvent_MissionGame_QuestClearTa() {}

}  // namespace AnalyticsController
