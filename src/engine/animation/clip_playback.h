#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/pose_offset.h"
#include "engine/scene/component.h"

/// The one keyframe player: a clip, a place in it, and the objects that it drives.
/// Events may do anything to the playback that fired them; it then leaves the rest of that step undone.
class ClipPlayback {
 public:
  /// Shows the start of a clip of `set`, or stops at none. What the last clip moved from its rest pose goes back.
  void Open(Transform& root, const ClipSet& set, const AnimationClip* clip);

  const AnimationClip* Clip() const { return _clip; }
  float Length() const { return _clip ? _clip->Length : 0; }
  float Time() const { return _time; }
  int CompletedLoops() const { return _loops; }

  /// Shows a moment. Its events, and none that were skipped, fire with the next advance.
  void Seek(float time);
  /// Moves on, backwards for negative `seconds`, and fires the events on the way. True if it reached an end.
  bool Advance(float seconds, bool loop);

 private:
  struct Binding {
    const ClipTrack* track;
    Ref<Component> target;
    FieldRef field;
    PoseOffset offset;
    size_t shownKey = SIZE_MAX;
  };

  void Bind(const ClipTrack& track);
  void Show();
  void Apply(Binding& binding) const;
  /// False if an event interrupted it.
  bool RunTo(float time);
  void Fire(const ClipEvent& event) const;

  Transform* _root = nullptr;  // Of the component that owns this.
  ClipSet _set;
  const AnimationClip* _clip = nullptr;
  std::vector<Binding> _bindings;
  float _time = 0;
  int _loops = 0;
  uint32_t _epoch = 0;
  bool _eventsHerePending = false;
};
