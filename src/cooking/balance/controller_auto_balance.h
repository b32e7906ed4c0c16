#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cooking/balance/auto_balance_containers.h"
#include "cooking/state/config/sub_level_balance_info.h"
#include "cooking/state/core/controller_state.h"

struct Level_Lose;
struct Level_Win;

/// The classic auto-balance: steps a city's pace whenever its share of recent losses leaves the configured band.
/// The kitchen reads its values through `Distributor_Auto_Balance_Data`.
class Controller_Auto_Balance final : public Controller_State<Controller_Auto_Balance> {
 public:
  static constexpr int SignificantLevelCount = 9;
  static constexpr float DiffValueBase = 10, DiffValueOffset = 0;

  /// A city's band of losses.
  struct Params {
    float MinLoses = 0, MaxLoses = 0;
    int CheckLevelCount = SignificantLevelCount;
  };

  explicit Controller_Auto_Balance(Ref<IGameState> owner);
  ~Controller_Auto_Balance() override;

  void PostInit() override;
  void Load(XmlNode node) override { _state.Load(node); }
  void PostLoad() override;
  void Save(XmlNode node) override { _state.Save(node); }
  std::string ToString() const;

  /// The global settings.
  static const AutoBalanceInfo& Info();
  /// Of an event or a grind level.
  static bool IsCustomSubLevelId(const SubLevelId& id) { return id.IsCustomSubLevel() || id.IsGrindSubLevel(); }
  static int GetVisitorCountFromTime(float time, float spawn, float firstSpawn);

  bool IsEnabledForRegion(const RegionId& regionId) const;
  /// False, among other cases, for a sub-level with fixed orders.
  bool IsEnabledForSubLevel(const SubLevelId& subLevelId) const;
  /// Retunes the city. The kitchen calls it once, before it generates the sub-level.
  void BeforeLevelStart(const SubLevelId& subLevelId);

  void InitLevelContext(const SubLevelId& subLevelId) { GetCachedContext(subLevelId); }
  void SetLevelContextTargetGoal(int newTargetGoal) { _lastContext.TargetCount = newTargetGoal; }
  void SetCalculatedSpawn(const SubLevelId& id, TimeDelta value) { _spawnContainer.SetCalculatedSpawn(id, value); }

  // Without the auto-balance, these two fall back on the sub-level's own time, then on the common one.
  TimeDelta GetSpawnTime(const SubLevelId& subLevelId);
  TimeDelta GetWaitTime(const SubLevelId& subLevelId);
  float GetDensity(const SubLevelId& subLevelId);
  int GetPlusGoal(const SubLevelId& subLevelId);
  int GetTipsLevel(const SubLevelId& subLevelId);
  /// -1 without the auto-balance, and when the sub-level fixes its combo money.
  float GetComboLevel(const SubLevelId& subLevelId);
  int GetFixedCombo(const SubLevelId& subLevelId);
  bool IsWhiteSpawn(const SubLevelId& subLevelId) { return GetCachedContext(subLevelId).IsWhiteSpawn(); }
  bool IsWhiteDensity(const SubLevelId& subLevelId) { return GetCachedContext(subLevelId).IsWhiteDensity(); }
  /// From 0, the easiest, to `DiffValueBase`.
  float GetDifficultyValue(const SubLevelId& subLevelId);
  std::vector<std::string> GetDifficultyValues(const SubLevelId& subLevelId);

  std::optional<Params> GetCurrentParams(const std::string& cityName) const;
  /// The city's values, or the hardest ones.
  AutoBalance::State_Params GetCityParams(const std::string& cityName, bool isCustom = false);
  float GetWinRatio(const std::string& cityName);
  float GetLoseRatio(const std::string& cityName);
  int GetWinCountFromList(const std::string& cityName) { return WinRate(cityName).WinsCount(); }
  int GetCurrentCountFromList(const std::string& cityName) { return WinRate(cityName).PlayedLevelsCount(); }
  int GetDifficultyUp(const std::string& cityName) { return GetCityState(cityName).Stats.DifficultyUp; }
  int GetDifficultyDown(const std::string& cityName) { return GetCityState(cityName).Stats.DifficultyDown; }

  // For the debug panel.
  void SetDefaultValues();
  void SetTestCount(const std::string& cityName);
  void SetEasyValues(const std::string& cityName);
  void SetHardValues(const std::string& cityName);
  void ClearLastSubLevel() { _lastSubLevelId = SubLevelId::Empty(); }
  /// The testers' panel, made on first use; the common drawer of the debug menu draws it in every pass.
  void OnDebugGUI();

 private:
  template <class T>
  friend class Container_Auto_Balance;

  void OnLevelWin(const Level_Win& e);
  void OnLevelLose(const Level_Lose& e);
  /// An empty result is counted, but stays out of the window.
  void RecordResult(const SubLevelId& subLevelId, std::optional<bool> isWin);
  void Retune(const SubLevelId& subLevelId);
  void UpdateValues(bool difficultyUp, const SubLevelId& subLevelId);
  void ForceValues(const std::string& cityName, const AutoBalance::State_Params& values);
  LevelContext GetCachedContext(const SubLevelId& subLevelId);
  /// Made on first use.
  AutoBalance::CommonState& GetCityState(const std::string& cityName);
  Controller_Win_Rate& WinRate(const std::string& cityName) { return GetCityState(cityName).Stats.WinRate; }
  bool AddCityState(const std::string& cityName, const AutoBalance::CommonState& state);

  AutoBalance::State _state;
  /// Stands in for a city without a name, and is never saved.
  AutoBalance::CommonState _namelessCity;
  Container_Tips _tipsContainer{*this};
  Container_Combo _comboContainer{*this};
  Container_Spawn_Time _spawnContainer{*this};
  Container_Wait_Time _waitContainer{*this};
  Container_Density _densityContainer{*this};
  Container_Plus_Goal _plusGoalContainer{*this};

  SubLevelId _lastSubLevelId;
  SubLevelBalanceInfo::Type _lastSubLevelBalanceType = SubLevelBalanceInfo::Type::Unknown;
  /// Every step of a grind level has the same id, but its own target and pace.
  int _lastGrindTemplateIndex = -1;
  LevelContext _lastContext;
  std::function<void()> _debugDrawer;
};
