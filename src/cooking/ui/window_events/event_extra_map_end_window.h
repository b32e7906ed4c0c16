#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// Closes an ended food truck run with the player: the lobby's "ExtraMapEnd", with its prize when it was won. A lost
/// run that the player saw is closed the same way, and an unseen one quietly: a run that waits to be closed holds
/// back the next one.
class Event_Extra_Map_End_Window final : public Event_Base_Window {
 public:
  Event_Extra_Map_End_Window() : Event_Base_Window(6) {}

  void CheckEvent() override;
  bool TryShow() override;
};
