/*
 * Keeps the one running timed event and the history of each event by its key. SetEvent opens a run
 * from the game clock, the checks compare that clock with OpenTime and EndTime, and TryFinishEvent
 * moves the results into DetailLocals and resets the run. An empty EventKey means that no run
 * exists, and the checks test it first. A run has to be finished before the next SetEvent, which
 * neither records the old one nor resets its experience.
 */
#include "lobby/features/local_events/event_data_local.h"

#include "analytics/events/shop_reports.h"
#include "base/fields.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/local_events/local_event_tables.h"
#include "lobby/features/quests/quest_local.h"
#include "utils/lobby/game_time.h"

void EventAppEventData::Describe(Fields& f) {
  f("EventCoinAcquired", EventCoinAcquired);
  f("MergeCount", MergeCount);
  f("ProductionCount", ProductionCount);
  f("SellObjCount", SellObjCount);
  f("SellSourceObjCount", SellSourceObjCount);
  f("EventExpMaxProduced", EventExpMaxProduced);
  f("MainExpMaxProduced", MainExpMaxProduced);
  f("EventExpAcquired", EventExpAcquired);
  f("MainExpAcquired", MainExpAcquired);
  f("MergeLevel4", MergeLevel4);
  f("MergeLevel5", MergeLevel5);
  f("MergeLevel6", MergeLevel6);
  f("MergeLevel7", MergeLevel7);
  f("MergeLevel8", MergeLevel8);
  f("MergeLevel9More", MergeLevel9More);
}

void ActivityEventData::Describe(Fields& f) {
  f("key", key);
  f("startTime", startTime);
  f("endTime", endTime);
}

void EventActivityEventData::Describe(Fields& f) { f("EventActivityEventDic", EventActivityEventDic); }

void EventDataDetailLocal::Describe(Fields& f) {
  f("MaxLevel", MaxLevel);
  f("ReachMaxLevel", ReachMaxLevel);
  f("PastCompleteCount", PastCompleteCount);
  f("StartTime", StartTime);
  f("EndTime", EndTime);
  f("FinishedTime", FinishedTime);
}

// Created here because the header only declares QuestLocal, and make_shared needs the complete
// type.
EventDataLocal::EventDataLocal() : Quest(std::make_shared<QuestLocal>()) {}

void EventDataLocal::Describe(Fields& f) {
  f("EventKey", EventKey);
  f("Exp", Exp);
  f("Level", Level);
  f("OpenTime", OpenTime);
  f("EndTime", EndTime);
  f("ProgressQuestID", ProgressQuestID);
  f("Quest", Quest);
  f("PastCompleteCount", PastCompleteCount);
  f("AppEventData", AppEventData);
  f("DialogueQuestID", DialogueQuestID);
  f("NextDialogueQuestID", NextDialogueQuestID);
  f("DetailLocals", DetailLocals);
  f("DialogueSelectionPassed", DialogueSelectionPassed);
  f("CustomKeyList", CustomKeyList);
  f("LemonActivityNum", LemonActivityNum);
  f("CurrentLemonActivityId", CurrentLemonActivityId);
  f("ActivityEventData", ActivityEventData);
}

// May run on each load: the old count is copied only while "Lemon" has no history. An old count of
// 3 becomes 3 there; once another run makes it 4, a later call leaves the 4 alone.
void EventDataLocal::Migrate() {
  if (!Quest) Quest = std::make_shared<QuestLocal>();
  if (PastCompleteCount > 0 && !DetailLocals.contains("Lemon")) {
    DetailLocals["Lemon"].PastCompleteCount = PastCompleteCount;
  }
}

void EventDataLocal::SetEvent(const GameData::LocalEventData& data, int questProgress) {
  EventKey = data.Key;
  const DateTime now = AppUtils::GetGameTime();
  OpenTime = now;
  // OpenPeriod is in hours: 48 hours from Monday 10:00 end on Wednesday 10:00. Both times come
  // from one clock reading, so the run has exactly that length.
  EndTime = now.AddHours(data.OpenPeriod);
  ProgressQuestID = questProgress;
  // A new object rather than a cleared one: whoever still holds the old pointer keeps the previous
  // run's quests.
  Quest = std::make_shared<QuestLocal>();
}

bool EventDataLocal::IsProgressDate() const {
  if (EventKey.Value().empty()) return false;
  const DateTime now = AppUtils::GetGameTime();
  return OpenTime.Value() <= now && now <= EndTime.Value();
}

bool EventDataLocal::IsProgress() const {
  if (!IsProgressDate()) return false;
  const auto* row = GetData();
  // Only EventEndType 2 stops at the top level; other types go on until EndTime. A missing row
  // also leaves the end to the clock.
  return !(row && row->EventEndType == 2 && IsCurrentReachMaxLevel());
}

bool EventDataLocal::IsCurrentReachMaxLevel() const {
  return !EventKey.Value().empty() && Level.Value() >= EventLevelData::GetMaxLevel(EventKey.Value());
}

// The counterpart of IsProgress: for the same moment the two are never both true, and both are
// false without a run or before its opening. At EndTime itself the run still counts as in
// progress.
bool EventDataLocal::CheckGetReward() const {
  if (EventKey.Value().empty()) return false;
  const DateTime now = AppUtils::GetGameTime();
  // A clock set back before the opening neither runs the event nor ends it.
  if (now < OpenTime.Value()) return false;
  if (now > EndTime.Value()) return true;
  const auto* row = GetData();
  return row && row->EventEndType == 2 && IsCurrentReachMaxLevel();
}

const GameData::LocalEventData* EventDataLocal::GetData() const {
  if (EventKey.Value().empty()) return nullptr;
  return GameData::Find<GameData::LocalEventData>(EventKey.Value());
}

void EventDataLocal::ExpandEndTime(int minutes) {
  const DateTime now = AppUtils::GetGameTime();
  // With an end at 10:00 and 30 minutes to add, a call at 9:00 gives 10:30 and one at 12:00 gives
  // 12:30. Counting from a passed end could leave the run over despite the extension.
  const DateTime from = EndTime.Value() < now ? now : EndTime.Value();
  EndTime = from.AddMinutes(minutes);
}

int EventDataLocal::TryFinishEvent() {
  const std::string key = EventKey.Value();
  if (key.empty()) return 0;
  // The history is written first, because the resets below wipe the level and times it is taken
  // from.
  SetMaxLevel(key, Level.Value());
  SetReachMaxLevel(key, Level.Value());
  auto& detail = DetailLocals[key];
  ++detail.PastCompleteCount;
  detail.StartTime = OpenTime.Value();
  detail.EndTime = EndTime.Value();
  detail.FinishedTime = AppUtils::GetGameTime();
  // Read before it is cleared, as it is the return value.
  const int quest = ProgressQuestID.Value();
  // Cleared while the key still names the event, so that the level falls back to that of no experience.
  Exp = 0;
  ProgressQuestID = 0;
  DialogueQuestID = 0;
  DialogueSelectionPassed.Clear();
  CustomKeyList.Clear();
  // From here on the checks see no run, so a second call returns 0 and does not count the
  // completion twice.
  EventKey = std::string();
  OpenTime = DateTime::MinValue();
  EndTime = DateTime::MinValue();
  NextDialogueQuestID = 0;
  AppEventData = {};
  LemonActivityNum = 0;
  CurrentLemonActivityId = 0;
  ActivityEventData = {};
  return quest;
}

// Only ever raises the stored level: after 7, a run that ends at 4 leaves 7. The first call for a
// key creates its entry.
void EventDataLocal::SetMaxLevel(const std::string& eventKey, int maxLevel) {
  auto& detail = DetailLocals[eventKey];
  detail.MaxLevel = std::max(detail.MaxLevel, maxLevel);
}

void EventDataLocal::SetReachMaxLevel(const std::string& eventKey, int maxLevel) {
  auto& detail = DetailLocals[eventKey];
  detail.ReachMaxLevel = std::max(detail.ReachMaxLevel, maxLevel);
}

// An event without history gives 1, the level a new entry starts with, and asking does not create
// an entry.
int EventDataLocal::GetMaxLevel(const std::string& eventKey) const {
  const auto found = DetailLocals.find(eventKey);
  return found == DetailLocals.end() ? 1 : found->second.MaxLevel;
}

int EventDataLocal::GetReachMaxLevel(const std::string& eventKey) const {
  const auto found = DetailLocals.find(eventKey);
  return found == DetailLocals.end() ? 1 : found->second.ReachMaxLevel;
}

int EventDataLocal::GetPastCompleteCount(const std::string& eventKey) const {
  // With an empty key and no run there is no event to ask about, and the answer is 0.
  const std::string& key = eventKey.empty() ? EventKey.Value() : eventKey;
  if (key.empty()) return 0;
  const auto found = DetailLocals.find(key);
  return found == DetailLocals.end() ? 0 : found->second.PastCompleteCount;
}

// An event without history gives MinValue, which sorts before any real finish.
DateTime EventDataLocal::GetLatestFinishedTime(const std::string& eventKey) const {
  const auto found = DetailLocals.find(eventKey);
  return found == DetailLocals.end() ? DateTime::MinValue() : found->second.FinishedTime;
}

void EventDataLocal::AddDialogueSelection(int id) {
  // Each id is kept once, so repeating a dialogue does not grow the list.
  if (!DialogueSelectionPassed.Contains(id)) DialogueSelectionPassed.Add(id);
}

// A missing key matches no value, not even 0.
bool EventDataLocal::CheckCustomKeyValue(const std::string& key, int value) const {
  const int* found = CustomKeyList.Find(key);
  return found && *found == value;
}

void EventDataLocal::TryAddActivityData(const std::string& key, DateTime startTime, DateTime endTime,
                                        const std::string& price) {
  auto& offers = ActivityEventData.EventActivityEventDic;
  if (const auto found = offers.find(key); found != offers.end()) {
    // The stored period still covers the new start, so the offer was already reported. With a
    // stored end of 5 May, a start on 3 or 5 May does nothing; a start on 6 May moves the end and
    // reports again.
    if (!(found->second.endTime < startTime)) return;
    found->second.endTime = endTime;
  } else {
    // The leading :: is needed: inside EventDataLocal the plain name means its member
    // ActivityEventData, not the type.
    offers.emplace(key, ::ActivityEventData{key, startTime, endTime});
  }
  AnalyticsController::LogEvent_TRIGGER_OFFER(key, price);
}
