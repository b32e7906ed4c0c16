/*
 * Keeps the program-wide state in one global object and leads the run from boot to shutdown.
 * Changes of pause and focus, and the shutdown, follow one order: store the state, tell components
 * through Lifecycle, then raise the signal. Quit only sets a flag to be polled; Shutdown does the
 * ending.
 */
#include "engine/scene/application.h"

#include <array>

#include "base/build_info.h"
#include "base/console.h"
#include "base/singleton.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/ordered_hooks.h"
#include "engine/scene/scenes.h"
#include "platform/data_folder.h"

namespace {

struct AppState {
  AppState() { Settings.ContentRoot = std::string(BuildInfo::SourceDir()) + "/content"; }

  LaunchSettings Settings;
  Signal<bool> PauseChanged;
  Signal<bool> FocusChanged;
  Signal<> Quitting;
  int TargetFrameRate = 60;
  bool Paused = false;
  bool Focused = true;
  bool RefusesToQuit = false;
  bool QuitRequested = false;
  bool IsQuitting = false;
};

AppState& State() { return Global<AppState>(); }

OrderedHooks& HooksOf(BootStage stage) {
  // Built on first use, because BootHook objects are globals of other files, whose order of
  // construction is not fixed. The array needs one entry for each BootStage.
  static std::array<OrderedHooks, 3> hooks;
  return hooks[static_cast<int>(stage)];
}

}  // namespace

BootHook::BootHook(BootStage stage, void (*run)(), int order) { HooksOf(stage).Add(run, order); }

LaunchSettings& Application::Settings() { return State().Settings; }

const std::string& Application::DataFolder() { return DataFolder::Root(); }

std::string_view Application::Version() { return BuildInfo::Version(); }

void Application::RunBootHooks(BootStage stage) {
  for (const auto& hook : HooksOf(stage)) Guarded(hook.Run);
}

void Application::Boot(std::string_view firstScene) {
  RunBootHooks(BootStage::Earliest);
  RunBootHooks(BootStage::BeforeFirstScene);
  Scenes::LoadNow(firstScene);
  RunBootHooks(BootStage::AfterFirstScene);
}

void Application::SetPaused(bool paused) {
  // The value is stored before anyone is told, so a listener that asks IsPaused sees the new
  // state, and one that sets it again returns here.
  if (std::exchange(State().Paused, paused) == paused) return;
  Lifecycle::TellPause(paused);
  Guarded([paused] { State().PauseChanged(paused); });
}

void Application::SetFocused(bool focused) {
  if (std::exchange(State().Focused, focused) == focused) return;
  Lifecycle::TellFocus(focused);
  Guarded([focused] { State().FocusChanged(focused); });
}

void Application::Shutdown() {
  // Set first, so listeners already see IsQuitting and a nested call ends here.
  if (std::exchange(State().IsQuitting, true)) return;
  Lifecycle::TellQuit();
  Guarded(State().Quitting);
  // Comes last, so that components and listeners are told while the scenes are still loaded.
  Scenes::UnloadAll();
}

bool Application::IsPaused() { return State().Paused; }
bool Application::IsFocused() { return State().Focused; }
Signal<bool>& Application::PauseChanged() { return State().PauseChanged; }
Signal<bool>& Application::FocusChanged() { return State().FocusChanged; }
// Refusing blocks new requests but does not withdraw one already made.
void Application::Quit() { State().QuitRequested |= !State().RefusesToQuit; }
void Application::RefuseToQuit(bool refuse) { State().RefusesToQuit = refuse; }
bool Application::IsQuitRequested() { return State().QuitRequested; }
bool Application::IsQuitting() { return State().IsQuitting; }
Signal<>& Application::Quitting() { return State().Quitting; }
int Application::TargetFrameRate() { return State().TargetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().TargetFrameRate = framesPerSecond; }
