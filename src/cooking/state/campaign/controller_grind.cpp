/*
 * Opens a city's grind levels, puts them to rest when one is started, and feeds the running play
 * with random steps. Progress adds a city to `_cities` when its first level is reached.
 * StartGrindLevel then picks a step and makes the city wait, until Update, a purchase or an ad
 * readies it through SetCityReady. Each finished step is replaced by another template, which goes
 * on to Controller_Level. The save holds readiness and timer by city; the running play stays in
 * memory.
 */
#include "cooking/state/campaign/controller_grind.h"

#include <algorithm>

#include "base/math.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "events/progress_events.h"
#include "framework/collections.h"
#include "utils/cooking/rand_utils.h"

namespace {

const Controller_City& Cities() { return *Controller_City::Instance(); }
const GrindInfo& Rules() { return Controller_Defs::Instance()->Defs().Grind; }

/// -1 for a region that configures none.
int MinLevelOf(const RegionInfo* region) { return region && region->GrindLevel ? region->GrindLevel->MinLevel : -1; }

bool IsReached(const LevelId& levelId) {
  return levelId.IsExists() && levelId.IsLessOrEquals(Controller_Progress::Instance()->MaxLevelId());
}

// A city's own wait wins; one that is zero, or a city that is not found, falls back to the common
// wait.
TimeDelta WaitOf(std::string_view cityName) {
  const CityInfo* city = Cities().GetCityByName(cityName);
  return city && !city->GrindInfo.Wait.IsZero() ? city->GrindInfo.Wait : Rules().Wait;
}

// Rounded down so that the price moves by whole minutes, yet a float so that the division in
// GetUnlockPrice keeps its fraction.
float WholeMinutes(TimeDelta time) { return static_cast<float>(Math::FloorToInt(time.Span.TotalMinutes())); }

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Grind);

void Controller_Grind::CityState::Load(XmlNode node) {
  Timer.Load(node);
  IsReady = node.GetAttrValue("ready", true);
}

void Controller_Grind::CityState::Save(XmlNode node) const {
  Timer.Save(node);
  node.AddAttrValue("ready", IsReady);
}

void Controller_Grind::PostInit() { Listen(&Controller_Grind::OnProgressStepChanged); }

void Controller_Grind::Load(XmlNode node) { _cities = node.LoadNodeDict<CityState>("city"); }

void Controller_Grind::Save(XmlNode node) { node.SaveNodeDict("city", _cities); }

void Controller_Grind::Update() {
  for (auto& [name, city] : _cities) {
    if (city.IsReady) continue;
    // The loop walks `_cities` here, which works because SetCityReady changes an existing entry
    // and neither adds nor removes one.
    if (city.Timer.CheckAndRewind() > 0) SetCityReady(name, true);
    EventManager::Fire(Grind_TimerChange{name, OffTimer::IsAvailable(), city.Timer.NextTickDelta()});
  }
}

bool Controller_Grind::IsEnabled() const { return Rules().Enabled; }

TimeDelta Controller_Grind::FindRegionLevelTime() const { return Rules().LevelTime; }

const std::vector<TimeReward>& Controller_Grind::FindTimeRewards() const { return Rules().Rewards; }

// A MinLevel of 0 does not count here, and the city must have an entry, which OnProgressUpdated
// adds.
bool Controller_Grind::HasGrindLevel(const RegionId& regionId) const {
  return MinLevelOf(Cities().GetRegion(regionId)) > 0 && _cities.Contains(regionId.CityName());
}

bool Controller_Grind::IsGrindCityReady(std::string_view cityName) const {
  return MemberOrEmpty(_cities.Find(cityName), &CityState::IsReady);
}

bool Controller_Grind::IsWaiting(std::string_view cityName) const {
  // A city without an entry is not waiting but not yet open, so neither spoons nor an ad can
  // unlock it.
  return _cities.Contains(cityName) && !IsGrindCityReady(cityName);
}

bool Controller_Grind::IsGrindLevelUnlocked(const RegionId& regionId) const {
  const int minLevel = MinLevelOf(Cities().GetRegion(regionId));
  // MinLevel is an index within this same region: the player must have reached that level of it.
  return minLevel >= 0 && IsReached({regionId, minLevel});
}

LevelId Controller_Grind::GetLevelId(const RegionId& regionId) const {
  const RegionInfo* region = Cities().GetRegion(regionId);
  // A region has at most one grind level, so its index is fixed at 0 and the type sets it apart
  // from the normal level 0.
  return region && region->GrindLevel ? LevelId(regionId, 0, LevelType::Grind) : LevelId();
}

LevelId Controller_Grind::GetFirstLevelId(std::string_view cityName) const {
  for (const RegionInfo& region : Cities().GetCityRegions(cityName)) {
    if (HasGrindLevel(region.Id)) return GetLevelId(region.Id);
  }
  return {};
}

OffTimer Controller_Grind::FindCurWaitTimer(const RegionId& regionId) const {
  // HasGrindLevel has already checked that the city has an entry, which At counts on.
  return HasGrindLevel(regionId) ? _cities.At(regionId.CityName()).Timer : OffTimer();
}

PriceInfo Controller_Grind::GetUnlockPrice(const std::string& cityName) const {
  if (!Cities().HasCity(cityName)) return {};
  const CityState* city = _cities.Find(cityName);
  const float wait = WholeMinutes(WaitOf(cityName));
  // The part of the wait still to run. Without an entry, or with a wait under a minute, it is 0,
  // which avoids a division by zero and gives the lowest price.
  const float shareLeft = city && wait > 0 ? WholeMinutes(city->Timer.NextTickDelta()) / wait : 0;
  const auto amount = [&](int PriceInfo::* currency) {
    const float least = static_cast<float>(Rules().MinPrice.*currency);
    // With prices from 10 to 50 and 45 of 60 minutes left, the share is 0.75 and the price 40.
    return Math::FloorToInt(Math::Lerp(least, static_cast<float>(Rules().MaxPrice.*currency), shareLeft));
  };
  return {cityName, amount(&PriceInfo::Gold), amount(&PriceInfo::Real), amount(&PriceInfo::ExtraLevelPoints)};
}

void Controller_Grind::BuyCityUnlock(const std::string& cityName) {
  if (!IsWaiting(cityName)) return;
  // Read once, so that the amount checked, taken and reported is the same.
  const PriceInfo price = GetUnlockPrice(cityName);
  if (!Controller_Balance::Instance()->IsEnough(price)) return;
  // Lives until the method returns, so it spans both the payment and the unlocking.
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  Controller_Balance::Instance()->SubBalance(price, "");
  SetCityReady(cityName, true);
  Controller_Statistics::Instance()->GrindLevelSpeedup(cityName, price.Real);
}

void Controller_Grind::UnlockByAd(const std::string& cityName) {
  if (!IsWaiting(cityName)) return;
  SetCityReady(cityName, true);
  // SetCityReady does not save, so its callers see to that.
  Owner->Save();
}

void Controller_Grind::SetCityReady(const std::string& cityName, bool isReady) {
  // The city must have an entry; each caller has checked this or is iterating over the entries.
  CityState& city = _cities.At(cityName);
  city.IsReady = isReady;
  // Only going to rest starts a new timer, with the wait configured at that moment. Becoming ready
  // leaves the old one as it is.
  if (!isReady) city.Timer = OffTimer(WaitOf(cityName));
  OnCityStateHadChanged(cityName);
}

void Controller_Grind::StartGrindLevel(const RegionId& regionId) {
  if (!HasGrindLevel(regionId) || !IsGrindLevelUnlocked(regionId) || !IsGrindCityReady(regionId.CityName())) return;
  // No template has been played yet, so the first pick excludes none.
  _curTemplateIndex = -1;
  _curStep = 0;
  _curLevelId = GetLevelId(regionId);
  PickStep(_curLevelId);
  _curTipTimer = Rules().TipTimer;
  // Last, because it fires events: by then the step and the tip timer of the new play are in
  // place.
  SetCityReady(regionId.CityName(), false);
}

void Controller_Grind::OnStepComplete(const LevelId& levelId) {
  ++_curStep;
  // Must come before the update below, which hands over the new step and its balance.
  PickStep(levelId);
  Controller_Level::Instance()->UpdateSubLevelInfo(CurSubLevelInfo(), _stepBalance);
}

void Controller_Grind::PickStep(const LevelId& levelId) {
  const std::vector<SubLevelInfo>& templates = Rules().Templates;
  if (templates.empty()) {
    // Step and balance are cleared together, so that a balance is not left without its step.
    _step.reset();
    _stepBalance = nullptr;
    return;
  }
  // Parentheses choose the constructor with a count: no elements before the first pick, else one,
  // the last index. It is passed so that a template does not follow itself.
  const std::vector<int> previous(_curTemplateIndex >= 0 ? 1 : 0, _curTemplateIndex);
  _curTemplateIndex = RandUtils::GetRandomInt(0, static_cast<int>(templates.size()), previous);
  // Every step gets sub-level 0 of the same grind level; `_curStep` is what tells them apart.
  _step = templates[_curTemplateIndex].Clone({levelId, 0});
  _stepBalance = &Distributor_Auto_Balance_Data::GetGrindBalance(*_step);
}

const std::vector<LevelTarget>& Controller_Grind::CurSubLevelInfoTargets() const {
  return MemberOrEmpty(CurSubLevelInfo(), &SubLevelInfo::Targets);
}

const std::vector<LevelLimit>& Controller_Grind::CurSubLevelInfoLimits() const {
  return MemberOrEmpty(CurSubLevelInfo(), &SubLevelInfo::Limits);
}

void Controller_Grind::OnProgressStepChanged(const Progress_StepChanged&) { OnProgressUpdated(); }

void Controller_Grind::OnProgressUpdated() {
  for (const CityInfo* city : Cities().GetPlayableCities()) {
    if (std::ranges::none_of(city->Regions, [](const RegionInfo& region) { return MinLevelOf(&region) > 0; })) continue;
    // TryAdd leaves an existing entry alone, so new progress does not cut a wait short. A new
    // entry starts out ready.
    if (IsReached({city->Name, 0, 0})) _cities.TryAdd(city->Name, {});
    OnCityStateHadChanged(city->Name);
  }
}

// Readiness belongs to the city but the event names a region, so one change fires once for each
// unlocked region.
void Controller_Grind::OnCityStateHadChanged(std::string_view cityName) const {
  for (const RegionInfo& region : Cities().GetCityRegions(cityName)) {
    if (IsGrindLevelUnlocked(region.Id)) {
      EventManager::Fire(Grind_StateChange{region.Id, true, IsGrindCityReady(cityName)});
    }
  }
}
