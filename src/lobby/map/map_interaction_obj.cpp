/*
 * Turns a press into a tap: the press position is kept, moving too far cancels it, and a lift that
 * is still valid goes to ColliderTouchController.
 */
#include "lobby/map/map_interaction_obj.h"

#include "lobby/flow/collider_touch_controller.h"

MapInteractionObj::MapInteractionObj() {
  onClicked = Action<>(this, [this] { OnClicked(); });
}

void MapInteractionObj::OnPointerDown(const PointerEvent& event) {
  if (onClick) return;
  onClick = true;
  onClickPos = Vector3(event.Position.x, event.Position.y, 0);
}

void MapInteractionObj::OnDrag(const PointerEvent& event) {
  const Vector2 moved = event.Position - Vector2(onClickPos.x, onClickPos.y);
  // Compares squares: a move of 6 by 8 gives 100 and stays a tap, 6 by 9 gives 117 and cancels it.
  if (moved.LengthSquared() > 100) onClick = false;
}

void MapInteractionObj::OnPointerClick(const PointerEvent& event) {
  // The lift position is tested too, even if no drag was reported.
  OnDrag(event);
  if (std::exchange(onClick, false)) ColliderTouchController::Instance()->CheckTouch(this).Forget();
}
