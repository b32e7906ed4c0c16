/*
 * Keeps the player's energy balance in the profile, refills it with time and takes what the boards
 * spend. Construction settles the two dated windows first, then the subscriptions, then the points
 * earned while away; after that the fixed tick repeats the recharge and the window check. The
 * saved LastEnergyChargeTime anchors the count: the recharge, the balance watcher and the derived
 * next-charge time work from it. The cached window flags decide the maximum and whether spending
 * is free.
 */
#include "lobby/economy/energy_controller.h"

#include <algorithm>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "base/math.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "economy/invalidate.h"
#include "economy/reward_history_local.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/economy/energy_buff_local.h"
#include "lobby/economy/flower_booster.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "utils/lobby/time_util.h"

namespace {

constexpr int NormalMaximum = 100;
constexpr int RaisedMaximum = 150;

const LobbyController<EnergyController> Bound{LobbySlot::EnergyController};

bool IsOpen(DateTime start, DateTime end) {
  return start != DateTime::MinValue() && end != DateTime::MinValue() &&
         TimeUtil::IsInside(TimeUtil::Now(), start, end);
}

void OfferEnergy() { UIViewController::ShowView(ViewDB::BuyEnergy); }

bool HasBoughtBooster(UserData& user) { return user.Shop->CheckEnergyBooster(); }

}  // namespace

EnergyController::EnergyController(Container& container) {
  container.Fill(_user, _piggyBank);
  Global<Ref<EnergyController>>() = this;

  const DateTime boosterEnd = SetEnergyBooster();
  if (HasBoughtBooster(*_user)) EnergyChargeTime = BoosterChargeMinute;
  // First, or a balance between the two maximums would count as full and lose its time away.
  CheckWindows();
  WatchBalance();
  DeriveSchedule();
  // The whole absence is counted at one speed, picked by whether the last step came before the
  // booster's end: last step 10:00, first pot withered 14:00, return 18:00 gives 1.3 for the full
  // eight hours. Recharge reads _possibleCharge, so WatchBalance must have run.
  Recharge(_user->LastEnergyChargeTime.Value() <= boosterEnd ? 1 + EventSpeedUpBooster : 1);
}

Ref<EnergyController> EnergyController::Instance() { return Global<Ref<EnergyController>>(); }

DateTime EnergyController::SetEnergyBooster() {
  DateTime end;
  // The lobby starts with the speed-up of any dated flower event; the record keeps to those the player is in.
  PossibleBooster = IsEnergyBooster(FlowerBooster::EventKey(*_user, true), end);
  PossibleBooster.Subscribe(this, [this](bool isActive) { FlowerBooster::Record(*_user, isActive); });
  return end;
}

// Fills `end` also when it answers false: a booster that withered while the player was away still
// gives its date.
bool EnergyController::IsEnergyBooster(std::string_view eventKey, DateTime& end) const {
  const FlowerBooster::State state = FlowerBooster::Evaluate(eventKey, *_user);
  end = state.End;
  return state.IsActive;
}

void EnergyController::WatchBalance() {
  // _incMax is combined in although its value is ignored, so that the answer is worked out again
  // when the maximum changes: 120 is full against 100 but can charge against 150.
  _possibleCharge = Energy()
                        .CombineLatest(_incMax, [this](int energy, bool) { return energy < MaxEnergy(); })
                        .ToReadOnlyReactiveProperty(this);
  // Remembers the last balance to catch the step down from full: 100 to 99 restarts the count, 99
  // to 98 leaves it running.
  Energy().Subscribe(this, [this, previous = Energy().Value()](int energy) mutable {
    // The first point is counted from the moment the meter stops being full.
    if (std::max(std::exchange(previous, energy), energy) >= MaxEnergy()) _user->LastEnergyChargeTime = TimeUtil::Now();
    if (energy == 0) AnalyticsController::LogDBEvent(AnalyticsController::AppEventType::energy_0);
  });
}

void EnergyController::DeriveSchedule() {
  _speedUp = PossibleBooster.Select([](bool isActive) { return isActive ? 1 + EventSpeedUpBooster : 1; })
                 .ToReadOnlyReactiveProperty(this);
  const auto next = [](DateTime last, int minutes, float speed) { return last.AddMinutes(minutes / speed); };
  _nextChargeTime =
      Streams::CombineLatest(next, LastEnergyChargeTime(), EnergyChargeTime, _speedUp).ToReadOnlyReactiveProperty(this);
}

void EnergyController::FixedTick() {
  Recharge(_speedUp.Value());
  CheckWindows();
}

// Grants the whole points due since the last step. At 2 minutes and speed 1.3 a point takes about
// 92.3 seconds, so 300 seconds give 3; a balance of 98 then stops at 100, not 101.
void EnergyController::Recharge(float speed) {
  const DateTime now = TimeUtil::Now();
  // A step saved ahead of the clock (the clock was set back) would stall the meter and its timer for as long; the
  // count starts again from now.
  if (!_possibleCharge.Value() || _user->LastEnergyChargeTime.Value() > now) {
    // Also runs on each tick while the meter is full, which keeps the anchor at the present so
    // that no points pile up.
    _user->LastEnergyChargeTime = now;
    return;
  }
  const double interval = ChargeTime().TotalSeconds() / speed;
  const int due = Math::FloorToInt((now - _user->LastEnergyChargeTime.Value()).TotalSeconds() / interval);
  if (due < 1) return;
  _user->Energy = std::min(Math::SaturatingAdd(Energy().Value(), due), MaxEnergy());
  _user->LastEnergyChargeTime = now;
  Invalidate::Publish(Invalidate::TargetType::Energy);
}

// The two flags change only here, so a window that runs out by itself stays in force until the
// next tick.
void EnergyController::CheckWindows() {
  const EnergyBuffLocal& buff = *_user->EnergyBuff;
  _infinite = IsOpen(buff.huoli_wuqiongStart.Value(), buff.huoli_wuqiongEnd.Value());
  _incMax = IsOpen(buff.EnergyIncMaxCountStart.Value(), buff.EnergyIncMaxCountEnd.Value());
}

ReadOnlyReactiveProperty<int> EnergyController::Energy() const { return _user->Energy; }

ReadOnlyReactiveProperty<DateTime> EnergyController::LastEnergyChargeTime() const {
  return _user->LastEnergyChargeTime;
}

int EnergyController::MaxEnergy() const { return _incMax.Value() ? RaisedMaximum : NormalMaximum; }

bool EnergyController::UseEnergy(int amount, AnalyticsController::EnergySpent) {
  const bool isFree = _infinite.Value();
  if (!isFree && !EnoughEnergy()) {
    OfferEnergy();
    return false;
  }
  if (!isFree) {
    // The check above asks only for a balance over zero, so spending 5 from 3 comes to -2 and is
    // held at 0.
    _user->Energy = std::max(0, Energy().Value() - amount);
    Invalidate::Publish(Invalidate::TargetType::Energy);
  }
  // Takes the full amount, also while energy is free or the balance fell short of it.
  _piggyBank->AddAmount(amount, PointEarnType::ConsumeEnergy);
  const MergeBoardIdent board = MergeBoardController::OpenBoard();
  if (!isFree && board != MergeBoardIdent::None) _user->AppEventData->AddEnergyConsumeCount(board, amount);
  return true;
}

void EnergyController::AddEnergy(int amount) {
  // Not capped: with the normal maximum, 95 plus 20 gives 115, and recharging rests until the
  // balance drops below 100.
  _user->Energy = Math::SaturatingAdd(Energy().Value(), amount);
  _user->RewardHistory->AddEnergyAddedHistory(Energy().Value());
  Invalidate::Publish(Invalidate::TargetType::Energy);
}

// Never lowers the balance: with the normal maximum 40 becomes 100, while 115 stays 115.
void EnergyController::FullCharge() { _user->Energy = std::max(Energy().Value(), MaxEnergy()); }

TimeSpan EnergyController::GetChargeTime(int multiple) const {
  return TimeSpan::FromMinutes(EnergyChargeTime.Value()) * multiple;
}

TimeSpan EnergyController::LeftChargeTime() const {
  return _possibleCharge.Value() ? _nextChargeTime.Value() - TimeUtil::Now() : TimeSpan::Zero();
}

DateTime EnergyController::FullChargeTime() const {
  if (!_possibleCharge.Value()) return TimeUtil::Now();
  return _user->LastEnergyChargeTime.Value() + GetChargeTime(MaxEnergy() - Energy().Value());
}

void EnergyController::Addhuoli_wuqiongTime(int minutes) {
  const DateTime now = TimeUtil::Now();
  // Time left is extended and a lapsed window starts afresh: at 12:00, 60 minutes more turn an end
  // of 12:30 into 13:30, and an end of 11:00 into 13:00.
  Sethuoli_wuqiongTime(now, std::max(now, _user->EnergyBuff->huoli_wuqiongEnd.Value()).AddMinutes(minutes));
}

void EnergyController::Sethuoli_wuqiongTime(DateTime start, DateTime end) {
  _user->EnergyBuff->huoli_wuqiongStart = start;
  _user->EnergyBuff->huoli_wuqiongEnd = end;
  CheckWindows();
}

TimeSpan EnergyController::GetLefthuoli_wuqiongTime() const {
  const DateTime end = _user->EnergyBuff->huoli_wuqiongEnd.Value();
  return IsOpen(_user->EnergyBuff->huoli_wuqiongStart.Value(), end) ? end - TimeUtil::Now() : TimeSpan::Zero();
}

void EnergyController::SetEnergyIncMax(DateTime start, DateTime end) {
  _user->EnergyBuff->EnergyIncMaxCountStart = start;
  _user->EnergyBuff->EnergyIncMaxCountEnd = end;
  CheckWindows();
}
