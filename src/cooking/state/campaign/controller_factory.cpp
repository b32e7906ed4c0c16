/*
 * Fills one batch of cakes when a saved timer runs out, and passes it to the boosters when it is
 * collected. The waiting batch and the cakes held are two separate counts: Update, an upgrade or a
 * restore sets the first to the level's income, and DropCakes moves what fits into the second and
 * starts a new period. Prices, incomes and capacity are looked up in the definitions on demand, so
 * the save holds just the unlock flag, level, batch and timer. Methods that spend spoons or pay
 * out cakes hold a Group_Claim while they do so.
 */
#include "cooking/state/campaign/controller_factory.h"

#include <algorithm>

#include "base/math.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "economy/shared_economy.h"
#include "events/progress_events.h"
#include "framework/collections.h"

namespace {

// Finishing a batch gets this many spoons cheaper each time this many minutes have passed.
constexpr int RestorePriceStep = 5;
constexpr int RestorePriceStepMinutes = 30;

const FactoryInfo& Rules() { return Controller_Defs::Instance()->Defs().Factory; }

// The member pointer picks the column, so price, income and capacity share one lookup by level
// index.
template <class T>
const T& AtLevel(int level, T FactoryLevel::* member) {
  return MemberOrEmpty(FindByIndex(Rules().Levels, level), member);
}

int CakesHeld() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes); }

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Factory);

void Controller_Factory::Load(XmlNode node) {
  _state.Unlocked = node.GetAttrValue("unlocked", false);
  _state.Level = node.GetAttrValue("level", 0);
  _state.Cakes = node.GetAttrValue("cakes", 0);
  _state.CakesTimer.Load(node);
  AnnounceCakes();
  AnnounceTimer();
}

void Controller_Factory::Save(XmlNode node) {
  node.AddAttrValue("unlocked", _state.Unlocked);
  node.AddAttrValue("level", _state.Level);
  node.AddAttrValue("cakes", _state.Cakes);
  _state.CakesTimer.Save(node);
}

void Controller_Factory::Update() {
  // Any result above zero sets the batch to one income; it is neither multiplied nor added to what
  // waits, so an uncollected batch does not grow.
  if (_state.CakesTimer.CheckAndRewind() > 0) {
    _state.Cakes = CakesIncome();
    AnnounceCakes();
    Owner->Save();
  }
  const int seconds = CakesTimer().Span.Seconds();
  // Fires only when the seconds differ from the last call, not on each update. While a batch waits
  // the span is zero, so the event falls silent.
  if (std::exchange(_lastTimerSeconds, seconds) != seconds) AnnounceTimer();
}

bool Controller_Factory::IsDisabled() const { return !Rules().IsEnabled; }

// Not const, because the answer is latched: once true, the condition is not looked at again, even
// if the definitions change.
bool Controller_Factory::IsUnlocked() {
  if (_state.Unlocked) return true;
  const Controller_Progress& progress = *Controller_Progress::Instance();
  const LevelId level = LevelId::FromGlobalIndex(Rules().MinLevel);
  _state.Unlocked =
      level.IsExists() && level.IsLessOrEquals(progress.MaxLevelId()) && progress.HasRecommendationForLevel(level);
  if (_state.Unlocked) {
    // The load set the period before a new player's first launch was known, so the first batch takes it afresh.
    _state.CakesTimer.ResetToCurrent();
    _state.CakesTimer.UpdateDelta(GetCakesTime());
  }
  return _state.Unlocked;
}

// Levels count from 0, so five records give 4. An empty table gives -1, which makes level 0 count
// as the maximum and blocks upgrades.
int Controller_Factory::MaxLevel() const { return static_cast<int>(Rules().Levels.size()) - 1; }

PriceInfo Controller_Factory::UpgradePrice() const {
  // A record holds the price of leaving its level. The last level has nothing to leave for, so it
  // shows the price before it: with five records, level 4 reads record 3.
  return AtLevel(Level() >= 0 && !IsMaxLevel() ? Level() : MaxLevel() - 1, &FactoryLevel::Price);
}

bool Controller_Factory::IsCanUpgrade() const {
  // A zero price means that no upgrade is on offer, not that it is free.
  return !IsMaxLevel() && !UpgradePrice().IsZero() && Controller_Balance::Instance()->IsEnough(UpgradePrice());
}

bool Controller_Factory::TryUpdate(std::string_view cityName) {
  if (!IsCanUpgrade()) return false;
  // The spoons are the profile's and the level the state's: one write holds both, whatever saves in between.
  Group_Claim claim(Owner);
  // Read before the level rises, since UpgradePrice follows the current level; the statistics
  // below need the amount that was paid.
  const PriceInfo price = UpgradePrice();
  Controller_Balance::Instance()->SubBalance(price, "");
  ++_state.Level;
  // Comes after the increment, so the batch has the size of the new level. It replaces a batch
  // that was waiting.
  _state.Cakes = CakesIncome();
  AnnounceCakes();
  EventManager::Fire(Factory_Upgrade{});
  AnnounceTimer();
  if (const CityInfo* city = Controller_City::Instance()->GetCityByName(cityName)) {
    Controller_Statistics::Instance()->UpgradeFactory(city->Name, Level(), price.Real);
  }
  return true;
}

int Controller_Factory::CakesIncome() const { return AtLevel(Level(), &FactoryLevel::Cakes); }

int Controller_Factory::NextLevelCakesIncome() const { return AtLevel(Level() + 1, &FactoryLevel::Cakes); }

int Controller_Factory::Capacity() const {
  return AtLevel(Level(), &FactoryLevel::Capacity) + SharedEconomy::VipGift();
}

// The player may hold more than the capacity: 12 held of 10 gives 0, not -2, and IsFull relies on
// that exact zero.
int Controller_Factory::FreeSpace() const { return std::max(0, Capacity() - CakesHeld()); }

bool Controller_Factory::DropCakes(std::string_view cityName, int& value) {
  value = -1;
  if (Cakes() < 1 || IsFull()) return false;
  // The batch emptied and the cakes it gave reach the disk together, or a kill could pay the batch twice.
  Group_Claim claim(Owner);
  // Taken before the booster is added, which would shrink the free space. A batch of 8 with room
  // for 3 pays 3.
  value = std::min(FreeSpace(), Cakes());
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, value);
  Controller_Statistics::Instance()->EmitPlacement("get_cupcakes");
  if (const CityInfo* city = Controller_City::Instance()->GetCityByName(cityName)) {
    // Reports the whole batch, not the part that fitted, so it must run before RestartBatch sets
    // the count to zero.
    Controller_Statistics::Instance()->GetCakes(city->Name, Level(), Cakes());
  }
  RestartBatch();
  return true;
}

TimeDelta Controller_Factory::GetCakesTime() const {
  const DefsCommonInfo& common = Controller_Defs::Instance()->Common();
  const bool isNewPlayer = Controller_Time::Instance()->FirstLaunchTime() > common.CakesNewPlayerDate;
  return isNewPlayer ? common.RestoreCakesNewPlayer : common.RestoreCakes;
}

TimeDelta Controller_Factory::CakesTimer() const {
  // The saved timer is hidden while a batch waits; collecting starts it anew.
  return Cakes() > 0 ? TimeDelta() : _state.CakesTimer.NextTickDelta();
}

int Controller_Factory::CakesRemainingTime() const { return Math::ToInt(CakesTimer().Span.TotalMinutes()); }

int Controller_Factory::CakeSpeedUpTime() const { return Rules().SpeedUpTime; }

PriceInfo Controller_Factory::RestoreCakesPrice() const {
  const int waited = Math::ToInt(GetCakesTime().Span.TotalMinutes()) - CakesRemainingTime();
  // Integer division lowers the price in whole steps. With a base price of 40, a period of 240
  // minutes and 170 left, 70 were waited: 70 / 30 is 2 steps, so the price is 30. The clamp below
  // keeps it from falling under one step.
  const int price = Rules().RestorePrice - waited / RestorePriceStepMinutes * RestorePriceStep;
  return PriceInfo::FromReal(Math::Clamp(price, RestorePriceStep, Rules().RestorePrice));
}

bool Controller_Factory::TryBuyRestoreCakes() {
  // Fixed once: filling the batch brings the remaining time to zero, and with it a lower price.
  const PriceInfo price = RestoreCakesPrice();
  if (!Controller_Balance::Instance()->IsEnough(price)) return false;
  Group_Claim claim(Owner);
  Controller_Balance::Instance()->SubBalance(price, "");
  Controller_Statistics::Instance()->CakesSpeedup(price.Real);
  ForceRestoreOneCake();
  return true;
}

void Controller_Factory::ForceRestoreOneCake() {
  // Despite the name this is a full batch, not one cake. The timer is left alone, as RestartBatch
  // renews it on collection.
  _state.Cakes = CakesIncome();
  Commit();
}

void Controller_Factory::SpeedUpRestore(int minutes) {
  // Moving the start back shortens what is left. The batch itself is filled by Update, once the
  // timer reports a tick.
  _state.CakesTimer.UpdateTime(_state.CakesTimer.StartTime - TimeSpan::FromMinutes(minutes));
  Commit();
}

void Controller_Factory::TryResetState_Factory(std::string_view lastCityName) {
  const CityInfo* first = Controller_City::Instance()->FirstCity();
  // Acts only when the given city is the first one of the campaign.
  if (!first || first->Name != lastCityName) return;
  _state = {};
  // Needed after the wipe, which leaves a timer without the configured period.
  RestartBatch();
}

void Controller_Factory::TryResetCakes_Factory() {
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, -CakesHeld());
  RestartBatch();
}

void Controller_Factory::FakeSetupLock() {
  _state.Unlocked = true;
  _state.Cakes = 5;
  Commit();
}

void Controller_Factory::RestartBatch() {
  _state.Cakes = 0;
  _state.CakesTimer = OffTimer(GetCakesTime());
  Commit();
}

void Controller_Factory::AnnounceCakes() const { EventManager::Fire(Factory_CakesCountChange{Cakes()}); }

void Controller_Factory::AnnounceTimer() const {
  EventManager::Fire(Factory_TimerChange{IsTimerAvailable(), CakesTimer()});
}

void Controller_Factory::Commit() {
  AnnounceCakes();
  AnnounceTimer();
  Owner->Save();
}
