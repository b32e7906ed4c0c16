#pragma once

#include "engine/scene/component.h"

struct Kitchen_TimeReward;

/// On a grind level, a board that pops up each time the clock pays one of the timed rewards.
class Board_Reward final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<SceneObject> Effect;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnTimeReward(const Kitchen_TimeReward& e);
};
