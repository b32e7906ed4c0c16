#pragma once

#include <memory>
#include <string_view>

#include "analytics/reasons.h"
#include "base/date_time.h"
#include "base/reactive_property.h"
#include "engine/injection/container.h"

class PiggyBankController;
struct UserData;

/// The energy that the merge boards spend, and that comes back with time on the device's clock.
class EnergyController final : public Service, public IFixedTickable {
 public:
  static constexpr int DefaultChargeMinute = 2;
  static constexpr int BoosterChargeMinute = 1;
  static constexpr float EventSpeedUpBooster = 0.3f;

  /// Also grants what has recharged since the last visit.
  explicit EnergyController(Container& container);
  /// None outside the lobby.
  static Ref<EnergyController> Instance();

  void FixedTick() override;

  ReadOnlyReactiveProperty<int> Energy() const;
  int MaxEnergy() const;
  bool EnoughEnergy() const { return Energy().Value() > 0; }
  /// Any balance above zero covers any amount. With none it offers more, and answers false.
  bool UseEnergy(int amount, AnalyticsController::EnergySpent source);
  /// May exceed the maximum.
  void AddEnergy(int amount);
  void FullCharge();

  ReadOnlyReactiveProperty<bool> PossibleChargeEnergy() const { return _possibleCharge; }
  ReadOnlyReactiveProperty<float> SpeedUp() const { return _speedUp; }
  ReadOnlyReactiveProperty<DateTime> LastEnergyChargeTime() const;
  ReadOnlyReactiveProperty<DateTime> NextEnergyChargeTime() const { return _nextChargeTime; }
  TimeSpan ChargeTime() const { return GetChargeTime(1); }
  /// Without the flower event's speed-up.
  TimeSpan GetChargeTime(int multiple) const;
  TimeSpan LeftChargeTime() const;
  DateTime FullChargeTime() const;

  ReadOnlyReactiveProperty<bool> EnergyInfinite() const { return _infinite; }
  void Addhuoli_wuqiongTime(int minutes);
  void Sethuoli_wuqiongTime(DateTime start, DateTime end);
  void Clearhuoli_wuqiongTime() { Sethuoli_wuqiongTime({}, {}); }
  TimeSpan GetLefthuoli_wuqiongTime() const;

  ReadOnlyReactiveProperty<bool> EnergyIncMax() const { return _incMax; }
  void SetEnergyIncMax(DateTime start, DateTime end);
  void ClearEnergyIncMax() { SetEnergyIncMax({}, {}); }

  /// Whether the garden is full of the event's flower. `end` is when its first pot withers, if it ever was.
  bool IsEnergyBooster(std::string_view eventKey, DateTime& end) const;

  /// Minutes for each point.
  ReactiveProperty<int> EnergyChargeTime{DefaultChargeMinute};
  /// The flower event's speed-up is on.
  ReactiveProperty<bool> PossibleBooster;

 private:
  DateTime SetEnergyBooster();
  void WatchBalance();
  void DeriveSchedule();
  void Recharge(float speed);
  void CheckWindows();

  std::shared_ptr<UserData> _user;
  Lazy<PiggyBankController> _piggyBank;
  ReactiveProperty<bool> _infinite;
  ReactiveProperty<bool> _incMax;
  ReadOnlyReactiveProperty<bool> _possibleCharge;
  ReadOnlyReactiveProperty<float> _speedUp;
  ReadOnlyReactiveProperty<DateTime> _nextChargeTime;
};
