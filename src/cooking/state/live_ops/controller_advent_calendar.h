#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/advent_calendar_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "ids/reward_info.h"

class IRewardComponent;

namespace AdventCalendar {
/// The running calendar.
struct Info_Event_Progress {
  std::string Name;
  /// The novice box's own start, cut to the hour; a regular calendar's configured one.
  DateTime Start;
  TimeDelta Duration;
  /// From when the next day can open; the minimum date until the first claim.
  DateTime LastPlayingDay;
  int CurrentDay = 0;
  /// One entry a day: 1 once claimed.
  std::vector<int> ClaimedRewardDays;
  OffTimer Timer = OffTimer(DateTime(), TimeDelta());

  DateTime End() const { return Start + Duration.Span; }
  bool IsClaimed(int day) const {
    return day >= 0 && day < std::ssize(ClaimedRewardDays) && ClaimedRewardDays[day] == 1;
  }
};

struct State_Advent_Calendar {
  Info_Event_Progress Info_Event_Progress;
  /// Event name to whether its last gift was claimed.
  OrderedMap<std::string, bool> CompletedEvents;
  /// 0: the novice box has not started, 1: it runs, 2: regular calendars only.
  int NoviceCollectionBox = 0;
  /// False while the gifts caught up for an upgraded profile wait to be shown.
  bool EndWindowShown = true;
};
}  // namespace AdventCalendar

/// A gift a day from the lobby's calendar popup, in order: each opens a day after the last one was first looked at
/// past its gate, the first at the midnight after the first claim. A new player gets a week of their own first.
class Controller_Advent_Calendar final : public Controller_State<Controller_Advent_Calendar> {
 public:
  static constexpr const char* NoviceName = "NoviceCollectionBox";

  using Controller_State::Controller_State;

  /// Set for a profile carried over from the build before the calendar; its gifts up to today are caught up.
  static bool& IsOldPlayer();

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override;
  void Update() override;

  bool IsTimeAvailable() const;
  bool IsEventUnlocked() const;
  bool IsNoviceCollectionBox() const;
  bool IsEventActive() const;
  const AdventCalendarConfig::EventInfo* FindAvailableEventInfo() const;
  const AdventCalendarConfig::EventInfo* FindNoviceEventInfo() const;
  const AdventCalendarConfig::EventInfo* FindCurrentEventInfo() const;
  /// The config of an ended calendar; null for one that has not ended.
  const AdventCalendarConfig::EventInfo* FindCompletedEventInfo(const std::string& name) const;
  /// Today's index; reading it past the gate opens the next day.
  int CurrentEventDay();
  int DaysCount() const;
  bool IsAvailableRewards();
  bool CheckDayReward(int day);
  bool CheckCurrentDayReward() { return CheckDayReward(CurrentEventDay()); }
  /// Any unclaimed day other than today.
  bool CheckSkippedReward(int day);
  bool IsEventLastDay() const;
  TimeDelta NextGiftTimer() const;
  TimeDelta EventTimer() const;
  std::string CurEventName() const { return Info().Name; }
  std::string CurrentEventName() const { return CurEventName(); }
  std::string CurrentDecorations() const;
  bool CanEndWindowShow() const { return !_state.EndWindowShown; }
  void SetCanEndWindowShow(bool value);
  /// The gift of a day counted from 1, in the city of the map the player is on.
  RewardInfo GetFixedReward(int dayNumber) const;

  void SetDayReward(int day);
  /// The pending gifts added up, with the chests' tickets; none while no gift waits.
  std::optional<RewardInfo> CombineAvailableRewards();
  void ApplyCombineReward(int day);
  void CheckNewReward();
  /// Shows the gifts that the catch-up of an upgraded profile granted.
  void SetOldPlayerBox();
  /// The days claimed and the whole days still to come; -1 without a running calendar.
  int GetLastValidDays() const;
  /// The gift of the first day not claimed; empty when all are.
  RewardInfo GetReward() const;
  /// Adds a day's gift, counted from 0, to the ones waiting to be claimed.
  void AddRewards(int day);
  const std::vector<RewardInfo>& GetOldPlayerRewawrd() const { return _oldPlayerRewards; }
  void ClearOldPlayerRewawrd() { _oldPlayerRewards.clear(); }
  /// Ends the running calendar as lost and starts the next one due.
  void OnTimeOver();

  const AdventCalendar::State_Advent_Calendar& SavedState() const { return _state; }

 private:
  const AdventCalendar::Info_Event_Progress& Info() const { return _state.Info_Event_Progress; }
  AdventCalendar::Info_Event_Progress& Info() { return _state.Info_Event_Progress; }
  bool HasRecord() const { return !Info().Name.empty(); }
  const AdventCalendarConfig::EventInfo* CurrentEventConfig() const;
  static int DaysOf(TimeDelta duration);

  void CatchUpOldPlayer();
  void TryStartEvent();
  void StartRecord(const std::string& name, DateTime start, TimeDelta duration);
  void EndCurrentEvent(bool win);
  /// Only the grant: the caller marks the day and saves both in one write.
  void Grant(const RewardInfo& reward, const std::string& source);
  void ShowGranted(const RewardInfo& reward);

  AdventCalendar::State_Advent_Calendar _state;
  std::shared_ptr<const AdventCalendarConfig> _config;
  bool _init = false;
  std::vector<RewardInfo> _pending;
  std::vector<RewardInfo> _oldPlayerRewards;
};
