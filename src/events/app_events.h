#pragma once

#include "platform/device.h"

/// The application gained or lost focus; every controller has been told already.
struct State_AppFocus {
  bool Focus = false;
};

/// The application was paused or resumed; every controller has been told already.
struct State_AppPause {
  bool Pause = false;
};

/// The music setting was changed or loaded.
struct Settings_MusicChange {
  bool Enabled = false;
};

/// The sound setting was changed or loaded.
struct Settings_SoundChange {
  bool Enabled = false;
};

/// The language was set and its texts are loaded.
struct Settings_LanguageChange {
  SystemLanguage Language{};
};

/// The network connection state changed.
struct Connection_Change {
  bool IsConnected = false;
};

/// The player's answer to the tracking request changed.
struct ATT_PolicyChange {};

/// Server time became available or unavailable.
struct Controller_Time_AvailabilityChanged {
  bool IsAvailable = false;
};

/// An upload of the cooking state ended.
struct Download_SaveUploaded {
  bool IsSuccess = false;
  bool NewDevice = false;
  bool HasConflict = false;
  bool IsFirstFail = false;
};

/// The player joined or left an A/B test.
struct Config_ActiveTestChanged {};

/// The definitions were reloaded, successfully or not.
struct Config_DefsRefreshed {};
