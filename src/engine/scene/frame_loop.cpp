/*
 * Drives one frame as a fixed row of phases. Within a phase, RunPhase calls the systems of
 * negative order, then the engine's own work, then the remaining systems, and last the listeners
 * of the phase's signal. Systems sit in a static table that FrameSystem constructors fill, while
 * listeners and the last timing belong to the global LoopState.
 */
#include "engine/scene/frame_loop.h"

#include <array>

#include "base/console.h"
#include "base/date_time.h"
#include "base/frame_time.h"
#include "base/scheduler.h"
#include "base/singleton.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ordered_hooks.h"
#include "engine/scene/scenes.h"

namespace {

// Relies on Destroys being the last enumerator; a phase added after it would index past both
// arrays.
constexpr size_t PhaseCount = static_cast<size_t>(FramePhase::Destroys) + 1;

struct LoopState {
  std::array<Signal<>, PhaseCount> Listeners;
  TimeSpan LastLogic;
};

OrderedHooks& SystemsOf(FramePhase phase) {
  // Local to the function so that it exists before the first FrameSystem constructor needs it,
  // even during static initialisation.
  static std::array<OrderedHooks, PhaseCount> systems;
  return systems[static_cast<size_t>(phase)];
}

/// Runs the phase's systems, with the engine's `own` work between those of negative order and the rest.
void RunPhase(FramePhase phase, void (*own)() = nullptr) {
  for (const auto& system : SystemsOf(phase)) {
    if (system.Order < 0) Guarded(system.Run);
  }
  if (own) Guarded(own);
  for (const auto& system : SystemsOf(phase)) {
    if (system.Order >= 0) Guarded(system.Run);
  }
  Guarded(FrameLoop::On(phase));
}

}  // namespace

FrameSystem::FrameSystem(FramePhase phase, void (*run)(), int order) { SystemsOf(phase).Add(run, order); }

void FrameLoop::Step(double realSeconds) {
  using enum FramePhase;
  const TimeSpan start = Clock::Monotonic();
  FrameTime::Advance(realSeconds);
  RunPhase(Loads, [] {
    Scenes::AdvanceLoads();
    Scheduler::Pump(FramePoint::Start);
  });
  RunPhase(Starts, Lifecycle::RunStarts);
  // Steps that are due run back to back before input and update. Tasks waiting for a fixed step
  // are pumped inside the loop, so they advance once per step and not once per frame.
  while (FrameTime::TakeFixedStep()) {
    RunPhase(FixedStep, [] { Lifecycle::Run(Lifecycle::Tick::Fixed); });
    Scheduler::Pump(FramePoint::FixedStep);
  }
  RunPhase(Input);
  RunPhase(Update, [] { Lifecycle::Run(Lifecycle::Tick::Update); });
  RunPhase(Waits, [] { Scheduler::Pump(FramePoint::Update); });
  RunPhase(Tweens);
  RunPhase(Animation);
  RunPhase(LateUpdate, [] {
    Lifecycle::Run(Lifecycle::Tick::Late);
    Scheduler::Pump(FramePoint::LateUpdate);
  });
  // Nothing is drawn before it has started.
  RunPhase(Layout, Lifecycle::RunStarts);

  const TimeSpan drawStart = Clock::Monotonic();
  RunPhase(Draw);
  const TimeSpan drawing = Clock::Monotonic() - drawStart;

  RunPhase(EndOfFrame, [] { Scheduler::Pump(FramePoint::EndOfFrame); });
  RunPhase(Destroys, Lifecycle::RunDestroys);
  // Comes after the Destroys phase, so that its systems and listeners have finished before the
  // frame's destroyed objects are collected.
  Object::Collect();
  // A step of 10 ms with 6 ms spent in the Draw phase is recorded as 4 ms.
  Global<LoopState>().LastLogic = Clock::Monotonic() - start - drawing;
}

void FrameLoop::RunSystems(FramePhase phase) {
  // Neither the engine's own work nor the phase's listeners run here, so a call for Layout starts
  // no components.
  for (const auto& system : SystemsOf(phase)) Guarded(system.Run);
}

Signal<>& FrameLoop::On(FramePhase phase) { return Global<LoopState>().Listeners[static_cast<size_t>(phase)]; }

double FrameLoop::LastLogicMilliseconds() { return Global<LoopState>().LastLogic.TotalMilliseconds(); }
