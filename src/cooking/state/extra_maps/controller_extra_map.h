#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/ordered_map.h"
#include "cooking/delivery/event_image_loader.h"
#include "cooking/state/campaign/level_progress_state.h"
#include "cooking/state/config/extra_map_configs.h"
#include "cooking/state/extra_maps/controller_event_map.h"
#include "cooking/state/model/off_timer.h"
#include "engine/render/sprite.h"
#include "framework/time/time_delta.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"
#include "ids/scene_types.h"
#include "ids/sub_level_id.h"

class BundleWrapper;
struct Map_Open;
struct Reward_Collected;
struct Window_Notice_Action;

/// The pictures that a food truck's run downloads.
NAMED_ENUM(FoodTruckImage, Chef, Dish);

namespace ExtraMap {

/// What the food truck keeps between starts.
struct State {
  bool Active = false;
  LevelId CurLevelId;
  OffTimer Timer;
  std::string CurEventName;
  /// Unix seconds.
  int64_t CurEventStart = 0;
  bool CurEventLocal = false;
  bool Appeared = false;
  bool LastEventEnd = true;
  bool LastEventWin = false;
  std::string LastEventName;
  /// Event names to their starts, in Unix seconds.
  OrderedMap<std::string, int64_t> LoseEvents;
  OrderedMap<std::string, int64_t> WinEvents;
  bool LevelStarted = false;
  bool AnyLevelStarted = false;
  bool MapVisited = false;
  /// The level that an unwon run reached, so that its next run goes on from there.
  OrderedMap<std::string, int> SavedProgress;
  bool NoticeShown = false;
  bool EverAppeared = false;
  int MaxCompletedLevel = -1;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

}  // namespace ExtraMap

/// The food truck: a timed line of levels on a map of its own, won by playing them all before its timer ends. At most
/// one run is live; the history of won and lost runs keeps an ended one from coming back. docs/event_maps.md.
class Controller_Extra_Map final : public Controller_Event_Map<Controller_Extra_Map> {
 public:
  using Controller_Event_Map::Controller_Event_Map;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void Update() override;
  void TryRefreshConfig() override { ReloadCurrentConfig(); }

  // The event
  bool IsEventActive() const { return _state.Active; }
  bool IsEventAvailable() const;
  bool IsNoticeShown() const { return _state.NoticeShown; }
  void SetIsNoticeShown(bool isShown);
  bool IsEventAppeared() const { return _state.Active && _state.Appeared; }
  bool CanShowNotice() const;
  bool NeedToEndLastEvent() const;
  bool IsLastEventCompleted() const;
  const std::string& CurEventName() const { return _state.CurEventName; }
  const std::string& LastEventName() const { return _state.LastEventName; }
  int CurEventRewardsCount() const { return 1; }
  bool IsEventsUnlocked() const;
  LevelId UnlockLevelId() const { return _config ? _config->Common.UnlockLevel : LevelId(); }
  TimeDelta EventTimer() const;
  bool IsTimerAvailable() const { return _state.Active && OffTimer::IsAvailable(); }
  DateTime GetCurrentEventStartTime() const;
  DateTime GetCurrentEventEndTime() const;
  std::string GetCurrentEventName(const std::string& defaultName = {}) const;
  std::string GetCurrentOrAvailableEventName() const;
  TimeSpan GetNearestStartTimeSpan() const;
  TimeDelta GetNearestDuration() const;
  /// For reports: the run whose window holds now, preferring one that is not an override.
  std::string GetGlobalEventName() const;
  void ApplyEventAppear();
  void ApplyEventEnd();

  // Its map
  SceneTypes GetCurEventMap() const { return SceneTypes::ExtraMap_Basic; }
  LoadingTypes LoadingType() const { return LoadingTypes::ExtraMap_Basic; }
  std::shared_ptr<BundleWrapper> KitchenExtraBundleWrapper() const { return {}; }
  void StartMap(const std::string& fromCityName, bool forceSceneRestart = false);
  /// The same checks and bookkeeping as `StartMap`, for the lobby, which shows the levels itself.
  void OpenMap(const std::string& fromCityName);
  void ResumeMap() { StartMap(_lastCityName); }
  void RestartMapScene();
  void GoToCity(const std::string& cityName);
  void GoToWorldMap();
  void GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters);
  void ResetMapState(bool full);

  // Its levels
  const LevelId& CurLevelId() const { return _state.CurLevelId; }
  void SetCurLevelId(const LevelId& levelId);
  SubLevelId CurSubLevelId() const { return {_state.CurLevelId, 0}; }
  RegionId CurRegionId() const { return _state.Active ? _state.CurLevelId.RegionId() : RegionId(); }
  RegionId LastRegionId() const;
  RegionId CurKitsRegionId() const;
  int TotalLevels() const;
  float CurProgress() const;
  bool HasLevel(const LevelId& levelId) const;
  bool IsAllLevelsCompleted() const;
  bool IsLevelWasCompletedOnce(const LevelId& levelId) const;
  LevelProgressState GetLevelProgressState(const LevelId& levelId) const;
  bool IsWantToShowLeaveLevelNotice(const LevelId& levelId) const;
  bool IsProgressResetEnabled(const std::string& eventName) const;
  bool IsOverrideEvent(const std::string& eventName) const;
  const FoodTruckEventInfo* GetEventInfo(const std::string& eventName) const;
  const EventRegionInfo* GetRegionInfo(const RegionId& regionId) const;
  const EventRegionInfo* FindCurRegionInfo() const { return GetRegionInfo(CurRegionId()); }
  const EventRegionInfo* FindCurExtraRegionInfo() const { return nullptr; }
  const EventLevelInfo* GetLevelInfo(const LevelId& levelId) const;
  const EventLevelInfo* GetCurrentLevelInfo() const { return GetLevelInfo(_state.CurLevelId); }
  static LevelId GetFirstLevel(const RegionId& regionId) { return {regionId, 0, LevelType::ExtraMap}; }
  void ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win, bool abandon);
  void ApplyRestartLevel(const LevelId& levelId) { SetCurLevelId(levelId); }
  /// True once after each of its levels ends: the lobby offers the truck again on that return, not on every later
  /// return while the truck level is still the last one played.
  bool TakeLevelEnded() { return std::exchange(_levelEnded, false); }
  void ResetLevelState();
  void TryEndEvent();

  // Its reward
  /// With the shares of the chests and the pass added; empty for a run that is not configured.
  std::optional<RewardInfo> FindReward(const std::string& eventName) const;
  RewardInfo GetReward(const std::string& eventName) const { return FindReward(eventName).value_or(RewardInfo()); }
  RewardInfo GerRewardForDisplay(const std::string& eventName) const;
  int GetImmortality(const std::string& eventName) const;
  std::optional<RewardInfo> LastEventReward() const { return FindReward(_state.LastEventName); }
  bool HasUnrewardedSteps() const { return false; }
  RewardInfo GetNextReward(const std::string& eventName = {}) const { return GetReward(eventName); }
  RewardInfo GetLastReward() const { return GetReward(_state.LastEventName); }
  int GetNextImmortality(const std::string& eventName = {}) const { return GetImmortality(eventName); }
  int GetLastImmortality() const { return GetImmortality(_state.LastEventName); }
  RewardInfo GetSummaryRewards(const std::string& eventName) const { return GetReward(eventName); }

  // Its pictures
  bool IsImagesDownloading() const;
  Sprite GetDownloadedImage(FoodTruckImage kind) const;

  // Testers' operations
  void EndEvent();
  void ForceWinEvent();
  void ResetEventHistory();
  void ResetEvents();
  void CompleteOverridedEvent();

  const ExtraMap::State& SavedState() const { return _state; }

 private:
  friend class Controller_Event_Map<Controller_Extra_Map>;

  void ReloadCurrentConfig();
  void CheckPrevCompletedEvents();
  void UpdateEventStatus();
  void UpdateEventTimer();
  DateTime NowFor(const FoodTruckEventInfo& event) const;
  DateTime FindStartTime(const FoodTruckEventInfo& event, DateTime now) const;
  std::string FindAvailableEventName() const;
  std::string TryOverrideEvent(const std::string& dueName);
  void StartEvent(const std::string& name, DateTime start, TimeSpan duration, bool localTime);
  void ResetEvent(bool force);
  void ResetCurrentLevel();
  void RecordEvent(bool win, const std::string& name, int64_t start);
  void DownloadImages();
  void MarkMapOpen(const std::string& fromCityName);
  void OnMapStarted();
  void OnMapOpen(const Map_Open&) { CheckPrevCompletedEvents(); }
  void OnNoticeAction(const Window_Notice_Action& e);
  void OnRewardCollected(const Reward_Collected& e);

  ExtraMap::State _state;
  std::shared_ptr<const ExtraMapConfig> _config;
  bool _isMapLoading = false;
  bool _checkPrevCompletedEvents = false;
  bool _levelEnded = false;
  Ref<Loader_Custom_Map_Image<FoodTruckImage>> _loader;
};
