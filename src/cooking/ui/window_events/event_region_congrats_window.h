#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// Celebrates a finished restaurant, or the last one of a finished city, until its reward is collected.
class Event_Region_Congrats_Window final : public Event_Base_Window {
 public:
  Event_Region_Congrats_Window() : Event_Base_Window(3) {}

  void CheckEvent() override;
  bool TryShow() override;
};
