/*
 * Picks random points around the component and adds to a caller's sequence the tweens that carry
 * items there, working in local units until the move itself.
 */
#include "cooking/ui/rewards/randomizer_item.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "utils/cooking/rand_utils.h"

REGISTER_COMPONENT(Randomizer_Item);

void Randomizer_Item::Describe(Fields& f) {
  f("Speed", _speed);
  f("ScaleUp", _scaleUp);
  f("Width", _width);
  f("Height", _height);
  f("Radius", _radius);
}

Vector3 Randomizer_Item::GetPosition() const {
  const auto within = [](float limit) { return RandUtils::GetRandomFloat(-limit, limit); };
  if (_radius <= 0) return {within(_width / 2), within(_height / 2), 0};
  const float x = within(_radius);
  // y is limited by the circle's height at x: with radius 5 and x 3 it stays within 4 of the
  // centre.
  return {x, within(std::sqrt(_radius * _radius - x * x)), 0};
}

void Randomizer_Item::SendToRandomPlaces(const std::vector<Ref<Transform>>& items, const TweenSequence& sequence,
                                         float delay) const {
  // Read once, before the inserts below lengthen the sequence.
  float start = sequence.Duration();
  for (const Ref<Transform>& item : items) {
    start += delay;
    const Vector3 place = GetPosition();
    // At the default speed 800 units take 2 seconds, and the growth fills the first of them.
    const float seconds = Distance(GetTransform().WorldToLocal(item->Position()), place) / _speed;
    if (_scaleUp) sequence.Insert(start, Tween::Scale(item, 1.f, seconds / 2).From(Vector3::All(0)));
    sequence.Insert(start, Tween::Move(item, GetTransform().LocalToWorld(place), seconds).SetEase(Ease::OutBack));
    sequence.Insert(start + seconds, Tween::ShakeScale(item, 0.3f, 0.1f));
  }
}
