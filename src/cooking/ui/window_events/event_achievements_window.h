#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// On a map, one notice for each achievement level reached since the last.
class Event_Achievements_Window final : public Event_Base_Window {
 public:
  Event_Achievements_Window() : Event_Base_Window(4) {}

  void CheckEvent() override;
  bool TryShow() override;
};
