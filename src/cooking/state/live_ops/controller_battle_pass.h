#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/battle_pass_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "ids/scoring_event_types.h"

class BundleWrapper;
class Setup_Battle_Pass_Sprite;
class IRewardComponent;
struct BattlePass_ReachPoint;
struct BattlePass_RewardCollected;
struct Map_Open;
struct Purchase_Success;

namespace BattlePass {

/// What has been collected and announced of one reward point.
enum StateFlags : int { None = 0, Free = 1, Premium = 2, NotifiedFree = 4, NotifiedPremium = 8 };

/// The running pass.
struct State_Event_Progress {
  std::string Name;
  bool IsPremiumActive = false;
  bool StartWindowShown = false;
  bool ProgressChanged = false;
  int Progress = 0;
  /// Where the window's vehicle was last left.
  int VehiclePointIndex = -1;
  bool FirstShown = true;
  bool IsFirstShowMainPopup = true;
  OffTimer Timer;
};

struct State_Battle_Pass {
  State_Event_Progress Progress;
  /// Ended passes; only the names count.
  OrderedMap<std::string, bool> CompletedEvents;
  OrderedMap<int, int> CollectedRewardStates;
  /// Granted at the end of the last pass, still to be shown in its end popup.
  std::vector<RewardInfo> UncollectedRewards;
  /// A pass whose end was cut short before its rewards were settled.
  std::string ReadyToFinishEventName;
  bool EndWindowShown = true;
  bool PremiumAnimationShown = false;
};

}  // namespace BattlePass

/// The cooking side's season pass: points from levels and the other activities climb a track of reward points,
/// each with a free reward and one for the holders of the golden ticket. What is reached and left at the end is
/// granted then.
class Controller_Battle_Pass final : public Controller_State<Controller_Battle_Pass> {
 public:
  using EventRewardPoint = BattlePassConfig::EventRewardPoint;
  using EventRewardPointType = BattlePassConfig::EventRewardPointType;

  static constexpr int BattlePassAvatarGem = 10;
  static constexpr int BattleCustomGem = 35;
  static constexpr int BattlePassIndexValue = 5;
  static constexpr int PointDescriptionIndexOffset = 1;
  static constexpr const char* BattlePassPremiumName = "BattlePassPremium";
  static constexpr const char* PurchaseName = "Battle_Pass_Golden_Ticket_1";
  /// The lesson over the end popup; the name is spelled as saves have it.
  static constexpr const char* UnreceivedLesson = "BattlePassUnrecievedReward";

  explicit Controller_Battle_Pass(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override;
  void Update() override;
  void Reset() override;

  // The event

  bool IsEventActive() const;
  bool IsTimeAvailable() const;
  bool IsEventsUnlocked() const;
  bool IsBattlePassAvailable() const;
  bool IsPremiumActive() const { return Record().IsPremiumActive; }
  std::string CurEventName() const { return Record().Name; }
  /// The next reward point, counted from 1; -1 without a pass.
  int CurEventLevel() const;
  bool ReadyToFinishCurrentEvent() const;
  TimeDelta EventTimer() const;
  bool IsTimerAvailable() const;
  bool UseSpecialNotification() const;
  /// For its reminders: from now to the start of the running pass, or else of the next one, and its length; zero
  /// without either or without server time.
  TimeSpan GetNearestStartTimeSpan() const;
  TimeDelta GetNearestDuration() const;
  std::string CurrentDecorations() const;
  /// The bundle of the player's pass, or else of the pass that runs now; empty without either.
  std::string MainBundle() const;
  /// The running pass's own bundle; empty until `LoadMainBundle` has opened it, and without a pass.
  std::shared_ptr<::BundleWrapper> BundleWrapper() const { return _bundle; }
  /// Opened as the pass is taken up, and asked again by what shows from it; a name is asked once.
  void LoadMainBundle();
  bool IsFirstOpenTutorialActive() const;
  int VehiclePointIndex() const { return Record().VehiclePointIndex; }
  int TargetVehiclePointIndex() const;
  bool IsVehicleInLastProgress() const { return VehiclePointIndex() == TargetVehiclePointIndex(); }

  bool IsFirstShowMainPopup() const { return !HasRecord() || Record().IsFirstShowMainPopup; }
  void SetIsFirstShowMainPopup(bool value);
  /// The running pass's themed pictures; no pass ships one yet, so the windows keep their templates' pictures.
  Ref<Setup_Battle_Pass_Sprite> CurrentSetup_Sprite;

  bool IsFirstShown() const { return !HasRecord() || Record().FirstShown; }
  void SetIsFirstShown(bool value);
  bool IsStartWindowShown() const { return !HasRecord() || Record().StartWindowShown; }
  void SetIsStartWindowShown(bool value);
  bool CanEndWindowShow() const { return !_state.EndWindowShown; }
  void SetCanEndWindowShow(bool value);
  bool PremiumAnimationShown() const { return _state.PremiumAnimationShown; }
  void SetPremiumAnimationShown(bool value);
  void SetVehiclePointIndex(int index);

  // Reward points

  int GetTotalRewardPointsCount() const { return static_cast<int>(CurrentPoints().size()); }
  int GetTotalRewardPointsCountForEvent(const std::string& name) const;
  const std::vector<EventRewardPoint>& GetAllEventRewardPointInfos() const { return CurrentPoints(); }
  const std::vector<EventRewardPoint>& GetAllEventRewardPointForEvent(const std::string& name) const {
    return PointsOf(name);
  }
  const EventRewardPoint* GetPointByIndex(int index) const;
  std::vector<EventRewardPointType> GetEventRewardPointTypesByIndex(int index) const;
  const EventRewardPoint* GetNextRewardPoint() const;
  const EventRewardPoint* GetPrevRewardPoint() const;
  const EventRewardPoint* GetLastRewardPoint() const;
  int GetIndexOfRewardPoint(const EventRewardPoint* point) const;
  int GetNextRewardPointIndex() const { return GetIndexOfRewardPoint(GetNextRewardPoint()); }
  int GetNextRewardPointTargetValue() const;
  int GetMaxRewardPointsTargetValue() const;
  int GetProgressToReachPoint(int index) const;
  /// How much of the road to a point is travelled: all of it before the next point, none after it.
  float GetPointFillAmount(int index) const;
  int GetCurrentProgress() const { return Record().Progress; }
  bool IsTargetReached(int index) const;
  bool IsLastPointReached() const;
  bool IsAlreadyCollected(int index, bool premium) const;
  bool IsAlreadyNotified(int index, bool premium) const;
  static std::optional<RewardInfo> GetRewardByIndex(const std::vector<EventRewardPoint>& points, int index,
                                                    bool premium);
  std::vector<RewardInfo> GetUncollectedRewards() const;
  const std::vector<RewardInfo>& GetStateUncollectedRewards() const { return _state.UncollectedRewards; }
  int GetFirstUncollectedReward(int ignorePointIndex) const;
  int GetLastUncollectedEventRewardPoint() const;
  std::vector<RewardInfo> GetAllRewards() const;
  std::vector<std::string> GetAllContentNames() const;

  const BattlePassConfig::EventInfo* GetEventConfig(const std::string& name) const;
  /// As GetEventConfig, but an empty name is looked up too.
  const BattlePassConfig::EventInfo* FindEventInfoByName(const std::string& name) const;
  const BattlePassConfig::EventInfo* FindAvailableToStartEventInfo() const;
  const BattlePassConfig::EventInfo* FindLastCompletedEventInfo() const;
  const BattlePassConfig::EventInfo* GetNextSuitableEvent() const;
  bool IsEventCompletedInHistory(const std::string& name) const;
  DateTime GetCurrentEventStartTime() const;
  DateTime GetCurrentEventEndTime() const;

  // Progress, rewards and the end

  void AddProgress(int count);
  /// Marks the reward collected and grants it, both in one write; false, granting nothing, for one collected already.
  bool ApplyReward(const RewardInfo& reward, int index, bool premium);
  void EndCurrentEvent(bool win);
  void OnTimeOver() { EndCurrentEvent(false); }
  /// The sum of what was left, from the button of a pass whose end was cut short.
  void ApplyRewardAndFinishEvent(const RewardInfo& reward);
  /// The golden ticket: unlocks the premium row once, however many callers report the purchase.
  void ApplyPremium();
  /// An avatar or a pack the player owns already is paid in spoons instead.
  static RewardInfo SetExistingItems(const RewardInfo& reward);
  static std::vector<RewardInfo> SetExistingItems(std::vector<RewardInfo>& rewards);
  /// The one thing a pass reward shows: the first kind, in the pass's order, that the reward holds.
  static std::optional<IRewardComponent> GetBattlePassReward(const RewardInfo& reward);
  static std::vector<std::optional<IRewardComponent>> GetBattlePassReward(const std::vector<RewardInfo>& rewards);
  /// The popup of reached rewards waits for its turn in the lobby map's queue.
  bool IsForcePopupDue() const { return _forcePopupDue; }
  void RequestForcePopup() { _forcePopupDue = true; }
  void ClearForcePopup() { _forcePopupDue = false; }
  /// A word over the end popup on what was left and is paid now, once a pass.
  void TryShowBattlePassUnreceivedTutorial();
  /// Hands the end popup its list, once: the rewards were granted when the pass ended.
  std::vector<RewardInfo> TakeEndWindowRewards();

  // The drops of the other activities

  void CombineWith(RewardInfo& reward, BattlePass::ScoringEventType type, int rewardIndex);
  void AddPoints(RewardInfo& reward, BattlePass::ScoringEventType type, int rewardIndex) const;
  void LinearLevelsCombine(RewardInfo& reward, int subLevelIndex, bool visualize);
  void TournamentCombine(RewardInfo& reward, int rank);
  void LargeFoodTruckCombine(RewardInfo& reward, int index);
  void DinerCombine(RewardInfo& reward, bool isLast);
  static BattlePass::ScoringEventType GetRelevantEventType(BattlePass::ScoringEventType type, int rewardIndex);
  bool IsDropTypeAvailable(BattlePass::ScoringEventType type) const;
  const BattlePassConfig::EventDropInfo* FindEventDropInfo(BattlePass::ScoringEventType type) const;
  /// Null without a config.
  const std::vector<BattlePassConfig::EventDropInfo>* GetEventDropInfos() const;
  /// 0 for a kind that drops nothing.
  int GetReward_Battle_Pass(BattlePass::ScoringEventType type) const;

  // For the testers' tools
  void DebugSetUpTimer(TimeDelta delta);
  /// The first configured pass in its period that has already run.
  const BattlePassConfig::EventInfo* DebugFindAvailableToStartEventInfo() const;
  /// Starts that pass again, as a new one starts, while none runs.
  void DebugEventActive();

  const BattlePass::State_Battle_Pass& SavedState() const { return _state; }

 private:
  const BattlePass::State_Event_Progress& Record() const { return _state.Progress; }
  BattlePass::State_Event_Progress& Record() { return _state.Progress; }
  bool HasRecord() const { return !Record().Name.empty(); }
  const std::vector<EventRewardPoint>& CurrentPoints() const;
  const std::vector<EventRewardPoint>& PointsOf(const std::string& name) const;
  int Flags(int index) const { return _state.CollectedRewardStates.GetOr(index, 0); }
  void AddFlags(int index, int flags);

  void ReloadCurrentConfig();
  void TryStartNewEvent();
  void StartEvent(const BattlePassConfig::EventInfo& event);
  void FreshRecord();
  void ResetTutorials();
  void UpdateTimer();
  /// An end settled at a later start, or for a pass gone from the config; it reports the settlement.
  void EndEvent(bool win, const std::string& name, bool skipRewards);
  /// Records the end, grants what was reached and left, and leaves the list for the end popup.
  void FinishEvent(bool win, const std::string& name, bool skipRewards);

  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnRewardCollected(const BattlePass_RewardCollected& e);
  void OnReachPoint(const BattlePass_ReachPoint& e);
  void OnMapOpen(const Map_Open& e);

  BattlePass::State_Battle_Pass _state;
  std::shared_ptr<const BattlePassConfig> _config;
  bool _init = false;
  int _notifiedIndex = -1;
  bool _forcePopupDue = false;
  std::shared_ptr<::BundleWrapper> _bundle;
  std::string _bundleRequested;
};
