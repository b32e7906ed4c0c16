#pragma once

#include <optional>

#include "engine/input/pointer.h"
#include "engine/scene/event_list.h"
#include "engine/ui/axis.h"

class Scrollbar;

NAMED_ENUM(ScrollAxes, Vertical, Horizontal, Both);
/// What happens at the ends of the content.
NAMED_ENUM(ScrollEnds, Elastic, Clamped, Unrestricted);

/// Moves its content within the content's parent, the viewport, which it makes clip and catch the pointer.
/// Content that is smaller than the viewport rests where its pivot says.
class ScrollView : public Component, public IDragHandler, public IWheelHandler {
 public:
  void Describe(Fields& f) override;

  /// The first child unless content names another.
  Transform& Content();
  Transform& Viewport();
  bool Scrolls(Axis axis) const;

  /// From 0 at the left and the bottom to 1 at the right and the **top**; beyond that while stretched.
  Vector2 NormalizedPosition();
  float HorizontalPosition() { return NormalizedPosition().x; }
  float VerticalPosition() { return NormalizedPosition().y; }
  /// These finish pending layout first, and stop any movement.
  void SetNormalizedPosition(Vector2 position);
  void SetHorizontalPosition(float position) { SetNormalized(Axis::Horizontal, position); }
  void SetVerticalPosition(float position) { SetNormalized(Axis::Vertical, position); }
  /// The normalised position that puts a descendant of the content as near the middle as the ends allow.
  Vector2 PositionCentering(Transform& item);
  /// Scrolls, at once and as little as it can, so that the whole of a descendant of the content lies in the viewport;
  /// one that already does leaves the view where it is. An item longer than the viewport shows from its start.
  void BringIntoView(Transform& item);
  /// Does that for every scroll view around the item, innermost first.
  static void RevealInScrolls(Transform& item);
  /// How much longer the content is than the viewport.
  float Travel(Axis axis);

  /// Of the content, in units a second.
  Vector2 Velocity() const { return _velocity; }
  void SetVelocity(Vector2 velocity) { _velocity = velocity; }
  virtual void StopMovement();
  bool IsDragging() const { return _dragging; }

  bool TakesDrag(const PointerEvent& event) const override;
  void OnInitializePotentialDrag(const PointerEvent&) override { _velocity = {}; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool OnWheel(float notches) override;

  ScrollAxes Axes = ScrollAxes::Vertical;
  ScrollEnds Ends = ScrollEnds::Elastic;
  bool Inertia = true;
  /// The share of its speed that is left after a second.
  float Deceleration = 0.135f;
  Ref<Scrollbar> HorizontalScrollbar;
  Ref<Scrollbar> VerticalScrollbar;

  /// With the normalised position, late in any frame in which the content moved or changed size.
  EventList<Vector2> OnValueChanged;
  Signal<> DragBegan;
  Signal<> DragEnded;

 protected:
  void OnWake() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  /// Asked once if content names none.
  virtual Ref<Transform> DefaultContent();

  /// Vertical unless it scrolls only sideways.
  Axis MainAxis() const { return Axes == ScrollAxes::Horizontal ? Axis::Horizontal : Axis::Vertical; }
  /// How far the view is from the start of the content, its left or top: 0 to `Travel`.
  float Offset(Axis axis);
  void SetOffset(Axis axis, float offset);
  /// Eases to an offset along the main axis.
  void GlideTo(float offset);

 private:
  void SetNormalized(Axis axis, float position);
  Rect ContentRect();
  Vector2 InViewport(Vector2 screenPoint);
  void Coast(Axis axis, float seconds);
  void Glide(float seconds);
  void Announce();
  const Ref<Scrollbar>& ScrollbarOf(Axis axis) const;

  Ref<Transform> _content;
  Vector2 _velocity;
  std::optional<float> _glideTarget;
  float _glideSpeed = 0;
  bool _dragging = false;
  int _dragPointer = 0;
  Vector2 _draggedThisFrame;
  /// The offsets and travels last announced.
  std::optional<Rect> _announced;
};
