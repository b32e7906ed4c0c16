/*
 * Moves a content object inside its parent, the viewport. Movement is worked out as an offset for
 * each axis, 0 at the left or top and `Travel` at the far end, which is read from where the
 * content is and not stored. Drags move the content as their events arrive; `OnLateUpdate` then
 * tracks the speed of the drag, or glides to a target, or coasts, and finally tells scrollbars and
 * listeners what changed. `_velocity` follows the content's own motion while `_glideSpeed` follows
 * the offset, and `Direction` converts between the two.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/exception.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/render/mask.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/slider.h"

REGISTER_COMPONENT(ScrollView);

namespace {

constexpr float SpringBackTime = 0.1f;
constexpr float GlideTime = 0.09f;
constexpr float Give = 0.55f;
constexpr float WheelStep = 160;
// Coasting stops below this speed. Springing back and gliding snap to their goal at ten times the
// limits given here.
constexpr float RestingSpeed = 4;
// Smaller distances count as none, so that rounding errors do not set off a spring back.
constexpr float Tolerance = 0.05f;
/// How quickly the speed that a release keeps follows the finger's, per second.
constexpr float SpeedTracking = 20;

/// How far content gives when pulled that far past its end: ever less, and never a whole view.
float Stretch(float pull, float view) { return pull * Give * view / (std::abs(pull) * Give + view); }
// The inverse of `Stretch`. In a view of 1000, a pull of 200 shows as about 99, and 99 leads back
// to about 200. The lower bound keeps the divisor positive when the content is a whole view away
// or more.
float PullFor(float stretch, float view) { return stretch * view / (Give * std::max(view - std::abs(stretch), 1.f)); }

/// Content moves left, but up, as the offset grows.
float Direction(Axis axis) { return axis == Axis::Horizontal ? -1 : 1; }
/// Between a fraction from the start and a normalised position, either way.
float Flipped(Axis axis, float fraction) { return axis == Axis::Horizontal ? fraction : 1 - fraction; }

}  // namespace

void ScrollView::Describe(Fields& f) {
  f("Content", _content);
  f("Axes", Axes);
  f("Ends", Ends);
  f("Inertia", Inertia);
  f("Deceleration", Deceleration);
  f("HorizontalScrollbar", HorizontalScrollbar);
  f("VerticalScrollbar", VerticalScrollbar);
  f("OnValueChanged", OnValueChanged);
}

// Adds a mask and a graphic only where the viewport has none of its own. The scrollbars drive the
// content through `SetNormalized`; the way back, in `Announce`, is silent, so the two do not set
// each other off.
void ScrollView::OnWake() {
  SceneObject& viewport = Viewport().GetObject();
  if (!viewport.GetComponent<Mask>()) viewport.GetOrAddComponent<RectMask>();
  if (!viewport.GetComponent<Graphic>()) viewport.AddComponent<HitArea>();
  for (const Axis axis : BothAxes) {
    if (const auto& bar = ScrollbarOf(axis))
      bar->OnValueChanged.Add(this, [=, this](float to) { SetNormalized(axis, to); });
  }
}

// Without this, a drag or glide that was cut off would go on when the view is enabled again.
void ScrollView::OnDisable() {
  _dragging = false;
  StopMovement();
}

Ref<Transform> ScrollView::DefaultContent() {
  if (GetTransform().ChildCount() == 0) throw InvalidOperationException(GetObject().Path() + " has nothing to scroll");
  return GetTransform().GetChild(0);
}

// Falls back to the first child and keeps it. Throws if there is no child either.
Transform& ScrollView::Content() {
  if (!_content) _content = DefaultContent();
  return *_content;
}

Transform& ScrollView::Viewport() { return *Content().Parent(); }
bool ScrollView::Scrolls(Axis axis) const { return Axes == ScrollAxes::Both || axis == MainAxis(); }

const Ref<Scrollbar>& ScrollView::ScrollbarOf(Axis axis) const {
  return axis == Axis::Horizontal ? HorizontalScrollbar : VerticalScrollbar;
}

// In the viewport's space, with the content's scale applied. It is never smaller than the view, so
// `Travel` cannot be negative: content of 300 in a view of 500 counts as 500 and has nowhere to
// go.
Rect ScrollView::ContentRect() {
  const Transform& content = Content();
  const Vector2 scaled = content.Size() * content.LocalScale().XY();
  const Vector2 view = Viewport().Size();
  const Vector2 size{std::max(scaled.x, view.x), std::max(scaled.y, view.y)};
  const Vector2 corner = content.LocalPosition().XY() - size * content.Pivot();
  return {corner.x, corner.y, size.x, size.y};
}

float ScrollView::Travel(Axis axis) { return Along(axis, ContentRect().Size() - Viewport().Size()); }

// How far the content's start lies beyond the view's start; negative when it is pulled past that
// end. Vertically the tops are compared, as y points up.
float ScrollView::Offset(Axis axis) {
  const Rect content = ContentRect();
  const Rect view = Viewport().LocalRect();
  return axis == Axis::Horizontal ? view.x - content.x : content.Max().y - view.Max().y;
}

// Moves by the difference only, so the content's anchors do not matter.
void ScrollView::SetOffset(Axis axis, float offset) {
  const float shift = (offset - Offset(axis)) * Direction(axis);
  if (shift != 0) Content().SetAnchoredPosition(Content().AnchoredPosition() + With(axis, {}, shift));
}

// Runs from 0 at the left to 1 at the right, but from 0 at the bottom to 1 at the top. An offset
// of 30 in a travel of 120 gives 0.25 across or 0.75 upwards.
Vector2 ScrollView::NormalizedPosition() {
  Vector2 position;
  for (const Axis axis : BothAxes) {
    const float travel = Travel(axis);
    // Without travel there is no fraction. The position is then 0 at rest, and 1 once the content
    // is pulled to the left or down.
    const bool pulledAway = Offset(axis) * Direction(axis) < -Tolerance;
    Along(axis, position) = travel > Tolerance ? Flipped(axis, Offset(axis) / travel) : pulledAway;
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  for (const Axis axis : BothAxes) {
    if (Scrolls(axis)) SetNormalized(axis, Along(axis, position));
  }
}

// The layout has to be current, because the travel depends on the content's size. Controllers
// enlist for `Flush` when enabled, so an inactive hierarchy is rebuilt directly. Stopping keeps a
// glide from carrying the content off again. The position is not clamped, and one that is not
// finite moves nothing.
void ScrollView::SetNormalized(Axis axis, float position) {
  IsActiveInHierarchy() ? Layout::Flush() : Layout::Rebuild(Content());
  StopMovement();
  if (std::isfinite(position)) SetOffset(axis, Flipped(axis, position) * Travel(axis));
}

// Only computes the position. Distances count from the lower left corner, which matches the
// normalised direction: with a view of 200 and a travel of 400, an item centred 300 above the
// content's bottom gives (300 - 100) / 400 = 0.5.
Vector2 ScrollView::PositionCentering(Transform& item) {
  Layout::Flush();
  const Vector2 inView = Viewport().WorldToLocal(item.LocalToWorld(item.LocalRect().Center())).XY();
  const Vector2 fromCorner = inView - ContentRect().Min() - Viewport().Size() / 2;
  return {Math::InverseLerp(0, Travel(Axis::Horizontal), fromCorner.x),
          Math::InverseLerp(0, Travel(Axis::Vertical), fromCorner.y)};
}

// Scrolls by the least that shows the item, and leaves a movement under way alone if it is already
// in view.
void ScrollView::BringIntoView(Transform& item) {
  // Only what the content carries moves with it.
  if (&item == &Content() || !item.IsChildOf(Content())) return;
  Layout::Flush();
  const Rect local = item.LocalRect();
  const Vector2 a = Viewport().WorldToLocal(item.LocalToWorld(local.Min())).XY();
  const Vector2 b = Viewport().WorldToLocal(item.LocalToWorld(local.Max())).XY();
  const Rect view = Viewport().LocalRect();
  for (const Axis axis : BothAxes) {
    if (!Scrolls(axis)) continue;
    // A rotated or mirrored item may swap its corners, so low and high are sorted out here.
    const float low = std::min(Along(axis, a), Along(axis, b));
    const float high = std::max(Along(axis, a), Along(axis, b));
    const float viewLow = Along(axis, view.Min());
    const float viewHigh = Along(axis, view.Max());
    // How far the content must move along the axis; the start is the left, or the top.
    float shift = 0;
    if (axis == Axis::Horizontal) {
      if (low < viewLow - Tolerance || high - low > viewHigh - viewLow)
        shift = viewLow - low;
      else if (high > viewHigh + Tolerance)
        shift = viewHigh - high;
    } else {
      // An item longer than the view shows its start, here the top. For a view from -500 to 0 and
      // an item from -620 to -540, the second case applies: the content moves up by 120, and the
      // offset grows by as much.
      if (high > viewHigh + Tolerance || high - low > viewHigh - viewLow)
        shift = viewHigh - high;
      else if (low < viewLow - Tolerance)
        shift = viewLow - low;
    }
    if (shift == 0) continue;
    StopMovement();
    const float offset = Offset(axis) + shift * Direction(axis);
    SetOffset(axis, std::clamp(offset, 0.f, std::max(0.f, Travel(axis))));
  }
}

// Each view measures the item afresh, and so allows for what the ones before it have moved.
void ScrollView::RevealInScrolls(Transform& item) {
  for (const Ref<ScrollView>& scroll : item.GetComponentsInParent<ScrollView>()) {
    if (scroll->IsActiveAndEnabled()) scroll->BringIntoView(item);
  }
}

void ScrollView::StopMovement() {
  _velocity = {};
  _glideTarget.reset();
  _glideSpeed = 0;
}

// A new glide starts at the speed the content already has. One that is under way keeps its own
// speed and only changes its target, so repeated calls do not jerk.
void ScrollView::GlideTo(float offset) {
  if (!_glideTarget) _glideSpeed = Along(MainAxis(), _velocity) * Direction(MainAxis());
  _velocity = {};
  _glideTarget = offset;
}

// During a drag only the pointer that began it counts. Before that, a drag across the scrolling
// axis is refused if an enclosing scroll view can follow it; otherwise this view takes it.
bool ScrollView::TakesDrag(const PointerEvent& event) const {
  if (_dragging && event.IsDragging) return event.Id == _dragPointer;
  if (!CanvasGroup::AllowsInteraction(GetTransform())) return false;
  const Vector2 moved = event.Position - event.PressPosition;
  const Axis axis = std::abs(moved.x) > std::abs(moved.y) ? Axis::Horizontal : Axis::Vertical;
  if (event.IsDragging || moved == Vector2() || Scrolls(axis)) return true;
  // A sideways strip in a list leaves vertical drags to the list.
  return std::ranges::none_of(GetComponentsInParent<ScrollView>(), [&](const Ref<ScrollView>& outer) {
    return outer->IsActiveAndEnabled() && outer->Scrolls(axis);
  });
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  StopMovement();
  _dragging = true;
  _dragPointer = event.Id;
  DragBegan();
}

Vector2 ScrollView::InViewport(Vector2 screenPoint) {
  return Viewport().WorldToLocal(Canvas::ScreenToWorld(Viewport(), screenPoint)).XY();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!_dragging) return;
  // Both ends of the step are converted to the viewport's space, so the content keeps up with the
  // finger at any canvas scale.
  const Vector2 moved = InViewport(event.Position) - InViewport(event.Position - event.Delta);
  for (const Axis axis : BothAxes) {
    if (!Scrolls(axis)) continue;
    const float view = std::max(Along(axis, Viewport().Size()), 1.f);
    const float travel = Travel(axis);
    const float before = Offset(axis);
    const float step = Along(axis, moved) * Direction(axis);
    // Worked out afresh from where the content is, so that game code may move it in mid-drag.
    const float inside = Math::Clamp(before, 0.f, travel);
    // Turns the visible stretch back into the pull behind it, adds the step, and stretches again
    // below. In a view of 1000, content about 99 past its end stands for a pull of 200; another
    // 100 makes 300, which shows as about 142.
    const float pulled = inside + PullFor(before - inside, view) + step;
    float after = Math::Clamp(pulled, 0.f, travel);
    if (Ends == ScrollEnds::Elastic) after += Stretch(pulled - after, view);
    if (Ends == ScrollEnds::Unrestricted) after = before + step;
    SetOffset(axis, after);
    // Several drag events may arrive in one frame. Their real movement is summed here for
    // `OnLateUpdate` to turn into a speed.
    Along(axis, _draggedThisFrame) += (after - before) * Direction(axis);
  }
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  // `_velocity` is left as it is, and the content coasts on with it.
  if (!_dragging || event.Id != _dragPointer) return;
  _dragging = false;
  _draggedThisFrame = {};
  DragEnded();
}

bool ScrollView::OnWheel(float notches) {
  const Axis axis = MainAxis();
  if (Travel(axis) <= 0 || !CanvasGroup::AllowsInteraction(GetTransform())) return false;
  // Counts from the target of a glide under way, so quick notches add up: two towards the end lead
  // from 0 to 160 and then to 320. During a drag the wheel is used up without effect.
  if (!_dragging) GlideTo(Math::Clamp(_glideTarget.value_or(Offset(axis)) - notches * WheelStep, 0.f, Travel(axis)));
  return true;
}

void ScrollView::OnLateUpdate() {
  // Unscaled time keeps scrolling alive while game time stands still, and the cap keeps a long
  // frame from causing a jump. Frames without time are skipped, since the drag speed divides by
  // it.
  const float seconds = std::min(FrameTime::UnscaledDelta(), FrameTime::MaxDelta);
  if (!_content || seconds <= 0) return;
  if (_dragging) {
    // Follows the finger's speed gradually, by a third of the difference at 60 frames per second.
    // Emptying the sum makes a frame without movement count as speed 0, so a finger that rests
    // before its release leaves little to coast on.
    _velocity = Math::Lerp(_velocity, std::exchange(_draggedThisFrame, {}) / seconds, seconds * SpeedTracking);
  } else if (_glideTarget) {
    Glide(seconds);
  } else {
    for (const Axis axis : BothAxes) {
      if (Scrolls(axis)) Coast(axis, seconds);
    }
  }
  Announce();
}

// Past an end, elastic content is drawn back by a spring, which takes over the speed it arrived
// with. Elsewhere the speed dies away.
void ScrollView::Coast(Axis axis, float seconds) {
  const float travel = Travel(axis);
  float offset = Offset(axis);
  float speed = Along(axis, _velocity) * Direction(axis);
  const float inside = Math::Clamp(offset, 0.f, travel);
  if (Ends == ScrollEnds::Elastic && std::abs(offset - inside) > Tolerance) {
    offset = Math::SmoothDamp(offset, inside, speed, SpringBackTime, seconds);
    if (std::abs(offset - inside) < 10 * Tolerance && std::abs(speed) < 10 * RestingSpeed) {
      offset = inside;
      speed = 0;
    }
  } else {
    // `Deceleration` is the share of speed left after one second, whatever the frame rate: 0.25
    // leaves half after half a second.
    speed = Inertia && std::abs(speed) > RestingSpeed ? speed * std::pow(Deceleration, seconds) : 0;
    offset += speed * seconds;
    if (Ends == ScrollEnds::Clamped && (offset < -Tolerance || offset > travel + Tolerance)) {
      offset = Math::Clamp(offset, 0.f, travel);
      speed = 0;
    }
  }
  Along(axis, _velocity) = speed * Direction(axis);
  SetOffset(axis, offset);
}

void ScrollView::Glide(float seconds) {
  const float target = *_glideTarget;
  const float offset = Math::SmoothDamp(Offset(MainAxis()), target, _glideSpeed, GlideTime, seconds);
  // Damping only creeps up on its target, so the last bit is set exactly and the glide ends.
  const bool arrived = std::abs(offset - target) < 10 * Tolerance;
  SetOffset(MainAxis(), arrived ? target : offset);
  if (arrived) ScrollView::StopMovement();
}

void ScrollView::Announce() {
  // Not a real rectangle, just four numbers to compare at once. The travel is among them, so
  // content that grows is announced even if it stays in place. The state is stored before the
  // callbacks run.
  const Rect state{Offset(Axis::Horizontal), Offset(Axis::Vertical), Travel(Axis::Horizontal), Travel(Axis::Vertical)};
  if (std::exchange(_announced, state) == state) return;
  const Vector2 position = NormalizedPosition();
  for (const Axis axis : BothAxes) {
    if (const auto& bar = ScrollbarOf(axis)) {
      // The handle shows the visible share: a view of 500 on content of 2000 gives 0.25.
      bar->SetSize(Math::InverseLerp(0, Along(axis, ContentRect().Size()), Along(axis, Viewport().Size())));
      // Setting it aloud would come back through `SetNormalized` and stop the movement.
      bar->SetValueSilently(Along(axis, position));
    }
  }
  OnValueChanged(position);
}
