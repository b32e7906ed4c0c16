#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cooking/state/config/level_target.h"
#include "cooking/state/core/controller_state.h"
#include "framework/time/time_delta.h"
#include "ids/booster_name.h"
#include "ids/price_info.h"
#include "ids/sub_level_id.h"

struct AliasInfo;
struct DishInfo;
struct FoodInfo;
struct LevelInfo;
struct LevelStats;
struct MachineInfo;
struct RegionInfo;
struct SubLevelBalanceInfo;
struct SubLevelInfo;
struct SubMachineInfo;

/// The one level that is running: starts it, answers the kitchen's questions about it, and hands its result on.
/// A finished level still counts as running until the player has left it. Of all this only the lobby stars that
/// are owed are saved.
class Controller_Level final : public Controller_State<Controller_Level> {
 public:
  using Controller_State::Controller_State;

  // Starting
  /// Plays the first sub-level that is not won, or else the last. Throws for a level that does not exist.
  void StartLevel(const LevelId& levelId, bool extraShift = false, const std::vector<BoosterName>& boosters = {},
                  bool forceLoading = false);
  void StartSubLevel(LevelId levelId, SubLevelId subLevelId, bool extraShift = false,
                     const std::vector<BoosterName>& boosters = {}, bool forceLoading = false);
  void StartMaxLevel();
  /// Makes it the running one without a scene change.
  void SetDebugCurSubLevelId(const SubLevelId& subLevelId);
  /// A grind level has moved on to this step.
  void UpdateSubLevelInfo(const SubLevelInfo* step, const SubLevelBalanceInfo* balance);

  // Finishing and leaving
  /// Throws when no level runs. `stats` may be null.
  void FinishLevel(bool win, bool abandon, bool limitFail, const std::shared_ptr<LevelStats>& stats);
  /// Leaves without a result, and gives the staked life back.
  void RestartCurrentLevel();
  /// Back to the map the level was started from, or to the lobby for one started there.
  void GoToMap();
  /// Whether `GoToMap` leads to the lobby.
  bool EndsInLobby() const;
  void GoToMap(const std::string& cityName);
  void GoToUpgrade(LevelId levelId);
  void GoToStartUp();
  void GoToStart(bool reset);
  void ClearLevelInfo();
  /// A won level's lobby star, for when the kitchen has no lobby to give it to. It is kept with the result, so
  /// that closing the game on the result window loses neither, and the lobby's map takes it at its next start.
  void OweLobbyStar() { ++_owedStars; }
  int OwedLobbyStars() const { return _owedStars; }

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void Update() override;

  // What is running. Without a level the ids are empty and the records null.
  bool IsLevelActive() const { return _curSubLevelId.IsExists(); }
  bool IsLevelFinished() const { return _isLevelFinished; }
  bool IsLevelExtraShift() const { return IsLevelActive() && _curExtraShift; }
  const SubLevelId& CurSubLevelId() const;
  const LevelId& CurLevelId() const { return CurSubLevelId().LevelId(); }
  const RegionId& CurRegionId() const { return CurLevelId().RegionId(); }
  const std::string& CurCityName() const { return CurRegionId().CityName(); }
  const LevelId& LastLevelId() const { return _lastLevelId; }
  const PriceInfo& CurSubLevelReward() const { return _infos.Reward; }
  const LevelInfo* CurLevelInfo() const { return _infos.Level; }
  const RegionInfo* CurRegionInfo() const { return _infos.Region; }
  /// Winning gives the level's key.
  bool CurRecommendation() const { return _curRecommendation; }
  bool IsCurSubLevelInfoExist() const { return _infos.SubLevel; }
  SubLevelId CurSubLevelInfoId() const;
  bool CurSubLevelHasRecommendation() const;
  const SubLevelBalanceInfo* CurSubLevelBalanceInfo() const { return _infos.Balance; }
  const std::vector<LevelTarget>& CurSubLevelInfoTargets() const;
  const LevelTarget* CurSubLevelInfoFirstTarget() const;
  const std::vector<LevelLimit>& CurSubLevelInfoLimits() const;
  /// Throws when no level runs.
  bool CanLoseLive() const;
  bool HasSpoonsReward() const;
  bool CanRewardChestTickets() const;
  bool CanRewardBattlePassPoints() const;

  // Boosters
  bool TryAddCurBooster(BoosterName booster);
  bool HasCurBooster(BoosterName booster) const;
  void AddTransientBooster(BoosterName booster);
  void RemoveTransientBooster(BoosterName booster);
  void UseBoosterInGame(BoosterName booster) { _boosters.Used.push_back(booster); }
  void UseBoosterOnLose(BoosterName booster) { _boosters.OnLose.push_back(booster); }
  bool AnyCurBooster() const;
  int GetBoosterUseCount(BoosterName booster) const;
  bool IsEndlessBoosterUse(BoosterName booster) const;
  int GetBoosterCollectedCount(BoosterName booster) const;
  PriceInfo PriceBoosterDecorator(const PriceInfo& price) const;
  int GoldBoosterDecorator(int gold) const;
  TimeDelta MachineTimeBoosterDecorator(TimeDelta time) const;
  TimeDelta MachineTimeBoosterDecorator(const SubMachineInfo& info) const;
  static bool IsBoosterRecommended(BoosterName booster, const SubLevelId& subLevelId);
  static bool IsBoosterRecommended(BoosterName booster, const std::vector<LevelLimit>& limits,
                                   const LevelTarget* target);
  bool IsCurBoosterRecommended(BoosterName booster) const { return IsBoosterRecommended(booster, CurSubLevelId()); }

  // The region's kitchen. An unknown name gives null or zero.
  const MachineInfo* FindCurMachineInfo(std::string_view machineName) const;
  const FoodInfo* FindCurFoodInfo(std::string_view foodName) const;
  const DishInfo* FindCurDishInfo(std::string_view dishName) const;
  const AliasInfo* FindCurAliasInfo(std::string_view aliasName) const;
  bool IsCurUpgradeExistsOrExtraContent(std::string_view upgradeName) const;
  int FindCurUpgradeLevel(std::string_view upgradeName) const;
  bool IsCurKitLocked(std::string_view kitName) const;
  TimeDelta GetCookingTimeForLevel(std::string_view machineType, int upgradeLevel) const;
  TimeDelta GetCurCookingTime(std::string_view machineType) const;
  TimeDelta GetCookingTimeWithoutBooster(std::string_view machineType) const;
  TimeDelta GetCurOvercookBaseTime(std::string_view machineType) const;
  float GetCurProduceRatio(std::string_view machineName) const;
  TimeDelta GetMinCookTemper(std::string_view machineType) const;
  TimeDelta GetMaxCookTemper(std::string_view machineType) const;
  TimeDelta GetMinTemperGreenForLevel(std::string_view machineType, int upgradeLevel) const;
  TimeDelta GetMaxTemperGreenForLevel(std::string_view machineType, int upgradeLevel) const;

  // Pace, pay and goals
  TimeDelta CurLevelTipTimer() const;
  TimeDelta CurLevelFirstSpawn() const;
  bool IsCurLevelForeverWait() const;
  int LikeCost() const;
  int DishCost() const;
  bool HasCurTarget(LevelTarget::Types type) const;
  bool HasCurLimit(LevelLimit::Types type) const { return HasLimit(CurSubLevelInfoLimits(), type); }
  static bool HasLimit(const std::vector<LevelLimit>& limits, LevelLimit::Types type);
  static bool HasTarget(const LevelTarget* target, LevelTarget::Types type) { return target && target->Type == type; }
  bool IsComboMode() const { return HasTarget(CurSubLevelInfoFirstTarget(), LevelTarget::Types::Combo); }
  bool HasSuperComboWithQuickType() const;
  /// The first combo level that pays. They count from 1.
  int GetMinComboLevel() const;
  int GetMaxComboLevel() const;
  PriceInfo GetComboLevelReward(int level, bool applyBooster) const;
  int CalculateMaxScores(const LevelId& levelId) const;
  int CalculateMaxScores(const LevelInfo& info, int subLevelIndex) const;

  // What to play after a win; the empty id for nothing
  LevelId NextLevelId() const { return FindNextLevelId(CurLevelId()); }
  bool CanContinue() const { return NextLevelId().IsExists(); }
  static LevelId FindNextLevelId(const LevelId& levelId);
  /// The same, as for a level of the campaign.
  static LevelId TryFindNextLevelId(const LevelId& levelId);
  static LevelId FindNextUncompletedLevelId(const LevelId& levelId);
  static LevelId FindFirstLevelIdWithoutTicket(const LevelId& levelId);
  /// Behind a road locker that is still shut.
  static bool IsLevelLocked(const LevelId& levelId);

 private:
  struct Infos {
    PriceInfo Reward;
    const RegionInfo* Region = nullptr;
    const LevelInfo* Level = nullptr;
    const SubLevelInfo* SubLevel = nullptr;
    const SubLevelBalanceInfo* Balance = nullptr;
  };

  struct BoostersStatus {
    /// Brought along or added during play. These are the ones that the finish uses up.
    std::vector<BoosterName> Standard;
    std::vector<BoosterName> Endless;
    /// Active for a while.
    std::vector<BoosterName> Transient;
    /// From the kitchen's buttons, and from the offer after a loss.
    std::vector<BoosterName> Used;
    std::vector<BoosterName> OnLose;
  };

  struct Outcome;

  bool RequireLevel(const char* operation) const;
  bool MayStart(const char* operation, bool forceLoading) const;
  void SetupBoostersStatus(const std::vector<BoosterName>& boosters);
  void SetupInfos();
  void ClearWhenMapStarts();
  void QueueEndOnMap(bool win) const;
  void QueueOutcomeOnMap(bool win) const;
  void CompleteStats(LevelStats& stats, bool win) const;
  void GrantEventRewards(bool win) const;
  void RecordResult(const Outcome& outcome);
  void AnnounceResult(const Outcome& outcome) const;
  const SubMachineInfo* FindCurSubMachineInfo(std::string_view machineType, int upgradeLevel) const;
  const float* FindActiveBoosterValue(BoosterName booster) const;
  const std::vector<PriceInfo>& ComboRewards() const;

  SubLevelId _curSubLevelId;
  LevelId _lastLevelId;
  Infos _infos;
  BoostersStatus _boosters;
  bool _curExtraShift = false;
  bool _curRecommendation = false;
  bool _isLevelFinished = false;
  /// From a city's map scene, rather than from the lobby's region popup: the way back leads there.
  bool _startedFromMapScene = false;
  int _owedStars = 0;
};
