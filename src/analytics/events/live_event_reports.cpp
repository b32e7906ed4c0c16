/*
 * Builds the reports for local, seasonal and flower events from the caller's arguments and the
 * facts that Sources() holds at the moment of the call. Most go to Firebase, while the two
 * restaurant reports go to ThinkingData. Private helpers hold the entry lists that several reports
 * share, and the Get...Str functions turn enum values into the texts that are sent. Closing a
 * restaurant activity also clears it in the sources, so that call does more than report.
 */
#include "analytics/events/live_event_reports.h"

#include "analytics/report.h"
#include "base/format.h"
#include "base/math.h"
#include "ids/item_type.h"
#include "utils/lobby/game_time.h"

namespace AnalyticsController {
namespace {

/// The quest report has always sent the connected days before the event's key; the others after it.
void LogCityEvent(std::string_view eventName, std::string_view eventKey, const Entries& category,
                  bool daysFirst = false) {
  // Built once because it fills one of the last two places in the list, with the connected days in
  // the other.
  const Entry key{"EVENT_KEY", eventKey};
  ToFirebase(eventName, Entries{UserLevel} + category +
                            Entries{EverPaid,
                                    {"TASK_SEQUENCE", Sources().LocalEvent().PastClearDialogueQuests},
                                    {"EVENT_PAST", Sources().PastCompleteCount(eventKey)},
                                    EventTime,
                                    EventDay,
                                    daysFirst ? ConnectedDays : key,
                                    daysFirst ? key : ConnectedDays});
}

// Calendar days since the event began, so one that began yesterday gives 1. An event with no start
// time gives 0, the same as one that began today.
Entry Retention(const ReportSources::LobbyEventFacts& event) {
  return {"EVENT_RETENTION", event.EventStartTime ? DaysSince(*event.EventStartTime) : 0};
}

// Shared body of both EVENT_POINT_EARNED overloads. They differ just in origin, which is a
// QUEST_ID or a PRODUCT_NAME entry and keeps the same place in the list either way.
void LogPointsEarned(std::string_view eventKey, int value, EventPointEarnedCategory category, const Entry& origin) {
  ToFirebase("EVENT_POINT_EARNED", {{"AMOUNT", value},
                                    UserLevel,
                                    {"CATEGORY", GetEventPointEarnedStr(category)},
                                    EverPaid,
                                    ConnectedDays,
                                    origin,
                                    Uid,
                                    Retention(Sources().LobbyEvent(eventKey)),
                                    {"EVENT_KEY", eventKey}});
}

// Looks for a purchase of tier 2 or 3 of the offer tied to this event. Halloween_0 checks
// HalloweenFlowerLimitedTime_2 and then HalloweenFlowerLimitedTime_3; no other tier is looked at,
// so buying one does not change the answer.
bool HasBoughtSeeds(std::string_view eventKey) {
  const auto offer = TextOf(
      eventKey, {{"Halloween_0", "HalloweenFlowerLimitedTime_"}, {"Christmas_0", "ChristmasFlowerLimitedTime_"}}, "");
  // Runs only after the offer is known not to be empty, so an event without an offer never reaches
  // the shop counts.
  const auto bought = [offer](int tier) { return Sources().ShopPurchaseCount(Format("{0}{1}", offer, tier)) > 0; };
  return !offer.empty() && (bought(2) || bought(3));
}

// The middle part of the board clear and planting reports. Both append PERIODICAL_KEY after it,
// and planting also puts WHERE in front, so a change here alters both.
Entries Flowers(std::string_view item, int count, std::string_view eventKey) {
  return {{"CATEGORY", item},
          {"AMOUNT", count},
          UserLevel,
          EverPaid,
          ConnectedDays,
          {"FACTORY", Sources().OpenedFactoryCount()},
          {"EVENT_KEY", eventKey}};
}

}  // namespace

// CLOSE has no row because it is the fallback, which also catches a value added to the enum
// without a text.
std::string_view GetCityEventButtonStr(CityEventButton button) {
  using enum CityEventButton;
  return TextOf(button, {{ADS, "ADS"}, {Oneday, "1day"}, {Threeday, "3day"}}, "CLOSE");
}

std::string_view GetCityEventOncePopupStr(CityEventOncePopup answer) {
  using enum CityEventOncePopup;
  return TextOf(answer, {{GREEN, "GREEN"}, {RED, "RED"}}, "None");
}

// A category without a row, such as Shop or Merge_Item, is sent as ETC. A new category needs a row
// here to be told apart in the reports.
std::string_view GetEventPointEarnedStr(EventPointEarnedCategory category) {
  using enum EventPointEarnedCategory;
  return TextOf(category,
                {{Main_Task, "Main Task"},
                 {Lemon_Task, "Lemon Task"},
                 {Flower_Task, "Flower Task"},
                 {Get_Gift, "Get Gift"},
                 {MissionGame, "MissionGame"}},
                "ETC");
}

std::string_view GetEventPointSpentStr(EventPointSpentCategory category) {
  using enum EventPointSpentCategory;
  return TextOf(category, {{Decorate_Lobby, "Decorate Lobby"}, {Buy_Item, "Buy Item"}}, "ETC");
}

// OpenTime is used only while the event is in progress, so a finished event does not go on adding
// hours.
int GetEventTime() {
  const auto event = Sources().LocalEvent();
  return event.IsProgress ? GetEventStartTime(event.OpenTime) : 0;
}

int GetEventStartDays(DateTime startTime) { return DaysSince(startTime); }

// Takes the whole span in hours, not the hour part of it: an event opened 2 days and 3 hours ago
// gives 51.
int GetEventStartTime(DateTime startTime) { return Math::ToInt((AppUtils::GetGameTime() - startTime).TotalHours()); }

void LogEvent_EVENT_TASK(MergeBoardIdent boardIdent, int questID) {
  // Checked before the quest is looked up, so a wrong board throws even when the quest id is
  // unknown.
  if (boardIdent != MergeBoardIdent::LemonTree) throw ArgumentOutOfRangeException("ident");
  const std::optional<int> coins = Sources().LemonQuestEventCoins(questID);
  // Tests whether there is a value, not its size: a quest that gives 0 coins is still reported,
  // and one with no coin entry is not.
  if (!coins) return;
  ToFirebase("EVENT_TASK", {UserLevel,
                            {"CATEGORY", questID},
                            EverPaid,
                            {"TASK_SEQUENCE", Sources().LocalEvent().CompletedQuests},
                            {"TASK_EVENTCOIN", *coins},
                            EventPast,
                            EventTime,
                            EventDay,
                            ConnectedDays});
}

// Reports the experience gained by tapping an item. An unknown item, or one with no tap facts,
// sends nothing.
void LogEvent_EVENT_EXP(ItemType itemType) {
  const auto item = Sources().Item(itemType);
  if (!item || !item->Tapped) return;
  const ReportSources::ItemFacts::Tap& tap = *item->Tapped;
  // Relies on the order of the enum: whatever lies between the first and last of these values
  // counts as event experience. The result picks both the type and the amount below, so the two
  // always agree.
  const bool isEventExp = itemType >= ItemType::shijian_jingyanzhi_01 && itemType <= ItemType::shijian_jingyanzhi_05;
  ToFirebase("EVENT_EXP", {{"CATEGORY", itemType},
                           EverPaid,
                           UserLevel,
                           {"EXP_TYPE", isEventExp ? "Event" : "Main"},
                           {"EXP_AMOUNT", isEventExp ? tap.EventXp : tap.Xp},
                           EventPast,
                           EventTime,
                           EventDay,
                           ConnectedDays});
}

void LogEvent_EVENT_CURRENCY(std::string_view eventKey, int totalCount) {
  // The balance below is read from the player, so there must be a profile first. EVENT_COUNT comes
  // from the caller, while AMOUNT is the coin balance held now.
  if (!HasProfile()) return;
  ToFirebase("EVENT_CURRENCY", {{"EVENT_COUNT", totalCount},
                                EverPaid,
                                Uid,
                                UserLevel,
                                ConnectedDays,
                                {"EVENT_KEY", eventKey},
                                {"AMOUNT", Player().EventCoin}});
}

void LogEvent_CITYEVENT_PLAYTIME(std::string_view eventKey, std::string_view quest) {
  LogCityEvent("CITYEVENT_PLAYTIME", eventKey, {{"CATEGORY", quest}}, true);
}

// The empty category adds nothing, so this report has no CATEGORY entry at all.
void LogEvent_CITYEVENT_ENDLOG(std::string_view eventKey) { LogCityEvent("CITYEVENT_ENDLOG", eventKey, {}); }

void LogEvent_CITYEVENT_ENDPOPUP(std::string_view eventKey, CityEventButton cityEventButton) {
  LogCityEvent("CITYEVENT_ENDPOPUP", eventKey, {{"CATEGORY", GetCityEventButtonStr(cityEventButton)}});
}

void LogEvent_CITYEVEMT_ONCEPOPUP(std::string_view eventKey, CityEventOncePopup cityEventOncePopup) {
  LogCityEvent("CITYEVEMT_ONCEPOPUP", eventKey, {{"CATEGORY", GetCityEventOncePopupStr(cityEventOncePopup)}});
}

// Builds the list in steps because EVENT_RETENTION is optional. When the key is not that of the
// current local event the entry is left out, not sent as 0, since the opening time would belong to
// another event.
void LogEvent_STORY_EVENT_QUEST_CLEAR(std::string_view eventKey, int questID) {
  const auto event = Sources().LocalEvent();
  Entries entries{UserLevel, Uid, EverPaid, ConnectedDays, EventTime};
  // Without the test for an empty key, a call with no key would match a local event whose own key
  // is empty.
  if (!eventKey.empty() && event.EventKey == eventKey) entries += {{"EVENT_RETENTION", DaysSince(event.OpenTime)}};
  entries += {{"EVENT_KEY", eventKey}, {"QUEST_ID", questID}};
  ToFirebase("STORY_EVENT_QUEST_CLEAR", entries);
}

void LogEvent_RESTAURANT_STARTS(int questId, const std::vector<std::string>& neededItems) {
  // front() below needs at least one item. Only the first needed item is reported, however many
  // there are.
  if (neededItems.empty()) return;
  // The count is taken as not yet including this opening: 0 is sent as open_times 1 with
  // is_first_open true, and 2 as open_times 3 with it false.
  const int opened = Sources().LocalEvent().LemonActivityNum;
  ToThinkingData("restaurant_starts", {{"event_id", questId},
                                       {"item_id", neededItems.front()},
                                       {"open_times", opened + 1},
                                       {"is_first_open", opened == 0}});
}

void LogEvent_RESTAURANT_END(int level, int id) {
  // An id of 0 means that no activity is open, so there is nothing to close or report.
  if (Sources().LocalEvent().CurrentLemonActivityId == 0) return;
  // Clearing first loses nothing, because the report uses the caller's level and id and not the
  // stored activity.
  Sources().ClearLemonActivity();
  ToThinkingData("restaurant_end", {{"event_level", level}, {"event_id", id}});
}

void LogEvent_EVENT_POINT_EARNED(std::string_view eventKey, int value, int questID, EventPointEarnedCategory category) {
  LogPointsEarned(eventKey, value, category, {"QUEST_ID", questID});
}

void LogEvent_EVENT_POINT_EARNED(std::string_view eventKey, int value, std::string_view productID,
                                 EventPointEarnedCategory category) {
  LogPointsEarned(eventKey, value, category, {"PRODUCT_NAME", productID});
}

// The event's facts are fetched once, so the purchase counts, their total and the retention
// describe the same moment. With 3 decorations and 2 items bought, SEQUENCE_TOTAL is 5.
void LogEvent_EVENT_POINT_SPENT(std::string_view eventKey, int value, std::string_view shopItem,
                                EventPointSpentCategory category) {
  const auto event = Sources().LobbyEvent(eventKey);
  ToFirebase("EVENT_POINT_SPENT", {{"AMOUNT", value},
                                   UserLevel,
                                   {"CATEGORY", GetEventPointSpentStr(category)},
                                   {"CATEGORY_DETAIL", shopItem},
                                   {"SEQUENCE_DECO", event.DecorationPurchases},
                                   {"SEQUENCE_ITEM", event.ItemPurchases},
                                   {"SEQUENCE_TOTAL", event.DecorationPurchases + event.ItemPurchases},
                                   EverPaid,
                                   ConnectedDays,
                                   Uid,
                                   Retention(event),
                                   {"EVENT_KEY", eventKey},
                                   {"IS_BOOSTER", Sources().IsEnergyBooster(eventKey)}});
}

// Needs a profile. The seed flag tells whether the player bought the paid offer of this same
// event, whereas EverPaid is not tied to the event.
void LogEvent_EVENT_FLOWER_BOOSTER(std::string_view eventKey) {
  if (!HasProfile()) return;
  const auto event = Sources().LobbyEvent(eventKey);
  ToFirebase("EVENT_FLOWER_BOOSTER", {Retention(event),
                                      {"BOOSTER_COUNT", event.BoosterCount},
                                      EverPaid,
                                      {"DID_PLAYER_EVER_PAY_SEED", YesNo(HasBoughtSeeds(eventKey))},
                                      Uid,
                                      UserLevel,
                                      ConnectedDays,
                                      {"EVENT_KEY", eventKey}});
}

void LogEvent_EVENT_FLOWER_BOARD_CLEAR(std::string_view item, int count, std::string_view eventKey,
                                       std::string_view periodicalKey) {
  ToFirebase("EVENT_FLOWER_BOARD_CLEAR", Flowers(item, count, eventKey) + Entries{{"PERIODICAL_KEY", periodicalKey}});
}

// WHERE joins the area and its index, so an area named Garden with index 2 is sent as Garden_2.
void LogEvent_EVENT_FLOWER_PLANT(std::string_view areaName, int areaIndex, std::string_view item, int count,
                                 std::string_view eventKey, std::string_view periodicalKey) {
  ToFirebase("EVENT_FLOWER_PLANT", Entries{{"WHERE", Format("{0}_{1}", areaName, areaIndex)}} +
                                       Flowers(item, count, eventKey) + Entries{{"PERIODICAL_KEY", periodicalKey}});
}

// This one has always named the paid flag before the level.
void LogEvent_EVENT_FLOWER_GET_GIFT(std::string_view item, int count, std::string_view eventKey) {
  // Written out in full because Flowers() puts the level first. A change to the shared flower
  // entries must be repeated here by hand.
  ToFirebase("EVENT_FLOWER_GET_GIFT", {{"CATEGORY", item},
                                       {"AMOUNT", count},
                                       EverPaid,
                                       UserLevel,
                                       ConnectedDays,
                                       {"FACTORY", Sources().OpenedFactoryCount()},
                                       {"EVENT_KEY", eventKey}});
}

}  // namespace AnalyticsController
