#pragma once

#include <vector>

#include "base/color.h"
#include "base/enum.h"
#include "base/geometry.h"
#include "base/task.h"
#include "engine/scene/component.h"

class Animator;
class ParticleSystem;
class SpriteMask;
class SpriteRenderer;

/// The edge a gradation starts from; edges may be combined.
NAMED_ENUM(GradationType, Up = 1, Down = 2, Left = 4, Right = 8);

/// Reveals or hides a sprite from one edge: a mask grows over it, with particles along the edge.
class SpriteGradation final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Both give the gradation back to the lobby's pool at the end.
  Task<> StartGradation_Show(Ref<SpriteRenderer> spriteRenderer, GradationType type, float duration,
                             Action<> onComplete);
  Task<> StartGradation_Hide(Ref<SpriteRenderer> spriteRenderer, GradationType type, float duration,
                             Action<> onComplete);

  /// The steps of both, for a target of drawn width `w` and height `h`; `W` and `H` are those times `localValue`,
  /// W negated for a mirrored target.
  void SetPos(SpriteRenderer& target, int flags);
  void SetParticleRadius(int flags, float w, float h);
  static Vector3 GetFirstScale(int flags, float W, float H);
  static Vector3 GetFinalScale(int flags, float W, float H);
  static float GetLocalAngles(int flags);

  Ref<Transform> effectPos;
  float localValue = 3.4f;

 private:
  Task<> Run(Ref<SpriteRenderer> target, bool show, int flags, float duration, Action<> onComplete);
  /// What grows: the mask's own object, which is this one or one below it.
  Transform& MaskTransform();
  void FollowEdge(int flags);

  Ref<SpriteMask> _spriteMask;
  Ref<ParticleSystem> _particleSystem;
};

/// Washes a sprite towards a colour, once or in a slow loop.
class SpriteFlash final : public Component {
 public:
  void Describe(Fields& f) override;

  void Flash();
  void FlashLoop(bool onOff);
  void SetFlashAmount(float value);
  /// For testers, behind the debug gate: one flash.
  void Test_Flash();
  void DescribeOperations(Operations& op) override;

  Color flashColor{1, 1, 1, 1};
  float flashDuration = 0.3f;

 private:
  void OnWake() override;
  void OnStart() override;
  Task<> FlashOnce();
  Task<> Loop();

  Ref<SpriteRenderer> _spriteRenderer;
  AnyTask _flashCoroutine;
};

/// Gives a pooled effect back once its particles have died out and its animation has played.
class DespawnEffect final : public Component {
 public:
  enum Type { None = 0, Effect = 2, Animation = 4 };

  void Describe(Fields& f) override;

  void SetOrder(int sortingOrder);
  void DespawnSelf();
  bool CheckCondition() const;
  /// Watches afresh for the effect's end.
  void StartDespawnTimer();

  int type = None;
  bool fromObjectPool = false;
  bool onDisableDespawn = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
  Task<> Watch();

  Ref<ParticleSystem> _particleSystem;
  Ref<Animator> _animator;
  std::vector<Ref<ParticleSystem>> _particleSystems;
  bool _gathered = false;
  AnyTask _despawnTimer;
};
