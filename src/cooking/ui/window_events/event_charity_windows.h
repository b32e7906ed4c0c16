#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// Announces a charity drive to a player who has not joined it yet.
class Event_Charity_Event_Start_Window final : public Event_Base_Start_Window {
 public:
  Event_Charity_Event_Start_Window() : Event_Base_Start_Window(3) {}
  void CheckEvent() override;
  bool TryShow() override;
  DateTime GetStartTime() override;
  void ApplyAppear() override;
  std::string_view StartEntry() const override { return "Charity"; }
};

/// Tells how the last drive ended, with what it granted by itself.
class Event_Charity_Event_End_Window final : public Event_Base_Window {
 public:
  Event_Charity_Event_End_Window() : Event_Base_Window(2) {}
  void CheckEvent() override;
  bool TryShow() override;
};
