#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/ordered_map.h"
#include "cooking/state/config/marathon_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "ids/level_id.h"

class IRewardComponent;
struct Level_End;
struct Pre_Level_End;
struct Replay_InstantReplay;

namespace Marathon {
/// Saved by name. `LoseByTime` and `InvalidConfig` pass at once into the history.
NAMED_ENUM(EventState, Disabled, Active, StepChoose, FinalReward, ConsolationReward, LoseByTime, StreakBreak,
           InvalidConfig);

/// The running event.
struct Flags_Event_State {
  std::string Name;
  /// Won a target level, or closed the start window.
  bool Participated = false;
  bool NoticeShown = false;
  /// Where the target levels are chosen.
  std::string CityName;
  /// Target levels won in a row.
  int Progress = 0;
  EventState CurState = EventState::Disabled;
  LevelId CurLevelId;
  OffTimer Timer;
};

struct State {
  /// Once set, the event is unlocked whatever the player's level.
  bool EverAppeared = false;
  Flags_Event_State StateFlags;
  /// Event name to the state it ended in.
  OrderedMap<std::string, std::string> CompletedEvents;
};
}  // namespace Marathon

/// The serve streak: one target level at a time, each win of it counts, a loss starts the count again. Its steps
/// pay for a run of wins; time running out pays the last step if reached, or a consolation.
class Controller_Marathon final : public Controller_State<Controller_Marathon> {
 public:
  using EventState = Marathon::EventState;
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override { LoadConfig(); }
  void Update() override;

  bool IsEventActive() const;
  bool IsEventIsNotInFinalState() const;
  bool NoticeShown() const { return !HasCurrentEvent() || Flags().NoticeShown; }
  bool ParticipatedInEvent() const { return HasCurrentEvent() && Flags().Participated; }
  int CurProgress() const { return HasCurrentEvent() ? Flags().Progress : 0; }
  std::string CurCityName() const { return HasCurrentEvent() ? Flags().CityName : std::string(); }
  LevelId CurLevelId() const { return HasCurrentEvent() ? Flags().CurLevelId : LevelId::Empty(); }
  std::string CurEventName() const { return HasCurrentEvent() ? Flags().Name : std::string(); }
  const MarathonConfig::EventInfo* CurEventConfig() const;
  EventState CurState() const { return Flags().CurState; }
  bool NeedShowChoice() const { return Flags().CurState == EventState::StepChoose; }
  bool NeedGiveFinalReward() const { return Flags().CurState == EventState::FinalReward; }
  bool NeedGiveConsolationReward() const { return Flags().CurState == EventState::ConsolationReward; }
  bool NeedShowStreakBreak() const { return Flags().CurState == EventState::StreakBreak; }
  /// The highest step that the streak has reached; -1 below the first or without an event.
  int CurRewardStep() const;
  int CurEventRewardsCount() const;
  /// The last step's count; -1 without steps.
  int CurMaxLevelCount() const;
  int GetCurEventLevelCountAtStep(int step) const;
  /// -1 for an event that is not configured.
  int GetMaxStep(const std::string& eventName) const;
  int GetLevelCountStep(const std::string& eventName, int step) const;
  int GetReward_Immortality(const std::string& eventName, int step) const;
  /// A copy of the step's reward with the points of the pass and the ingredients of the chef card that it brings.
  std::optional<RewardInfo> GetReward(const std::string& eventName, int step) const;
  const MarathonConfig::LoseRewardInfo* GetConsolationReward() const;
  DateTime GetCurrentEventStartTime() const;
  DateTime GetCurrentEventEndTime() const;
  TimeSpan GetNearestStartTimeSpan() const;
  TimeSpan GetNearestDuration() const;
  TimeDelta EventTimer() const;
  bool IsTimerAvailable() const { return IsEventActive() && OffTimer::IsAvailable(); }
  bool IsEventsUnlocked() const;
  LevelId UnlockLevelId() const { return _config ? _config->Common.UnlockLevel : LevelId::Empty(); }
  bool IsReplay() const { return IsEventActive() && _isReplay; }
  bool IsLevelCorrect(const LevelId& level) const;
  static std::vector<IRewardComponent> GetIRewardCompents(const RewardInfo& reward);

  void ApplyNoticeAppear();
  void ApplyStreakBreakAppear();
  void ApplyEventAppear();
  void DoRewardChoice(bool take);
  void CompleteEventWithReward();
  void CompleteEventWithConsolationReward();
  /// Takes the player to the event's city in the lobby and opens its levels there.
  void JumpRegionalLevel() const;

  /// Set by the start window as it sends the player to the event's city; the map then centres on the target.
  bool NeedCenter = false;

  void CheatProgress(int count) { AddProgress(count); }
  void CheatCurLevel() { ChooseLevel(); }
  void CheatGenerateLevel() {
    if (IsEventActive()) ChooseLevel();
  }
  /// The testers' fresh run: the first event open now starts afresh; with none open, every event outside its window is
  /// moved to start now, in this run's config alone, and forgotten by the history, and the last of them starts.
  void SetNewMarathon();
  /// Runs the current event's timer from that start for that long.
  void SetMarathonTime(DateTime start, TimeDelta period) {
    Flags().Timer = OffTimer(start, period);
    Owner->Save();
  }

  const Marathon::State& SavedState() const { return _state; }

 private:
  const Marathon::Flags_Event_State& Flags() const { return _state.StateFlags; }
  Marathon::Flags_Event_State& Flags() { return _state.StateFlags; }
  bool HasCurrentEvent() const { return _config && !Flags().Name.empty(); }
  const MarathonConfig::EventInfo* FindEvent(const std::string& name) const;

  void LoadConfig();
  void ClearRecord();
  void PostLoadCheck();
  void TimerStep();
  void TimeOver();
  void StartEvent(const MarathonConfig::EventInfo& event);
  void ChooseLevel();
  void AddProgress(int count);
  void ChangeState(EventState state);
  void EndEvent();
  /// Grants `reward` in the player's city, shows it, and tells the statistics.
  void Grant(RewardInfo reward, bool win);

  void OnPreLevelEnd(const Pre_Level_End& e);
  void OnLevelEnd(const Level_End& e);
  void OnInstantReplay(const Replay_InstantReplay& e);

  Marathon::State _state;
  std::shared_ptr<const MarathonConfig> _config;
  bool _isConfigOutdated = true;
  bool _postInit = false;
  bool _isReplay = false;
  LevelId _lastMarathonLevel;
};
