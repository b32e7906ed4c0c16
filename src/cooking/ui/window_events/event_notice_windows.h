#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// A map's bundle failed to download: says so, and lets the queue go on with the next popup.
class Event_Download_Error_Window final : public Event_Base_Window {
 public:
  Event_Download_Error_Window() : Event_Base_Window(-2) {}

  void CheckEvent() override;
  bool TryShow() override;
};

/// The cooking save could not be written for want of disk space: warns once per failure.
class Event_Save_Warning_Window final : public Event_Base_Window {
 public:
  Event_Save_Warning_Window() : Event_Base_Window(-4) {}

  void CheckEvent() override;
  bool TryShow() override;
};
