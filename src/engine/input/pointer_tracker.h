#pragma once

#include <vector>

#include "engine/input/pointer.h"

/// Turns the press, moves and release of one pointer into the gestures of pointer.h.
class PointerTracker {
 public:
  void Press(int id, Vector2 position);
  void MoveTo(Vector2 position);
  void Release();
  /// Ends the gesture without a click.
  void Cancel();
  bool IsActive() const { return _active; }

  /// The object that would take a press on `hit`.
  static SceneObject* PressTargetOf(SceneObject* hit);

 private:
  void UpdateHit();
  void UpdateHover(SceneObject* hit);
  void BeginDrag();
  void Finish(bool mayClick);
  void ReleasePressed();
  SceneObject* FindDragTarget() const;
  void SendDrag(void (IDragHandler::*method)(const PointerEvent&));

  PointerEvent _event;
  Ref<SceneObject> _pressed;
  Ref<SceneObject> _dragged;
  std::vector<Ref<SceneObject>> _hovered;
  bool _active = false;
};
