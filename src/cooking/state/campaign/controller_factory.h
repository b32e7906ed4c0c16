#pragma once

#include <string_view>

#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "ids/price_info.h"

/// The cupcake factory: bakes one batch of the Cakes booster in each period, and holds it until it is collected.
class Controller_Factory final : public Controller_State<Controller_Factory> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void PostLoad() override { _state.CakesTimer.PostInit(GetCakesTime()); }
  void Save(XmlNode node) override;
  void Update() override;

  bool IsDisabled() const;
  /// The first time it finds the condition met, the first batch begins.
  bool IsUnlocked();
  bool IsLocked() { return !IsUnlocked(); }
  int Level() const { return _state.Level; }
  int MaxLevel() const;
  bool IsMaxLevel() const { return Level() >= MaxLevel(); }
  PriceInfo UpgradePrice() const;
  bool IsCanUpgrade() const;
  /// Upgrades by one level, which comes with a full batch.
  bool TryUpdate(std::string_view cityName);

  /// The batch that waits.
  int Cakes() const { return _state.Cakes; }
  int CakesIncome() const;
  int NextLevelCakesIncome() const;
  /// How many cakes the player may hold.
  int Capacity() const;
  int FreeSpace() const;
  bool IsFull() const { return FreeSpace() == 0; }
  /// Collects what fits; the rest of the batch is lost. `value` is -1 when nothing was collected.
  bool DropCakes(std::string_view cityName, int& value);

  /// The period.
  TimeDelta GetCakesTime() const;
  /// Zero while a batch waits.
  TimeDelta CakesTimer() const;
  /// In whole minutes, as is `CakeSpeedUpTime`.
  int CakesRemainingTime() const;
  bool IsTimerAvailable() const { return OffTimer::IsAvailable(); }
  int CakeSpeedUpTime() const;
  bool CanSpeedUpCakesForAd() const { return CakeSpeedUpTime() >= CakesRemainingTime(); }
  bool CanRestoreCakesForAd() const { return !CanSpeedUpCakesForAd(); }
  PriceInfo RestoreCakesPrice() const;
  bool TryBuyRestoreCakes();
  /// Finishes the batch for nothing.
  void ForceRestoreOneCake();
  void SpeedUpRestore(int minutes);

  // Cheats
  void TryResetState_Factory(std::string_view lastCityName);
  void TryResetCakes_Factory();
  void FakeSetupLock();

 private:
  struct State {
    bool Unlocked = false;
    int Level = 0;
    int Cakes = 0;
    OffTimer CakesTimer;
  };

  void RestartBatch();
  void AnnounceCakes() const;
  void AnnounceTimer() const;
  void Commit();

  State _state;
  int _lastTimerSeconds = -1;
};
