#pragma once

#include "engine/render/text.h"
#include "framework/time/time_delta.h"

/// The time left of a cooking event on a label, rewritten once a minute; empty while the time is not known.
class EventTimerLabel {
 public:
  using Form = std::string (TimeDelta::*)() const;
  explicit EventTimerLabel(Form form = &TimeDelta::PrettyShortWithDays) : _form(form) {}

  void Update(Text& label, bool available, TimeDelta left) {
    if (!available) {
      _lastMinutes = -1;
      return label.SetText("");
    }
    const int minutes = left.Span.Minutes();
    if (std::exchange(_lastMinutes, minutes) != minutes) label.SetText((left.*_form)());
  }
  /// The next update writes whatever it gets.
  void Forget() { _lastMinutes = -1; }

 private:
  Form _form;
  int _lastMinutes = -1;
};
