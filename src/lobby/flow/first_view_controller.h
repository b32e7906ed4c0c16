#pragma once

#include "base/singleton.h"
#include "base/unbuilt.h"

/// Shows the popups that greet the player in the lobby.
class FirstViewController {
 public:
  UNBUILT("start-up popups");

  /// Set by the login report, for the first login of a UTC day.
  static bool& IsFirstDailyLogin() { return Global<Login>().isFirstToday; }
  /// Set while a completed region's rewards are on show.
  static bool& PlayUEOnRegion() { return Global<Login>().playsUEOnRegion; }

 private:
  struct Login {
    bool isFirstToday = false;
    bool playsUEOnRegion = false;
  };
};
