#pragma once

#include "engine/scene/component.h"

class Animator;
class ParticleSystem;

/// Keeps a second finger out while it is enabled.
class MultiTouchDisabled final : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Watches the particles, or else the animator, of its object and puts the effect away once that has played.
class OneShotEffect : public Component {
 public:
  void DescribeOperations(Operations& op) override { op("Despawn", &OneShotEffect::Despawn); }
  virtual void Despawn() = 0;

 private:
  void OnWake() override;
  void OnUpdate() override;
  bool HasEnded() const;

  Ref<ParticleSystem> _particle;
  Ref<Animator> _animator;
};

/// Deactivates its object.
class AutoHideEffect final : public OneShotEffect {
 public:
  void Despawn() override { SetActive(false); }
};

/// Hands its object back to the lobby's pool.
class PoolDespawnEffect final : public OneShotEffect {
 public:
  void Despawn() override;
};
