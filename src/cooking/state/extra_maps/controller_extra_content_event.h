#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "cooking/state/campaign/level_progress_state.h"
#include "cooking/state/config/extra_content_event_config.h"
#include "cooking/state/extra_maps/controller_event_map.h"
#include "cooking/state/messaging/notification.h"
#include "cooking/state/model/off_timer.h"
#include "framework/time/time_delta.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"
#include "ids/scene_types.h"
#include "ids/sub_level_id.h"

class BundleWrapper;
struct CityBalanceInfo;
struct ExtraMap_GoBack;
struct Map_Open;
struct Reward_Collected;
struct Window_Notice_Action;

namespace ExtraContentEvent {

/// How far a side road has been played.
struct State_Road_Branch {
  bool RewardWaitForCollect = false;
  bool IsOpen = false;
  /// The map has shown its block open up.
  bool OpeningShown = false;
  int MaxProgress = 0;
  /// The next level to win.
  int Progress = 0;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
  void Clear() { *this = {}; }
};

/// What the renovation has built on the event's map.
struct State_Map_Meta {
  int EarnedPoints = 0;
  /// The points spent on upgrades: the event's progress in the map-upgrade mode.
  int Progress = 0;
  /// Items by slot.
  OrderedMap<std::string, std::string> Upgrades;
  OrderedMap<std::string, bool> UpgradesAppeared;
  std::vector<std::string> BoughtPremiumUpgrades;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The progress of an ended, unfinished run, for when it comes back.
struct Node_Saved_Progress {
  int Progress = 0;
  int RewardLevel = -1;
  int StartedMaxLevel = -1;
  /// The points spent on upgrades, for a run of the map-upgrade mode.
  int MapProgress = 0;
  OrderedMap<std::string, State_Road_Branch> RoadBranchProgress;
};

/// What the event keeps between starts.
struct State {
  bool Active = false;
  ExtraContentEventMode Mode = ExtraContentEventMode::LinearProgress;
  OffTimer Timer;
  LevelId CurLevelId;
  LevelId ExtraShift;
  std::string CurEventName;
  /// Unix seconds.
  int64_t CurEventStart = 0;
  bool Appeared = false;
  bool EverAppeared = false;
  bool NoticeShown = false;
  bool LastEventEnd = true;
  std::string LastEventName;
  bool MapVisited = false;
  bool LevelStarted = false;
  std::string BranchStarted;
  bool AnyLevelStarted = false;
  int RewardLevel = -1;
  int StartedMaxLevel = -1;
  OrderedMap<std::string, int64_t> LoseEvents;
  OrderedMap<std::string, int64_t> WinEvents;
  OrderedMap<std::string, Node_Saved_Progress> SavedProgress;
  State_Map_Meta MapMeta;
  OrderedMap<std::string, State_Road_Branch> RoadBranchesProgress;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

}  // namespace ExtraContentEvent

/// A side road with its config and its saved state, which it changes but does not own.
class RoadBranch {
 public:
  RoadBranch(const RoadBranchInfo& info, ExtraContentEvent::State_Road_Branch& state) : _info(&info), _state(&state) {}

  const std::string& Name() const { return _info->Name; }
  int StartIndexOnParentBranch() const { return _info->ParentLevelIndex; }
  int Index() const { return _info->Index; }
  const RewardInfo& RewardOnFinish() const { return _info->Reward; }
  int Reward_Immortality() const { return _info->Reward_Immortality; }
  int LevelCount() const { return static_cast<int>(_info->Levels.size()); }
  int OpeningCost() const { return _info->OpenCost.ExtraLevelPoints; }
  const RoadBranchInfo& Info() const { return *_info; }

  bool IsOpen() const { return _state->IsOpen; }
  bool RewardWaitForCollect() const { return _state->RewardWaitForCollect; }
  bool OpeningShown() const { return _state->OpeningShown; }
  void SetOpeningShown(bool shown) { _state->OpeningShown = shown; }
  int MaxProgress() const { return _state->MaxProgress; }
  void SetMaxProgress(int value) { _state->MaxProgress = value; }
  int CurrentLevelIndex() const { return _state->Progress; }
  /// Marks the finish reward due only as the last level is first won.
  void SetCurrentLevelIndex(int value);
  bool IsFinished() const { return _state->Progress >= LevelCount(); }
  bool CanBuy() const;
  bool TryBuyAndOpen();
  void Open();
  void ClearAllProgress() { _state->Clear(); }
  /// The finish reward with a side road's default chest tickets: what the end window shows and the road pays.
  RewardInfo RewardWithTickets() const;
  /// Grants the finish reward, its tickets included, in one write with the mark that it is paid, and queues it to be
  /// shown.
  void CollectReward();
  const EventLevelInfo* GetLevelInfo(int indexOnBranch) const;

 private:
  const RoadBranchInfo* _info;
  ExtraContentEvent::State_Road_Branch* _state;
};

/// The renovation event: a timed town of its own whose levels pay extra-level points. Points open side roads and, in
/// the map-upgrade mode, rebuild the town slot by slot; progress passes reward steps. docs/event_maps.md.
class Controller_Extra_Content_Event final : public Controller_Event_Map<Controller_Extra_Content_Event> {
 public:
  using Controller_Event_Map::Controller_Event_Map;
  using EventInfo = ExtraContentEventConfig::EventInfo;
  using StepInfo = ExtraContentEventConfig::StepInfo;
  using MapUpgradeCategoryInfo = ExtraContentEventConfig::MapUpgradeCategoryInfo;
  using MapUpgradeItemInfo = ExtraContentEventConfig::MapUpgradeItemInfo;
  using BlockingCategory = ExtraContentEventConfig::BlockingCategory;

  // The side roads point into the state being replaced: they are built again on the state read.
  void Load(XmlNode node) override {
    _roadBranches.Clear();
    _state.Load(node);
  }
  void Save(XmlNode node) override { _state.Save(node); }
  void PostLoad() override;
  void Update() override;
  void Reset() override;
  void TryRefreshConfig() override { ReloadCurrentConfig(); }

  // The event
  bool IsEventActive() const { return _state.Active; }
  void SetIsEventActive(bool active) { _state.Active = active; }
  bool IsEventAvailable() const;
  bool IsEventAppeared() const { return _state.Active && _state.Appeared; }
  void ApplyEventAppear();
  bool CanShowNotice() const;
  bool IsNoticeShown() const { return _state.NoticeShown; }
  void SetIsNoticeShown(bool isShown);
  bool NeedToEndLastEvent() const;
  void ApplyEventEnd();
  const std::string& CurEventName() const { return _state.CurEventName; }
  const std::string& LastEventName() const { return _state.LastEventName; }
  const EventInfo* GetEventInfo(const std::string& name) const;
  const EventInfo* CurEventInfo() const;
  ExtraContentEventMode CurrEventMode() const;
  bool IsMapUpgradeMode() const { return CurrEventMode() == ExtraContentEventMode::MapUpgrade; }
  bool IsBranchesLoseProgressMode() const { return _state.Mode == ExtraContentEventMode::BranchesLoseProgress; }
  bool IsEventRequireLives() const;
  LevelId UnlockLevelId() const;
  bool IsEventsUnlocked() const;
  TimeDelta EventTimer() const;
  bool IsTimerAvailable() const;
  DateTime GetCurrentEventStartTime() const;
  DateTime GetCurrentEventEndTime() const;
  std::string GetCurrentOrAvailableEventName() const;
  std::string GetNearestEventCityName() const;
  TimeSpan GetNearestStartTimeSpan() const;
  /// When the reminder of that kind is due for the running or next run; the origin for other kinds or no run.
  DateTime GetNearestEventNotificationTime(NotificationsImpl::NotificationType type) const;
  /// Zero when there is no such reminder.
  TimeSpan GetNearestEventTimeSpan(NotificationsImpl::NotificationType type) const;
  bool IsWinnedEvent(const std::string& name) const { return _state.WinEvents.Contains(name); }
  bool IsLosedEvent(const std::string& name) const { return _state.LoseEvents.Contains(name); }
  bool IsEndedEvent(const std::string& name) const { return IsWinnedEvent(name) || IsLosedEvent(name); }
  /// Empty without a configuration.
  const OrderedMap<std::string, ::CityBalanceInfo>& CityBalanceInfo() const;
  const ::CityBalanceInfo* FindCityBalanceInfo(std::string_view city) const;
  bool HasCityBalanceInfo(std::string_view city) const { return FindCityBalanceInfo(city); }
  const ExtraContentEventConfig* Config() const { return _config.get(); }

  // Its map
  void StartMap(const std::string& fromCityName, bool forceSceneRestart = false);
  void ResumeMap() { StartMap(_lastCityName); }
  void RestartMapScene();
  void GoToCity(const std::string& cityName);
  void GoToWorldMap();
  void ResetMapState(bool full);
  SceneTypes GetCurEventMap() const;
  LoadingTypes LoadingType() const;
  SceneTypes GetCurEventKitchenScene() const;
  std::shared_ptr<BundleWrapper> KitchenExtraBundleWrapper() const { return {}; }
  /// The map's first moment after its start: the first-visit prize window, a reached step, a finished branch.
  void OnMapStarted();

  // Its levels
  RegionId CurRegionId() const { return _state.Active ? _state.CurLevelId.RegionId() : RegionId(); }
  RegionId CurKitsRegionId() const { return {}; }
  std::string CurCityName() const { return _state.Active ? CurRegionId().CityName() : std::string(); }
  const LevelId& CurLevelId() const { return _state.CurLevelId; }
  void SetCurLevelId(const LevelId& levelId);
  SubLevelId CurSubLevelId() const { return {_state.CurLevelId, 0}; }
  const LevelId& ExtraShiftLevel() const { return _state.ExtraShift; }
  const EventRegionInfo* GetExtraRegionInfo(const RegionId& region) const;
  const EventRegionInfo* FindCurExtraRegionInfo() const;
  const EventRegionInfo* FindCurRegionInfo() const { return FindCurExtraRegionInfo(); }
  const EventLevelInfo* GetEventLevelInfo(const LevelId& levelId, const EventRegionInfo* region) const;
  const EventLevelInfo* GetLevelInfo(const LevelId& levelId) const;
  const EventLevelInfo* GetCurrentLevelInfo() const;
  /// None for the empty region or one the configuration lacks.
  const std::vector<EventLevelInfo>* GetListEventLevelInfo(const RegionId& region) const;
  static LevelId GetFirstLevel(const RegionId& region) { return {region, 0, LevelType::ExtraContent}; }
  bool HasLevel(const LevelId& levelId) const;
  bool IsAllLevelsCompleted() const;
  int CurProgressLevel() const;
  float CurProgress() const;
  int TotalLevels() const;
  int MaxProgressLevel() const { return _maxProgressLevel; }
  int StartedMaxLevel() const { return _state.StartedMaxLevel; }
  void SetStartedMaxLevel(int value) { _state.StartedMaxLevel = value; }
  LevelProgressState GetLevelProgressState(const LevelId& levelId) const;
  bool IsLevelActive() const { return _state.LevelStarted; }
  bool IsLevelWasCompletedOnce(const LevelId& levelId) const { return levelId.IsBranchLevel(); }
  bool CanLoseProgress(const LevelId& levelId) const;
  int GetCurCheckpointIndex() const;
  int GerCurCheckpointStartLevel() const;
  bool IsOnLastCheckpoint() const;
  bool IsOnCurrentCheckpoint() const;
  bool IsCurLevelCheckpointStart() const;
  bool IsStepAvailable(int index) const;
  void GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters);
  void ResetLevelState();
  void ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win, bool abandon);

  // Extra-level points
  int GetExtraLevelPointReward(const LevelId& levelId) const;
  LevelId FindLevelForEarnExtraLevelPoints() const;
  int OldBalanceValue = -1;

  // Road branches
  void InitRoadBranches();
  RoadBranch* GetRoadBranch(const std::string& name);
  const RoadBranch* GetRoadBranch(const std::string& name) const;
  const OrderedMap<std::string, RoadBranch>& RoadBranches() const { return _roadBranches; }
  bool RoadBranchAvailable(const RoadBranch& branch) const;
  bool RoadBranchRewardWaitForCollect = false;
  void OnBranchRewardShown(const std::string& branchName);

  // Map upgrades
  const MapUpgradeCategoryInfo* GetMapUpgradeCategory(std::string_view categoryName) const;
  const MapUpgradeItemInfo* GetUpgradeItemInfo(std::string_view category, std::string_view name) const;
  std::vector<MapUpgradeItemInfo> FindUpgradesWithLevel(std::string_view category, int level) const;
  std::string GetCurrentUpgradeForCategory(const std::string& category);
  std::vector<std::string> GetCurrentUpgrades() const;
  const std::vector<BlockingCategory>* GetBlockingCategories(std::string_view categoryName) const;
  bool IsEnoughPointsForUpgrade(std::string_view category, std::string_view name) const;
  bool IsUpgradeAppeared(const std::string& upgrade) const { return _state.MapMeta.UpgradesAppeared.GetOr(upgrade); }
  void SetUpgradeAppeared(const std::string& upgrade);
  bool IsPremiumUpgradeBought(std::string_view name) const;
  bool TryBuyUpgrade(const std::string& category, const std::string& name, bool rebuild, bool isPremium);
  void TryDownloadMapContentBundle();
  const std::shared_ptr<BundleWrapper>& MapContentBundle() const { return _mapUpgradesContent; }
  const ExtraContentEvent::State_Map_Meta& MapMeta() const { return _state.MapMeta; }

  // Reward steps
  std::optional<StepInfo> GetRewardStep(const std::string& eventName, int index) const;
  RewardInfo GetRewardAtStep(const std::string& eventName, int index) const;
  int GetRewardStepsCount(const std::string& eventName) const;
  int CurEventRewardsCount() const { return GetRewardStepsCount(_state.CurEventName); }
  int GetImmortalityAtStep(const std::string& eventName, int index) const;
  int GetImmortalityAllStep(const std::string& eventName) const;
  RewardInfo GetNextReward(const std::string& = {}) const;
  int GetNextImmortality(const std::string& = {}) const;
  RewardInfo GetLastReward() const;
  int GetLastImmortality() const;
  int GetLastRewardLevel() const { return _state.RewardLevel; }
  int CurrentRewardLevel() const { return _state.RewardLevel; }
  bool IsLastReward() const;
  bool CurrEventLastRewardReceived() const;
  int ExpectedRewardLevel(const std::string& eventName) const;
  bool ExpectedRewardOnStepReceived() const;
  bool IsUncollectedReward(const std::string& eventName) const;
  RewardInfo GetSummaryRewards(const std::string& eventName) const;
  bool TryCollectReward();
  std::optional<StepInfo> TryAddCurrentReward();
  std::optional<StepInfo> TryAddReward(const std::string& eventName);
  void AddReward(const RewardInfo& reward, int immortality);
  void LogReward(const RewardInfo& reward) const;
  void TryCompleteEvent(bool hasReward);

  // For the history and the schedule
  void EndEvent();
  void CheckPrevCompletedEvents();
  /// Testers' operation: ends the running event and forgets the history.
  void ResetEvents();

  const ExtraContentEvent::State& SavedState() const { return _state; }

 private:
  friend class Controller_Event_Map<Controller_Extra_Content_Event>;

  void ReloadCurrentConfig();
  void DownloadWindowsBundle();
  void TryDownloadStartWindowBundle();
  void UpdateEventStatus();
  void UpdateEventTimer();
  std::string FindAvailableEventName() const;
  DateTime FindStartTime(DateTime now, const EventInfo& event) const;
  void StartEvent(const std::string& name, DateTime start, TimeDelta duration);
  void ResetEvent(bool force);
  void AddEventToHistory(const std::string& name, int64_t start, bool win);
  void SaveProgress(const std::string& name, int progress, int rewardLevel, int startedMaxLevel, int mapProgress);
  /// The progress level and the last step granted of the running event, or of an ended one by its saved progress.
  std::pair<int, int> StepProgressOf(const std::string& eventName) const;
  void TrySetupSavedProgress(const std::string& name);
  void GenerateExtraShift();
  void ResetProgressToCheckPoint();
  void CheckProgress();
  void OnMapStartedAfterLose(const LevelId& level);
  void TryShowPlacement(ExtraContentPlacementType type, int param) const;
  void ShowFinishedBranchWindow();
  void ShowEndWindow(const RewardInfo& reward, int immortality, bool withSharing, bool collect);
  void OnMapOpen(const Map_Open&);
  void OnNoticeAction(const Window_Notice_Action& e);
  void OnGoBack(const ExtraMap_GoBack&);
  void OnRewardCollected(const Reward_Collected& e);
  void OnRewardCollectedForStep(const Reward_Collected& e);

  ExtraContentEvent::State _state;
  std::shared_ptr<const ExtraContentEventConfig> _config;
  bool _isMapLoading = false;
  bool _checkPrevCompletedEvents = false;
  bool _waitsForStepCollect = false;
  OrderedMap<std::string, RoadBranch> _roadBranches;
  int _placementRewardLevel = -1;
  int _maxProgressLevel = 0;
  std::shared_ptr<BundleWrapper> _mapUpgradesContent;
};
