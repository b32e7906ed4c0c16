#pragma once

#include "cooking/map/reward_set.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// Shows some spoons or boosters, and can fly.
class PrizeCard final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(const RewardSet& set);
  void Send(Vector3 position, Vector3 angles, float delay, float duration);
  /// Into its counter, for good.
  void SendToEndPos(const Transform& spoonsTarget, const Transform& boosterTarget, float delay, float duration);
  void Hide();

 private:
  void OnStart() override;
  void Restart();

  Ref<SceneObject> _content;
  Ref<Image> _icon;
  Ref<Text> _count;
  RewardSet _set;
  TweenSequence _seq;
  bool _hidden = false;
};
