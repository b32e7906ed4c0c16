#pragma once

#include "base/disposable.h"
#include "cooking/ui/window_events/event_base_window.h"

struct OpenRegion;

/// The pass's popups that open by themselves: the start of a new pass, then the track once a point is reached.
/// They wait until no other popup of the queue is due.
class Event_Battle_Pass_Window final : public Event_Base_Window {
 public:
  Event_Battle_Pass_Window();
  ~Event_Battle_Pass_Window() override;
  void CheckEvent() override;
  bool TryShow() override;
  /// Only the pass's start is a start window; its track, once a point is reached, opens as the player earned it.
  std::string_view StartEntry() const override;

 private:
  void OnOpenRegion(const OpenRegion& e);

  /// Checks left before a return from a kitchen stops waiting for its level list.
  int _levelListWait = 0;
  Disposable _levelListShown;
};

/// The rewards that the end of the last pass granted.
class Event_Battle_Pass_End_Window final : public Event_Base_Window {
 public:
  Event_Battle_Pass_End_Window() : Event_Base_Window(-1) {}
  void CheckEvent() override;
  bool TryShow() override;
};
