#pragma once

#include <optional>
#include <vector>

#include "base/color.h"
#include "cooking/ui/common/state_transform.h"
#include "engine/tween/tween.h"

class Button;
class SubLevelId;
struct LevelInfo;

/// The mark of one tier, which may carry the level's key.
class Setup_Sub_Level final : public Component {
 public:
  void Describe(Fields& f) override;

  int SubLevelIndex = 0;
  Ref<SceneObject> Recommendation;
};

/// One arrangement of a level's tier marks: that for one tier, before or after it is won.
class CapSetup final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(const LevelInfo* level, const SubLevelId& subLevel, bool isCompleted);
  Ref<Setup_Sub_Level> GetSetup_Sub_Level(int index) const;

  std::vector<Ref<Setup_Sub_Level>> SubLevels;
  int SubLevelIndex = 0;
  bool OnSubLevelComplete = false;
};

/// Makes a tier's cap wobble in a turning light, and jump when it is tapped.
class CapEffect final : public Component {
 public:
  void Describe(Fields& f) override;
  void OnClick();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void AnimateLight();
  void AnimateFrontLight();
  void Wobble();

  Ref<Image> _light;
  Ref<Image> _frontLight;
  Ref<Transform> _cap;
  Ref<Button> _button;
  Color _lightColor;
  Color _frontColor;
  State_Transform _state;
  TweenSequence _capSeq;
  bool _capUp = false;
};
