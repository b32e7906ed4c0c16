#include "debug/gui/helper_cooking_crash.h"

#include <cstdlib>

#include "base/console.h"
#include "framework/log/crash_logger.h"

void Helper_Cooking_Crash::ForceCrash() {
  constexpr const char* Message = "This is a test crash, ignore.";
  // As the phone's handler chain would: the crash reporter records it first, then the process ends.
  CrashlyticsPlugin::Current().LogException(std::string("Exception: ") + Message);
  Console::Error(Message);
  std::abort();
}
