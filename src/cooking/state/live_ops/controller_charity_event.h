#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/ordered_map.h"
#include "cooking/state/config/charity_event_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"

class IRewardComponent;
struct Pre_Level_End;

namespace Charity {
NAMED_ENUM(EventState, Disabled, Active, SmallReward, FinalReward);

/// The running event.
struct Flags_Event_State {
  std::string Name;
  /// Saw the start notice or won a level in this event.
  bool Participated = false;
  bool NoticeShown = false;
  /// Levels won in this event.
  int Progress = 0;
  /// The shared total, as last worked out.
  int Value = 0;
  /// The last step whose reward was granted.
  int RewardLevel = -1;
  EventState CurState = EventState::Disabled;
  OffTimer Timer;
  int LastEventProgress = 0;
  std::string LastEventName;
};

struct State {
  bool EverAppeared = false;
  Flags_Event_State StateFlags;
  /// Event name to the state it ended in.
  OrderedMap<std::string, std::string> CompletedEvents;
  bool EndWindowShown = true;
};
}  // namespace Charity

/// A drive that all players seem to share: a common total follows the config's curve over the event's hours, and
/// its steps pay every player who has won a level in it. The last step pays by the player's own wins instead.
class Controller_Charity_Event final : public Controller_State<Controller_Charity_Event> {
 public:
  using EventState = Charity::EventState;
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override { LoadConfig(); }
  void Update() override;

  bool IsEventActive() const;
  bool IsEventsUnlocked() const;
  LevelId UnlockLevelId() const { return _config ? _config->Common.UnlockLevel : LevelId::Empty(); }
  bool IsPause() const;
  std::string CurEventName() const { return HasCurrentEvent() ? Flags().Name : std::string(); }
  const CharityEventConfig::EventInfo* CurEventConfig() const;
  bool NoticeShown() const { return !HasCurrentEvent() || Flags().NoticeShown; }
  bool ParticipatedInEvent() const { return HasCurrentEvent() && Flags().Participated; }
  int CurProgress() const { return HasCurrentEvent() ? Flags().Progress : 0; }
  int CurValue() const { return HasCurrentEvent() ? Flags().Value : 0; }
  EventState CurState() const { return Flags().CurState; }
  int CurRewardedStep() const { return HasCurrentEvent() ? Flags().RewardLevel : -1; }
  /// The highest step that the shared total has reached.
  int CurRewardStep() const;
  /// The next step to reach.
  int CurEventStep() const;
  float CurRelativeProgress() const;
  bool NeedGiveReward() const;
  bool IsEventIsNotInFinalState() const;
  bool IsTimerAvailable() const { return IsEventActive() && OffTimer::IsAvailable(); }
  TimeDelta EventTimer() const;
  bool CanEndWindowShow() const { return !_state.EndWindowShown; }
  void SetCanEndWindowShow(bool value);
  int GetMaxStep() const;
  int GetTargetValue() const;
  int GetCurEventValueAtStep(int step) const;
  DateTime GetCurrentEventStartTime() const;
  int GetLastProgress() const { return Flags().LastEventProgress; }
  /// Whether the player's progress here counts where the charity asks to play.
  bool IsProgressCity(const std::string& cityName) const;
  bool CanAddProgress(const LevelId&) const { return IsEventActive(); }
  TimeSpan GetNearestStartTimeSpan() const;
  TimeSpan GetNearestDuration() const;

  std::optional<RewardInfo> GetReward(const std::string& eventName, int step) const;
  int GetReward_Immortality(const std::string& eventName, int step) const;
  /// The steps reached since the last claim.
  RewardInfo GetMaxAvailableReward() const { return Merge(Flags().RewardLevel + 1, CurRewardStep()); }
  int GetMaxAvailableImmortality() const { return MergedImmortality(Flags().RewardLevel + 1, CurRewardStep()); }
  /// What a due claim shows; none while nothing is due.
  std::optional<std::vector<IRewardComponent>> GetReward() const;
  RewardInfo GetTotalReward() const { return Merge(0, GetMaxStep() - 1); }
  int GetTotalImmortality() const { return MergedImmortality(0, GetMaxStep() - 1); }
  const RewardInfo* GetRankRewardInfo(int points) const;
  const RewardInfo* GetMaxLevelRewardInfo() const { return GetRankRewardInfo(CurProgress()); }
  int GetRankPercent(int points) const;
  int GetLastEventRankPercent(int points) const;
  /// The rewards that an event which ran out granted by itself, for its end popup; kept while the game runs.
  const std::optional<std::vector<IRewardComponent>>& UnclaimedExpiredRewardComponents() const;
  void SetupUnclaimedExpiredRewardComponents();

  void ApplyEventAppear();
  void CompleteEventWithReward();
  void ApplyProgress(int count);

  const Charity::State& SavedState() const { return _state; }

 private:
  const Charity::Flags_Event_State& Flags() const { return _state.StateFlags; }
  Charity::Flags_Event_State& Flags() { return _state.StateFlags; }
  bool HasCurrentEvent() const { return _config && !Flags().Name.empty(); }
  const CharityEventConfig::EventInfo* FindEvent(const std::string& name) const;
  RewardInfo Merge(int from, int to) const;
  int MergedImmortality(int from, int to) const;
  static int RankPercent(const CharityEventConfig::EventInfo& event, int points);

  void LoadConfig();
  void Save();
  void ReplaceRecord();
  void PostInitEvent();
  void StartEvent(const CharityEventConfig::EventInfo& event);
  void TimerStep();
  void TimeOver();
  void UpdateValue();
  static bool IsConnected();
  void ChangeState(EventState state);
  void EndEvent();
  void OnPreLevelEnd(const Pre_Level_End& e);

  Charity::State _state;
  std::shared_ptr<const CharityEventConfig> _config;
  mutable bool _noConfigTold = false;
  bool _postInit = false;
};
