#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// Thanks a player who followed the link to another app of ours, once: in the lobby through its reward popup, on a
/// town's map through the map's own window.
class Event_Velkas_Reward_Window final : public Event_Base_Window {
 public:
  Event_Velkas_Reward_Window() : Event_Base_Window(5) {}

  void CheckEvent() override;
  bool TryShow() override;
};
