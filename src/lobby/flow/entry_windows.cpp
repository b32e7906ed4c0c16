// The lobby's windows of a map's entry, registered in one place because their order is the order they are checked.

#include "cooking/ui/window_events/entry_windows.h"
#include "lobby/features/promotion/event_velkas_reward_window.h"
#include "lobby/flow/event_regional_start_window.h"

namespace {

const bool Registered = [] {
  EntryWindows::Registered().push_back(
      []() -> Ref<Event_Base_Window> { return MakeRef<Event_Velkas_Reward_Window>(); });
  EntryWindows::Registered().push_back(
      []() -> Ref<Event_Base_Window> { return MakeRef<Event_Regional_Start_Window>(); });
  return true;
}();

}  // namespace
