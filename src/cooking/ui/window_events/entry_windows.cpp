/*
 * Builds the list on the first call, so registration order doesn't matter.
 */
#include "cooking/ui/window_events/entry_windows.h"

std::vector<EntryWindows::Make>& EntryWindows::Registered() {
  static std::vector<Make> windows;
  return windows;
}
