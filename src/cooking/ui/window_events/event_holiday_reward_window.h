#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// The holiday's gift on the city map, once the day's holiday is found.
class Event_Holiday_Reward_Window final : public Event_Base_Window {
 public:
  Event_Holiday_Reward_Window() : Event_Base_Window(7) {}

  void CheckEvent() override;
  bool TryShow() override;
};
