/*
 * Follows one pointer from press to release or cancellation and tells the handlers of the objects
 * involved about presses, drags and hovering. The press picks a press target and a drag target,
 * which may be different objects; moves refresh what lies under the pointer and may start the
 * drag; Finish closes everything for release and cancellation alike. While no gesture is active,
 * moves, releases and cancellations do nothing, and a new press first cancels an unfinished one.
 */
#include "engine/input/pointer_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/input/handlers.h"
#include "engine/input/hit_test.h"
#include "engine/render/camera.h"

namespace {

template <class Handler>
void Send(Ref<SceneObject> target, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
  if (target) ForEachEnabled<Handler>(*target, [&](Handler& handler) { (handler.*method)(event); });
}

}  // namespace

SceneObject* PointerTracker::PressTargetOf(SceneObject* hit) {
  return FindHandler<IPressHandler>(hit, [](IPressHandler& handler) { return handler.TakesPresses(); });
}

void PointerTracker::Press(int id, Vector2 position) {
  Cancel();
  _active = true;
  _event = {.Id = id, .Position = position, .PressPosition = position};
  if (const auto hit = HitTest::Front(position)) {
    _event.Hit = _event.PressHit = hit->Target;
    _event.PressCamera = hit->Viewer;
  }
  _pressed = PressTargetOf(_event.Hit.Get());
  _dragged = FindDragTarget();
  UpdateHover(_event.Hit.Get());
  Send(_pressed, &IPressHandler::OnPointerDown, _event);
  SendDrag(&IDragHandler::OnInitializePotentialDrag);
}

void PointerTracker::MoveTo(Vector2 position) {
  if (!_active || position == _event.Position) return;
  _event.Delta = position - std::exchange(_event.Position, position);
  UpdateHit();
  // From a press at (0, 0), a move to (6, 8) is exactly 10 away and starts the drag; that same
  // move then also sends OnDrag.
  if (!_event.IsDragging && _dragged && Distance(position, _event.PressPosition) >= PointerEvent::DragThreshold) {
    BeginDrag();
  }
  if (_event.IsDragging) SendDrag(&IDragHandler::OnDrag);
}

void PointerTracker::Release() {
  if (!_active) return;
  UpdateHit();
  Finish(true);
}

void PointerTracker::Cancel() {
  if (_active) Finish(false);
}

void PointerTracker::UpdateHit() {
  const auto hit = HitTest::Front(_event.Position);
  _event.Hit = hit ? hit->Target : nullptr;
  UpdateHover(_event.Hit.Get());
}

void PointerTracker::UpdateHover(SceneObject* hit) {
  // Exits go out before entries. The index advances only past a kept object, since erasing one
  // shifts the next into its place.
  for (size_t i = 0; i < _hovered.size();) {
    const Ref<SceneObject> object = _hovered[i];
    if (object && hit && hit->GetTransform().IsChildOf(object->GetTransform())) {
      ++i;
      continue;
    }
    _hovered.erase(_hovered.begin() + i);
    Send(object, &IHoverHandler::OnPointerExit, _event);
  }
  for (; hit; hit = ParentOf(*hit)) {
    const Ref<SceneObject> object = hit;
    if (std::ranges::find(_hovered, object) != _hovered.end()) continue;
    _hovered.push_back(object);
    Send(object, &IHoverHandler::OnPointerEnter, _event);
  }
}

SceneObject* PointerTracker::FindDragTarget() const {
  return FindHandler<IDragHandler>(_event.PressHit.Get(), [&](IDragHandler& each) { return each.TakesDrag(_event); });
}

void PointerTracker::BeginDrag() {
  // Searches again from the object pressed, not from the one now under the pointer. If nothing
  // takes the drag, _dragged stays empty and this gesture cannot drag any more.
  _dragged = FindDragTarget();
  if (!_dragged) return;
  _event.IsDragging = true;
  // Scrolling a list must not click the button that the finger came down on.
  if (_pressed != _dragged) ReleasePressed();
  SendDrag(&IDragHandler::OnBeginDrag);
}

void PointerTracker::SendDrag(void (IDragHandler::*method)(const PointerEvent&)) {
  if (const Ref<SceneObject> target = _dragged) {
    ForEachEnabled<IDragHandler>(*target, [&](IDragHandler& handler) {
      // A drag that has begun always gets its end.
      if (method == &IDragHandler::OnEndDrag || handler.TakesDrag(_event)) (handler.*method)(_event);
    });
  }
}

// Clears the target before sending, so OnPointerUp comes once per press, and a press that lost to
// a drag gets no click at the end.
void PointerTracker::ReleasePressed() { Send(std::exchange(_pressed, nullptr), &IPressHandler::OnPointerUp, _event); }

void PointerTracker::Finish(bool mayClick) {
  // Cleared first, so a handler below that cancels presses does not enter Finish again.
  _active = false;
  // A finger that stayed put clicks what it came down on, even when that slid from under it, as a window's buttons
  // do while the window comes in.
  const bool stayed = Distance(_event.Position, _event.PressPosition) < PointerEvent::DragThreshold;
  const bool onTarget = stayed || _pressed == PressTargetOf(_event.Hit.Get());
  // Remembered now because ReleasePressed empties _pressed, and OnPointerUp has to come before the
  // click.
  const Ref<SceneObject> clicked = mayClick && onTarget ? _pressed : nullptr;
  ReleasePressed();
  Send(clicked, &IPressHandler::OnPointerClick, _event);
  if (_event.IsDragging) SendDrag(&IDragHandler::OnEndDrag);
  UpdateHover(nullptr);
  _dragged = nullptr;
  _event = {};
}
