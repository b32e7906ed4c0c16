#pragma once

#include <cstdint>

#include "base/signal.h"

/// The parts of a frame, in the order they run.
enum class FramePhase : uint8_t {
  Loads,  ///< Scene swaps, finished loads and replies.
  Starts,
  FixedStep,  ///< Runs once for each fixed step that is due: none, one or several times.
  Input,
  Update,
  Waits,
  Tweens,
  Animation,
  LateUpdate,
  Layout,
  Draw,
  EndOfFrame,
  Destroys,
};

/// Registers work for every frame, from the file that owns it:
/// `const FrameSystem Tweens{FramePhase::Tweens, [] { Global<TweenRunner>().Advance(); }};`
/// Lower orders run first. Components and waiting tasks have their turn before the systems of order 0.
struct FrameSystem {
  FrameSystem(FramePhase phase, void (*run)(), int order = 0);
};

/// Runs frames. A callback that throws is logged and the frame goes on.
class FrameLoop {
 public:
  /// Runs one whole frame that lasts `realSeconds`, then frees what was destroyed in it.
  static void Step(double realSeconds);

  /// Runs only the systems of one phase, such as Layout before a screenshot.
  static void RunSystems(FramePhase phase);

  /// Raised at the end of the phase in each frame, for listeners that come and go.
  static Signal<>& On(FramePhase phase);

  /// Milliseconds of real work in the last frame, drawing left out.
  static double LastLogicMilliseconds();
};
