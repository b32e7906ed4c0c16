#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cooking/state/campaign/level_progress_state.h"
#include "cooking/state/campaign/progress_state.h"
#include "cooking/state/core/controller_state.h"
#include "ids/booster_name.h"

struct LevelInfo;
struct Map_RoadLockerStateChange;
struct PriceInfo;
struct RewardInfo;
struct Social_LoggedInChange;

/// Where the player stands in the campaign, what a level's result changes, and the one way to grant a cooking reward.
/// A level's "recommendation" is its key: it is earned with the marked sub-level, and opens the road ahead.
class Controller_Progress final : public Controller_State<Controller_Progress> {
 public:
  using Controller_State::Controller_State;

  void PostInit() override { _state.PostInit(); }
  void Load(XmlNode node) override { _state.Load(node); }
  void PostLoad() override;
  void Save(XmlNode node) override { _state.Save(node); }
  void Update() override;

  const LevelId& MaxLevelId() const { return _state.MaxLevel; }
  const RegionId& MaxRegionId() const { return MaxLevelId().RegionId(); }
  const std::string& MaxCityName() const { return MaxRegionId().CityName(); }
  int MaxLevelGlobalIndex() const { return MaxLevelId().GlobalIndex(); }
  const LevelId& UnlockedMaxLevelId() const { return _state.UnlockedMaxLevel; }
  const RegionId& UnlockedMaxRegionId() const { return UnlockedMaxLevelId().RegionId(); }
  const std::string& UnlockedMaxCityName() const { return UnlockedMaxRegionId().CityName(); }
  const LevelId& StartedMaxLevelId() const { return _state.StartedMaxLevel; }
  const SubLevelId& LastFinishSubLevelId() const { return _state.LastFinishSubLevel; }
  const LevelId& LastFinishLevelId() const { return LastFinishSubLevelId().LevelId(); }
  const RegionId& LastFinishRegionId() const { return LastFinishLevelId().RegionId(); }
  const std::string& LastFinishCityName() const { return LastFinishRegionId().CityName(); }
  const std::string& CompletedCityName() const { return _state.CompletedCity; }
  std::string CurrentCityName() const { return FirstCityCompleted() ? GetLastUnlockedCityName() : MaxCityName(); }

  int LastOpenedRoadLocker() const { return _state.LastOpenedRoadLocker; }
  void SetLastOpenedRoadLocker(int index) { _state.LastOpenedRoadLocker = index; }
  bool FirstCityCompleted() const { return _state.FirstCityCompleted; }
  void SetFirstCityCompleted(bool completed);
  bool LastCityCompleted() const { return _state.LastCityCompleted; }
  void SetLastCityCompleted(bool completed);
  bool ShowFactory() const { return _state.ShowFactory; }
  void SetShowFactory(bool shown) { _state.ShowFactory = shown; }
  bool IsLoginRewarded() const { return _state.LoginRewarded; }
  bool IsLoginAppear() const { return _state.LoginAppear; }
  void SetIsLoginAppear(bool appeared);
  const std::vector<int>& Ratings() const { return _state.Ratings; }
  void AddRating(int num);
  void ClearRating() { _state.Ratings.clear(); }
  int GetTotalWinCount() const { return _state.TotalWinCount; }

  // Levels
  /// Made on demand; null for a level that does not exist. Good until the next state is made.
  Progress::LevelState* FindLevelState(const LevelId& levelId);
  int GetLevelMaxScore(const LevelId& levelId) const;
  int GetLevelMaxSubLevel(const LevelId& levelId) const;
  /// The first sub-level that is not won, or else the last.
  int GetSubLevelIndexToPlay(const LevelInfo& level) const;
  void FillAllLevelsMaxScore(OrderedMap<LevelId, int>& result) const;
  bool IsSubLevelCompleted(const SubLevelId& subLevelId) const;
  /// At least one sub-level is won.
  bool IsLevelCompleted(const LevelId& levelId) const;
  LevelProgressState GetLevelProgressState(const LevelId& levelId) const;
  /// A sub-level is left to win.
  bool HasStepProgressForLevel(const LevelId& levelId) const;

  // Keys
  /// Whether the key is earned; with `force`, whether there is one to earn.
  bool HasRecommendationForLevel(const LevelId& levelId, bool force = false) const;
  /// The index of the sub-level that gives the key, or -1.
  int HasRecommendationInLevel(const LevelId& levelId) const;
  /// The same, for a level that must have one.
  int GetSubLevelIndexWithRecommendation(const LevelId& levelId) const;
  int GetRecommendationCountForCity(std::string_view cityName) const;
  /// The keys of the city up to and including that region.
  int GetMaxRecommendationCountForRegion(const RegionId& regionId) const;

  // Cities and regions
  bool IsCityCompleted(std::string_view cityName) const;
  bool IsCityOpened(std::string_view cityName) const;
  /// As `IsCityOpened`, without waiting for the player to confirm the end of the city before it.
  bool IsTargetCityOpened(std::string_view cityName) const;
  bool IsCityOpenedByMapName(std::string_view mapAreaName) const;
  std::string GetMapNameByAreaName(std::string_view areaName) const;
  /// The first city that is not completed, or else the last.
  std::string GetLastCityName() const;
  std::string GetLastUnlockedCityName() const;
  /// The last grade the map saw on the billboard, -1 for none.
  int GetRewardStateForBillboard(std::string_view cityName, int billboardIndex) const;
  void SetBillboardReward(std::string_view cityName, int billboardIndex, int rewardLevel);
  /// Whether the lobby's star of the billboard that stands at this level of the city has paid.
  bool IsCookStarPaid(std::string_view cityName, int cityLevelIdx) const;
  void SetCookStarPaid(std::string_view cityName, int cityLevelIdx);
  bool IsRewardedForRegion(const RegionId& regionId) const;
  bool IsLastRegionRewarded(std::string_view cityName) const;
  bool IsEndOfContentPlayer() const { return _isEndOfContentPlayer; }

  /// While a map starts, its road lockers report states that are not news.
  void SuppressRoadLockerStateHandler() { _isLockerHandlerSuppressed = true; }
  void RestoreRoadLockerStateHandler();

  // Results and rewards
  void ApplyStartLevel(const LevelId& levelId);
  /// Pays `score` as gold and uses the boosters up, win or lose.
  void ApplyFinishLevel(const LevelId& levelId, std::span<const BoosterName> boosters, bool win, bool abandon,
                        int score, int levelTime, bool extraShift);
  /// The doubling of a level's reward.
  void AppendLevelReward(const LevelId& levelId, int score, const PriceInfo& price);
  /// `immortality` is in minutes; `where` names the source for the statistics.
  void ApplyReward(const RewardInfo& reward, int immortality, const std::string& where);
  /// Also opens the next region.
  void CompleteRewardForRegion(const RegionId& regionId, int immortalityReward);
  /// A cheat.
  void ResetProgressToStart(std::string cityName);

 private:
  struct Result;

  const Progress::LevelState* PeekLevelState(const LevelId& levelId) const;
  const LevelId& GetLastLockerLevelId() const;
  void SetupLastLockerLevelId() const;
  bool IsCityOpened(std::string_view cityName, bool needsConfirmation) const;
  bool IsLevelUnlocked(const LevelId& levelId) const;
  bool IsFirstRegionLevelUnlocked(const LevelId& levelId) const;
  bool IsRegionLevelUnlocked(const LevelId& levelId) const;
  void UpdateUnlockedMaxLevel();
  /// False at the end of the content.
  bool ProgressStep();
  void OnCityProgress(std::string oldCity);
  void OnRoadLockerStateChange(const Map_RoadLockerStateChange&);

  void CheckMaxLevel();
  bool IsMaxLevelInvalid() const;
  void TryFixLastOpenedRoadLocker();
  void TryFixFirstCityCompleted();
  void CheckEndOfContentPlayer();
  void MergeStarRecordsByLevel();

  void ApplyFinishNormalLevel(const LevelInfo& level, const Result& result);
  void ApplyFinishGrindLevel(const LevelId& levelId, const Result& result);
  void ApplyFinishCommonLevel(const SubLevelId& subLevelId, const Result& result);
  void RecordScore(const LevelId& levelId, int score);
  void LevelStep(const LevelId& levelId);
  int CountFail(const LevelId& levelId);
  void OnLoggedInChange(const Social_LoggedInChange&);
  void CheckLoginReward();

  Progress::State _state;
  /// The first level after the last billboard passed. Every level before it counts as having its key.
  mutable LevelId _lastLockerLevelId;
  bool _waitFbLogin = false;
  bool _isEndOfContentPlayer = false;
  bool _isLockerHandlerSuppressed = true;
};
