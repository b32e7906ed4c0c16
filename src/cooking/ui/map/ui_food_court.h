#pragma once

#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class Setup_Event_Prize;
class Text;
struct ExtraMap_EventComplete;
struct Window_Hide;

/// The food court's progress on its map: a bar that rises with every level won, the steps with their thresholds,
/// which prizes are collected, and a hint of each step's prize. The kitchen's win window grows it a dish at a time.
class UI_Food_Court final : public Component {
 public:
  void Describe(Fields& f) override;
  /// One more level won.
  void IncCounter();
  /// A tap on a step: its prize's bubble, or away when it is open; it ends the automatic preview.
  void ShowHolder(int index) { ShowHolder(index, false); }
  void ShowHolder(int index, bool isAuto);
  /// With `showAfter`, the bubble opens again at the shown step once it has closed.
  void HideHolder(bool showAfter, bool isAuto);
  bool IsHolderShown() const { return _isHolderShown; }
  /// The first three steps' prizes, one after the other, as the rules window closes.
  void ShowRewards();
  bool IsShowingRewards() const { return _rewardsShowing; }
  /// The rules bubble against the bar, level with the tap, or away when it stands already.
  void ShowRules();
  void ShowRules(Vector3 position);
  void HideRules(bool newPlace);
  float GetProgressBarHeight(float progress) const;

  std::vector<Ref<Text>> RewardLevelTexts;
  Ref<Text> IndicatorText;
  Ref<SceneObject> Indicator;
  Ref<Image> ProgressBar;
  float ProgressBarMinHeight = 0, ProgressBarMaxHeight = 0, IndicatorMinHeight = 0, IndicatorMaxHeight = 0;
  /// The prize's bubble, as wide as the slots that `PrizeSetup` fills in it.
  Ref<SceneObject> Holder_Reward;
  Ref<Setup_Event_Prize> PrizeSetup;
  /// Where each step's bubble stands, in its parent; a step without one shows none.
  std::vector<Vector3> HolderPoss;
  float HolderMinWidth = 135, RewardSlotSize = 145;
  std::vector<Ref<SceneObject>> RewardLevels, CollectedRewards;
  std::vector<Ref<SceneObject>> StepButtons;
  Ref<Transform> RulesHolder;
  Ref<Button> RulesButton;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnLateUpdate() override;
  void OnEventComplete(const ExtraMap_EventComplete&) { Setup(); }
  void OnWindowHide(const Window_Hide& e);
  void StopPreview();
  void UseLowDefinitionBar();
  void Setup();
  /// Logs a template that lacks a piece.
  bool CheckDescription() const;
  Vector3 PointerInWorld();
  /// The value of the last step's prize, which fills the bar; 0 without steps.
  float GetCurMaxStepReward() const;

  float _curProgress = 0;
  Tween _counter;
  TweenSequence _rulesSeq;
  TweenSequence _previewSeq;
  TweenSequence _holderSeq;
  bool _isHolderShown = false;
  /// False while the bubble grows or shrinks.
  bool _interactable = true;
  bool _rulesShown = false;
  bool _rewardsShowing = false;
  int _shownRewardIndex = -1;
};

/// The food court's total in the top bar.
class Balance_Food_Court final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Text> CountText;

 private:
  void OnStart() override;
};
