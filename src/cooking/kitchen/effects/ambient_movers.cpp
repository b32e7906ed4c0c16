/*
 * Moves kitchen decorations with tweens. A mover notes its start on waking, and `Init` sets it in
 * a random column and calls `Rise`, whose end calls `Init` again, so the loop runs through `Init`
 * and each round draws a new column. The fruit flies once for each `StartMove`, while the shake
 * builds one endless sequence and reuses it each time it is enabled.
 */
#include "cooking/kitchen/effects/ambient_movers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/fields.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/jitter.h"

REGISTER_COMPONENT(Mover_Vertical);
REGISTER_COMPONENT(Mover_Diagonal);
REGISTER_COMPONENT(Point_Move_Fruit);
REGISTER_COMPONENT(Direction_Shake_To);

namespace {

Vector2 LocalOf(const Transform& transform) {
  const Vector3 position = transform.LocalPosition();
  return {position.x, position.y};
}

void SetLocal(Transform& transform, Vector2 position) { transform.SetLocalPosition({position.x, position.y, 0}); }

/// The world x of a screen column; without a camera the canvas is the screen.
float WorldX(float screenX, float screenY) {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorld({screenX, screenY, 0}).x : screenX;
}

}  // namespace

// ---- Mover_Rising ----

void Mover_Rising::Rise(Transform& moved, float delay) {
  // One tween at a time: an `Init` called from outside replaces the rise under way instead of
  // adding a second loop beside it.
  _tween.Kill();
  _tween = Tween::LocalMoveY(moved, DestinationPosY, TweenDuration)
               .SetDelay(delay)
               .SetEase(TweenEasingType)
               .OnComplete(this, [this] { Init(DelayBetweenLoops); });
}

// ---- Mover_Vertical ----

void Mover_Vertical::Describe(Fields& f) {
  f("delayBetweenLoops", DelayBetweenLoops);
  f("startDelay", StartDelay);
  f("TweenDuration", TweenDuration);
  f("TweenEasingType", TweenEasingType);
  f("DestinationPosY", DestinationPosY);
}

// The start must be noted before `Init`, which puts the object back there on each round.
void Mover_Vertical::OnWake() {
  _startPos = LocalOf(GetTransform());
  Init(StartDelay);
}

// A screen width of 0 is raised to 1, so the draw still has one column to choose from.
void Mover_Vertical::Init(float delay) {
  Transform& moved = GetTransform();
  // Drawn apart from the game's generator, like the diagonal mover's, so that a rising bubble never changes a seeded
  // game.
  const int x = Jitter::Index(std::max(1, Screen::Width()));
  // Back to the start height first: the column is then set in the world, and the rise keeps it.
  SetLocal(moved, _startPos);
  // Read after the reset, so `at.y` is the world height of the start, not the height where the
  // last rise ended.
  const Vector3 at = moved.Position();
  moved.SetPosition({WorldX(static_cast<float>(x), _startPos.y), at.y, 0});
  Rise(moved, delay);
}

// ---- Mover_Diagonal ----

void Mover_Diagonal::Describe(Fields& f) {
  f("HorizontalRootTransform", HorizontalRootTransform);
  f("VerticalRootTransform", VerticalRootTransform);
  f("DelayBetweenLoops", DelayBetweenLoops);
  f("StartDelay", StartDelay);
  f("TweenDuration", TweenDuration);
  f("TweenEasingType", TweenEasingType);
  f("DestinationPosY", DestinationPosY);
}

void Mover_Diagonal::OnWake() {
  if (VerticalRootTransform) _startPos = LocalOf(*VerticalRootTransform);
  Init(StartDelay);
}

// For a width of 1080 the range is -360 to 880, so a draw from 1240 columns gives -360 to 879. At
// a width of 150 both ends are -50 and on narrower screens they cross; the low end is then
// returned without a draw.
int Mover_Diagonal::PickX(int screenWidth) {
  const auto [from, to] = RangeX(screenWidth);
  // Drawn as a whole step from the low end: cutting a drawn fraction towards zero would pile two columns on 0.
  // Apart from the game's generator, so that where a decoration rises never changes a seeded game.
  return to > from ? from + Jitter::Index(to - from) : from;
}

void Mover_Diagonal::Init(float delay) {
  // With either root missing no tween starts, and as only a finished rise calls for the next
  // round, the loop does not begin.
  if (!HorizontalRootTransform || !VerticalRootTransform) return;
  const int x = PickX(Screen::Width());
  const Vector3 root = HorizontalRootTransform->Position();
  HorizontalRootTransform->SetPosition({WorldX(static_cast<float>(x), _startPos.y), root.y, 0});
  SetLocal(*VerticalRootTransform, _startPos);
  Rise(*VerticalRootTransform, delay);
}

// ---- Point_Move_Fruit ----

void Point_Move_Fruit::Describe(Fields& f) {
  f("StartPos", StartPos);
  f("EndPos", EndPos);
  f("Scale", Scale);
  f("Duration", Duration);
}

void Point_Move_Fruit::DescribeOperations(Operations& op) { op("StartMove", &Point_Move_Fruit::StartMove); }

void Point_Move_Fruit::Reset() {
  _seq.Complete(false);
  _seq.Kill();
}

// Waits hidden at the start point until `StartMove` is called.
void Point_Move_Fruit::OnWake() {
  Reset();
  if (StartPos) SetLocal(GetTransform(), LocalOf(*StartPos));
  GetObject().SetActive(false);
}

void Point_Move_Fruit::StartMove(float delay) {
  Reset();
  if (!StartPos || !EndPos) return;
  Transform& moved = GetTransform();
  const Vector2 start = LocalOf(*StartPos), end = LocalOf(*EndPos);
  SetLocal(moved, start);
  _seq = TweenSequence(this)
             .AppendInterval(delay)
             .AppendCallback({this, [this] { GetObject().SetActive(true); }})
             .Append(Tween::LocalMove(moved, {start.x, start.y, 0}, 0))
             .Join(Tween::Scale(moved, 1, 0))
             .Append(Tween::LocalMove(moved, {end.x, end.y, 0}, Duration))
             .Insert(delay, Tween::Scale(moved, Scale, Duration))
             .AppendCallback({this, [this] { GetObject().SetActive(false); }});
}

// ---- Direction_Shake_To ----

void Direction_Shake_To::Describe(Fields& f) {
  f("TimeOfMoving", TimeOfMoving);
  f("TimeBetweenMoving", TimeBetweenMoving);
  f("MoveLength", MoveLength);
  f("MoveAngle", MoveAngle);
  f("VibrateCount", VibrateCount);
}

// The sequence is built on the first enable only. Later ones restart it, so the resting place and
// the field values stay those of that first time.
void Direction_Shake_To::OnEnable() {
  if (_subSequence.IsActive()) {
    _subSequence.Restart();
    return;
  }
  const float radians = MoveAngle * std::numbers::pi_v<float> / 180;
  const Vector2 base = LocalOf(GetTransform());
  // With the defaults, -75 degrees and a length of 2, the far point lies about 0.52 to the right
  // of the base and 1.93 below it.
  const Vector2 out = base + Vector2{std::cos(radians), std::sin(radians)} * MoveLength;
  // This is the time of one leg, out or back. By default it is 2 / 3 s, so three shakes take 4 s
  // and the 2 s rest makes a round of 6 s. With a count of 0 just the rest is looped.
  const float step = VibrateCount > 0 ? TimeOfMoving / static_cast<float>(VibrateCount) : 0;
  Transform& moved = GetTransform();
  // Kept alive so that `OnDisable` can rewind it and `OnEnable` can start it again.
  _subSequence = TweenSequence(this).SetAutoKill(false);
  for (int i = 0; i < VibrateCount; ++i) {
    _subSequence.Append(Tween::LocalMove(moved, {out.x, out.y, 0}, step))
        .Append(Tween::LocalMove(moved, {base.x, base.y, 0}, step));
  }
  _subSequence.AppendInterval(TimeBetweenMoving).SetLoops(-1);
}
