/*
 * Sends the analytics events of passes through two outlets: the SEASON_PASS events go to
 * ToFirebase, the pass and smallpass events to ToThinkingData. The kitchens' events carry just
 * what the caller hands over. The periodical ones look the pass up by its event key at the moment
 * of the call, so stage and golden state are those stored by then. Three of the season events
 * share one builder, which fixes the order of their keys.
 */
#include "analytics/events/pass_reports.h"

#include "analytics/events/live_event_reports.h"
#include "analytics/report.h"
#include "base/format.h"

namespace AnalyticsController {
namespace {

// The lookup comes first so that item points are asked for only when the key names a periodical
// pass. For other keys the amount is 0, and the key AMOUNT is still sent.
Entry ItemPoints(std::string_view eventKey) {
  return {"AMOUNT", Sources().PeriodicalPass(eventKey) ? Sources().PeriodicalItemPoints(eventKey) : 0};
}

/// The dashboards read a product right after the player's keys, and the item points last.
void LogSeasonPass(std::string_view eventName, std::string_view eventKey, const Entries& category,
                   const Entries& tail) {
  const auto pass = Sources().PeriodicalPass(eventKey);
  // A periodical pass gives its own start; otherwise the lobby event's start is taken, if it has
  // one. A start equal to MinValue is sent as 0 below instead of going through GetEventStartTime.
  const DateTime start = pass ? pass->StartTime : Sources().LobbyEvent(eventKey).EventStartTime.value_or(DateTime());
  // The lists are joined in sending order, so a purchase reads level, uid, paid flag, connected
  // days, CATEGORY, the event's keys, then AMOUNT. Without a periodical pass, EVENT_DAY and
  // EVENT_PAST are 0.
  ToFirebase(eventName, Entries{UserLevel, Uid, EverPaid, ConnectedDays} + category +
                            Entries{{"EVENT_DAY", pass ? pass->Index : 0},
                                    {"EVENT_TIME", start == DateTime::MinValue() ? 0 : GetEventStartTime(start)},
                                    {"EVENT_KEY", eventKey},
                                    {"EVENT_PAST", pass ? pass->ParticipatedCount : 0}} +
                            tail);
}

Entry PassId(std::string_view eventKey) { return {"smallpass_id", GetPeriodicalEventPassID(eventKey)}; }

}  // namespace

void LogEvent_buy_passgolden(std::string_view id, int level) {
  ToThinkingData("buy_passgolden", {{"pass_id", id}, {"pass_stage", level}});
}

void LogEvent_pass_progress(std::string_view id, int level, bool isPay) {
  ToThinkingData("pass_progress", {{"pass_id", id}, {"pass_stage", level}, {"is_golden", isPay}});
}

// `isPayReward` tells about the claimed reward and `isPay` about the player's pass, so a free
// reward claimed by a golden player has false and true.
void LogEvent_pass_claim(std::string_view id, int level, std::string_view itemId, bool isPayReward, bool isPay) {
  ToThinkingData("pass_claim", {{"pass_id", id},
                                {"pass_stage", level},
                                {"is_golden", isPay},
                                {"item_id", itemId},
                                {"is_exreaReward", isPayReward}});
}

void LogEvent_pass_settlement(std::string_view id, int level, bool isPay) {
  ToThinkingData("pass_settlement", {{"pass_id", id}, {"pass_stage", level}, {"is_golden", isPay}});
}

void LogEvent_SEASON_PASS_PURCHASED(std::string_view shopKey, std::string_view eventKey) {
  LogSeasonPass("SEASON_PASS_PURCHASED", eventKey, {{"CATEGORY", shopKey}}, {ItemPoints(eventKey)});
}

void LogEvent_SEASON_PASS_STARTED(std::string_view eventKey) { LogSeasonPass("SEASON_PASS_STARTED", eventKey, {}, {}); }

void LogEvent_SEASON_PASS_END(std::string_view eventKey) {
  LogSeasonPass("SEASON_PASS_END", eventKey, {}, {ItemPoints(eventKey)});
}

// Makes no pass lookup: the day comes from the caller. It also has its own key order, with the uid
// first, and so does not use LogSeasonPass.
void LogEvent_SEASON_PASS_GET_ITEM(std::string_view lobbyEvent, std::string_view rewardItem, int stepCount, bool isVip,
                                   int eventDay) {
  ToFirebase("SEASON_PASS_GET_ITEM", {Uid,
                                      UserLevel,
                                      {"CATEGORY", rewardItem},
                                      EverPaid,
                                      ConnectedDays,
                                      {"TYPE", isVip ? "VIP" : "COMMON"},
                                      {"SEQUENCE", stepCount},
                                      {"EVENT_KEY", lobbyEvent},
                                      {"EVENT_DAY", eventDay}});
}

std::string GetPeriodicalEventPassID(std::string_view eventKey) {
  const auto pass = Sources().PeriodicalPass(eventKey);
  // The dates hold month and day but no year. A pass from 28 December to 3 January ends in
  // "_V1228_0103", and the same key with the same dates in another year gives the same id.
  return pass ? Format("{0}_V{1:MMdd}_{2:MMdd}", eventKey, pass->StartTime, pass->EndTime) : std::string(eventKey);
}

// The stage is read from the pass, so the new step must be stored before this call or the old one
// is reported.
void LogAppEvent_PeriodicalEventPassStep(std::string_view eventKey) {
  if (const auto pass = Sources().PeriodicalPass(eventKey)) {
    ToThinkingData("smallpass", {PassId(eventKey), {"is_golden", pass->IsVip}, {"pass_stage", pass->Step}});
  }
}

void LogAppEvent_PeriodicalEventPassBuyVIP(std::string_view eventKey) {
  if (const auto pass = Sources().PeriodicalPass(eventKey)) {
    ToThinkingData("buy_smallpassgolden", {PassId(eventKey), {"pass_stage", pass->Step}});
  }
}

// The claimed step is passed in because it can differ from the pass's present step: a player at
// step 9 may claim step 4. `isVip` describes the reward, while is_golden is read from the pass.
void LogAppEvent_PeriodicalEventPassGetReward(std::string_view eventKey, int step, bool isVip,
                                              std::string_view rewardItem) {
  if (const auto pass = Sources().PeriodicalPass(eventKey)) {
    ToThinkingData("smallpass_claim", {PassId(eventKey),
                                       {"pass_stage", step},
                                       {"is_extraReward", isVip},
                                       {"is_golden", pass->IsVip},
                                       {"item_id", rewardItem}});
  }
}

// Takes the finished id, not the event key, and looks nothing up, so it does not depend on the
// pass still being found.
void LogAppEvent_PeriodicalEventPassSettlement(std::string_view smallpassId, int step, bool isVip) {
  ToThinkingData("smallpass_settlement", {{"smallpass_id", smallpassId}, {"pass_stage", step}, {"is_golden", isVip}});
}

}  // namespace AnalyticsController
