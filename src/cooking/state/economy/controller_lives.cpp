/*
 * Counts the lives and adds one for each period that _liveTimer reports. Single steps and regrowth
 * go through AddLives, which keeps the result between 0 and MaxLives, and SetLives announces the
 * count together with the timer. Immortality stops lives from being lost, and its controller calls
 * StartImmortality to fill them.
 */
#include "cooking/state/economy/controller_lives.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "events/lives_events.h"

REGISTER_STATE_CONTROLLER(Controller_Lives);

namespace {

constexpr int MaxLivesWithoutDefs = 5;

/// Safe for any two counts, such as one from a save and the periods of a long absence.
int AddLives(int lives, int count) {
  // The sum is made in 64 bits and then clamped: with a maximum of 5, 3 lives and 4 periods give
  // 5, and taking one from 0 leaves 0.
  return static_cast<int>(
      std::max<int64_t>(0, std::min<int64_t>(int64_t{lives} + count, Controller_Lives::MaxLives())));
}

}  // namespace

int Controller_Lives::MaxLives() {
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  return defs && defs->Defs().Common ? defs->Common().MaxLives : MaxLivesWithoutDefs;
}

TimeDelta Controller_Lives::MaxLiveTimer() { return Controller_Defs::Instance()->Common().RestoreLive; }

PriceInfo Controller_Lives::RestoreAllLivesPrice() { return Controller_Defs::Instance()->Common().RestoreAllLives; }

void Controller_Lives::PostInit() {
  // The initial -1 means that no count has been set yet; a real 0 is kept.
  if (_lives < 0) _lives = MaxLives();
}

void Controller_Lives::Load(XmlNode node) {
  _liveTimer.Load(node);
  SetLives(node.GetAttrValue("lives", _lives));
}

void Controller_Lives::Save(XmlNode node) {
  _liveTimer.Save(node);
  node.AddAttrValue("lives", _lives);
}

void Controller_Lives::Update() {
  if (const int periods = _liveTimer.CheckAndRewind(); periods > 0) {
    _lives = AddLives(_lives, periods);
    AnnounceCount();
    Owner->Save();
  }
  // Update runs far more often than the shown time changes, so the timer is announced only when
  // its whole seconds differ. At the maximum LiveTimer stays zero and the events stop.
  const int seconds = LiveTimer().Span.Seconds();
  if (std::exchange(_lastTimerSeconds, seconds) != seconds) AnnounceTimer();
}

bool Controller_Lives::IsCanRestoreAllLives() const {
  return !IsMaxLives() && Controller_Balance::Instance()->IsEnough(RestoreAllLivesPrice());
}

bool Controller_Lives::TryRestoreAllLives() {
  if (!IsCanRestoreAllLives()) return false;
  const PriceInfo price = RestoreAllLivesPrice();
  // The spoons and the lives they buy in one write.
  Group_Claim claim(Owner);
  Controller_Balance::Instance()->SubBalance(price, "");
  SetLives(MaxLives());
  Controller_Statistics::Instance()->RestoreAllLives(price.Real);
  claim.Close();
  return true;
}

bool Controller_Lives::TryRestoreLives(int count) {
  if (IsMaxLives()) return false;
  SetLives(AddLives(_lives, std::max(count, 0)));
  Owner->Save();
  return true;
}

void Controller_Lives::DropLive() {
  if (Controller_Immortality::Instance()->IsImmortal()) return;
  // Must come before SetLives, which lowers the count this test reads and announces the timer.
  // Without the restart the first lost life could return after just the rest of an old period.
  if (IsMaxLives()) RestartTimer();
  SetLives(AddLives(_lives, -1));
  Owner->ForceSave();
}

void Controller_Lives::RestoreDroppedLive() {
  SetLives(AddLives(_lives, 1));
  Owner->ForceSave();
}

void Controller_Lives::AdjustLivesAfterLostLevel() {
  if (Controller_Immortality::Instance()->IsImmortal()) return;
  if (IsMaxLives()) {
    _lives = AddLives(_lives, -1);
    AnnounceCount();
  }
  // With a maximum of 5, a level lost with 5 or 4 lives starts a full wait again, while at 3 or
  // fewer the running wait goes on.
  if (_lives >= MaxLives() - 1) {
    RestartTimer();
    AnnounceTimer();
  }
}

void Controller_Lives::StartImmortality() {
  SetLives(MaxLives());
  Owner->Save();
}

void Controller_Lives::SetLives(int lives) {
  _lives = lives;
  AnnounceCount();
  AnnounceTimer();
}

void Controller_Lives::AnnounceCount() const { EventManager::Fire(Lives_CountChange{_lives}); }

void Controller_Lives::AnnounceTimer() const { EventManager::Fire(Lives_TimerChange{IsTimerAvailable(), LiveTimer()}); }

void Controller_Lives::Describe(Fields& f) {
  f("_lives", _lives);
  f("_lastTimerSeconds", _lastTimerSeconds);
}
