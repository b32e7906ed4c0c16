#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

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
struct Reward_Collected;
struct Window_Notice_Action;
struct Map_Open;

namespace FoodCourt {

/// The progress of a run that may come back: levels won by region, and the last step granted.
struct Node_Saved_Progress {
  OrderedMap<std::string, int> Progress;
  int RewardLevel = -1;

  int Total() const;
};

/// What the food court keeps between starts.
struct State {
  bool Active = false;
  OffTimer Timer;
  std::string CurEventName;
  /// Unix seconds.
  int64_t CurEventStart = 0;
  /// Levels won by region, by the region's text form.
  OrderedMap<std::string, int> Progress;
  /// Ended runs to their starts.
  OrderedMap<std::string, int64_t> History;
  int RewardLevel = -1;
  bool Appeared = false;
  bool NoticeShown = false;
  bool MapVisited = false;
  bool LastEventEnd = false;
  std::string LastEventName;
  bool LevelStarted = false;
  bool AnyLevelStarted = false;
  OrderedMap<std::string, Node_Saved_Progress> SavedProgress;
  bool EverAppeared = false;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

}  // namespace FoodCourt

/// The food court: a timed event of several regions at once, played in any order. Every level won adds to a total that
/// climbs a ladder of prizes, each granted at the next start of the event's map. docs/event_maps.md.
class Controller_Food_Court final : public Controller_Event_Map<Controller_Food_Court> {
 public:
  using Controller_Event_Map::Controller_Event_Map;

  void Load(XmlNode node) override { _state.Load(node); }
  void Save(XmlNode node) override { _state.Save(node); }
  void PostLoad() override;
  void Update() override { UpdateEventStatus(); }
  void TryRefreshConfig() override { ReloadCurrentConfig(); }

  // The event
  bool IsEventActive() const { return _state.Active; }
  bool IsEventAvailable() const;
  bool HasConfig() const { return static_cast<bool>(_config); }
  bool IsNoticeShown() const { return _state.NoticeShown; }
  void SetIsNoticeShown(bool isShown);
  bool IsEventAppeared() const { return _state.Active && _state.Appeared; }
  bool CanShowNotice() const;
  bool IsImagesDownloading() const;
  bool IsImagesDownloaded() const;
  /// The picture of the running event's region at that index, or of that region; none until it has arrived.
  Sprite GetDownloadedImage(int regionIndex) const;
  Sprite GetDownloadedImage(const RegionId& regionId) const { return GetDownloadedImage(GetRegionIndex(regionId)); }
  bool NeedToEndLastEvent() const;
  const std::string& CurEventName() const { return _state.CurEventName; }
  const std::string& LastEventName() const { return _state.LastEventName; }
  bool IsEventsUnlocked() const;
  LevelId UnlockLevelId() const { return _config ? _config->Common.UnlockLevel : LevelId(); }
  /// The running event, else the one last ended, else `defaultName`.
  std::string GetCurrentEventName(const std::string& defaultName = {}) const;
  std::string GetCurrentOrAvailableEventName() const;
  TimeDelta EventTimer() const;
  bool IsTimerAvailable() const { return _state.Active && OffTimer::IsAvailable(); }
  DateTime GetCurrentEventStartTime() const;
  DateTime GetCurrentEventEndTime() const;
  /// For its reminders: from now to the start of the running event, or else of the one that may start; zero without
  /// either or without server time. Negative while one runs.
  TimeSpan GetNearestStartTimeSpan() const;
  TimeDelta GetNearestDuration() const;
  bool IsBalanceUpdate() const { return !_state.Active || _updateBalance; }
  void ApplyEventAppear();
  void ApplyEventEnd();
  /// Grants the next reached step of the running event, shows it in the end window and queues it to be collected;
  /// false when none is due.
  bool TryGiveUpcomingReward();

  // Its map
  void StartMap(const std::string& fromCityName, bool forceSceneRestart = false);
  void ResumeMap() { StartMap(_lastCityName); }
  void RestartMapScene();
  void GoToCity(const std::string& cityName);
  void GoToWorldMap();
  void GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters);
  void ResetMapState(bool full);
  /// The map's first post-start moment: grants a reached step.
  void OnMapStarted();

  // Its levels
  const LevelId& CurLevelId() const { return _curLevelId; }
  RegionId CurRegionId() const { return _curLevelId.RegionId(); }
  RegionId CurKitsRegionId() const;
  int GetTotalProgress() const;
  int Progress() const { return _state.Active ? GetTotalProgress() : 0; }
  int MaxProgress() const;
  float RelativeProgress() const;
  float CurProgress() const { return RelativeProgress(); }
  int TotalLevels() const { return MaxProgress(); }
  /// -1 for a region that is not configured.
  int GetRegionProgress(const RegionId& regionId) const;
  bool IsRegionCompleted(const RegionId& regionId) const;
  int GetProgressByRegion(int regionIndex) const;
  int GetRegionIndex(const RegionId& regionId) const;
  RegionId GetCurRegion(int regionIndex) const;
  LevelId GetUnlockedMaxLevel(const RegionId& regionId) const;
  bool HasLevel(const LevelId& levelId) const;
  bool IsLevelWasCompletedOnce(const LevelId&) const { return false; }
  LevelProgressState GetLevelProgressState(const LevelId& levelId) const;
  /// After a win: the same region's next level, else the open level of the region furthest behind.
  LevelId GetNextLevelId(const LevelId& levelId) const;
  const FoodCourtEventInfo* GetEventInfo(const std::string& eventName) const;
  const EventRegionInfo* GetRegionInfo(const RegionId& regionId) const;
  const EventRegionInfo* FindCurRegionInfo() const { return GetRegionInfo(CurRegionId()); }
  const EventLevelInfo* GetLevelInfo(const LevelId& levelId) const;
  const EventLevelInfo* GetCurrentLevelInfo() const { return GetLevelInfo(_curLevelId); }
  void ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win, bool abandon);
  void ResetLevelState();

  // Its prizes
  int CurEventRewardsCount() const;
  std::optional<EventValueStepInfo> GetRewardStep(const std::string& eventName, int index) const;
  RewardInfo GetRewardAtStep(const std::string& eventName, int index) const;
  int GetImmortalityAtStep(const std::string& eventName, int index) const;
  /// The running event's last step.
  std::optional<EventValueStepInfo> GetCurMaxStepReward() const;
  int GetLastRewardLevel() const { return _state.RewardLevel; }
  /// The total that the running event's step pays at; 0 for a step that it has not.
  int GetCurrentEventRewardStepLevel(int index) const;
  bool IsLastReward() const;
  bool HasUnrewardedSteps() const;
  bool HasUpcomingReward() const { return _curReward.has_value(); }
  RewardInfo GetNextReward(const std::string& = {}) const;
  RewardInfo GetLastReward() const;
  int GetNextImmortality(const std::string& = {}) const;
  int GetLastImmortality() const { return GetNextImmortality(); }

  // Testers' operations
  void ResetEvents();

  const FoodCourt::State& SavedState() const { return _state; }

 private:
  friend class Controller_Event_Map<Controller_Food_Court>;

  void ReloadCurrentConfig();
  void UpdateEventStatus();
  void UpdateEventTimer();
  std::string FindAvailableEventName() const;
  void StartEvent(const std::string& name, DateTime start, TimeDelta duration);
  void ResetEvent(bool force);
  void SaveProgress();
  void EndEvent();
  /// Grants the first step above the last one that the total reaches; empty when none.
  std::optional<EventValueStepInfo> TryAddReward(const std::string& eventName);
  void GrantOwedSteps(const std::string& eventName);
  void TryCompleteEvent(bool stepGranted);
  void OnRewardCollected(const Reward_Collected& e);
  void OnNoticeAction(const Window_Notice_Action& e);
  void OnMapOpen(const Map_Open&);
  void DownloadImages();

  FoodCourt::State _state;
  std::shared_ptr<const FoodCourtConfig> _config;
  bool _updateBalance = true;
  LevelId _curLevelId;
  std::optional<RewardInfo> _curReward;
  int _curImmortality = 0;
  /// Keyed by the region's index in the event, so that one picture per region is asked for.
  Ref<Loader_Custom_Map_Image<int>> _loader;
};
