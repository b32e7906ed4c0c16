#pragma once

#include <string>
#include <utility>

#include "engine/render/text.h"
#include "framework/time/time_delta.h"
#include "utils/lobby/duration_text.h"

/// The time left of a cooking event on a label, rewritten once a minute; empty while the time is not known.
class EventTimerLabel {
 public:
  using Form = std::string (*)(TimeDelta left);
  explicit EventTimerLabel(Form form = &WithDays) : _form(form) {}

  static std::string WithDays(TimeDelta left) { return left.PrettyShortWithDays(); }
  /// As the event column's buttons read, in whole units cut down, so that a popup and its button agree.
  static std::string AsOnItsButton(TimeDelta left) {
    return AppUtils::GetTwoDuration_Sec(static_cast<float>(left.Span.TotalSeconds()));
  }

  void Update(Text& label, bool available, TimeDelta left) {
    if (!available) {
      _lastMinutes = -1;
      return label.SetText("");
    }
    const int minutes = left.Span.Minutes();
    if (std::exchange(_lastMinutes, minutes) != minutes) label.SetText(_form(left));
  }
  /// The next update writes whatever it gets.
  void Forget() { _lastMinutes = -1; }

 private:
  Form _form;
  int _lastMinutes = -1;
};
