#pragma once

#include <vector>

#include "base/enum.h"
#include "engine/scene/component.h"

class ParticleSystem;
class ScrollView;
struct Pause_OnPauseChanged;

NAMED_ENUM(OnPauseActionType, Pause, Stop);

/// Holds or stops the particles of its object while the kitchen is paused.
class Pause_Particles_Action_On_Game final : public Component {
 public:
  void Describe(Fields& f) override;

  ::OnPauseActionType OnPauseActionType = ::OnPauseActionType::Pause;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnPauseChanged(const Pause_OnPauseChanged& event);
};

/// Keeps particles inside a scrolled area, even those that are sorted out of its mask.
class Border_Particles_Fade_On_Reach final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<ScrollView> Scroll;
  Ref<Transform> Container;
  std::vector<Ref<ParticleSystem>> Particles;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void UpdateParticles();

  Disposable _scrolling;
};
