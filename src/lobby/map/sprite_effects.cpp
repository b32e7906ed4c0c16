#include "lobby/map/sprite_effects.h"

#include <cmath>

#include "base/frame_time.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "lobby/scene/ui_pools_manager.h"

REGISTER_COMPONENT(SpriteGradation);
REGISTER_COMPONENT(SpriteFlash);
REGISTER_COMPONENT(DespawnEffect);

void SpriteGradation::Describe(Fields& f) {
  f("effectPos", effectPos);
  f("_particleSystem", _particleSystem);
  f("localValue", localValue);
}

Task<> SpriteGradation::StartGradation_Show(Ref<SpriteRenderer> spriteRenderer, GradationType type, float duration,
                                            Action<> onComplete) {
  return Run(std::move(spriteRenderer), true, static_cast<int>(type), duration, std::move(onComplete));
}

Task<> SpriteGradation::StartGradation_Hide(Ref<SpriteRenderer> spriteRenderer, GradationType type, float duration,
                                            Action<> onComplete) {
  return Run(std::move(spriteRenderer), false, static_cast<int>(type), duration, std::move(onComplete));
}

Task<> SpriteGradation::Run(Ref<SpriteRenderer> target, bool show, int flags, float duration, Action<> onComplete) {
  target->SetMasking(show ? MaskInteraction::VisibleInsideMask : MaskInteraction::VisibleOutsideMask);
  const Rect bounds = target->WorldBounds();
  const float w = bounds.width, h = bounds.height;
  const bool up = flags & 1, down = flags & 2, left = flags & 4, right = flags & 8;
  const float sign = GetTransform().WorldScale().x < 0 ? -1.f : 1.f;
  Vector3 at(bounds.x + w / 2, bounds.y + h / 2, GetTransform().Position().z);
  if (up)
    at.y += h / 2;
  else if (down)
    at.y -= h / 2;
  if (left)
    at.x += sign * -w / 2;
  else if (right)
    at.x += sign * w / 2;
  GetTransform().SetPosition(at);

  const float W = localValue * w * (target->GetTransform().LocalScale().x == -1 ? -1.f : 1.f), H = localValue * h;
  Vector3 first(W, H, 0), last(W, H, 1);
  float angle = 0;
  if ((up || down) && (left || right)) {
    first = {0, 0, 1};
    last = {W, H, 1};
    angle = right ? -90.f : 90.f;
  } else if (up || down) {
    first = {W / 2, 0, 1};
    last = {W / 2, H, 1};
    angle = down ? 180.f : 0.f;
  } else if (left || right) {
    first = {0, H / 2, 1};
    last = {W, H / 2, 1};
    angle = right ? -90.f : 90.f;
  }
  GetTransform().SetLocalScale(first);
  if (effectPos) effectPos->SetLocalAngle(angle);
  co_await Tween::Scale(&GetTransform(), last, duration).SetEase(Ease::Linear);
  if (onComplete) onComplete();
  if (target) target->SetMasking(MaskInteraction::None);
  if (const Ref<UIPoolsManager> pool = UIPoolsManager::Instance()) pool->Despawn(&GetTransform());
}

void SpriteFlash::Describe(Fields& f) {
  f("flashColor", flashColor);
  f("flashDuration", flashDuration);
}

void SpriteFlash::OnWake() {
  _spriteRenderer = GetComponent<SpriteRenderer>();
  if (_spriteRenderer) _spriteRenderer->SetFlashColor(flashColor);
}

void SpriteFlash::SetFlashAmount(float value) {
  if (_spriteRenderer) _spriteRenderer->SetFlashAmount(value);
}

void SpriteFlash::Flash() {
  _flashCoroutine.Cancel();
  _flashCoroutine = StartRoutine(FlashOnce());
}

Task<> SpriteFlash::FlashOnce() {
  for (float t = 0; t < flashDuration; co_await Wait::NextFrame()) {
    t += FrameTime::Delta();
    SetFlashAmount(1 - t / flashDuration);
  }
  SetFlashAmount(0);
}

void SpriteFlash::FlashLoop(bool onOff) {
  _flashCoroutine.Cancel();
  if (onOff) {
    _flashCoroutine = StartRoutine(Loop());
  } else {
    SetFlashAmount(0);
  }
}

Task<> SpriteFlash::Loop() {
  constexpr float Peak = 0.5f;
  // The counter grows by one frame for each half-cycle, so the loop lasts a long while.
  for (float c = 0, fadeOut = 1; c < 10; fadeOut = 1 - fadeOut) {
    for (float t = 0; t < flashDuration; co_await Wait::NextFrame()) {
      t += FrameTime::Delta();
      SetFlashAmount(Peak * (fadeOut ? 1 - t / flashDuration : t / flashDuration));
    }
    SetFlashAmount(fadeOut ? 0 : Peak);
    c += FrameTime::Delta();
  }
}

void DespawnEffect::Describe(Fields& f) {
  f("type", type);
  f("fromObjectPool", fromObjectPool);
  f("onDisableDespawn", onDisableDespawn);
}

void DespawnEffect::OnEnable() {
  _particleSystem = GetComponent<ParticleSystem>();
  if (!_particleSystem) _particleSystem = GetComponentInChildren<ParticleSystem>();
  _animator = GetComponent<Animator>();
  if (!_animator) _animator = GetComponentInChildren<Animator>();
  if (_particleSystem) type |= Effect;
  if (_animator) type |= Animation;
  if (type != None) _despawnTimer = StartRoutine(Watch());
}

void DespawnEffect::OnDisable() {
  _despawnTimer.Cancel();
  if (onDisableDespawn) SetActive(false);
}

Task<> DespawnEffect::Watch() {
  // Five quiet frames after it stops, so a system between bursts is not taken for finished.
  for (int quiet = 0; quiet < 5; co_await Wait::NextFrame()) quiet = CheckCondition() ? quiet + 1 : 0;
  DespawnSelf();
}

bool DespawnEffect::CheckCondition() const {
  bool ended = true;
  if ((type & Effect) && _particleSystem) ended = !_particleSystem->IsPlaying();
  if ((type & Animation) && _animator) ended = ended && _animator->NormalizedTime() > 1;
  return ended;
}

void DespawnEffect::DespawnSelf() {
  if (!IsActiveInHierarchy()) return;
  if (fromObjectPool) return ObjectPool::Despawn(GetObject());
  const Ref<UIPoolsManager> pool = UIPoolsManager::Instance();
  if (pool && pool->IsSpawned(&GetTransform())) {
    GetTransform().SetParent(nullptr);
    pool->Despawn(&GetTransform());
  } else {
    SetActive(false);
  }
}

void DespawnEffect::SetOrder(int sortingOrder) {
  if (!std::exchange(_gathered, true)) {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>())
      _particleSystems.push_back(system);
  }
  for (const Ref<ParticleSystem>& system : _particleSystems) {
    if (system) system->SetSortingOrder(sortingOrder);
  }
}
