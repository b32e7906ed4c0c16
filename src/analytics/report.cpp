/*
 * Defines the keys that many events share and joins them with the common ones. Most shared entries
 * hold a reader instead of a value, and WithCommon calls it while the event is being built.
 * ToFirebase and ToThinkingData check for a profile, build the parameters and pass them to the
 * hub.
 */
#include "analytics/report.h"

#include "analytics/app_event_data_local.h"
#include "analytics/events/live_event_reports.h"
#include "backend/player_ids.h"
#include "utils/lobby/game_time.h"

namespace AnalyticsController {
namespace {

// Uses just the type of Read and creates the lambda anew inside. The inner lambda therefore
// captures nothing and can become the plain function pointer that Reader is, so Read must not
// capture either.
template <class Read>
Entry Current(std::string_view key, Read) {
  return Entry::Late(key, [](std::string_view) { return ParameterValue(Read()()); });
}

}  // namespace

const Entry UserLevel = Current("USER_LEVEL", [] { return Player().Level; });
const Entry EverPaid = Current("DID_PLAYER_EVER_PAY", [] { return YesNo(Sources().Payments().IsPayUser); });
const Entry ConnectedDays = Current("CONNECTED_DAYS", [] { return GetConnectedDays(); });
const Entry DevicePlatform{"DEVICE_PLATFORM", Defines::platform};
const Entry Uid = Current("UID", [] { return UidController::Instance().Id(); });
// Copies the reader of Uid, so it has to stay below it: constants in one file are initialized from
// top to bottom.
const Entry CaUid{"CA_UID", Uid};
const Entry UpperDeviceId = Current("DEVICE_ID", [] { return DeviceId(); });
const Entry TaskSequence = Current("TASK_SEQUENCE", [] { return Player().CompletedQuests; });
const Entry QuestClearCount{"QUEST_CLEAR_COUNT", TaskSequence};
const Entry EventPast = Current("EVENT_PAST", [] { return Sources().PastCompleteCount({}); });
const Entry EventTime = Current("EVENT_TIME", [] { return GetEventTime(); });
const Entry EventDay = Current("EVENT_DAY", [] { return GetEventDays(); });
const Entry TotalPlayTime = Current("TOTAL_PLAY_TIME", [] { return Counters().GetPlayTime(); });
const Entry EnergyCount = Current("ENERGY_COUNT", [] { return Player().Energy; });
// Built with Late directly because the count is kept by event name, which Current does not pass
// on.
const Entry RunningCount = Entry::Late("valueToSum", [](std::string_view eventName) {
  return ParameterValue(Counters().GetCount(std::string(eventName)));
});

Entry Entry::Late(std::string_view key, Reader read) {
  Entry entry(key, ParameterValue());
  entry.Read = read;
  return entry;
}

Entries& Entries::operator+=(const Entries& more) {
  insert(end(), more.begin(), more.end());
  return *this;
}

Entries PlayerBlock() { return {UserLevel, EverPaid, ConnectedDays}; }

Parameters WithCommon(std::string_view eventName, const Entries& entries) {
  Parameters parameters;
  ClearParameters(parameters);
  // A reader wins over a stored value. Entries come after the common keys, so an equal key
  // replaces the common value, and a later entry replaces an earlier one.
  for (const Entry& entry : entries) parameters[entry.Key] = entry.Read ? entry.Read(eventName) : entry.Value;
  return parameters;
}

void ToFirebase(std::string_view eventName, const Entries& entries) {
  // The profile is checked before the parameters are built, since readers such as that of
  // UserLevel throw without one.
  if (HasProfile()) LogEvent(eventName, WithCommon(eventName, entries));
}

void ToThinkingData(std::string_view eventName, const Entries& entries) {
  if (HasProfile()) LogAppEvent_Ta(eventName, WithCommon(eventName, entries));
}

int DaysSince(DateTime start) { return DaysBetween(start, AppUtils::GetGameTime()); }

// The argument leaves out the present change: the third change has 2 earlier ones and gives "Jewel
// Reset".
const char* NicknameChangeText(int earlierChanges) {
  if (earlierChanges == 0) return "First Set";
  return earlierChanges == 1 ? "Free Reset" : "Jewel Reset";
}

}  // namespace AnalyticsController
