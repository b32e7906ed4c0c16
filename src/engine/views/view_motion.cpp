/*
 * Moves, scales or fades one piece between an away pose and its rest. `Begin` notes the rest,
 * `Pose` works out each pose from it and the time, without adding to the last pose, and `End`
 * restores it. While `_rest` is empty nothing plays, and `Pose` and `End` do nothing.
 */
#include "engine/views/view_motion.h"

#include "base/math.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"

REGISTER_COMPONENT(ViewMotion);

namespace {

constexpr float PopFrom = 0.6f;
constexpr float RiseFrom = -90;
/// Clears ribbons and shadows that stick out of the rectangle.
constexpr float SlideMargin = 80;
constexpr float SlideOvershoot = 0.9f;

// Relies on the slides coming last in the enum.
bool Slides(MotionKind kind) { return kind >= MotionKind::SlideTop; }

}  // namespace

void ViewMotion::Describe(Fields& f) {
  f("Kind", _kind);
  f("HideKind", _hideKind);
  f("Seconds", _seconds);
  f("HideSeconds", _hideSeconds);
  f("Delay", _delay);
}

float ViewMotion::Begin(bool showing) {
  // Back to rest first, or a half-played pose would be noted as the rest.
  End();
  _showing = showing;
  _playing = showing ? _kind : _hideKind.value_or(_kind);
  if (_playing == MotionKind::None) return 0;
  _group = GetObject().GetOrAddComponent<CanvasGroup>();
  _rest = {GetTransform().AnchoredPosition(), GetTransform().LocalScale(), _group->Alpha()};
  _shift = Slides(_playing) ? OffScreenShift() : Vector2(0, _playing == MotionKind::Rise ? RiseFrom : 0);
  return showing ? _delay + _seconds : _hideSeconds;
}

Vector2 ViewMotion::OffScreenShift() const {
  Transform& own = GetTransform();
  const Ref<Canvas> canvas = Canvas::RootOf(own);
  if (!canvas || !own.Parent()) return {};
  // Both rectangles go into the parent's space, so that their difference can be added to the
  // piece's position.
  const Affine toParent = own.Parent()->WorldMatrix().Inverse();
  const Rect screen = toParent.Apply(canvas->GetTransform().WorldRect());
  const Rect piece = toParent.Apply(own.WorldRect());
  switch (_playing) {
    // With the screen's top at 1000 and the piece's bottom at 200 the shift is 880, which puts the
    // piece 80 above the screen.
    case MotionKind::SlideTop: return {0, screen.Max().y - piece.y + SlideMargin};
    case MotionKind::SlideBottom: return {0, screen.y - piece.Max().y - SlideMargin};
    case MotionKind::SlideLeft: return {screen.x - piece.Max().x - SlideMargin, 0};
    default: return {screen.Max().x - piece.x + SlideMargin, 0};
  }
}

void ViewMotion::Pose(float seconds) {
  if (!_rest) return;
  const float length = _showing ? _seconds : _hideSeconds;
  // With a delay of 0.2 and a length of 0.3, 0.35 seconds give 0.5, and times within the delay
  // clamp to 0. A length of 0 counts as done, which avoids dividing by it.
  const float done = length > 0 ? Math::Clamp01((seconds - (_showing ? _delay : 0)) / length) : 1;
  // Hiding is showing backwards, without the overshoot.
  const float presence = _showing ? done : 1 - done;
  const auto overshoot = Slides(_playing) ? std::optional(SlideOvershoot) : std::nullopt;
  const float arrived = _showing ? Eased(Ease::OutBack, presence, overshoot) : Eased(Ease::OutQuad, presence);

  // `OutBack` passes 1 on its way, which carries the piece beyond its rest and back.
  if (_shift != Vector2()) GetTransform().SetAnchoredPosition(_rest->Position + _shift * (1 - arrived));
  if (_playing == MotionKind::Pop)
    GetTransform().SetLocalScale(_rest->Scale * Math::LerpUnclamped(PopFrom, 1.f, arrived));
  if (Slides(_playing) || !_group) return;
  // What also moves turns solid early, so that its layers do not show through each other for long.
  _group->SetAlpha(_rest->Alpha * (_playing == MotionKind::Fade ? presence : Math::Clamp01(presence * 3)));
}

void ViewMotion::End() {
  if (!_rest) return;
  // Position and scale are written back only if this motion changed them.
  if (_shift != Vector2()) GetTransform().SetAnchoredPosition(_rest->Position);
  if (_playing == MotionKind::Pop) GetTransform().SetLocalScale(_rest->Scale);
  if (_group) _group->SetAlpha(_rest->Alpha);
  _rest.reset();
}
