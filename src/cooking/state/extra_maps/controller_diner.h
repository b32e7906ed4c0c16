#pragma once

#include <optional>
#include <span>
#include <string>

#include "cooking/state/extra_maps/controller_stepped_map.h"
#include "framework/log/log_tags.h"
#include "ids/notice_message_types.h"

struct Reward_Collected;

/// The diner: a region's levels played one after another, where a loss costs nothing. A reached step is granted when
/// the map next opens and stays shown until collected; collecting the last one ends the run. Parked cars stand for the
/// levels won. Behind the `Diner` feature switch. docs/event_maps.md.
class Controller_Diner final : public Controller_Stepped_Map<Controller_Diner, DinerConfig> {
 public:
  static constexpr LevelType Type = LevelType::Diner;
  static constexpr const char* DefaultName = "Diner";
  static constexpr const char* DinerDefaultName = DefaultName;
  static constexpr int LogTag = Tag_Cooking_Log::Diner;
  static constexpr NoticeMessageTypes LoseNotice = NoticeMessageTypes::extra_content_lose;
  static constexpr bool WaitsForPendingEnd = true;

  using Controller_Stepped_Map::Controller_Stepped_Map;

  void PostLoad() override;
  void Reset() override;

  bool IsFeatureOn() const;
  /// Earlier runs open no shortcut past the unlock level.
  bool UnlocksByHistory() const { return false; }
  std::string DinerName() const { return CustomName(); }
  /// The region's levels.
  int TotalLevels() const;
  int LevelsCount() const { return TotalLevels(); }
  int TotalLevelsOf(const SteppedMapEventInfo& event) const;
  int MaxProgressLevel() const { return _maxProgressLevel; }
  int StepsCount() const { return CurEventRewardsCount(); }
  bool IsLevelWasCompletedOnce(const LevelId&) const { return false; }
  std::string GetNearestEventCityName() const;

  // Steps
  bool IsLastReward() const;
  bool HasUnrewardedSteps() const;
  bool NeedToEndLastEvent() const;
  bool IsUncollectedReward(const std::string& eventName) const;
  RewardInfo GetNextReward(const std::string& = {}) const;
  int GetNextImmortality(const std::string& = {}) const;
  RewardInfo GetLastReward() const;
  int GetLastImmortality() const;
  RewardInfo GetSummaryRewards(const std::string& eventName) const;
  /// The current run's step placed at that count of levels won; null when none is.
  const EventStepInfo* Step(int level) const;
  const RewardInfo& UncollectedReward() const { return _state.LastReward; }
  std::optional<EventStepInfo> TryAddReward(const std::string& eventName);
  std::optional<EventStepInfo> TryAddCurrentReward();
  /// On the map's start and on each open of a city map: grants a reached step, or shows one granted before.
  void ShowUncollectedRewards();
  void TryCompleteEvent();
  /// The finale has played: the run is won and over.
  void EndEventAction();

  // The car park
  bool IsCarsMoved() const { return _lvlShowedCars >= CurProgressLevel(); }
  void CarsMoved(bool moved) { _lvlShowedCars = CurProgressLevel() - 1 + (moved ? 1 : 0); }

  /// Off the map already, it only says so and goes on: the diner may be left from a city map.
  void GoToStartUp();

  void ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win, bool abandon);
  void ApplyEventEnd();
  void EndEvent();
  void ResetEvent(bool force);
  void DebugSetLevel(int level);

 private:
  friend class Controller_Stepped_Map<Controller_Diner, DinerConfig>;
  friend class Controller_Event_Map<Controller_Diner>;

  void CompleteStepReward(RewardInfo& reward, const std::string& eventName, int index, int steps) const;
  void OnEventStarted() { TryDownloadWindowBundle(); }
  bool ImagesReady() const { return true; }
  void OnMapStarting();
  void OnMapShown(bool first);
  void OnMapOpen(const Map_Open& e);
  void TryDownloadWindowBundle() const;
  void LogReward(const RewardInfo& reward, bool last) const;
  bool IsOnCookingMap() const;
  void OnRewardCollected(const Reward_Collected&) {}
  void OnRewardCollectedForStep(const Reward_Collected& e);

  int _lvlShowedCars = -1;
  int _maxProgressLevel = 0;
  /// The step just shown was the run's last. Not saved.
  bool _isLastReward = false;
  bool _waitsForStepCollect = false;
};
