#include "cooking/kitchen/scene/pause_kitchen_motion.h"

#include "cooking/state/core/controller_pause.h"
#include "engine/animation/animated.h"
#include "engine/animation/vector_clip.h"
#include "engine/particles/particle_system.h"

REGISTER_COMPONENT(Pause_Kitchen_Motion);

void Pause_Kitchen_Motion::OnUpdate() {
  // Polled rather than heard: a lesson pauses the game without telling.
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  const bool paused = pause && pause->IsPaused();
  if (paused != _holding) paused ? Hold() : Release();
}

void Pause_Kitchen_Motion::Hold() {
  _holding = true;
  for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>()) {
    if (!particles->IsPlaying()) continue;
    particles->Pause();
    _particles.push_back(particles);
  }
  for (const Ref<Animated>& player : GetComponentsInChildren<Animated>()) {
    if (dynamic_cast<VectorClip*>(player.Get()) || player->Speed() == 0) continue;
    _players.emplace_back(player, player->Speed());
    player->SetSpeed(0);
  }
  // Asleep too: a tip's delay runs while its holder is still hidden.
  for (const Ref<Component>& component : GetComponentsInChildren<Component>(Inactive::Include)) {
    if (auto* motion = dynamic_cast<IKitchenMotion*>(component.Get())) {
      motion->HoldMotion(true);
      _motions.push_back(component);
    }
  }
}

void Pause_Kitchen_Motion::Release() {
  _holding = false;
  // Playing a system resumes its descendants too, and playing one that is no longer paused would start it over.
  for (const Ref<ParticleSystem>& particles : _particles) {
    if (particles && particles->IsPaused()) particles->Play();
  }
  for (const auto& [player, speed] : _players) {
    if (player && player->Speed() == 0) player->SetSpeed(speed);
  }
  for (const Ref<Component>& component : _motions) {
    if (component) dynamic_cast<IKitchenMotion*>(component.Get())->HoldMotion(false);
  }
  _particles.clear();
  _players.clear();
  _motions.clear();
}
