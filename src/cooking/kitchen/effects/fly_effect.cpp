/*
 * Flies a transform from one point to another, straight or along a zigzag, in a time worked out
 * from the distance. SendTransform places the transform, asks the helpers for duration, sideways
 * offset and path, and hands the result to tweens that call onComplete at the end.
 * Factory_Fly_Effect creates the common flight on first use and shares it until Clear.
 */
#include "cooking/kitchen/effects/fly_effect.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "base/singleton.h"
#include "cooking/kitchen/customers/effect_order_fly.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/jitter.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(FlyEffect);
REGISTER_COMPONENT(Effect_Common_Fly);

namespace {

struct SharedFlights {
  Ref<Effect_Common_Fly> Common;
};

}  // namespace

void FlyEffect::Describe(Fields& f) {
  f("Speed", Speed);
  f("MinDuration", MinDuration);
  f("MaxDuration", MaxDuration);
  f("CurvedPath", CurvedPath);
  f("RandomDirectionOffset", RandomDirectionOffset);
  f("OffsetByDistance", OffsetByDistance);
  f("MinOffset", MinOffset);
  f("MaxOffset", MaxOffset);
  f("MinMidPointsCount", MinMidPointsCount);
  f("MaxMidPointsCount", MaxMidPointsCount);
  f("DistanceToAddPoint", DistanceToAddPoint);
  f("EndScale", EndScale);
}

int FlyEffect::GetMidPointCount(float distance) const {
  // The cast drops the fraction: distance 250 with a point per 100 gives 2.5, so 2 points if the
  // limits allow. A spacing of zero or less falls back to 0 and then to the minimum.
  const float count = DistanceToAddPoint > 0 ? distance / DistanceToAddPoint : 0;
  return static_cast<int>(
      std::clamp(count, static_cast<float>(MinMidPointsCount), static_cast<float>(MaxMidPointsCount)));
}

float FlyEffect::GetDuration(float distance) const {
  // Distance 1000 at speed 500 gives 2, cut to 1.5 if that is the maximum. Without a positive
  // speed the maximum is used.
  return std::clamp(Speed > 0 ? distance / Speed : MaxDuration, MinDuration, MaxDuration);
}

float FlyEffect::GetCurrentOffset(float distance) const {
  // Limited before the sign is chosen, so both sides bend equally: 0.1 * 400 is 40, cut to a
  // maximum of 30, giving 30 or -30.
  const float offset = std::clamp(OffsetByDistance * distance, MinOffset, MaxOffset);
  // The side is for looks only, so it leaves the game's seeded chance alone.
  return RandomDirectionOffset && Jitter::Range(0, 1) >= 0.5f ? -offset : offset;
}

Vector2 FlyEffect::GetDirection(Vector2 start, Vector2 end) {
  // The line turned by a right angle: from (0, 0) to (10, 0) the result is (0, -1). Equal points
  // give a zero vector, avoiding a division by zero.
  const Vector2 side{end.y - start.y, -(end.x - start.x)};
  const float length = std::hypot(side.x, side.y);
  return length > 0 ? side * (1 / length) : Vector2{};
}

Vector2 FlyEffect::GetMiddlePoint(Vector2 start, Vector2 end, float position) {
  return start + (end - start) * std::clamp(position, 0.f, 1.f);
}

std::vector<Vector3> FlyEffect::GetPath(Vector2 start, Vector2 end, float offset) const {
  const float distance = std::hypot(end.x - start.x, end.y - start.y);
  const int count = GetMidPointCount(distance);
  const Vector2 side = GetDirection(start, end);
  std::vector<Vector3> path{{start.x, start.y, 0}};
  for (int i = 0; i < count; ++i) {
    // Points are evenly spaced and alternate sides. From (0, 0) to (300, 0) with two points and
    // offset 30 they are (100, -30) and (200, 30).
    const Vector2 point = GetMiddlePoint(start, end, static_cast<float>(i + 1) / static_cast<float>(count + 1)) +
                          side * (i % 2 == 0 ? offset : -offset);
    path.push_back({point.x, point.y, 0});
  }
  path.push_back({end.x, end.y, 0});
  return path;
}

void FlyEffect::SendTransform(Transform& transform, Vector2 startPos, Vector2 startScale, Vector2 endPos,
                              Action<> onComplete, bool reparent) {
  // The flight below works from the arguments, so a later call that overwrites these fields does
  // not disturb one already under way.
  _startPoint = startPos;
  _endPoint = endPos;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  // Done before scale and position are set, so both are written under the final parent.
  if (reparent && kitchen && kitchen->RegionParent) transform.SetParent(kitchen->RegionParent, true);
  transform.SetLocalScale({startScale.x, startScale.y, 0});
  transform.SetPosition({startPos.x, startPos.y, 0});
  const float distance = std::hypot(endPos.x - startPos.x, endPos.y - startPos.y);
  // A straight flight keeps the same speed as a bent one, rather than taking `Speed` for seconds.
  if (!CurvedPath) {
    // EndScale plays no part in a straight flight.
    Tween::Move(transform, {endPos.x, endPos.y, 0}, GetDuration(distance)).OnComplete(std::move(onComplete));
    return;
  }
  std::vector<Vector3> path = GetPath(startPos, endPos, GetCurrentOffset(distance));
  // The transform already stands at the start point, so the path begins with the next one.
  path.erase(path.begin());
  const float duration = GetDuration(distance);
  const Vector3 scale = transform.LocalScale();
  TweenSequence(&transform)
      .Append(Tween::Path(transform, std::move(path), duration))
      .Insert(0, Tween::Scale(transform, scale * EndScale, duration))
      .OnComplete(std::move(onComplete));
}

Effect_Order_Fly* Factory_Fly_Effect::Order() { return Effect_Order_Fly::Order(); }

Effect_Common_Fly* Factory_Fly_Effect::Common() {
  Ref<Effect_Common_Fly>& common = Global<SharedFlights>().Common;
  if (!common) {
    common = SceneObject::Create("[Effect_Common_Fly]")->AddComponent<Effect_Common_Fly>();
    common->Init();
  }
  return common.Get();
}

// The next Common call builds a new object, so a pointer taken before this is no longer the shared
// flight.
void Factory_Fly_Effect::Clear() { Global<SharedFlights>().Common = nullptr; }
