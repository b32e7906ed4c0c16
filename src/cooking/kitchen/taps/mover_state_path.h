#pragma once

#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

/// Moves its object through a row of local positions, one tween per leg; a station plays it as a press animation.
class Mover_State_Path final : public Component {
 public:
  struct Waypoint {
    Vector3 Position;
    float Duration = 0.25f;
    ::Ease Ease = ::Ease::OutQuad;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// From the first waypoint again.
  void Replay();
  bool IsPlaying() const { return _seq.IsPlaying(); }

  std::vector<Waypoint> Waypoints;
  bool TeleportToStart = true;

 private:
  void OnDestroy() override { _seq.Kill(); }

  TweenSequence _seq;
};
