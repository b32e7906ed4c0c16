#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// Opens the next level after "Next level" on the win window, once nothing else is due in the lobby.
class Event_Continue_Window final : public Event_Base_Window {
 public:
  Event_Continue_Window() : Event_Base_Window(-3) {}

  void CheckEvent() override;
  bool TryShow() override;
};
