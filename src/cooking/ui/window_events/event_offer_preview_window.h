#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// Shows a personal offer once in its run: the lobby's "Pack", when no window is open.
class Event_Offer_Preview_Window final : public Event_Base_Window {
 public:
  Event_Offer_Preview_Window() : Event_Base_Window(18) {}

  void CheckEvent() override;
  bool TryShow() override;
  std::string_view StartEntry() const override { return "LimitsPack"; }
};
