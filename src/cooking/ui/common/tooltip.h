#pragma once

#include <optional>
#include <string>

#include "base/enum.h"
#include "base/function_ref.h"
#include "engine/tween/tween.h"
#include "utils/cooking/holder_instances.h"

class Button;

/// What the tooltip of a shop item explains.
NAMED_ENUM(TooltipTypes, Lives, PackNotOvercook, PackEcoFood, PackChefHelping, PackOvertime, PackAdvComp, PackFreeze,
           PackWaiter, PackSecondChance, PackSuperCombo, PackCakes);

/// A bubble of text that a tap on its element opens and closes. Leave it active in the template; it closes itself.
class Tooltip final : public Holder_Instances<Tooltip> {
 public:
  void Describe(Fields& f) override;

  void Show(bool hideOthers = true);
  void Hide();
  void OnClick();
  void UpdateText();
  bool Shown() const { return _shown; }

  Ref<Button> Element;
  Ref<Text> Label_text;
  std::string TextId;
  /// Joined, these two fill the text's placeholder.
  std::string TextFormat;
  std::string LabelFormat;
  bool HideIfAnyClick = false;

 private:
  void OnWake() override;
  void OnUpdate() override;

  Tween _shake;
  bool _shown = false;
};

/// A bubble that pops up with whatever its owner put in, and goes at the next touch.
class HintView final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Does nothing while it is open at that place, or moving.
  void Setup(FunctionRef<void()> fill, std::optional<Vector3> position = {});
  void SetupParent(const Ref<Transform>& parent, bool resetPosition);
  /// Closes it if it is open.
  void Show();
  /// Unless forced, only when it is open and at rest. Tells whether it closed.
  bool Hide(bool force = false);
  bool IsShown() const { return _isHolderShown; }

  bool NoAutoHide = false;
  bool HideOnPointerUp = false;

 private:
  void OnWake() override;
  void OnLateUpdate() override;
  void BeginAnimation(bool isShown);

  TweenSequence _seq;
  Vector3 _initScale{1, 1, 1};
  bool _isHolderShown = false;
  bool _isAnimationPlaying = false;
};
