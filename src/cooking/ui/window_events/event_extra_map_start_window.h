#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// Announces a new food truck run in the lobby with "ExtraMapStart", once a run, at an idle moment. Seeing it counts
/// as the notice of every event map that waits for one.
class Event_Extra_Map_Start_Window final : public Event_Base_Start_Window {
 public:
  Event_Extra_Map_Start_Window() : Event_Base_Start_Window(1) {}

  void CheckEvent() override;
  bool TryShow() override;
  DateTime GetStartTime() override;
  void ApplyAppear() override;
  std::string_view StartEntry() const override { return "ExtraMap"; }
};
