#pragma once

#include "base/geometry.h"
#include "base/object.h"

class Camera;
class SceneObject;

/// One finger, or the mouse while its button is down. Positions are screen pixels.
struct PointerEvent {
  /// How far a pointer moves before it drags.
  static constexpr float DragThreshold = 10;

  int Id = 0;
  Vector2 Position;
  /// The movement since the last event.
  Vector2 Delta;
  Vector2 PressPosition;
  /// The camera that shows what was pressed; none on an overlay canvas.
  Ref<Camera> PressCamera;
  /// The front-most object under the pointer, now and at the press.
  Ref<SceneObject> Hit;
  Ref<SceneObject> PressHit;
  bool IsDragging = false;
};

// A gesture starts at the front-most thing under the pointer and bubbles up to the nearest object with an enabled
// handler of its family. Every such handler on that object hears it.

/// A component that can be pressed.
class IPressHandler {
 public:
  virtual ~IPressHandler() = default;

  /// False lets presses bubble past.
  virtual bool TakesPresses() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Follows every press, wherever it ends; also when another object's drag takes the pointer away.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// After the release, if that was over the same handler.
  virtual void OnPointerClick(const PointerEvent&) {}
};

/// A component that can be dragged.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;

  /// Asked at the press and again once the direction is known. False lets the drag bubble past.
  virtual bool TakesDrag(const PointerEvent&) const { return true; }
  /// The pointer went down; a drag may follow.
  virtual void OnInitializePotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

/// Hears a pointer that is down come onto the object or a descendant, and leave or lift. Nothing stops this bubbling.
class IHoverHandler {
 public:
  virtual ~IHoverHandler() = default;

  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};

/// A component that scrolls with the wheel, which then does not pinch.
class IWheelHandler {
 public:
  virtual ~IWheelHandler() = default;

  /// False lets the wheel bubble past.
  virtual bool OnWheel(float notches) = 0;
};

/// Hears the first pointer on the front-most collider under it, even through the interface and while input is locked.
/// For map objects, which decide for themselves whether a touch counts.
class IColliderPressHandler {
 public:
  virtual ~IColliderPressHandler() = default;

  virtual void OnColliderDown() {}
  /// In every later frame while the pointer stays down.
  virtual void OnColliderHeld() {}
  /// Released over the same collider; `OnColliderUp` follows.
  virtual void OnColliderTapped() {}
  virtual void OnColliderUp() {}
};
