/*
 * Switches multi-touch with a component's enabled state, and puts one-shot effects away when they
 * have played. OneShotEffect polls HasEnded on each update and leaves the manner of removal to its
 * subclass.
 */
#include "lobby/utils/view_behaviours.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "lobby/scene/ui_pools_manager.h"

REGISTER_COMPONENT(MultiTouchDisabled);
REGISTER_COMPONENT(AutoHideEffect);
REGISTER_COMPONENT(PoolDespawnEffect);

void MultiTouchDisabled::OnEnable() { Input::SetMultiTouchEnabled(false); }
void MultiTouchDisabled::OnDisable() { Input::SetMultiTouchEnabled(true); }

void OneShotEffect::OnWake() {
  _particle = GetComponent<ParticleSystem>();
  _animator = GetComponent<Animator>();
}

void OneShotEffect::OnUpdate() {
  if (HasEnded()) Despawn();
}

// Particles take precedence over an animator. A normalized time of 1 is one full play, and an
// object with neither counts as ended on its first update.
bool OneShotEffect::HasEnded() const {
  if (_particle) return _particle->HasPlayedThrough();
  return !_animator || _animator->NormalizedTime() >= 1;
}

// The lobby's pools hand out the map's effects, the engine's pool those of the effect layer; each takes back its own.
void PoolDespawnEffect::Despawn() {
  const Ref<UIPoolsManager> pool = UIPoolsManager::Instance();
  if (pool && pool->IsSpawned(&GetTransform())) return pool->Despawn(&GetTransform());
  ObjectPool::Despawn(GetObject());
}
