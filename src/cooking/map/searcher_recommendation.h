#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// Leads the player to the next level whose key is still to be won: a star marks it and the map turns to it.
class Searcher_Recommendation final : public Component {
 public:
  void Describe(Fields& f) override;

  static void ShowLevelWithRecommendation();

 private:
  void OnWake() override;
  void Mark(Transform& level);

  Ref<SceneObject> _star;
  TweenSequence _seq;
};
