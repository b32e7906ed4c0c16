/*
 * Decides whether the kitchen stands still and how fast its time runs. Holders, a tutorial pause
 * or a bubble waiting for a tap each suffice to stop it, and CurDeltaTime turns this into the time
 * step.
 */
#include "cooking/state/core/controller_pause.h"

#include <algorithm>

#include "base/frame_time.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_display.h"
#include "engine/input/input.h"
#include "events/level_events.h"

REGISTER_STATE_CONTROLLER(Controller_Pause);

bool Controller_Pause::IsPaused() const {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  // A lesson's bubble that waits for a tap holds the kitchen too, as the pause window does: nothing burns or grows
  // impatient while the player reads.
  return !_pauseHolders.empty() || (tutorial && tutorial->IsTutorialPause()) || Tutorial::WaitsForTap();
}

// The factors multiply: a tutorial speed-up of 2 with a time scale of 3 gives 6.
float Controller_Pause::CurTimeScale() const {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  return (tutorial ? tutorial->CurTutorialSpeedUp() : 1) * _timeScale;
}

float Controller_Pause::CurDeltaTime() const { return IsPaused() ? 0 : CurTimeScale() * FrameTime::Delta(); }

// The event fires only if nothing paused the game before.
void Controller_Pause::PauseBy(const void* holder) {
  const bool wasPaused = IsPaused();
  _pauseHolders.insert(holder);
  if (!wasPaused) EventManager::Fire(Pause_OnPauseChanged{true});
}

void Controller_Pause::UnpauseBy(const void* holder) {
  const bool wasPaused = IsPaused();
  _pauseHolders.erase(holder);
  // Sends the state after the removal, which is still true while another holder or a tutorial
  // pauses.
  if (wasPaused) EventManager::Fire(Pause_OnPauseChanged{IsPaused()});
}

void Controller_Pause::ForceTestTimeScale() {
  if (Configs::Current().EnableDebugGUI) _timeScale = TimeScaleStep;
}

// The arrow keys keep the scale between 1 and 100.
void Controller_Pause::Update() {
  if (!Configs::Current().EnableDebugGUI) return;
  if (Input::WasTyped("t")) TimeScale();
  if (Input::WasPressed(Key::Left)) _timeScale = std::max(_timeScale - TimeScaleStep, 1.f);
  if (Input::WasPressed(Key::Right)) _timeScale = std::min(_timeScale + TimeScaleStep, 100.f);
}
