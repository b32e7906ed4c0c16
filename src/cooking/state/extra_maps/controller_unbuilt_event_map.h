/*
 * Answers an event map's questions with fixed values and turns its commands into empty bodies, so
 * callers can run the same code when there is no event to play. No state is kept: starting a map
 * or finishing a level changes no later answer. The answers agree with one another, with no active
 * event, no open map, no levels and no prizes. Lookups return null or empty values, which callers
 * have to test before use.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "cooking/state/campaign/level_progress_state.h"
#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/flow/scene_types.h"
#include "cooking/state/model/reward_info.h"
#include "cooking/state/model/sub_level_id.h"

// Declarations are enough here, since these types are only returned through pointers that are null
// or empty.
class BundleWrapper;
struct EventLevelInfo;
struct EventRegionInfo;

/// What the map handlers ask of an event with a map of its own, answered as when no event runs.
template <class T>
class Controller_Unbuilt_Event_Map : public Controller_Unbuilt<T> {
 public:
  UNBUILT("live event maps");
  using Controller_Unbuilt<T>::Controller_Unbuilt;

  // The event
  bool IsEventActive() const { return false; }
  bool IsEventAvailable() const { return false; }
  bool IsEventAppeared() const { return false; }
  bool IsConfigOutdated() const { return false; }
  bool IsNoticeShown() const { return false; }
  void SetIsNoticeShown(bool) {}
  bool CanShowNotice() const { return false; }
  bool NeedToEndLastEvent() const { return false; }
  // Returned by value because no stored name exists to refer to.
  std::string CurEventName() const { return {}; }
  std::string LastEventName() const { return {}; }
  // Start and end are both the default DateTime, so a run's length worked out from them is zero.
  DateTime GetCurrentEventStartTime() const { return {}; }
  DateTime GetCurrentEventEndTime() const { return {}; }
  void ApplyEventAppear() {}
  void ApplyEventEnd() {}

  // Its map
  bool IsMapActive() const { return false; }
  // An enum has no empty value to return, so this names a map even though IsMapActive is false; it
  // does not mean that the map is open.
  SceneTypes GetCurEventMap() const { return SceneTypes::ExtraMap_Basic; }
  LoadingTypes LoadingType() const { return LoadingTypes::ExtraMap_Basic; }
  std::shared_ptr<BundleWrapper> KitchenExtraBundleWrapper() const { return {}; }
  void StartMap(const std::string& /*fromCityName*/, bool /*forceSceneRestart*/ = false) {}
  void ResumeMap() {}
  void RestartMapScene() {}
  bool TryGoToCity(const std::string& /*cityName*/) { return false; }
  void GoToStart(bool /*reset*/) {}
  void GoToStartUp() {}
  void GoToWorldMap() {}
  void GoBackToCity() {}
  void GoToLevel(const LevelId&, const std::vector<BoosterName>&) {}

  // Its levels
  float CurProgress() const { return 0; }
  // Zero, so a caller dividing progress by the total must check it first.
  int TotalLevels() const { return 0; }
  RegionId CurRegionId() const { return {}; }
  RegionId CurKitsRegionId() const { return {}; }
  bool HasLevel(const LevelId&) const { return false; }
  bool IsLevelWasCompletedOnce(const LevelId&) const { return false; }
  // Locked for each id, in keeping with HasLevel, so no level looks playable.
  LevelProgressState GetLevelProgressState(const LevelId&) const { return LevelProgressState::Locked; }
  const EventLevelInfo* GetLevelInfo(const LevelId&) const { return nullptr; }
  const EventLevelInfo* GetCurrentLevelInfo() const { return nullptr; }
  const EventRegionInfo* FindCurRegionInfo() const { return nullptr; }
  const EventRegionInfo* FindCurExtraRegionInfo() const { return nullptr; }
  void ResetLevelState() {}
  // The outcome is dropped: a win, a loss and an abandoned level all leave things as they were.
  void ApplyFinishLevel(const SubLevelId&, std::span<const BoosterName>, bool /*win*/, bool /*abandon*/) {}

  // Its rewards
  bool HasUnrewardedSteps() const { return false; }
  // The default name lets callers ask about the current run without naming it; the reward is empty
  // either way.
  RewardInfo GetNextReward(const std::string& /*eventName*/ = {}) const { return {}; }
  RewardInfo GetLastReward() const { return {}; }
  RewardInfo GetSummaryRewards(const std::string& /*eventName*/) const { return {}; }
  int GetNextImmortality(const std::string& /*eventName*/ = {}) const { return 0; }
  int GetLastImmortality() const { return 0; }
};
