/*
 * Times a press from pointer down, checks it on each update, and raises the long, short and click
 * events from the flags this leaves.
 */
#include "utils/cooking/trigger_long_press_event.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "events/building_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Trigger_Long_Press_Event);

void Trigger_Long_Press_Event::Describe(Fields& f) {
  f("DurationThreshold", DurationThreshold);
  f("OnLongPress", OnLongPress);
  f("OnUpAfterLongPress", OnUpAfterLongPress);
  f("OnShortPress", OnShortPress);
  f("OnClick", OnClick);
}

void Trigger_Long_Press_Event::OnPointerDown(const PointerEvent& e) {
  EventManager::Fire(ExtraContent_MapClick());
  _pressPosition = e.Position;
  _timePressStarted = FrameTime::Now(TimeMode::Scaled);
  _isPointerDown = true;
  _longPressTriggered = false;
  _shortPress = false;
}

void Trigger_Long_Press_Event::OnUpdate() {
  if (!_isPointerDown || _longPressTriggered) return;
  // Strictly longer: with a threshold of 1, exactly 1 second still counts as short.
  _longPressTriggered = FrameTime::Now(TimeMode::Scaled) - _timePressStarted > DurationThreshold;
  _shortPress = !_longPressTriggered;
  if (_longPressTriggered) OnLongPress();
}

void Trigger_Long_Press_Event::OnPointerUp(const PointerEvent&) {
  _isPointerDown = false;
  if (_longPressTriggered) OnUpAfterLongPress();
  // Leaving the object stops the timing but keeps this flag, so a release outside still counts.
  // Clearing it prevents a second event for the same press.
  if (std::exchange(_shortPress, false)) OnShortPress();
}

void Trigger_Long_Press_Event::OnPointerClick(const PointerEvent&) {
  // The long press flag survives the release and is reset by the next press, so it can still be
  // read here.
  if (!_longPressTriggered) OnClick();
}
