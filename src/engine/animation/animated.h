#pragma once

#include "base/signal.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/sorting.h"
#include "engine/scene/component.h"

/// A component that moves in the animation phase of each frame, for as long as it is enabled.
class Animated : public Component {
 public:
  void Describe(Fields& f) override;

  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  void SetUnscaled(bool unscaled) { _unscaled = unscaled; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// `seconds` already counts the speed, and is never negative.
  virtual void Animate(float seconds) = 0;

 private:
  void Tick();

  float _speed = 1;
  bool _unscaled = false;
  ListenerToken _ticking = ListenerToken::None;
};

/// What the players of clips share: a file of clips that drive this object and its descendants.
class ClipHost : public Animated {
 public:
  void Describe(Fields& f) override;

  const ClipSet& Clips() const { return _clips; }
  void SetClips(ClipSet clips);

  /// The object's pictures are sorted as one, by a sorting group that is added when first needed.
  int SortingOrder() const;
  void SetSortingOrder(int order);
  void SetSortingLayer(SortingLayer layer);

 protected:
  virtual void OnClipsChanged() = 0;
  /// Logs an error if the file has no such clip.
  const AnimationClip* RequireClip(std::string_view name) const;

 private:
  ClipSet _clips;
};
