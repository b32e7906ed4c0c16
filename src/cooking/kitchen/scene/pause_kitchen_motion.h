#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Animated;
class ParticleSystem;

/// Motion of a component's own, such as a tween it keeps, that the kitchen's pause holds.
class IKitchenMotion {
 public:
  virtual ~IKitchenMotion() = default;
  virtual void HoldMotion(bool hold) = 0;
};

/// Pauses `tween` while it plays, and plays it again only if this paused it: one that its owner paused stays so.
inline void HoldTween(const TweenHandle& tween, bool hold, bool& held) {
  if (hold) {
    held = tween.IsPlaying();
    if (held) tween.Pause();
  } else if (std::exchange(held, false)) {
    tween.Play();
  }
}

/// Holds the kitchen where it stands while the game is paused: every particle system, clip player and idle motion at
/// and below its object, and every `IKitchenMotion`, asleep or not; they run on game time and would go on under the
/// pause window.
/// Vector clips pause by their group, "Kitchen", which also follows the kitchen's speed.
class Pause_Kitchen_Motion final : public Component {
 private:
  void OnUpdate() override;
  void OnDisable() override { Release(); }

  void Hold();
  void Release();

  bool _holding = false;
  std::vector<Ref<ParticleSystem>> _particles;
  std::vector<std::pair<Ref<Animated>, float>> _players;
  std::vector<Ref<Component>> _motions;
};
