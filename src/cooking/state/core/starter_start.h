#pragma once

#include "base/singleton.h"
#include "base/unbuilt.h"

/// The start screen of the cooking mode when it runs without the lobby.
class Starter_Start {
 public:
  /// Runs the cooking mode alone, with its state in files. The game never sets it.
  static bool& Debug_StartCook() { return Global<Switch>().IsOn; }
  /// Refreshes the A/B display of the start screen, if that is open.
  static void TryUpdateDebugAbTestInfo() { UNBUILT("debug tools: the standalone cooking start"); }
  static bool IsReadyToPlay() {
    UNBUILT("debug tools: the standalone cooking start");
    return false;
  }
  /// Wipes the cooking state.
  static void ResetState() { UNBUILT("debug tools: the standalone cooking start"); }

 private:
  struct Switch {
    bool IsOn = false;
  };
};
