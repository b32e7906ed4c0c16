#pragma once

#include <string>

#include "cooking/ui/window_events/event_base_window.h"

/// Shows the priciest running vanity bundle's room once, when no window is open.
class Event_Vanity_Bundle_Preview final : public Event_Base_Window {
 public:
  Event_Vanity_Bundle_Preview() : Event_Base_Window(17) {}

  /// The running vanity bundle with the highest price tier; the earlier of equal ones. Empty when none runs.
  static std::string FindBundle();

  void CheckEvent() override;
  bool TryShow() override;
  std::string_view StartEntry() const override { return "SubjectPack"; }
};

/// The advent calendar, once a run, after its first opening was shown.
class Event_Advent_Calendar_Window final : public Event_Base_Window {
 public:
  Event_Advent_Calendar_Window() : Event_Base_Window(4) {}

  void CheckEvent() override;
  bool TryShow() override;

 private:
  bool _showed = false;
};

/// Never due by itself: the calendar's end opens from its own window. It holds the end window's place in the queue.
class Event_Advent_Calendar_End_Window final : public Event_Base_Window {
 public:
  Event_Advent_Calendar_End_Window() : Event_Base_Window(1) {}

  void CheckEvent() override { HaveToShow = false; }
  bool TryShow() override;
};

/// An ingredient of the chef card held in full, announced once.
class Event_Chef_Card_Completed_Window final : public Event_Base_Window {
 public:
  Event_Chef_Card_Completed_Window() : Event_Base_Window(0) {}

  void CheckEvent() override;
  bool TryShow() override;
};

/// A new chef card; only a feature that raises the flag makes it due.
class Event_Chef_Card_Window final : public Event_Base_Window {
 public:
  Event_Chef_Card_Window() : Event_Base_Window(0) {}

  void CheckEvent() override {}
  bool TryShow() override;
};

/// The start of a clan tournament.
class Event_Clans_Tournaments_Start_Window final : public Event_Base_Window {
 public:
  Event_Clans_Tournaments_Start_Window() : Event_Base_Window(0) {}

  void CheckEvent() override;
  bool TryShow() override;
  std::string_view StartEntry() const override { return "Clans"; }

 private:
  std::string _requestedFor;
};
