#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class ComboBoard;
struct Tutorial_Finish;
struct Tutorial_StepChange;

/// The combo lesson's pointers: a pulsing icon for each step that has one, and the combo bar lifted above the dimmed
/// screen while the lesson points at it.
class Views_Combo_Tutorial final : public Component {
 public:
  struct StepView {
    int StepIndex = 0;
    Ref<Transform> Icon;

    void Describe(Fields& f);
    void Show(const Ref<Transform>& parent) const;
    void Hide() const;
  };

  void Describe(Fields& f) override;

  void ChangeParentForIndicator_Combos(const Ref<Transform>& parent);
  void ResetParentForIndicator_Combos();

  std::vector<StepView> Views;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnStepChange(const Tutorial_StepChange& e);
  void OnFinish(const Tutorial_Finish& e);
  Ref<Transform> Bar() const;

  Ref<ComboBoard> _comboBoard;
  Ref<Transform> _defaultParentComboFill;
  int _siblingIndexComboFill = 0;
  TweenSequence _seq;
};
