#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

/// Gives a frying food the animation of its machine's upgrade level, and lets the frying end that animation with a
/// closing phase that finishes as the food is done.
class Animation_Phased_Fry final : public Component {
 public:
  static constexpr const char* Parameter = "CycleComplete";

  struct PhaseController {
    ClipSet PhaseAnimatorController;
    /// The clip of the closing phase, among those of the controller.
    std::string EndPhase;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  /// Seconds of the closing phase of the food's level; 0 without one.
  float EndPhaseLenght() const;
  void CompleteCyclePhase();

  std::vector<PhaseController> LevelAnimators;
  bool ExistEndPhase = false;

 private:
  void OnStart() override;
  const PhaseController* LevelController() const;
};
