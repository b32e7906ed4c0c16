#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// The weekly cup's popups in the queue of a town map.

/// The first town where the hard league's rules apply.
class Event_Tournament_City_Hard_League_Window final : public Event_Base_Window {
 public:
  Event_Tournament_City_Hard_League_Window() : Event_Base_Window(14) {}
  void CheckEvent() override;
  bool TryShow() override;
};

/// A finished cup whose final scores are in, or a goal of the running one that was reached: its rating.
class Event_Tournament_Finish_Window final : public Event_Base_Window {
 public:
  Event_Tournament_Finish_Window() : Event_Base_Window(2) {}
  void CheckEvent() override;
  bool TryShow() override;
};

/// Once a player has scored in a cup without a social login: the name and picture they play under.
class Event_Tournament_Login_Window final : public Event_Base_Window {
 public:
  Event_Tournament_Login_Window() : Event_Base_Window(1) {}
  void CheckEvent() override;
  bool TryShow() override;
};

/// Announces a running cup to a player who has not scored in it.
class Event_Tournament_Start_Window final : public Event_Base_Start_Window {
 public:
  Event_Tournament_Start_Window() : Event_Base_Start_Window(2) {}
  void CheckEvent() override;
  bool TryShow() override;
  DateTime GetStartTime() override;
  void ApplyAppear() override;
};

namespace TournamentWindowEvents {
/// Puts the four into the queue; the cup's controller does it once it has loaded.
void Register();
}  // namespace TournamentWindowEvents
