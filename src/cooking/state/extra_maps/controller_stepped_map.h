#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "cooking/state/campaign/level_progress_state.h"
#include "cooking/state/config/extra_map_configs.h"
#include "cooking/state/extra_maps/controller_event_map.h"
#include "cooking/state/extra_maps/stepped_map_state.h"
#include "framework/time/time_delta.h"
#include "ids/booster_name.h"
#include "ids/scene_types.h"
#include "ids/sub_level_id.h"

class BundleWrapper;
struct Map_Open;
struct Window_Notice_Action;

/// What the large food truck and the diner share: a run of one region's levels on a map of their own, with prizes at
/// steps along the road. The schedule, the history of ended runs, the saved progress of unfinished ones and the ways
/// on and off the map are the same; what a loss costs and when a prize is granted are each one's own. `T` gives
/// `Type`, `DefaultName`, `LogTag`, `IsFeatureOn`, `TotalLevels`, `NeedToEndLastEvent`, `EndEvent`,
/// `ResetEvent`, `OnMapStarting`, `OnMapShown` and `OnRewardCollected`.
template <class T, class C>
class Controller_Stepped_Map : public Controller_Event_Map<T> {
 public:
  using Controller_Event_Map<T>::Controller_Event_Map;

  void Load(XmlNode node) override { _state.Load(node); }
  void Save(XmlNode node) override { _state.Save(node); }
  void Update() override;
  void TryRefreshConfig() override { ReloadCurrentConfig(); }

  // The event
  bool IsEventActive() const { return Self().IsFeatureOn() && _state.Active; }
  bool IsEventAvailable() const;
  bool IsEventAppeared() const { return IsEventActive() && _state.Appeared; }
  bool IsNoticeShown() const { return _state.NoticeShown; }
  void SetIsNoticeShown(bool isShown);
  bool CanShowNotice() const;
  const std::string& CurEventName() const { return _state.CurEventName; }
  const std::string& LastEventName() const { return _state.LastEventName; }
  const SteppedMapEventInfo* GetEventInfo(const std::string& eventName) const;
  const SteppedMapEventInfo* CurEventInfo() const;
  int CurEventRewardsCount() const;
  bool IsWinnedEvent(const std::string& name) const { return _state.WinEvents.Contains(name); }
  bool IsLosedEvent(const std::string& name) const { return _state.LoseEvents.Contains(name); }
  bool IsEndedEvent(const std::string& name) const { return IsWinnedEvent(name) || IsLosedEvent(name); }
  LevelId UnlockLevelId() const { return _config ? _config->Common.UnlockLevel : LevelId(); }
  /// The campaign has reached the unlock level, or, where the event allows it, an earlier run has been met.
  bool IsEventsUnlocked() const;
  /// Null until the feature's configuration is loaded.
  const C* Config() const { return _config.get(); }
  TimeDelta EventTimer() const;
  bool IsTimerAvailable() const { return IsEventActive() && OffTimer::IsAvailable(); }
  DateTime GetCurrentEventStartTime() const;
  DateTime GetCurrentEventEndTime() const;
  std::string GetCurrentOrAvailableEventName() const;
  TimeSpan GetNearestStartTimeSpan() const;
  /// From now, or from the local time of day for a run that keeps the player's clock.
  static TimeSpan CreateTimeSpan(DateTime start, bool local);
  void ApplyEventAppear();
  /// "LargeFT" or "Diner", followed by the run's own art when it has some.
  std::string CustomName() const;
  std::string GetRelevantSceneName() const;

  // Its map
  SceneTypes GetCurEventMap() const;
  LoadingTypes LoadingType() const;
  std::shared_ptr<BundleWrapper> KitchenExtraBundleWrapper() const { return _kitchenBundle; }
  void StartMap(const std::string& fromCityName, bool forceSceneRestart = false);
  void ResumeMap() { StartMap(this->_lastCityName); }
  void RestartMapScene();
  void GoToCity(const std::string& cityName);
  void GoToWorldMap();
  void GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters);
  void ResetMapState(bool full);

  // Its levels
  const LevelId& CurLevelId() const { return _state.CurLevelId; }
  void SetCurLevelId(const LevelId& levelId);
  int CurProgressLevel() const { return _state.CurLevelId.LevelIndex(); }
  SubLevelId CurSubLevelId() const { return {_state.CurLevelId, 0}; }
  RegionId CurRegionId() const { return IsEventActive() ? _state.CurLevelId.RegionId() : RegionId(); }
  RegionId CurKitsRegionId() const;
  RegionId LastRegionId() const;
  int StartedMaxLevel() const { return _state.StartedMaxLevel; }
  float CurProgress() const;
  const EventRegionInfo* GetRegionInfo(const RegionId& regionId) const;
  const EventRegionInfo* FindCurRegionInfo() const { return GetRegionInfo(CurRegionId()); }
  const EventRegionInfo* FindCurExtraRegionInfo() const { return FindCurRegionInfo(); }
  const EventLevelInfo* GetLevelInfo(const LevelId& levelId) const;
  const EventLevelInfo* GetCurrentLevelInfo() const { return GetLevelInfo(_state.CurLevelId); }
  bool HasLevel(const LevelId& levelId) const;
  bool IsAllLevelsCompleted() const { return !HasLevel(_state.CurLevelId); }
  LevelId GetFirstLevel(const RegionId& regionId) const { return {regionId, 0, T::Type}; }
  LevelProgressState GetLevelProgressState(const LevelId& levelId) const;
  void ResetLevelState();

  // Its steps
  std::optional<EventStepInfo> GetRewardStep(const std::string& eventName, int index) const;
  int GetLastRewardLevel() const { return _state.RewardLevel; }
  int GetNextRewardLevel() const { return _state.RewardLevel + 1; }
  int GetImmortalityAllStep(const std::string& eventName) const;
  /// The levels won in that run: the current road, or what an ended run kept. A run that ended won has them all.
  int ProgressOf(const std::string& eventName) const;
  /// Whether a step of that run above the last granted one is reached.
  bool HasReachedUngrantedStep(const std::string& eventName) const;

  // Testers' operations
  void ResetEvents();

  const SteppedMap::State& SavedState() const { return _state; }

 protected:
  friend class Controller_Event_Map<T>;

  void PostLoadCommon();
  void ReloadCurrentConfig();
  void CheckPrevCompletedEvents();
  void UpdateEventStatus();
  void UpdateEventTimer();
  DateTime FindStartTime(const SteppedMapEventInfo& event, DateTime now) const;
  std::string FindAvailableEventName() const;
  void StartEvent(const std::string& name, DateTime start, TimeDelta duration);
  void RecordEvent(bool win, const std::string& name, int64_t start);
  void StoreProgress(const std::string& name);
  /// The first step above the last granted one that the progress reaches, which becomes the last granted.
  std::optional<std::pair<int, EventStepInfo>> TakeNextStep(const std::string& eventName);
  void OnMapStarted();
  void OnMapOpen(const Map_Open&);
  void OnNoticeAction(const Window_Notice_Action& e);
  void PreloadKitchenBundle();

  SteppedMap::State _state;
  std::shared_ptr<const C> _config;
  bool _isMapLoading = false;
  bool _checkPrevCompletedEvents = false;
  std::shared_ptr<BundleWrapper> _kitchenBundle;

 private:
  T& Self() { return static_cast<T&>(*this); }
  const T& Self() const { return static_cast<const T&>(*this); }
};
