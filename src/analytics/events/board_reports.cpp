/*
 * Reports what players do on the merge boards and how their energy runs. Merges, moves and
 * products are tallied in the profile's counters, and their totals come back later as arguments of
 * the day and early reports; the other actions are sent to the services as they happen. Shared
 * helpers build the day, early and sale events, so that events of one family keep the same entries
 * in the same order. Some reports take the board from the caller, while the tallies and sales ask
 * Sources for it at the time of the call.
 */
#include "analytics/events/board_reports.h"

#include "analytics/report.h"
#include "base/format.h"
#include "base/strings.h"
#include "ids/item_type.h"

namespace AnalyticsController {
namespace {

// Connected days are compared from 0 up, so days 0, 1 and 2 make the three early days.
constexpr int LastEarlyDay = 2;
constexpr int MostEarlyQuests = 30;

template <class Range>
std::string Joined(std::string_view separator, const Range& values) {
  // Each value is turned into text by itself and the order of the range is kept, which LogEarly
  // relies on to match names with counts.
  std::vector<std::string> texts;
  for (const auto& value : values) texts.push_back(ToText(value));
  return Strings::Join(separator, texts);
}

void LogDay(std::string_view eventName, const Entry& subject, std::string_view board, int count, DateTime day) {
  // The connected days are worked out for the day that the count belongs to, not for now, so a
  // total sent on a later day is still placed correctly.
  ToFirebase(
      eventName,
      {subject, EverPaid, UserLevel, {"TYPE", board}, {"CONNECTED_DAYS", GetConnectedDays(day)}, {"COUNT", count}});
}

/// The merges' web count goes between the energy and the quests.
void LogEarly(std::string_view eventName, const OrderedMap<std::string, int>& counts, const Entries& own) {
  // With nothing counted there is no event at all, rather than one with blank lists.
  if (counts.empty()) return;
  // Names and counts go out as two parallel lists in the map's order: Cup with 5 and Plate with 2
  // become "Cup, Plate" and "5, 2". The first count belongs to the first name, so both must come
  // from the same map.
  ToFirebase(eventName, Entries{{"OBJ_NAME", Joined(", ", counts.Keys())},
                                {"COUNT", Joined(", ", counts.Values())},
                                UserLevel,
                                TotalPlayTime,
                                ConnectedDays,
                                EverPaid,
                                EnergyCount} +
                            own + Entries{QuestClearCount});
}

/// The popup's answer goes right after the item's name.
void LogSale(std::string_view eventName, std::string_view itemName, const Entries& own = {}) {
  // The board is read at this moment, so a sale has to be reported before the player changes
  // boards.
  ToFirebase(eventName,
             Entries{RunningCount, {"OBJ_NAME", itemName}} + own +
                 Entries{EverPaid, UserLevel, {"TYPE", Sources().Board()}, EventTime, EventDay, ConnectedDays});
}

/// Empty for a kind that the item table doesn't list.
std::string ItemName(ItemType type) {
  const auto item = Sources().Item(type);
  return item ? item->Name : std::string();
}

}  // namespace

void LogEvent_MissionGame_Merged(ItemType itemType, bool isWeb) {
  if (!HasProfile()) return;
  // Each merge enters two tallies: one by name and board, the other by item kind with the web
  // merges counted beside it. A web merge adds 1 and 1 to the second tally, any other merge 1 and
  // 0.
  Counters().AddObjectMerged(ItemName(itemType), Sources().Board());
  Counters().AddItemMergedCount(itemType, 1, isWeb ? 1 : 0);
}

void LogEvent_MissionGame_Moved(bool moveToEmpty) {
  if (HasProfile()) Counters().AddObjectMoved(Sources().Board(), moveToEmpty);
}

void LogEvent_MissionGame_Product(ItemType type) {
  if (!HasProfile()) return;
  // An item that the table doesn't list is still counted, under an empty name.
  Counters().AddObjectGenerated(ItemName(type), Sources().Board());
  Counters().AddItemGeneratedCount(type, 1);
}

void LogEvent_MissionGame_MergedDay(const MissionGameObjectMergedData& mergedData, DateTime dateTime) {
  LogDay("OBJ_MERGED_DAY", {"OBJ_NAME", mergedData.ObjectName}, mergedData.BoardType, mergedData.Count, dateTime);
}

void LogEvent_MissionGame_MovedDay(const MissionGameObjectMovedData& movedData, DateTime dateTime) {
  LogDay("OBJ_MOVED_DAY", {"BOARD_BLANK", movedData.ToEmpty ? 0 : 1}, movedData.BoardType, movedData.Count, dateTime);
}

void LogEvent_MissionGame_ProductDay(const MissionGameObjectGeneratedData& generatedData, DateTime dateTime) {
  LogDay("OBJ_GENERATED_DAY", {"OBJ_NAME", generatedData.ObjectName}, generatedData.BoardType, generatedData.Count,
         dateTime);
}

void LogEvent_OBJ_MERGED_EARLY(const OrderedMap<std::string, int>& itemMerged, int webCount) {
  LogEarly("OBJ_MERGED_EARLY", itemMerged, {{"WEB_COUNT", webCount}});
}

void LogEvent_OBJ_GENERATED_EARLY(const OrderedMap<std::string, int>& itemGenerated) {
  LogEarly("OBJ_GENERATED_EARLY", itemGenerated, {});
}

void LogEvent_ENERGY_CONSUME(MergeBoardIdent board, int amount) {
  ToFirebase("ENERGY_CONSUME", {UserLevel, EverPaid, ConnectedDays, {"AMOUNT", amount}, {"TYPE", board}});
}

bool IsInEarlyWindow() {
  // HasProfile comes first, so the player's data isn't touched without a profile. Both limits are
  // inclusive: day 2 with 30 completed quests is still inside, while day 3 or a 31st quest is
  // outside.
  return HasProfile() && GetConnectedDays() <= LastEarlyDay && Player().CompletedQuests <= MostEarlyQuests;
}

void LogEvent_MissionGame_Sale(std::string_view itemName) { LogSale("OBJ_SELLED", itemName); }
void LogEvent_MissionGame_UndoSale(std::string_view itemName) { LogSale("OBJ_UNDO_SELLED", itemName); }

void LogEvent_MissionGame_SaleConform(std::string_view itemName, bool yes) {
  LogSale("OBJ_SELLED_POPUP", itemName, {{"CATEGORY", yes ? "SELL" : "UNDO"}});
}

void LogEvent_OBJ_INVENTORY(MergeBoardIdent boardIdent, ItemType itemType, bool isIn) {
  // The name sent here comes from the item kind itself, while the sale reports send whatever name
  // the caller hands over, so the two needn't match.
  ToFirebase("OBJ_INVENTORY", {{"OBJ_NAME", itemType},
                               UserLevel,
                               TotalPlayTime,
                               {"TYPE", boardIdent},
                               ConnectedDays,
                               EverPaid,
                               {"CATEGORY", isIn ? "IN" : "OUT"}});
}

void LogEvent_OBJ_CHEST_INFO(ItemType itemType, bool isEnd, bool isTutorial) {
  // Checked at each call, not once for each chest: if the 31st quest is completed between the two
  // calls, a chest has its START reported but not its END.
  if (!IsInEarlyWindow()) return;
  ToFirebase("OBJ_CHEST_INFO", {{"OBJ_NAME", itemType},
                                UserLevel,
                                TotalPlayTime,
                                ConnectedDays,
                                EverPaid,
                                {"CATEGORY", isEnd ? "END" : "START"},
                                {"IS_TUTORIAL", YesNo(isTutorial)},
                                EnergyCount,
                                QuestClearCount});
}

void LogEvent_ItemRemoveByTap(ItemType itemType) { ToThinkingData("remove_item_by_tap", {{"itemType", itemType}}); }

// The key is sent unchanged as the category, so its spelling at the caller is what the service
// groups by.
void LogEvent_CHARGE_ENERGY(MergeBoardIdent boardIdent, std::string_view key, int amount) {
  ToFirebase("CHARGE_ENERGY", {RunningCount,
                               UserLevel,
                               EverPaid,
                               {"CATEGORY", key},
                               {"AMOUNT", amount},
                               EventPast,
                               EventTime,
                               EventDay,
                               ConnectedDays,
                               {"TYPE", boardIdent}});
}

void LogEvent_ZERO_ENERGE(MergeBoardIdent boardIdent, ItemType itemType) {
  // The opened quests are read while the entries are being built, so this check can't be left to
  // ToFirebase.
  if (!HasProfile()) return;
  // MAIN_BOARD is yes for the main board alone; the other boards aren't told apart. The opened
  // quests are joined with a bare comma, where the early reports use a comma and a space, so the
  // two lists have to be split differently.
  ToFirebase("ZERO_ENERGE", {RunningCount,
                             UserLevel,
                             {"MAIN_BOARD", YesNo(boardIdent == MergeBoardIdent::Main)},
                             EverPaid,
                             {"CATEGORY", Joined(",", Sources().OpenedQuests())},
                             {"OBJ_NAME", itemType},
                             EventPast,
                             EventTime,
                             EventDay,
                             ConnectedDays});
}

void LogEvent_LACK_BALANCE(bool isLackOfEnergy, ItemType itemType) {
  // One event serves both shortages and TYPE tells them apart; the item is sent in either case.
  ToFirebase("LACK_BALANCE", {UserLevel,
                              EverPaid,
                              ConnectedDays,
                              {"TYPE", isLackOfEnergy ? "ENERGY" : "OBJECT"},
                              {"OBJ_NAME", itemType},
                              {"CATEGORY", ""}});
}

}  // namespace AnalyticsController
