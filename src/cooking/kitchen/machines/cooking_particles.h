#pragma once

#include <string>
#include <vector>

#include "base/color.h"
#include "cooking/utils/pool.h"
#include "engine/scene/component.h"

class ParticleSystem;
struct Pool_PoolPartAdded;

/// Steam or smoke over a food, kept in the kitchen's pool and lent to whichever food needs it.
class Effect_Frying_Smoke final : public Component, public IPoolHandler {
 public:
  void Describe(Fields& f) override;
  void Register() override { Pool::Register(this); }
  void Init() override { SetActive(true); }
  void Deinit() override { SetActive(false); }

  void Setup(float radius, float lifeTime, Color color, std::string_view sortingLayer, int sortingOrder);
  void Play();
  void Stop();
  const std::vector<Ref<ParticleSystem>>& ParticleSystems() const { return _particleSystem; }

 private:
  std::vector<Ref<ParticleSystem>> _particleSystem;
};

/// Splashes over a cup while it fills, lent from the pool as the smoke is.
class Effect_Cooking_Juicer final : public Component, public IPoolHandler {
 public:
  void Describe(Fields& f) override;
  void Register() override { Pool::Register(this); }
  void Init() override { SetActive(true); }
  void Deinit() override { SetActive(false); }

  void Setup(Color color, std::string_view sortingLayer, int sortingOrder, int cupOrder);
  void Play();
  void Stop();

 private:
  std::vector<Ref<ParticleSystem>> _Juicer_particleSystem;
  std::vector<Ref<ParticleSystem>> _JuicerCup_particleSystemRenderer;
};

/// Under a food: borrows an effect while the food is out of the pool, and gives it back with the food.
template <class Effect>
class Holder_Cooking_Effect : public Component {
 public:
  void Play();
  void Stop();
  /// Effects whose food went away without giving them back.
  static void TryReturnEffectsToPool();
  const Ref<Effect>& Borrowed() const { return _effect; }

  bool PlayOnEnable = false;
  Color EffectColor{1, 1, 1, 0.5f};
  std::string SortingLayer = "Cook_Scene";
  int SortingOrder = 3;

 protected:
  virtual void SetupEffect(Effect& effect) = 0;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnPoolPartAdded(const Pool_PoolPartAdded&);
  Ref<Effect> FindEffect();

  Ref<Effect> _effect;
};

class Holder_Frying_Smoke final : public Holder_Cooking_Effect<Effect_Frying_Smoke> {
 public:
  void Describe(Fields& f) override;

  float Radius = 70;
  float LifeTime = 2;

 private:
  void SetupEffect(Effect_Frying_Smoke& effect) override;
};

class Holder_Cooking_Juicer final : public Holder_Cooking_Effect<Effect_Cooking_Juicer> {
 public:
  void Describe(Fields& f) override;

  int CupOrder = 0;

 private:
  void SetupEffect(Effect_Cooking_Juicer& effect) override;
};

/// Marks the part of the room that a snapshot of the kitchen frames.
class Holder_Room_Sprite_Scroll final : public Component {
 public:
  void Describe(Fields&) override {}
};
