#pragma once

#include <vector>

#include "base/geometry.h"
#include "cooking/ui/common/state_transform.h"
#include "engine/scene/component.h"

class Image;
class ParticleSystem;
class Text;

/// The money of a kitchen's result: the amount, what was added, and the combo's part.
class Card_Money_Prize final : public Component {
 public:
  void Describe(Fields& f) override;
  void CheckDescription() const;
  /// Records the scales to go back to, once.
  void Init();
  void Reset() const;

  Ref<::Text> Text;
  Ref<::Text> TextAdding;
  Ref<::Text> RewardText;
  Ref<Transform> MoneyIcon;
  Ref<Transform> LastPos;
  Ref<Transform> MidPos;
  Ref<SceneObject> RewardObj;
  Ref<ParticleSystem> ComboParticles;
  Ref<SceneObject> ComboHolder;

 private:
  void OnWake() override { Init(); }

  bool _isInitialized = false;
  Vector3 _comboHolderOriginalScale{0, 0, 0};
  Vector3 _textOriginalScale{0, 0, 0};
  Vector3 _textAddingOriginalScale{0, 0, 0};
};

/// The spoons of a result; a few are drawn, more are counted.
class Card_Spoons_Prize final : public Component {
 public:
  /// Below this the picture itself shows how many.
  static constexpr int CountedFrom = 4;

  void Describe(Fields& f) override;
  void CheckDescription() const;
  void Init(int count, bool hasTooltip);
  void TryShowTooltip() const;

  Ref<Image> Icon;
  Ref<::Text> Text;
  Ref<SceneObject> Tooltip;
  Ref<ParticleSystem> TooltipParticles;
  Ref<Transform> LastPos;
  Ref<Transform> MidPos;

 private:
  bool _hasTooltip = false;
};

class Card_Recommendation_Prize final : public Component {
 public:
  void Describe(Fields& f) override;
  void CheckDescription() const;

  Ref<Transform> LastPos;
  Ref<Transform> MidPos;
};

/// The cards of one prize template, and whether they are the ones a prize needs.
class Setup_Prize_Card final : public Component {
 public:
  void Describe(Fields& f) override;
  void CheckDescription() const;
  bool IsAppropriate(bool money, bool spoons, bool recommendation) const;
  void ResetViewToDefault();

  Ref<Card_Money_Prize> Money;
  Ref<Card_Spoons_Prize> Spoons;
  Ref<Card_Recommendation_Prize> Recommendation;

 private:
  State_Transform _state;
};
