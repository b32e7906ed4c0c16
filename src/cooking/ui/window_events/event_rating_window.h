#pragma once

#include <array>

#include "cooking/ui/window_events/event_base_window.h"

/// Asks for a rating once the player has reached one of a few levels, each at most once, until the question is
/// answered.
class Event_Rating_Window final : public Event_Base_Window {
 public:
  static constexpr std::array Milestones{13, 37, 73};

  Event_Rating_Window() : Event_Base_Window(19) {}

  /// While a prompt is pending or on screen; the popup clears it once it has hidden.
  static bool& RatingShow();

  void CheckEvent() override;
  bool TryShow() override;
};
