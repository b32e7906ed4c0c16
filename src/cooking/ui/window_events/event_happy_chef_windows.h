#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// The happy chef's three popups in the queue: its start, a changed streak, its end.
class Event_Happy_Chef_Start_Window final : public Event_Base_Window {
 public:
  Event_Happy_Chef_Start_Window() : Event_Base_Window(1) {}
  void CheckEvent() override;
  bool TryShow() override;
  std::string_view StartEntry() const override { return "HappyChef"; }
};

class Event_Happy_Chef_Window final : public Event_Base_Window {
 public:
  Event_Happy_Chef_Window() : Event_Base_Window(1) {}
  void CheckEvent() override;
  bool TryShow() override;
};

class Event_Happy_Chef_End_Window final : public Event_Base_Window {
 public:
  Event_Happy_Chef_End_Window() : Event_Base_Window(2) {}
  void CheckEvent() override;
  bool TryShow() override;
};
