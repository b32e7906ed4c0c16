#pragma once

#include <vector>

#include "base/delegate.h"
#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

/// Carries a decoration along a smooth route through its points, there and perhaps back, again and again.
class PathMover final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Play() { Play({}); }
  /// `onEnd` runs whenever the route reaches its end.
  void Play(Action<> onEnd);

  std::vector<Ref<Transform>> Path;
  float StartDelay = 0;
  /// Hidden this long at the start of each pass, and `Sleep` at its end.
  float Delay = 0, Sleep = 0;
  /// One way along the route.
  float Duration = 0;
  bool Looped = true, PlayOnStart = true, PlayOnEnable = false, ApplyRotation = false, MakeBackMove = true;
  /// Mirrored on the way back.
  bool Flip = false;
  bool Local = false, TeleportToStart = false;
  EventList<> OnReplay;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Begin();
  void Hide(const TweenSequence& sequence, float seconds);

  TweenSequence _preSeq, _seq;
  bool _started = false;
};

/// Goes to a point and back for ever.
class YoyoMover final : public Component {
 public:
  void Describe(Fields& f) override;

  void Play();

  bool X = false, Y = false;
  Vector3 DestinationPos;
  ::Ease EaseType = ::Ease::Linear;
  bool Local = true;
  float StartDelay = 0, Duration = 0;
  bool PlayOnStart = true, PlayOnEnable = false;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override { _tween.Kill(); }

  Tween _tween;
  bool _started = false;
};
