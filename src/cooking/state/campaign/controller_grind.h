/*
 * Declares the controller that decides when a city's grind levels can be played and holds the step
 * in play. Regions say where such a level exists, while readiness and the wait are kept by city,
 * so starting one level makes its whole city rest. StartGrindLevel must come before
 * OnStepComplete, and the `Cur` getters describe the play that these two drive.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/grind_info.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"

struct Progress_StepChanged;

/// Grind levels: endless kitchens played against the clock, step after random step. After a play, those of the whole
/// city rest for a while.
class Controller_Grind final : public Controller_State<Controller_Grind> {
 public:
  using Controller_State::Controller_State;

  void PostInit() override;
  void Load(XmlNode node) override;
  // Catches up with the loaded progress, so that cities reached earlier get their entries without
  // waiting for a progress event.
  void PostLoad() override { OnProgressUpdated(); }
  void Save(XmlNode node) override;
  void Update() override;

  bool IsEnabled() const;
  TimeDelta FindRegionLevelTime() const;
  const std::vector<TimeReward>& FindTimeRewards() const;

  bool HasGrindLevel(const RegionId& regionId) const;
  bool IsGrindCityReady(std::string_view cityName) const;
  bool IsGrindLevelUnlocked(const RegionId& regionId) const;
  LevelId GetLevelId(const RegionId& regionId) const;
  LevelId GetFirstLevelId(std::string_view cityName) const;
  // A copy, so it does not follow later changes; a default timer where there is no grind level.
  OffTimer FindCurWaitTimer(const RegionId& regionId) const;

  /// Falls as the wait runs out.
  PriceInfo GetUnlockPrice(const std::string& cityName) const;
  void BuyCityUnlock(const std::string& cityName);
  void UnlockByAd(const std::string& cityName);

  /// Picks the first step and starts the wait.
  void StartGrindLevel(const RegionId& regionId);
  // Counts the step and replaces it, so pointers from CurSubLevelInfo then show the new one.
  void OnStepComplete(const LevelId& levelId);

  // The running play
  int CurTemplateIndex() const { return _curTemplateIndex; }
  int CurStep() const { return _curStep; }
  const LevelId& CurLevelId() const { return _curLevelId; }
  TimeDelta CurTipTimer() const { return _curTipTimer; }
  bool CurSubLevelInfoExist() const { return _step.has_value(); }
  /// Null without a step. The next step takes its place.
  const SubLevelInfo* CurSubLevelInfo() const { return _step ? &*_step : nullptr; }
  SubLevelId CurSubLevelInfoId() const { return _step ? _step->Id : SubLevelId(); }
  bool CurSubLevelInfoRecommendation() const { return _step && _step->Recommendation; }
  const SubLevelBalanceInfo* CurSubLevelBalanceInfo() const { return _stepBalance; }
  const std::vector<LevelTarget>& CurSubLevelInfoTargets() const;
  const std::vector<LevelLimit>& CurSubLevelInfoLimits() const;

 private:
  struct CityState {
    // True by default, so a newly reached city can be played at once.
    bool IsReady = true;
    OffTimer Timer;

    void Load(XmlNode node);
    void Save(XmlNode node) const;
  };

  bool IsWaiting(std::string_view cityName) const;
  void SetCityReady(const std::string& cityName, bool isReady);
  void PickStep(const LevelId& levelId);
  void OnProgressStepChanged(const Progress_StepChanged&);
  void OnProgressUpdated();
  void OnCityStateHadChanged(std::string_view cityName) const;

  // By city name. A missing entry means not yet open, which differs from resting.
  OrderedMap<std::string, CityState> _cities;
  // -1 until a step is picked; otherwise the template that the next pick should avoid.
  int _curTemplateIndex = -1;
  int _curStep = 0;
  LevelId _curLevelId;
  TimeDelta _curTipTimer;
  // Our own copy of the template, with its id changed to the running level.
  std::optional<SubLevelInfo> _step;
  // Not owned. Set and cleared together with `_step`.
  const SubLevelBalanceInfo* _stepBalance = nullptr;
};
