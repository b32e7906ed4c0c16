#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/signal.h"

/// What the command line decides about one run of the game.
struct LaunchSettings {
  std::string ContentRoot;
  std::string Services = "local";  ///< "local", "offline" or the path of a JSON file.
  uint32_t Seed = 0;
  bool Headless = true;
  bool Scripted = false;
};

enum class BootStage { Earliest, BeforeFirstScene, AfterFirstScene };

/// Registers start-up work, from the file that owns it:
/// `const BootHook Defaults{BootStage::BeforeFirstScene, [] { ... }};`. Lower orders run first.
struct BootHook {
  BootHook(BootStage stage, void (*run)(), int order = 0);
};

/// The running program: its settings, start, pause, focus and end.
class Application {
 public:
  static LaunchSettings& Settings();
  static const std::string& DataFolder();
  static const std::string& ContentRoot() { return Settings().ContentRoot; }
  static uint32_t Seed() { return Settings().Seed; }
  static bool IsHeadless() { return Settings().Headless; }
  static std::string_view Version();

  /// Runs the boot hooks around the opening of the first scene.
  static void Boot(std::string_view firstScene);
  static void RunBootHooks(BootStage stage);

  /// Tell every woken component on an active object, then raise the signal. A repeated value does nothing.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  static bool IsPaused();
  static bool IsFocused();
  static Signal<bool>& PauseChanged();
  static Signal<bool>& FocusChanged();

  /// Asks to end the program once the current frame is over.
  static void Quit();
  /// While set, `Quit` does nothing.
  static void RefuseToQuit(bool refuse);
  static bool IsQuitRequested();
  /// Announces the end to components and listeners, then destroys every object.
  static void Shutdown();
  static bool IsQuitting();
  static Signal<>& Quitting();

  /// The most frames a window shows in a second; 0 or less means no limit.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};
