/*
 * Feeds frame time to animated components. While a component is enabled, its tick is registered in
 * the animation phase of the frame loop, and each tick passes a step scaled by speed to the
 * derived class. The clip-holding layer above it keeps a set of clips, tells the derived class
 * when that set changes, and hands sorting on to a group on the same object.
 */
#include "engine/animation/animated.h"

#include <algorithm>

#include "base/console.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"

void Animated::Describe(Fields& f) {
  f("Speed", _speed);
  f("Unscaled", _unscaled);
}

void Animated::OnEnable() { _ticking = FrameLoop::On(FramePhase::Animation).Add(this, &Animated::Tick); }

void Animated::OnDisable() { FrameLoop::On(FramePhase::Animation).Remove(_ticking); }

void Animated::Tick() {
  Guarded([this] {
    // A negative speed counts as 0, so it holds the pose and does not play backwards.
    Animate(std::max(0.0f, _speed) * FrameTime::Delta(_unscaled ? TimeMode::Unscaled : TimeMode::Scaled));
  });
}

void ClipHost::Describe(Fields& f) {
  Animated::Describe(f);
  f("Clips", _clips);
  f.AfterRead([this] { _clips.CheckTargets(GetTransform()); });
}

void ClipHost::SetClips(ClipSet clips) {
  // Handles are equal when they share one loaded file, so setting the same file again does not
  // disturb what is playing.
  if (clips == _clips) return;
  _clips = std::move(clips);
  OnClipsChanged();
}

int ClipHost::SortingOrder() const {
  const Ref<SortingGroup> group = GetComponent<SortingGroup>();
  return group ? group->SortingOrder() : 0;
}

void ClipHost::SetSortingOrder(int order) { GetObject().GetOrAddComponent<SortingGroup>()->SetSortingOrder(order); }

void ClipHost::SetSortingLayer(SortingLayer layer) {
  GetObject().GetOrAddComponent<SortingGroup>()->SetSortingLayer(layer);
}

const AnimationClip* ClipHost::RequireClip(std::string_view name) const {
  const AnimationClip* clip = _clips.Find(name);
  // With no file at all the result is null without a log.
  if (!clip && _clips)
    Console::Error(Format("\"{0}\" asks for a clip \"{1}\" that {2} lacks.", GetObject().Path(), name, _clips->Path));
  return clip;
}
