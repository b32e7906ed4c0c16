/*
 * Fades a stored list of graphics, either through one tween each or at once, and leaves out those
 * that belong to the excepted groups. The lists come from the described fields or from ForceReset,
 * which OnStart calls if so set. Which graphics take part is decided anew at each fade, so one
 * switched on later is not caught up.
 */
#include "utils/lobby/tween_group.h"

#include <algorithm>

#include "engine/render/graphic.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(TweenGroup);

void TweenGroup::Describe(Fields& f) {
  f("Graphics", _graphics);
  f("Transforms", _transforms);
  f("Excepts", _excepts);
  f("SetAutomatically", _setAutomatically);
}

void TweenGroup::OnStart() {
  if (_setAutomatically) ForceReset();
}

// Replaces both lists, so entries set by hand are lost, and children added later are missing until
// the next call.
void TweenGroup::ForceReset() {
  _graphics = GetComponentsInChildren<Graphic>(Inactive::Include);
  _transforms = GetComponentsInChildren<Transform>(Inactive::Include);
}

bool TweenGroup::Contains(const Component& component) const {
  const auto isIt = [&](const auto& member) { return member.Get() == &component; };
  return std::ranges::any_of(_graphics, isIt) || std::ranges::any_of(_transforms, isIt);
}

// Asks the other groups for their stored lists, so a group that has not filled its lists yet
// excludes nothing.
bool TweenGroup::IsExcept(const Component& component) const {
  return std::ranges::any_of(_excepts,
                             [&](const Ref<TweenGroup>& group) { return group && group->Contains(component); });
}

bool TweenGroup::IsEligible(const Ref<Graphic>& graphic) const {
  return graphic && graphic->IsActiveInHierarchy() && graphic->IsEnabled() && !IsExcept(*graphic);
}

// Gives one tween for each graphic that takes part, so the result can be empty.
std::vector<Tween> TweenGroup::DOFade(float endValue, float duration) {
  std::vector<Tween> tweens;
  for (const Ref<Graphic>& graphic : _graphics) {
    if (IsEligible(graphic)) tweens.push_back(Tween::Fade(graphic, endValue, duration).SetOwner(this));
  }
  return tweens;
}

void TweenGroup::Fade(float endValue) {
  for (const Ref<Graphic>& graphic : _graphics) {
    if (IsEligible(graphic)) graphic->SetAlpha(endValue);
  }
}

Tween TweenTool::ScaleOnOff(Transform& transform, bool on, float duration, float onScale) {
  // Must come before the new tween is made, or two scalings could pull at the same transform.
  Tween::KillOn(transform);
  return Tween::Scale(transform, on ? onScale : 0, duration);
}
