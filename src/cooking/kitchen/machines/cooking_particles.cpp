/*
 * Lends pooled particle effects to the holders that sit under foods. A holder's Play borrows an
 * effect, moves it under itself, sets it up from its own fields and starts it; Stop ends it and
 * saves it back to the pool. The holder's _effect records the loan, and must be cleared whenever
 * the effect goes back. Effects that are still lent but no longer active in the scene are
 * collected when the pool runs short.
 */
#include "cooking/kitchen/machines/cooking_particles.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Effect_Frying_Smoke);
REGISTER_COMPONENT(Effect_Cooking_Juicer);
REGISTER_COMPONENT(Holder_Frying_Smoke);
REGISTER_COMPONENT(Holder_Cooking_Juicer);
REGISTER_COMPONENT(Holder_Room_Sprite_Scroll);

namespace {

void Style(const std::vector<Ref<ParticleSystem>>& systems, std::string_view layer, int order) {
  for (const Ref<ParticleSystem>& system : systems) {
    if (!system) continue;
    system->SetSortingLayerName(layer);
    system->SetSortingOrder(order);
  }
}

void Restart(const std::vector<Ref<ParticleSystem>>& systems) {
  // Only the first system is started, and StopFirst likewise stops only that one, so the order of
  // the list in content matters. An empty list or an empty first entry does nothing.
  if (!systems.empty() && systems.front()) systems.front()->Restart();
}

void StopFirst(const std::vector<Ref<ParticleSystem>>& systems) {
  if (!systems.empty() && systems.front()) systems.front()->Stop();
}

}  // namespace

void Effect_Frying_Smoke::Describe(Fields& f) { f("ParticleSystems", _particleSystem); }

void Effect_Frying_Smoke::Setup(float radius, float lifeTime, Color color, std::string_view sortingLayer,
                                int sortingOrder) {
  for (const Ref<ParticleSystem>& system : _particleSystem) {
    if (!system) continue;
    system->SetColors({color});
    // Both values are the same, so the default LifeTime of 2 goes in as {2, 2}.
    system->SetLife({lifeTime, lifeTime});
    system->SetRadius(radius);
  }
  Style(_particleSystem, sortingLayer, sortingOrder);
}

void Effect_Frying_Smoke::Play() { Restart(_particleSystem); }
void Effect_Frying_Smoke::Stop() { StopFirst(_particleSystem); }

void Effect_Cooking_Juicer::Describe(Fields& f) {
  f("ParticleSystems", _Juicer_particleSystem);
  f("CupParticleSystems", _JuicerCup_particleSystemRenderer);
}

void Effect_Cooking_Juicer::Setup(Color color, std::string_view sortingLayer, int sortingOrder, int cupOrder) {
  for (const Ref<ParticleSystem>& system : _Juicer_particleSystem) {
    if (system) system->SetColor(color);
  }
  Style(_Juicer_particleSystem, sortingLayer, sortingOrder);
  for (const Ref<ParticleSystem>& system : _JuicerCup_particleSystemRenderer) {
    // The cup's systems take only their order from the holder; colour and layer are not touched
    // here.
    if (system) system->SetSortingOrder(cupOrder);
  }
}

void Effect_Cooking_Juicer::Play() { Restart(_Juicer_particleSystem); }
void Effect_Cooking_Juicer::Stop() { StopFirst(_Juicer_particleSystem); }

template <class Effect>
void Holder_Cooking_Effect<Effect>::OnWake() {
  EventManager::Subscribe(this, &Holder_Cooking_Effect::OnPoolPartAdded);
}

template <class Effect>
void Holder_Cooking_Effect<Effect>::OnDestroy() {
  EventManager::Unsubscribe(this, &Holder_Cooking_Effect::OnPoolPartAdded);
}

template <class Effect>
void Holder_Cooking_Effect<Effect>::OnEnable() {
  // The holder may be enabled before the pool has a container for this effect. Nothing plays then,
  // and OnPoolPartAdded tries again.
  if (PlayOnEnable && Pool::IsContainerExist<Effect>()) Play();
}

template <class Effect>
void Holder_Cooking_Effect<Effect>::OnPoolPartAdded(const Pool_PoolPartAdded&) {
  // The event's content is not looked at, so this can run while an effect is already borrowed;
  // FindEffect then hands back the same one and Play restarts it.
  if (PlayOnEnable && Pool::IsContainerExist<Effect>()) Play();
}

template <class Effect>
Ref<Effect> Holder_Cooking_Effect<Effect>::FindEffect() {
  // Keeps a holder to one loan, however often Play is called.
  if (_effect) return _effect;
  // Lent effects whose food went away unannounced come back before the pool has to grow.
  if (Pool::GetItemsCount<Effect>({}, true) == 0) TryReturnEffectsToPool();
  if (Ref<Effect> effect = Pool::Get<Effect>({}, true, true)) return effect;
  TryReturnEffectsToPool();
  // Reached when the first request gave nothing: idle loans are collected once more, then the pool
  // is asked with its default arguments. The result may still be empty, which Play checks.
  return Pool::Get<Effect>();
}

template <class Effect>
void Holder_Cooking_Effect<Effect>::Play() {
  _effect = FindEffect();
  if (!_effect) return;
  _effect->GetTransform().SetParent(&GetTransform(), false);
  SetupEffect(*_effect);
  _effect->Play();
}

template <class Effect>
void Holder_Cooking_Effect<Effect>::Stop() {
  if (!_effect) return;
  // The loan is cleared before the effect is saved, so this holder no longer claims it once the
  // pool can lend it elsewhere. A second Stop returns early.
  const Ref<Effect> effect = std::exchange(_effect, nullptr);
  effect->Stop();
  Pool::Save(effect);
}

template <class Effect>
void Holder_Cooking_Effect<Effect>::TryReturnEffectsToPool() {
  for (const Ref<Effect>& effect : Pool::GetAllUsed<Effect>()) {
    // An effect that is active in the scene is still in use and stays with its holder.
    if (!effect || effect->IsActiveInHierarchy()) continue;
    const Ref<Transform>& parent = effect->GetTransform().Parent();
    const auto holder = parent ? parent->GetComponent<Holder_Cooking_Effect<Effect>>() : nullptr;
    // Going through the holder's Stop also clears its _effect. The other branch serves effects
    // with no parent, or whose parent has no holder that claims them.
    if (holder && holder->_effect == effect) {
      holder->Stop();
    } else {
      effect->Stop();
      Pool::Save(effect);
    }
  }
}

// The template's bodies live in this source file, so a holder for another effect type needs its
// own line here or it will not link.
template class Holder_Cooking_Effect<Effect_Frying_Smoke>;
template class Holder_Cooking_Effect<Effect_Cooking_Juicer>;

void Holder_Frying_Smoke::Describe(Fields& f) {
  f("PlayOnEnable", PlayOnEnable);
  f("Radius", Radius);
  f("LifeTime", LifeTime);
  f("Color", EffectColor);
  f("SortingLayer", SortingLayer);
  f("SortingOrder", SortingOrder);
}

void Holder_Frying_Smoke::SetupEffect(Effect_Frying_Smoke& effect) {
  effect.Setup(Radius, LifeTime, EffectColor, SortingLayer, SortingOrder);
}

void Holder_Cooking_Juicer::Describe(Fields& f) {
  f("PlayOnEnable", PlayOnEnable);
  f("Color", EffectColor);
  f("SortingLayer", SortingLayer);
  f("SortingOrder", SortingOrder);
  f("CupOrder", CupOrder);
}

void Holder_Cooking_Juicer::SetupEffect(Effect_Cooking_Juicer& effect) {
  effect.Setup(EffectColor, SortingLayer, SortingOrder, CupOrder);
}
