#pragma once

#include "base/task.h"
#include "cooking/ui/window_events/event_base_window.h"

/// Greets the return from a kitchen to the lobby, and pays out a region that the last level has completed.
class Event_Regional_Start_Window final : public Event_Base_Window {
 public:
  Event_Regional_Start_Window() : Event_Base_Window(1) {}

  void CheckEvent() override;
  bool TryShow() override;

 private:
  Task<> RewardCompletedRegion();
};
