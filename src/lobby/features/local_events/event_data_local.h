#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/reactive_collection.h"
#include "base/reactive_dictionary.h"
#include "base/reactive_property.h"

class Fields;

/// The timed events with a board of their own; the name is the event's key.
NAMED_ENUM(LocalEvent, Lemon = 1, CityMan = 2, Fortress = 3);
struct QuestLocal;
namespace GameData {
struct LocalEventData;
}

/// Counters of the running event, kept for the reports and never read back.
struct EventAppEventData {
  void Describe(Fields& f);

  int EventCoinAcquired = 0;
  int MergeCount = 0;
  int ProductionCount = 0;
  int SellObjCount = 0;
  int SellSourceObjCount = 0;
  int EventExpMaxProduced = 0;
  int MainExpMaxProduced = 0;
  int EventExpAcquired = 0;
  int MainExpAcquired = 0;
  int MergeLevel4 = 0;
  int MergeLevel5 = 0;
  int MergeLevel6 = 0;
  int MergeLevel7 = 0;
  int MergeLevel8 = 0;
  int MergeLevel9More = 0;
};

/// An offer that was reported while it was on show, and until when.
struct ActivityEventData {
  void Describe(Fields& f);

  std::string key;
  DateTime startTime;
  DateTime endTime;
};

struct EventActivityEventData {
  void Describe(Fields& f);

  std::map<std::string, ActivityEventData> EventActivityEventDic;
};

/// What one event has reached over all its runs.
struct EventDataDetailLocal {
  void Describe(Fields& f);

  int MaxLevel = 1;
  int ReachMaxLevel = 1;
  int PastCompleteCount = 0;
  DateTime StartTime;
  DateTime EndTime;
  DateTime FinishedTime;
};

/// The timed events with a board of their own: one run at a time, from its opening quest until its rewards are
/// taken, and what each event reached before.
struct EventDataLocal {
  EventDataLocal();
  void Describe(Fields& f);
  /// A save that counted finished lemon-tree runs in one number gets them under the event's key.
  void Migrate();

  /// Opens a run of the row's event. The level, counters and dialogue are as the last finish left them.
  void SetEvent(const GameData::LocalEventData& data, int questProgress);
  /// Open, and both ends of the run included.
  bool IsProgressDate() const;
  /// A run that ends at its top level stops there.
  bool IsProgress() const;
  bool IsCurrentReachMaxLevel() const;
  /// Over, and its rewards not yet taken.
  bool CheckGetReward() const;
  bool CheckEventKey(std::string_view key) const { return !EventKey.Value().empty() && EventKey.Value() == key; }
  bool CheckEventKey(LocalEvent event) const { return CheckEventKey(EnumName(event)); }
  /// None without a run.
  const GameData::LocalEventData* GetData() const;
  /// From the end, or from now when the end has passed.
  void ExpandEndTime(int minutes);

  /// The opening quest's id, or 0 when nothing was open.
  int TryFinishEvent();
  void SetMaxLevel(const std::string& eventKey, int maxLevel);
  void SetReachMaxLevel(const std::string& eventKey, int maxLevel);
  int GetMaxLevel(const std::string& eventKey) const;
  int GetReachMaxLevel(const std::string& eventKey) const;
  /// An empty key asks about the current event.
  int GetPastCompleteCount(const std::string& eventKey) const;
  DateTime GetLatestFinishedTime(const std::string& eventKey) const;

  void SetDialogueID(int id) { DialogueQuestID = id; }
  void AddDialogueSelection(int id);
  bool ContainsDialogueSelection(int id) const { return DialogueSelectionPassed.Contains(id); }

  void TryAddCustomKey(const std::string& key, int value) { CustomKeyList.Set(key, value); }
  bool ContainsCustomKey(const std::string& key) const { return CustomKeyList.Contains(key); }
  bool CheckCustomKeyValue(const std::string& key, int value) const;

  /// Reports an offer once in each period that it is on show.
  void TryAddActivityData(const std::string& key, DateTime startTime, DateTime endTime, const std::string& price);

  ReactiveProperty<std::string> EventKey;
  ReactiveProperty<int> Exp{0};
  ReactiveProperty<int> Level{1};
  ReactiveProperty<DateTime> OpenTime{DateTime::MinValue()};
  ReactiveProperty<DateTime> EndTime{DateTime::MinValue()};
  ReactiveProperty<int> ProgressQuestID{0};
  /// The customers' quests of the lemon-tree board.
  std::shared_ptr<QuestLocal> Quest;
  /// Finished lemon-tree runs, from before the history was kept per event.
  int PastCompleteCount = 0;
  EventAppEventData AppEventData;
  ReactiveProperty<int> DialogueQuestID{0};
  ReactiveProperty<int> NextDialogueQuestID{0};
  std::map<std::string, EventDataDetailLocal> DetailLocals;
  ReactiveCollection<int> DialogueSelectionPassed;
  ReactiveDictionary<std::string, int> CustomKeyList;
  int LemonActivityNum = 0;
  int CurrentLemonActivityId = 0;
  EventActivityEventData ActivityEventData;
};
