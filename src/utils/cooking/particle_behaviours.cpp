/*
 * Two components that make particle systems follow outside events. One reacts to the pause event
 * by stopping or holding the system on its own object. The other hands a container's world
 * rectangle to a list of systems as their clip, once on enabling and again on each scroll or focus
 * event. Both tie their subscriptions to being enabled.
 */
#include "utils/cooking/particle_behaviours.h"

#include "base/observable.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Pause_Particles_Action_On_Game);
REGISTER_COMPONENT(Border_Particles_Fade_On_Reach);

void Pause_Particles_Action_On_Game::Describe(Fields& f) { f("OnPauseActionType", OnPauseActionType); }

void Pause_Particles_Action_On_Game::OnEnable() {
  EventManager::Subscribe(this, &Pause_Particles_Action_On_Game::OnPauseChanged);
}

void Pause_Particles_Action_On_Game::OnDisable() {
  EventManager::Unsubscribe(this, &Pause_Particles_Action_On_Game::OnPauseChanged);
}

void Pause_Particles_Action_On_Game::OnPauseChanged(const Pause_OnPauseChanged& event) {
  const auto particles = GetComponent<ParticleSystem>();
  if (!particles) return;
  switch (OnPauseActionType) {
    // The leading :: is needed because the field of the same name hides the enum inside the class.
    case ::OnPauseActionType::Stop:
      if (event.IsPaused) particles->Stop();
      if (!event.IsPaused && particles->IsStopped()) particles->Play();
      return;
    case ::OnPauseActionType::Pause:
      // A system that is already stopped is left alone, so unpausing does not start it: the next
      // line resumes a paused one, not a stopped one.
      if (event.IsPaused && !particles->IsStopped()) particles->Pause();
      if (!event.IsPaused && particles->IsPaused()) particles->Play();
      return;
  }
  // Reached just for a value outside the enum, since both cases return.
  Log::TraceErrorFormat(Tag_Cooking_Log::UI, "Wrong OnPauseEffectType: {0}", OnPauseActionType);
}

void Border_Particles_Fade_On_Reach::Describe(Fields& f) {
  f("Scroll", Scroll);
  f("Container", Container).Required();
  f("Particles", Particles);
}

void Border_Particles_Fade_On_Reach::OnEnable() {
  if (!Scroll) return;
  EventManager::Subscribe<State_AppFocus>(this, &Border_Particles_Fade_On_Reach::UpdateParticles);
  _scrolling =
      Streams::FromEvent<Vector2>(*Scroll, Scroll->OnValueChanged).Subscribe(this, [this] { UpdateParticles(); });
  // Sets the clip at once, without waiting for the first scroll.
  UpdateParticles();
}

void Border_Particles_Fade_On_Reach::OnDisable() {
  EventManager::Unsubscribe<State_AppFocus>(this, &Border_Particles_Fade_On_Reach::UpdateParticles);
  _scrolling.Dispose();
}

void Border_Particles_Fade_On_Reach::UpdateParticles() {
  for (const Ref<ParticleSystem>& particles : Particles) {
    // The rectangle is read anew on each call, because it is in world space and changes as the
    // content moves.
    if (particles) particles->SetWorldClip(Container->WorldRect());
  }
}
