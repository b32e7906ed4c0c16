/*
 * Reports what the player does in the lobby and the mission game: button clicks, popups,
 * connections and quest progress. Quest news takes several separate paths, to Firebase,
 * ThinkingData, Adjust and the general LogEvent, and each path has its own filter, so one quest
 * may appear in some and not in others. Reports that read the profile or its counters check
 * HasProfile() first and otherwise send nothing.
 */
#include "analytics/events/lobby_reports.h"

#include <algorithm>
#include <array>

#include "analytics/events/player_reports.h"
#include "analytics/report.h"
#include "base/format.h"
#include "base/math.h"
#include "utils/lobby/game_time.h"

namespace AnalyticsController {
namespace {

using PassRateStatus = QuestPassStatus;

// These quests are reported whenever they are finished; those in the next list only while the
// player has less than one connected day.
constexpr std::array ReportCompleteQuestIds = {1160, 1180, 3280};
constexpr std::array ReportCompleteQuestInFirstDayIds = {1150, 3000};
constexpr int RestaurantQuest = 100000;
constexpr int FlowerShopQuest = 2250;

// A number of cleared quests that gets an event of its own. Without a moment the named event is
// still sent, but no Adjust event specific to that number.
struct QuestMilestone {
  int count;
  std::optional<AdjustMoment> moment;
};

constexpr QuestMilestone QuestMilestones[] = {
    {1, AdjustMoment::QuestMilestone1},   {2, std::nullopt},
    {6, AdjustMoment::QuestMilestone6},   {10, AdjustMoment::QuestMilestone10},
    {16, AdjustMoment::QuestMilestone16},
};

// The connected days are counted from the date the caller passes, so they can differ from the
// ConnectedDays entry used by other reports.
void LogClicks(std::string_view eventName, std::string_view button, int count, DateTime since) {
  ToFirebase(
      eventName,
      {{"CATEGORY", button}, EverPaid, UserLevel, {"CONNECTED_DAYS", GetConnectedDays(since)}, {"COUNT", count}});
}

// Only quests with RepeatType 0 count as story quests. An opened id with no quest facts is passed
// over, so it cannot hold back QUEST_ALL_CLEAR.
bool HasStoryQuestOpen() {
  return std::ranges::any_of(Sources().OpenedQuests(), [](int id) {
    const auto quest = Sources().Quest(id);
    return quest && quest->RepeatType == 0;
  });
}

}  // namespace

std::string_view GetButtonStr(LobbyHUDButtonCategory button) {
  using enum LobbyHUDButtonCategory;
  return TextOf(button,
                {{Level, "Level"},
                 {Energy, "Energy"},
                 {Coin, "Coin"},
                 {Jewel, "Jewel"},
                 {Option, "Option"},
                 {Missiongame, "Missiongame"},
                 {Quest, "Quest"},
                 {Effect_On, "Effect On"},
                 {Effect_Off, "Effect Off"},
                 {BGM_On, "BGM On"},
                 {BGM_Off, "BGM Off"},
                 {Push, "Push"},
                 {Question, "Question"},
                 {Find, "Find"},
                 {Zoom_Out, "Zoom Out"},
                 {Zoom_In, "Zoom In"}},
                "ETC");
}

// The prefix keeps these apart from the lobby buttons, since both kinds go into
// BUTTON_CLICKED_MIN: the level button is "Level" there and "Missiongame - Level" here. A button
// without a row falls back to the ETC text.
std::string_view GetButtonStr(MissiongameButtonCategory button) {
  using enum MissiongameButtonCategory;
  return TextOf(button,
                {{Inventory, "Missiongame - Inventory"},
                 {Shop, "Missiongame - Shop"},
                 {Coin, "Missiongame - Coin"},
                 {Jewel, "Missiongame - Jewel"},
                 {Level, "Missiongame - Level"},
                 {Energy, "Missiongame - Energy"},
                 {Quest, "Missiongame - Quest"},
                 {Exit, "Missiongame - Exit"},
                 {Information, "Missiongame - Information"},
                 {JewelCollection, "Missiongame - Jewel Collection"},
                 {CoinCollection, "Missiongame - Coin Collection"},
                 {PopupInformation, "Missiongame - Popup Information"},
                 {Sell, "Missiongame - Sell"},
                 {AlertPopupYes, "Missiongame - Alert Popup-Yes"},
                 {AlertPopupNo, "Missiongame - Alert Popup-No"},
                 {FlowerInventory, "Missiongame - FlowerInventory"},
                 {Dump, "Missiongame - Dump"},
                 {FlowerQuest, "Missiongame - FlowerQuest"},
                 {Bingo, "Missiongame - Bingo"}},
                "Missiongame - ETCButton");
}

void LogEvent_Lobby_ButtonClickedMin(LobbyHUDButtonCategory lobbyButtonCategory, int count, DateTime dateTime) {
  LogClicks("BUTTON_CLICKED_MIN", GetButtonStr(lobbyButtonCategory), count, dateTime);
}

void LogEvent_Lobby_ButtonClickedDay(LobbyHUDButtonCategory lobbyButtonCategory, int count, DateTime dateTime) {
  LogClicks("BUTTON_CLICKED_DAY", GetButtonStr(lobbyButtonCategory), count, dateTime);
}

void LogEvent_Missiongame_ButtonClickedMin(MissiongameButtonCategory missiongameButtonCategory, int count,
                                           DateTime dateTime) {
  LogClicks("BUTTON_CLICKED_MIN", GetButtonStr(missiongameButtonCategory), count, dateTime);
}

void LogEvent_Missiongame_ButtonClicked(MissiongameButtonCategory missiongameButtonCategory) {
  ToFirebase("BUTTON_CLICKED",
             {RunningCount, {"CATEGORY", GetButtonStr(missiongameButtonCategory)}, EverPaid, UserLevel, ConnectedDays});
}

void LogEvent_Lobby_ScriptChoiced(int selectableGroup) {
  ToFirebase("SCRIPT_CHOICED", {RunningCount, {"DIALOGUE_KEY", selectableGroup}, EverPaid, ConnectedDays});
}

void LogEvent_Lobby_REVIEW_POPUP(std::string_view category, int amount) {
  ToFirebase("REVIEW_POPUP", {RunningCount, {"CATEGORY", category}, {"AMOUNT", amount}, EverPaid, ConnectedDays});
}

void LogEvent_Lobby_ATT_POPUP(bool allow) { ToFirebase("ATT_POPUP", {{"CATEGORY", YesNo(allow)}}); }

// SEQUENCE is the value returned by AddConnectDailyCount(), which runs while the list is built, so
// call this once for each connection. QUEST_ALL_CLEAR is also yes when no quest is open at all.
void LogEvent_SEQUENCE_CONNECT() {
  if (!HasProfile()) return;
  ToFirebase("SEQUENCE_CONNECT", {UserLevel,
                                  EverPaid,
                                  ConnectedDays,
                                  {"SEQUENCE", Counters().AddConnectDailyCount()},
                                  UpperDeviceId,
                                  CaUid,
                                  {"QUEST_ALL_CLEAR", YesNo(!HasStoryQuestOpen())}});
}

// Sends the same progress twice under different names: the quest is CATEGORY and then task_id, the
// area is ZONE and then area_id. Without a profile neither goes out.
void LogEvent_MAIN_TASK(int questID, std::string_view areaKey, std::string_view fold, int progress) {
  if (!HasProfile()) return;
  ToFirebase("MAIN_TASK", {UserLevel,
                           {"CATEGORY", questID},
                           EverPaid,
                           TaskSequence,
                           ConnectedDays,
                           {"ZONE", areaKey},
                           {"FAVORITES", Sources().QuestBookmark()},
                           {"FOLD", fold},
                           {"PROGRESS", progress}});
  LogAppEvent_Ta("area_state", {{"area_id", areaKey}, {"area_progress", progress}, {"task_id", questID}});
}

// CATEGORY holds the area here, while in MAIN_TASK it holds the quest id.
void LogEvent_QUEST_LIST_ACTION(std::string_view type, std::string_view areaKey, std::string_view quests) {
  ToFirebase("QUEST_LIST_ACTION", {UserLevel,
                                   EverPaid,
                                   TaskSequence,
                                   ConnectedDays,
                                   {"CATEGORY", areaKey},
                                   {"TYPE", type},
                                   {"QUEST_LIST", quests}});
}

void ReportQuestFinished(int questId) {
  // Takes any list because the two arrays differ in length and so in type.
  const auto isIn = [questId](const auto& ids) { return std::ranges::count(ids, questId) > 0; };
  // Quest 1160 sends complete_task1160 on any day; quest 1150 sends complete_task1150 only when
  // the connected days are 0.
  if (isIn(ReportCompleteQuestIds) || (isIn(ReportCompleteQuestInFirstDayIds) && GetConnectedDays() < 1)) {
    LogEvent(Format("complete_task{0}", questId));
  }
  if (questId == RestaurantQuest) LogEvent("first_openrestaurant");
  if (questId == FlowerShopQuest) LogEvent("open_flowershop");
}

// Start sends a trigger and any other status a completion. The first parameter is not used.
void LogEvent_QuestPassRate(int, const QuestPass& data) {
  const auto quest = Sources().Quest(data.Id);
  // The amount is that of the first needed item, so a quest that needs none cannot be reported.
  if (!quest || quest->NeedItemCount.empty()) return;
  const int amount = quest->NeedItemCount.front();
  if (data.Status == PassRateStatus::Start) return LogEvent_task_trigger(ToText(data.Id), quest->CityKey, amount);
  // MinValue stands for a start that was never recorded. It gives 0 seconds; subtracting it would
  // report a span of many centuries.
  const TimeSpan taken = data.StartDate == DateTime::MinValue() ? TimeSpan() : AppUtils::GetGameTime() - data.StartDate;
  LogEvent_task_completed(ToText(data.Id), quest->CityKey, amount, Math::ToInt(taken.TotalSeconds()));
}

// Covers the main board only, and needs no quest facts, unlike LogEvent_QuestPassRate.
void LogEvent_Ta_QuestPassRate(const QuestPass& data) {
  if (data.Category != MergeBoardIdent::Main) return;
  const Entries task{{"task_id", data.Id}, {"task_category", data.Category}};
  if (data.Status == PassRateStatus::Start) return ToThinkingData("task_trigger", task);
  // An unknown start is -1 here, which keeps it apart from 0, a task finished on the day it began.
  // The value is in days, although it is sent as complete_times.
  const int days = data.StartDate == DateTime::MinValue() ? -1 : DaysSince(data.StartDate);
  ToThinkingData("task_completed", task + Entries{{"complete_times", days}});
}

// The profile check also covers the marketing events sent from here; calling the marketing
// function directly skips it.
void LogEvent_MissionGame_QuestClear(int count) {
  if (!HasProfile()) return;
  ToFirebase("QUEST_CLEARED", {RunningCount, {"QUEST_ORDER", count}, EverPaid, UserLevel, ConnectedDays});
  LogEvent_MissionGame_QuestClear_For_Marketing(count);
}

void LogEvent_MissionGame_QuestClear_For_Marketing(int count) {
  // Needs an exact match, so a count that jumps from 5 to 7 never sends the event for 6.
  const auto milestone = std::ranges::find(QuestMilestones, count, &QuestMilestone::count);
  if (milestone != std::end(QuestMilestones)) {
    LogEvent(Format("quest_{0}_complete", count));
    if (milestone->moment) LogAdjustEvent(AdjustToken(*milestone->moment));
  }
  // Sent for every count, milestone or not. A count of 6 sends quest_6_complete, its own Adjust
  // event and this one; 2 sends quest_2_complete and this one; 3 sends just this one.
  LogAdjustEvent(AdjustToken(AdjustMoment::QuestCompleted));
}

}  // namespace AnalyticsController
