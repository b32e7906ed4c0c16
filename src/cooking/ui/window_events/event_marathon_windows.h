#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// The serve streak's popups in the queue of the lobby map.

/// The streak reached a step: take its reward or go on.
class Event_Marathon_Choice_Window final : public Event_Base_Window {
 public:
  Event_Marathon_Choice_Window() : Event_Base_Window(10) {}
  void CheckEvent() override;
  bool TryShow() override;
};

/// A broken streak is shown; a reward that is due is granted and shown.
class Event_Marathon_End_Window final : public Event_Base_Window {
 public:
  Event_Marathon_End_Window() : Event_Base_Window(9) {}
  void CheckEvent() override;
  bool TryShow() override;
};

/// Time ran out with enough wins for the consolation.
class Event_Marathon_Fail_Reward_Window final : public Event_Base_Window {
 public:
  Event_Marathon_Fail_Reward_Window() : Event_Base_Window(8) {}
  void CheckEvent() override;
  bool TryShow() override;
};

/// Announces a new event to a player who has not taken part yet.
class Event_Marathon_Start_Window final : public Event_Base_Start_Window {
 public:
  Event_Marathon_Start_Window() : Event_Base_Start_Window(1) {}
  void CheckEvent() override;
  bool TryShow() override;
  DateTime GetStartTime() override;
  void ApplyAppear() override;
  std::string_view StartEntry() const override { return "Marathon"; }
};
