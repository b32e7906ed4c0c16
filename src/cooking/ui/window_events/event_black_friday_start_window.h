#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// The sale's start popup in the queue. Nothing makes it due: the lobby's first pass of the day opens the popup.
class Event_BlackFriday_Event_Start_Window final : public Event_Base_Window {
 public:
  Event_BlackFriday_Event_Start_Window() : Event_Base_Window(3) {}

  /// Until the popup has been shown in this run.
  static bool& IsFirstShow();

  void CheckEvent() override { HaveToShow = false; }
  bool TryShow() override;
  std::string_view StartEntry() const override { return "BlackFriday"; }
};
