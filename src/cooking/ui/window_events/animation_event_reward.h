#pragma once

#include <vector>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class RewardItem;
class SceneObject;
class Text;
class Transform;
class VectorClip;

/// The food court's prize in its end window, kept in a gift until the player opens it: the gift of the step plays its
/// "open" clip, the prize flies out of it into its slots, and the opened gift goes on with its "idle" clip.
class Animation_Event_Reward final : public Component {
 public:
  void Describe(Fields& f) override;

  /// `level` is the step granted; nothing is hidden for a step below 0 or a prize of nothing.
  void Init(int level, const std::vector<Ref<RewardItem>>& rewards);
  void StartAnimation();
  /// Once the gift is opening.
  bool IsShown() const;

  /// Called as the gift begins to open.
  Action<> OnAnim;

 private:
  void OnWake() override;
  void OnDestroy() override { _seq.Kill(); }

  Ref<Transform> _rewardStartPos;
  Ref<SceneObject> _effectsParent, _bubble, _winBubble, _otherButtons;
  Ref<Text> _plateCount;
  Ref<Button> _collectButton;
  /// A gift for each step, the bigger the later.
  std::vector<Ref<VectorClip>> _giftAnims;

  TweenSequence _seq;
  std::vector<Ref<RewardItem>> _rewards;
  std::vector<Vector3> _savedPoss;
  Ref<VectorClip> _clip;
};
