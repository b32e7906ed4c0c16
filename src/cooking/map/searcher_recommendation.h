#pragma once

#include "cooking/state/model/level_id.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// Leads the player to the next level whose key is still to be won: a star marks it and the map turns to it.
class Searcher_Recommendation final : public Component {
 public:
  void Describe(Fields& f) override;

  static void ShowLevelWithRecommendation();
  /// The find button of the finished-level window: the camera goes to the best level to play instead of this one.
  static void FindInsteadOf(const LevelId& level);

 private:
  void OnWake() override;
  void Mark(Transform& level);

  Ref<SceneObject> _star;
  TweenSequence _seq;
};
