/*
 * Tunes each city's difficulty by its recent results and hands out the pace of a sub-level. Win
 * and lose events go through `RecordResult` into the city's window and counters; the next
 * `BeforeLevelStart` weighs them in `Retune`, which may have `UpdateValues` push the containers
 * one way. The getters then ask those containers, passing the context that `GetCachedContext`
 * keeps for the last sub-level. City state is made on demand in `GetCityState`, so asking for a
 * ratio can already add a city and save.
 */
#include "cooking/balance/controller_auto_balance.h"

#include <algorithm>
#include <limits>

#include "base/math.h"
#include "cooking/balance/difficulty_calculated.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/debug_hooks.h"
#include "cooking/state/model/level_stats.h"
#include "events/level_events.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Auto_Balance);

namespace {

using AutoBalance::State_Params;

const std::string& CityOf(const SubLevelId& id) { return id.LevelId().RegionId().CityName(); }

const SubLevelBalanceInfo* BalanceOf(const SubLevelId& id) {
  return Controller_City::Instance()->GetSubLevelBalanceInfo(id);
}

// The member pointer lets spawn and wait share one rule: zero means not set, so a missing balance
// and a zero time both give `common`.
TimeDelta OwnTimeOr(const SubLevelId& id, TimeDelta SubLevelBalanceInfo::* time, TimeDelta common) {
  const SubLevelBalanceInfo* balance = BalanceOf(id);
  return balance && !(balance->*time).IsZero() ? balance->*time : common;
}

/// A win that needed a rescue says nothing about the player's skill.
bool WasRescued(const LevelStats* stats) {
  return stats && std::ranges::any_of(stats->UsedBoosters, [](BoosterName booster) {
           return booster == BoosterName::AdvComp || booster == BoosterName::Overtime || booster == BoosterName::Friend;
         });
}

// The cast comes before the division, so 4 of 9 gives 0.44 and not 0. With nothing played, both
// the win and the lose ratio are 0.
float ShareOf(int part, int whole) { return whole == 0 ? 0 : static_cast<float>(part) / whole; }

}  // namespace

Controller_Auto_Balance::Controller_Auto_Balance(Ref<IGameState> owner) : Controller_State(std::move(owner)) {}
Controller_Auto_Balance::~Controller_Auto_Balance() = default;

const AutoBalanceInfo& Controller_Auto_Balance::Info() { return Controller_Defs::Instance()->AutoBalanceInfo(); }

// With a time of 60, a first spawn at 2 and a spawn of 5, 58 / 5 - 1 is 10.6, so the result is 10.
// `spawn` must not be zero.
int Controller_Auto_Balance::GetVisitorCountFromTime(float time, float spawn, float firstSpawn) {
  return Math::FloorToInt((time - firstSpawn) / spawn - 1);
}

void Controller_Auto_Balance::PostInit() {
  _state = {{State_Params::Start(Info())}};
  Listen(&Controller_Auto_Balance::OnLevelLose);
  Listen(&Controller_Auto_Balance::OnLevelWin);
}

void Controller_Auto_Balance::PostLoad() {
  // One loaded city is enough to skip this; the others are then made by `GetCityState` on first
  // use, as is any opened city that follows a closed one in the walk below.
  if (!_state.Cities.empty()) return;
  const Controller_City& cities = *Controller_City::Instance();
  for (const CityInfo* city = cities.FirstCity(); city; city = cities.GetNextCity(city->Name)) {
    if (!Controller_Progress::Instance()->IsCityOpened(city->Name)) break;
    AddCityState(city->Name, _state);
  }
}

std::string Controller_Auto_Balance::ToString() const {
  std::string text;
  for (const auto& [name, city] : _state.Cities) {
    const State_Params& values = city.Params;
    text += Format(
        "['{0}'] WhiteSpawn: {1}, BlackSpawn: {2}, WhiteDensity: {3}, BlackDensity: {4}, PlusGoal: {5}, "
        "TipsLevel: {6}, Wait: {7}\n",
        name, values.WhiteSpawnTime.Sec(), values.BlackSpawnTime.Sec(), values.WhiteDensity, values.BlackDensity,
        values.PlusGoal, values.TipsLevel, values.WaitTime.Sec());
  }
  return text;
}

bool Controller_Auto_Balance::IsEnabledForRegion(const RegionId& regionId) const {
  return Controller_Defs::Instance()->HasCityBalanceInfo(regionId.CityName());
}

// A grind sub-level passes even when its city has no balance info, and a sub-level without a
// balance counts as enabled.
bool Controller_Auto_Balance::IsEnabledForSubLevel(const SubLevelId& subLevelId) const {
  if (!subLevelId.IsExists()) return false;
  if (!IsEnabledForRegion(subLevelId.LevelId().RegionId()) && !subLevelId.IsGrindSubLevel()) return false;
  const SubLevelBalanceInfo* balance = BalanceOf(subLevelId);
  return !balance || balance->Orders.empty();
}

// Results and retuning

void Controller_Auto_Balance::OnLevelWin(const Level_Win& e) {
  RecordResult(e.SubLevel, WasRescued(e.Stats.get()) ? std::nullopt : std::optional(true));
}

void Controller_Auto_Balance::OnLevelLose(const Level_Lose& e) { RecordResult(e.SubLevel, false); }

void Controller_Auto_Balance::RecordResult(const SubLevelId& subLevelId, std::optional<bool> isWin) {
  if (!IsEnabledForSubLevel(subLevelId) || subLevelId.IsCustomSubLevel()) return;
  AutoBalance::StatsState& stats = GetCityState(CityOf(subLevelId)).Stats;
  // An empty result leaves `LastWin` alone too, so `Retune` goes by the last result that counted.
  if (isWin.has_value()) {
    stats.LastWin = *isWin;
    *isWin ? stats.WinRate.AddWinStatistic() : stats.WinRate.AddLoseStatistic();
  }
  // Moves on for an empty result as well, since it spaces out the retuning and doesn't measure
  // skill. The wrapping sum pairs with the wrapping difference in `Retune`: from the largest int
  // to the smallest is still a step of 1.
  stats.CurrentCount = Math::WrappingAdd(stats.CurrentCount, 1);
  stats.LastSubLevel = subLevelId;
  Owner->Save();
}

void Controller_Auto_Balance::BeforeLevelStart(const SubLevelId& subLevelId) {
  // Asked separately because the next check lets grind sub-levels through in a city without
  // balance info, where `Retune` would have no band to compare with.
  if (!IsEnabledForRegion(subLevelId.LevelId().RegionId())) return;
  if (!IsEnabledForSubLevel(subLevelId) || subLevelId.IsCustomSubLevel()) return;
  Retune(subLevelId);
  Owner->Save();
}

// Moves at most one step. With a band of 0.2 to 0.5, 5 losses of 9 give 0.56 and ease the city if
// the last counted result was a loss; 1 of 9 gives 0.11 and hardens it if that result was a win.
void Controller_Auto_Balance::Retune(const SubLevelId& subLevelId) {
  const std::string& city = CityOf(subLevelId);
  AutoBalance::StatsState& stats = GetCityState(city).Stats;
  const std::optional<Params> band = GetCurrentParams(city);
  if (!band) return Log::TraceErrorFormat(Tag_Cooking_Log::AutoBalance, "Can't get balance info for {0}", city);
  if (stats.WinRate.PlayedLevelsCount() < band->CheckLevelCount) return;
  if (Math::WrappingSubtract(stats.CurrentCount, stats.LastCount) < Info().CountStep) return;

  // Moved before the verdict, so a share inside the band, or a last result that disagrees with the
  // trend, also costs a full `CountStep` of waiting.
  stats.LastCount = stats.CurrentCount;
  const float losses = GetLoseRatio(city);
  if (losses > band->MaxLoses) {
    if (!stats.LastWin) UpdateValues(false, subLevelId);
  } else if (losses < band->MinLoses && stats.LastWin) {
    UpdateValues(true, subLevelId);
  }
}

void Controller_Auto_Balance::UpdateValues(bool difficultyUp, const SubLevelId& subLevelId) {
  const LevelContext context = GetCachedContext(subLevelId);
  Base_Auto_Balance_Container* const containers[] = {&_tipsContainer, &_comboContainer,   &_spawnContainer,
                                                     &_waitContainer, &_densityContainer, &_plusGoalContainer};
  for (Base_Auto_Balance_Container* container : containers) container->Update(difficultyUp, context);

  AutoBalance::StatsState& stats = GetCityState(CityOf(subLevelId)).Stats;
  int& steps = difficultyUp ? stats.DifficultyUp : stats.DifficultyDown;
  // Restarts from 0 just short of the largest int, so the sum can't overflow.
  steps = steps >= std::numeric_limits<int>::max() - 1 ? 0 : steps + 1;
}

// The values of a sub-level

LevelContext Controller_Auto_Balance::GetCachedContext(const SubLevelId& subLevelId) {
  const SubLevelBalanceInfo* balance = BalanceOf(subLevelId);
  const SubLevelBalanceInfo::Type type = balance ? balance->BalanceType : SubLevelBalanceInfo::Type::Unknown;
  const int grindTemplate = subLevelId.IsGrindSubLevel() ? Controller_Grind::Instance()->CurTemplateIndex() : -1;
  // The id alone is too weak a key, because the balance type or the grind step can change under
  // it. A rebuild drops the goal set by `SetLevelContextTargetGoal`, so that call must follow
  // `InitLevelContext` for the same sub-level.
  if (subLevelId != _lastSubLevelId || type != _lastSubLevelBalanceType || grindTemplate != _lastGrindTemplateIndex) {
    _lastContext = LevelContext::Of(subLevelId);
    _lastSubLevelId = subLevelId;
    _lastSubLevelBalanceType = type;
    _lastGrindTemplateIndex = grindTemplate;
  }
  return _lastContext;
}

TimeDelta Controller_Auto_Balance::GetSpawnTime(const SubLevelId& id) {
  if (IsEnabledForSubLevel(id)) return _spawnContainer.GetValue(GetCachedContext(id));
  return OwnTimeOr(id, &SubLevelBalanceInfo::RegularSpawn, Controller_Defs::Instance()->Common().RegularSpawn);
}

TimeDelta Controller_Auto_Balance::GetWaitTime(const SubLevelId& id) {
  if (IsEnabledForSubLevel(id)) return _waitContainer.GetValue(GetCachedContext(id));
  return OwnTimeOr(id, &SubLevelBalanceInfo::Wait, Controller_Defs::Instance()->Common().Wait);
}

float Controller_Auto_Balance::GetDensity(const SubLevelId& id) {
  return IsEnabledForSubLevel(id) ? _densityContainer.GetValue(GetCachedContext(id)) : 0;
}

int Controller_Auto_Balance::GetPlusGoal(const SubLevelId& id) {
  return IsEnabledForSubLevel(id) ? _plusGoalContainer.GetValue(GetCachedContext(id)) : 0;
}

int Controller_Auto_Balance::GetTipsLevel(const SubLevelId& id) {
  return IsEnabledForSubLevel(id) ? _tipsContainer.GetValue(GetCachedContext(id)) : 0;
}

float Controller_Auto_Balance::GetComboLevel(const SubLevelId& id) {
  return IsEnabledForSubLevel(id) ? _comboContainer.GetValue(GetCachedContext(id)) : -1;
}

int Controller_Auto_Balance::GetFixedCombo(const SubLevelId& id) {
  // A combo level of 0 is a real level and rules out the fixed amount; only a negative one lets it
  // through.
  if (!IsEnabledForSubLevel(id) || GetComboLevel(id) >= 0) return 0;
  const SubLevelBalanceInfo* balance = BalanceOf(id);
  return balance ? balance->Combo : 0;
}

float Controller_Auto_Balance::GetDifficultyValue(const SubLevelId& id) {
  return Difficulty_Calculated::GetTotalValue(GetCachedContext(id));
}

std::vector<std::string> Controller_Auto_Balance::GetDifficultyValues(const SubLevelId& id) {
  return Difficulty_Calculated::DescribeValues(GetCachedContext(id));
}

// Cities

std::optional<Controller_Auto_Balance::Params> Controller_Auto_Balance::GetCurrentParams(
    const std::string& cityName) const {
  const CityBalanceInfo* band = Controller_Defs::Instance()->FindCityBalanceInfo(cityName);
  // Only the two limits come from the config; `CheckLevelCount` keeps its default of 9.
  return band ? std::optional(Params{band->MinLoses, band->MaxLoses}) : std::nullopt;
}

State_Params Controller_Auto_Balance::GetCityParams(const std::string& cityName, bool isCustom) {
  return isCustom ? State_Params::Hardest(Info()) : GetCityState(cityName).Params;
}

float Controller_Auto_Balance::GetWinRatio(const std::string& cityName) {
  const Controller_Win_Rate& rate = WinRate(cityName);
  return ShareOf(rate.WinsCount(), rate.PlayedLevelsCount());
}

float Controller_Auto_Balance::GetLoseRatio(const std::string& cityName) {
  const Controller_Win_Rate& rate = WinRate(cityName);
  return ShareOf(rate.LosesCount(), rate.PlayedLevelsCount());
}

AutoBalance::CommonState& Controller_Auto_Balance::GetCityState(const std::string& cityName) {
  if (AutoBalance::CommonState* known = _state.Cities.Find(cityName)) return *known;
  AutoBalance::CommonState fresh{State_Params::Start(Info())};
  fresh.Stats.WinRate.SetSignificantLevelCount(SignificantLevelCount);
  return AddCityState(cityName, fresh) ? _state.Cities.At(cityName) : _namelessCity = fresh;
}

bool Controller_Auto_Balance::AddCityState(const std::string& cityName, const AutoBalance::CommonState& state) {
  if (cityName.empty()) {
    Log::TraceError(Tag_Cooking_Log::AutoBalance, "Trying to add city state with empty name");
    return false;
  }
  // A known city keeps its state and causes no save, yet still counts as success.
  if (_state.Cities.TryAdd(cityName, state)) Owner->Save();
  return true;
}

// Debugging

void Controller_Auto_Balance::SetDefaultValues() {
  // Drops the cities as well; each gets starting values again when next asked for.
  _state = {{State_Params::Start(Info())}};
  Owner->Save();
}

void Controller_Auto_Balance::SetTestCount(const std::string& cityName) {
  GetCityState(cityName).Stats.CurrentCount = Info().StartCount;
  Owner->Save();
}

void Controller_Auto_Balance::SetEasyValues(const std::string& cityName) {
  ForceValues(cityName, State_Params::Easiest(Info()));
}

void Controller_Auto_Balance::SetHardValues(const std::string& cityName) {
  ForceValues(cityName, State_Params::Hardest(Info()));
}

void Controller_Auto_Balance::ForceValues(const std::string& cityName, const State_Params& values) {
  AutoBalance::CommonState& city = GetCityState(cityName);
  // `Retune` waits for a full window, so a short one is filled here. 9 / 2 is 4, which gives 4
  // losses and then 5 wins.
  if (city.Stats.WinRate.PlayedLevelsCount() < SignificantLevelCount) {
    std::vector<int> lossesThenWins(SignificantLevelCount / 2, 0);
    lossesThenWins.resize(SignificantLevelCount, 1);
    // Nothing is trimmed yet: with 3 results already there the window holds 12, and the next
    // result cuts it back to the latest 9.
    city.Stats.WinRate.AddPlayedStatistic(lossesThenWins);
  }
  city.Params = values;
  Owner->Save();
}

void Controller_Auto_Balance::OnDebugGUI() {
  // Tries again in each pass until a hook is registered, then keeps the drawer it made.
  if (const auto make = DebugHooks::Registered().AutoBalanceColumn; !_debugDrawer && make) _debugDrawer = make(*this);
  if (_debugDrawer) _debugDrawer();
}
