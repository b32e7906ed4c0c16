#pragma once

#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "ids/price_info.h"

/// The lives for kitchen levels. One is staked as a level starts and given back on a win; lost ones grow back.
class Controller_Lives final : public Controller_State<Controller_Lives> {
 public:
  using Controller_State::Controller_State;

  void PostInit() override;
  void Load(XmlNode node) override;
  void PostLoad() override { _liveTimer.PostInit(MaxLiveTimer()); }
  void Save(XmlNode node) override;
  void Describe(Fields& f) override;
  void Update() override;

  int Lives() const { return _lives; }
  static int MaxLives();
  bool IsMaxLives() const { return _lives >= MaxLives(); }
  /// Until the next life; zero when all are there.
  TimeDelta LiveTimer() const { return IsMaxLives() ? TimeDelta::Zero() : _liveTimer.NextTickDelta(); }
  static TimeDelta MaxLiveTimer();
  static bool IsTimerAvailable() { return OffTimer::IsAvailable(); }
  static PriceInfo RestoreAllLivesPrice();
  bool IsCanRestoreAllLives() const;

  // These refuse when no life is missing.
  /// For spoons.
  bool TryRestoreAllLives();
  bool TryRestoreOneLive() { return TryRestoreLives(1); }
  bool TryRestoreLives(int count);

  void DropLive();
  void RestoreDroppedLive();
  /// A staked life that grew back during the level is still lost.
  void AdjustLivesAfterLostLevel();
  void StartImmortality();

 private:
  void SetLives(int lives);
  void RestartTimer() { _liveTimer = OffTimer(MaxLiveTimer()); }
  void AnnounceCount() const;
  void AnnounceTimer() const;

  /// Runs at the maximum too, so it is restarted when the first life goes.
  OffTimer _liveTimer;
  int _lives = -1;
  int _lastTimerSeconds = -1;
};
