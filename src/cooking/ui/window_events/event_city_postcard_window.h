#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// Greets the player in a later city the first time its map opens.
class Event_City_Postcard_Window final : public Event_Base_Window {
 public:
  Event_City_Postcard_Window() : Event_Base_Window(11) {}

  void CheckEvent() override;
  bool TryShow() override;
};
