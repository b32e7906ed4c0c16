#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "cooking/state/campaign/level_progress_state.h"
#include "ids/booster_name.h"
#include "ids/scene_types.h"
#include "ids/sub_level_id.h"
#include "utils/cooking/audio_event.h"

class BundleWrapper;
struct EventLevelInfo;
struct EventRegionInfo;
struct RewardInfo;

/// One kind of map, the city's or an event's. Handlers hold no state: they ask the controller behind them.
class IMapHandler {
 public:
  virtual ~IMapHandler() = default;

  virtual bool IsMapActive() const = 0;
  virtual bool IsCustomMap() const = 0;
  /// Its bundles are gathered region by region.
  virtual bool UseBundleSubsetForRegions() const = 0;
  virtual std::string CurCityName() const = 0;
  virtual ::LevelType LevelType() const = 0;
  virtual SceneTypes SceneType() const = 0;
  virtual void StartCurrentMap() = 0;
  virtual void ForceRestartCurrentMap() = 0;
  virtual bool TryGoToCity(const std::string& cityName) = 0;
  virtual void GoToStart(bool reset) = 0;
  virtual void GoToStartUp() = 0;
  virtual void GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) = 0;
  virtual void GoToWorldMap() = 0;
  virtual void GoBack() = 0;
  /// A map with one region gives it for every index.
  virtual RegionId GetCurRegion(int regionIndex) const = 0;
  virtual AudioEvent GetCustomMapMusic() const = 0;
};

/// The timed event behind an event's map.
class ICustomMapHandler {
 public:
  virtual ~ICustomMapHandler() = default;

  /// It runs, and may be entered.
  virtual bool IsAvailable() const = 0;
  /// From 0 to 1.
  virtual float Progress() const = 0;
  virtual int TotalLevels() const = 0;
  virtual std::string EventName() const = 0;
  virtual bool IsEventAppeared() const = 0;
  virtual bool IsNoticeShown() const = 0;
  virtual void SetIsNoticeShown(bool isShown) = 0;
  /// An event has ended, and the player has not been told.
  virtual bool NeedToEndLastEvent() const = 0;
  /// It left rewards to hand over.
  virtual bool IsLastEventCompleted() const = 0;
  virtual std::string LastEventName() const = 0;
  virtual bool IsConfigOutdated() const = 0;
  virtual DateTime CurEventStartTime() const = 0;
  virtual DateTime CurEventEndTime() const = 0;
  virtual int StartWindowPriority() const = 0;
  virtual void GoFromMap(const std::string& fromCityName) = 0;
  virtual void ApplyEventAppear() = 0;
  virtual bool CanShowNotice() const = 0;
  /// Once the event is over, the last one.
  virtual RewardInfo GetNextReward() const = 0;
  virtual int GetNextImmortality() const = 0;
  virtual void ApplyEventEnd() = 0;
  virtual bool IsLevelWasCompletedOnce(const LevelId& levelId) const = 0;
};

/// An event that comes in several dresses.
class ICustomContentMapHandler {
 public:
  virtual ~ICustomContentMapHandler() = default;

  virtual std::string CustomContentName() const = 0;
  virtual std::string DefaultContentName() const = 0;
  /// All that the event can give.
  virtual RewardInfo SummaryReward() const = 0;
};

/// An event whose kitchen takes its background from a bundle of its own.
class ICustomKitchenHandler {
 public:
  virtual ~ICustomKitchenHandler() = default;

  virtual std::shared_ptr<BundleWrapper> KitchenExtraBundleWrapper() const = 0;
};

/// What depends on the type of a level.
class IHandler_Level {
 public:
  virtual ~IHandler_Level() = default;

  virtual RegionId CustomKitsRegionId() const = 0;
  virtual LoadingTypes CustomLoadingType() const = 0;
  virtual bool HasLevel(const LevelId& levelId) const = 0;
  virtual bool HasRecommendationForLevel(const LevelId& levelId) const = 0;
  virtual LevelProgressState GetLevelProgressState(const LevelId& levelId) const = 0;
  /// The upgrade level that the level's balance reckons with.
  virtual int GetExpectedUpgradeLevel(const LevelId& levelId, std::string_view upgradeName) const = 0;
  virtual void GoToMapFromLevel(const LevelId& levelId) = 0;
  // Null outside events.
  virtual const EventLevelInfo* GetExtraLevelInfo(const LevelId& levelId) const = 0;
  virtual const EventLevelInfo* GetCurrentExtraLevelInfo() const = 0;
  virtual const EventRegionInfo* GetCurrentEventRegionInfo() const = 0;
  virtual bool CanLoseLive(const LevelId& levelId) const = 0;
  /// A win gets the staked life back.
  virtual void ResetLevelState(const LevelId& levelId, bool win) = 0;
  virtual void ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win,
                                bool abandon, int score, int levelTime, bool isExtraShift) = 0;
};
