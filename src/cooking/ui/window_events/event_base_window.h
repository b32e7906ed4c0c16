#pragma once

#include <string_view>

#include "base/date_time.h"
#include "base/object.h"

/// Decides whether one popup is due, and opens it. `Helper_Window` asks while the lobby is idle.
class Event_Base_Window : public Object {
 public:
  /// Brings `HaveToShow` up to date. It runs often.
  virtual void CheckEvent() = 0;
  /// True if it used its turn, which usually clears `HaveToShow`; false if it must wait.
  virtual bool TryShow() = 0;
  /// True once it will never show again, so that the queue may drop it.
  virtual bool IsSpent() const { return false; }
  /// A run's start window names the lobby's event column entry that opens it too: it takes a turn of the visit's
  /// few (`StartWindowBudget`), and waits as that button's badge when none is left.
  virtual std::string_view StartEntry() const { return {}; }

  /// Higher ones go first. Negative ones wait until no other is due.
  const int Priority;
  const bool IgnoreTutorial;
  bool HaveToShow = false;

 protected:
  explicit Event_Base_Window(int priority = 0, bool ignoreTutorial = false)
      : Priority(priority), IgnoreTutorial(ignoreTutorial) {}
};

/// Announces a timed event. Of several that are due only the newest is shown; the others count as seen.
class Event_Base_Start_Window : public Event_Base_Window {
 public:
  virtual DateTime GetStartTime() = 0;
  /// Records that the announcement was seen.
  virtual void ApplyAppear() = 0;

 protected:
  using Event_Base_Window::Event_Base_Window;
};
