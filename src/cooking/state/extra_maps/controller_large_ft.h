#pragma once

#include <optional>
#include <span>
#include <string>

#include "cooking/delivery/event_image_loader.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_stepped_map.h"
#include "framework/log/log_tags.h"
#include "ids/notice_message_types.h"

struct Reward_Collected;

/// The large food truck: a long road of levels whose reward steps are checkpoints too, since a lost level sends the
/// player back to the first level after the last step reached. A step's prize is granted as the end window of a win
/// closes. docs/event_maps.md.
class Controller_Large_FT final : public Controller_Stepped_Map<Controller_Large_FT, LargeFTConfig> {
 public:
  static constexpr LevelType Type = LevelType::LargeFT;
  static constexpr const char* DefaultName = "LargeFT";
  static constexpr const char* LargeFoodTruckDefaultName = DefaultName;
  static constexpr int LogTag = Tag_Cooking_Log::LargeFT;
  static constexpr NoticeMessageTypes LoseNotice = NoticeMessageTypes::large_ft_lose;
  static constexpr bool WaitsForPendingEnd = false;

  using Controller_Stepped_Map::Controller_Stepped_Map;

  void PostLoad() override;

  bool IsFeatureOn() const { return true; }
  bool UnlocksByHistory() const { return _state.EverAppeared; }
  std::string LargeFoodTruckName() const { return CustomName(); }
  bool IsDefaultName() const { return LargeFoodTruckName() == DefaultName; }
  /// The last step's count: the road's length.
  int TotalLevels() const;
  int TotalLevelsOf(const SteppedMapEventInfo& event) const;
  bool IsLevelWasCompletedOnce(const LevelId& levelId) const;
  TimeDelta GetNearestDuration() const;
  /// The run that the calendar has on now, ended or not; empty without one.
  std::string GetGlobalEventName() const;
  /// The run's chef and dish for its start page, from the content server as the small truck's are.
  bool IsImagesDownloading() const { return _loader && _loader->IsImagesDownloading(); }
  Sprite GetDownloadedImage(FoodTruckImage kind) const { return _loader ? _loader->GetDownloadedImage(kind) : nullptr; }

  // Checkpoints
  int GetCurCheckpointIndex() const;
  int GerCurCheckpointStartLevel() const;
  bool IsStepAvailable(int index) const;
  bool IsNeedToShowLeaveLevelNotice() const;
  void ResetProgressToCheckPoint();

  // Steps
  bool HasUnrewardedSteps() const;
  bool NeedToEndLastEvent() const;
  RewardInfo GetRewardAllStep(const std::string& eventName) const;
  RewardInfo GetNextReward(const std::string& eventName = {}) const;
  int GetNextImmortality(const std::string& eventName = {}) const;
  RewardInfo GetLastReward() const { return GetNextReward(_state.LastEventName); }
  int GetLastImmortality() const { return GetNextImmortality(_state.LastEventName); }
  RewardInfo GetSummaryRewards(const std::string& eventName) const { return GetRewardAllStep(eventName); }
  std::optional<EventStepInfo> TryAddReward(const std::string& eventName);
  std::optional<EventStepInfo> TryAddCurrentReward();

  void ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win, bool abandon);
  void ApplyEventEnd();
  void EndEvent(bool force = false);
  void ResetEvent(bool force);

 private:
  friend class Controller_Stepped_Map<Controller_Large_FT, LargeFTConfig>;
  friend class Controller_Event_Map<Controller_Large_FT>;

  void CompleteStepReward(RewardInfo& reward, const std::string& eventName, int index, int steps) const;
  int CheckpointIndex() const;
  void OnEventStarted();
  /// Its notice waits for the pictures to be on their way.
  bool ImagesReady() const { return _loader && (_loader->IsImagesDownloading() || _loader->IsImagesDownloaded()); }
  void DownloadImages();
  void DownloadMapTag() const;
  void OnMapStarting() {}
  void OnMapShown(bool first);
  void OnRewardCollected(const Reward_Collected& e);

  Ref<Loader_Custom_Map_Image<FoodTruckImage>> _loader;
};
