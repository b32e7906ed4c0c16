/*
 * Uncovers or covers a sprite with a growing mask, washes a sprite towards a colour, and puts
 * finished effects away. A gradation passes through Run, which places the mask on an edge, sizes
 * it, lets it grow while the sparks follow, then reports, unmasks and returns the object to the
 * pool; callers must not use it after that. A flash and a despawn watch each keep their running
 * routine in a handle that is cancelled before another starts, so two never compete on one object.
 * The watch begins by itself on enabling.
 */
#include "lobby/map/sprite_effects.h"

#include <cmath>

#include "base/frame_time.h"
#include "cooking/state/core/configs.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "lobby/scene/ui_pools_manager.h"

REGISTER_COMPONENT(SpriteGradation);
REGISTER_COMPONENT(SpriteFlash);
REGISTER_COMPONENT(DespawnEffect);

namespace {

// The same values as GradationType, so a type cast to int can be tested with these, corners
// included.
constexpr int Up = 1, Down = 2, Left = 4, Right = 8;

bool Vertical(int flags) { return flags & (Up | Down); }
bool Horizontal(int flags) { return flags & (Left | Right); }

}  // namespace

void SpriteGradation::Describe(Fields& f) {
  f("effectPos", effectPos);
  f("_spriteMask", _spriteMask);
  f("_particleSystem", _particleSystem);
  f("localValue", localValue);
}

// Only what the mask has already reached is drawn, so the sprite appears as the mask grows.
Task<> SpriteGradation::StartGradation_Show(Ref<SpriteRenderer> spriteRenderer, GradationType type, float duration,
                                            Action<> onComplete) {
  return Run(std::move(spriteRenderer), true, static_cast<int>(type), duration, std::move(onComplete));
}

// The mask grows here too instead of shrinking: what it has reached stops being drawn.
Task<> SpriteGradation::StartGradation_Hide(Ref<SpriteRenderer> spriteRenderer, GradationType type, float duration,
                                            Action<> onComplete) {
  return Run(std::move(spriteRenderer), false, static_cast<int>(type), duration, std::move(onComplete));
}

Transform& SpriteGradation::MaskTransform() { return _spriteMask ? _spriteMask->GetTransform() : GetTransform(); }

// Puts the gradation on the middle of the named edge, or on a corner when two are combined. With
// bounds from x 2 and width 4, Left gives 4 - 2 = 2; under a mirrored parent the sign turns and it
// gives 6. The depth stays the gradation's own.
void SpriteGradation::SetPos(SpriteRenderer& target, int flags) {
  const Rect bounds = target.WorldBounds();
  const float w = bounds.width, h = bounds.height;
  const float sign = GetTransform().WorldScale().x < 0 ? -1.f : 1.f;
  Vector3 at(bounds.x + w / 2, bounds.y + h / 2, GetTransform().Position().z);
  if (flags & Up)
    at.y += h / 2;
  else if (flags & Down)
    at.y -= h / 2;
  if (flags & Left)
    at.x += sign * -w / 2;
  else if (flags & Right)
    at.x += sign * w / 2;
  GetTransform().SetPosition(at);
}

// A single edge starts as a flat line and a corner as a point. The mask is centred on its edge, so
// only half of its growing side reaches over the sprite; the other side is centred on the sprite
// already, and half the size does for it.
Vector3 SpriteGradation::GetFirstScale(int flags, float W, float H) {
  if (Vertical(flags) && Horizontal(flags)) return {0, 0, 1};
  if (Vertical(flags)) return {W / 2, 0, 1};
  if (Horizontal(flags)) return {0, H / 2, 1};
  return {W, H, 0};
}

// Only the growing side differs from the first scale. For w 2, h 1 and a localValue of 3.4, W is
// 6.8 and H 3.4: Up grows from (3.4, 0) to (3.4, 3.4), a corner from (0, 0) to (6.8, 3.4).
Vector3 SpriteGradation::GetFinalScale(int flags, float W, float H) {
  if (Vertical(flags) && !Horizontal(flags)) return {W / 2, H, 1};
  if (Horizontal(flags) && !Vertical(flags)) return {W, H / 2, 1};
  return {W, H, 1};
}

// At a corner the sideways edge decides: Up with Left gives 90, as Left alone does.
float SpriteGradation::GetLocalAngles(int flags) {
  if (flags & Right) return -90;
  if (flags & Left) return 90;
  if (flags & Down) return 180;
  return 0;
}

void SpriteGradation::SetParticleRadius(int flags, float w, float h) {
  // The edge's sparks cover the edge that the mask grows from.
  if (!_particleSystem || flags == 0) return;
  // Half of the mask's constant side: for w 2 and 3.4 that side is 3.4 and the radius 1.7. A
  // corner takes the width.
  _particleSystem->SetRadius((Horizontal(flags) && !Vertical(flags) ? h : w) * localValue * 0.25f);
}

// The far edge lies opposite the starting one: from Up the sparks move down, from Left to the
// right. A mirrored target has a negative x scale, which turns half.x and so the sideways
// direction as well.
void SpriteGradation::FollowEdge(int flags) {
  if (!effectPos || !_spriteMask) return;
  const Vector3 half = MaskTransform().LocalScale() * 0.5f;
  Vector3 at;
  if (flags & Up)
    at.y = -half.y;
  else if (flags & Down)
    at.y = half.y;
  if (flags & Left)
    at.x = half.x;
  else if (flags & Right)
    at.x = -half.x;
  effectPos->SetLocalPosition(at);
}

Task<> SpriteGradation::Run(Ref<SpriteRenderer> target, bool show, int flags, float duration, Action<> onComplete) {
  // The target must exist here. Nothing suspends between this line and the loop, so no frame shows
  // the new masking with the mask's old size.
  target->SetMasking(show ? MaskInteraction::VisibleInsideMask : MaskInteraction::VisibleOutsideMask);
  SetPos(*target, flags);
  // The mask lies under the part, so it is sized in the part's own units: a scaled part is covered whole.
  const Rect drawn = target->LocalBounds();
  const float w = std::abs(drawn.width), h = std::abs(drawn.height);
  const float W = localValue * w * (target->GetTransform().LocalScale().x == -1 ? -1.f : 1.f), H = localValue * h;
  // Must come before the tween, which grows from whatever scale it finds.
  MaskTransform().SetLocalScale(GetFirstScale(flags, W, H));
  if (effectPos) effectPos->SetLocalAngle(GetLocalAngles(flags));
  SetParticleRadius(flags, w, h);
  const Tween grow = Tween::Scale(&MaskTransform(), GetFinalScale(flags, W, H), duration).SetEase(Ease::Linear);
  // The sparks ride the mask's far edge, where the sprite is being uncovered, without growing with the mask.
  for (FollowEdge(flags); grow.IsActive(); FollowEdge(flags)) co_await Wait::NextFrame();
  // Called while the masking still holds, so after a hide the caller can switch the sprite off
  // before the next line would show it whole again.
  if (onComplete) onComplete();
  // Checked again, since the target may have been destroyed during the frames waited.
  if (target) target->SetMasking(MaskInteraction::None);
  if (const Ref<UIPoolsManager> pool = UIPoolsManager::Instance()) pool->Despawn(&GetTransform());
}

void SpriteFlash::Describe(Fields& f) {
  f("flashColor", flashColor);
  f("flashDuration", flashDuration);
}

void SpriteFlash::DescribeOperations(Operations& op) { op("Test_Flash", &SpriteFlash::Test_Flash); }

void SpriteFlash::Test_Flash() {
  if (Configs::Current().EnableDebugGUI) Flash();
}

void SpriteFlash::OnWake() { _spriteRenderer = GetComponent<SpriteRenderer>(); }

// Not on waking: whoever adds a flash sets its colour just after, and that colour is the one to show.
void SpriteFlash::OnStart() {
  if (_spriteRenderer) _spriteRenderer->SetFlashColor(flashColor);
}

void SpriteFlash::SetFlashAmount(float value) {
  if (_spriteRenderer) _spriteRenderer->SetFlashAmount(value);
}

// A flash during another one starts over from full strength.
void SpriteFlash::Flash() {
  _flashCoroutine.Cancel();
  _flashCoroutine = StartRoutine(FlashOnce());
}

// Falls in a straight line from nearly 1; a duration of zero skips the loop, and with it the
// division.
Task<> SpriteFlash::FlashOnce() {
  for (float t = 0; t < flashDuration; co_await Wait::NextFrame()) {
    t += FrameTime::Delta();
    SetFlashAmount(1 - t / flashDuration);
  }
  // The last step seldom lands exactly on the duration, so the resting value is set outright.
  SetFlashAmount(0);
}

void SpriteFlash::FlashLoop(bool onOff) {
  _flashCoroutine.Cancel();
  if (onOff) {
    _flashCoroutine = StartRoutine(Loop());
  } else {
    // Cancelling leaves the sprite at whatever strength it had, so the wash is cleared here.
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
    // At 60 frames a second each half-cycle adds about 1/60, so reaching 10 takes some 600
    // half-cycles: about three minutes at 0.3 seconds each.
    c += FrameTime::Delta();
  }
}

void DespawnEffect::Describe(Fields& f) {
  f("type", type);
  f("fromObjectPool", fromObjectPool);
  f("onDisableDespawn", onDisableDespawn);
}

// Looks on the object itself first, then below it. What is found is added to the type already set,
// never taken away; with nothing found and no type set, no watch starts.
void DespawnEffect::OnEnable() {
  _particleSystem = GetComponent<ParticleSystem>();
  if (!_particleSystem) _particleSystem = GetComponentInChildren<ParticleSystem>();
  _animator = GetComponent<Animator>();
  if (!_animator) _animator = GetComponentInChildren<Animator>();
  if (_particleSystem) type |= Effect;
  if (_animator) type |= Animation;
  if (type != None) StartDespawnTimer();
}

void DespawnEffect::StartDespawnTimer() {
  _despawnTimer.Cancel();
  _despawnTimer = StartRoutine(Watch());
}

void DespawnEffect::OnDisable() {
  _despawnTimer.Cancel();
  // When a parent was switched off, this clears the object's own flag too, so the effect does not
  // come back with the parent.
  if (onDisableDespawn) SetActive(false);
}

Task<> DespawnEffect::Watch() {
  // Five quiet frames after it stops, so a system between bursts is not taken for finished.
  for (int quiet = 0; quiet < 5; co_await Wait::NextFrame()) quiet = CheckCondition() ? quiet + 1 : 0;
  DespawnSelf();
}

// A part counts only if its flag is set and its component was found. With neither, the effect is
// ended at once and goes after the five quiet frames.
bool DespawnEffect::CheckCondition() const {
  bool ended = true;
  // The systems below it count too: sparks may outlive the puff that carries them.
  if ((type & Effect) && _particleSystem) {
    for (const Ref<ParticleSystem>& system : _particleSystem->GetComponentsInChildren<ParticleSystem>()) {
      if (system && system->IsPlaying()) ended = false;
    }
  }
  // A clip that does not loop stops at exactly its end.
  if ((type & Animation) && _animator) ended = ended && _animator->NormalizedTime() >= 1;
  return ended;
}

// An inactive object is left alone, so it is not given back twice. One that the lobby's pool did
// not spawn is only switched off.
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
  // Gathered on the first call only: systems added below later keep their own order, and destroyed
  // ones are skipped.
  if (!std::exchange(_gathered, true)) {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>())
      _particleSystems.push_back(system);
  }
  for (const Ref<ParticleSystem>& system : _particleSystems) {
    if (system) system->SetSortingOrder(sortingOrder);
  }
}
