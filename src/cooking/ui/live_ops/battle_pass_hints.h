#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"

class HintView;
class Text;
class Transform;

/// A bubble with the crowns still wanted for a point of the chef's pass.
class Preview_Battle_Pass_Reward final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Opens the bubble at the parent, or where it stands without one; an open bubble closes instead.
  void Show(int steps, const Ref<Transform>& parent = {});
  bool IsShown() const;

 private:
  Ref<HintView> _hintView;
  Ref<Text> _stepsCounterText;
};

/// The two bubbles of a reward's hint: one that opens to the right for rewards left of the screen's middle, and one
/// that opens to the left for the others, so that neither runs off the screen.
class Holder_Battle_Pass_Hint final : public Component {
 public:
  void Describe(Fields& f) override;

  /// `at` is the tapped button's place on the screen. Nothing new shows while either bubble is open.
  void Show(Vector2 at, int steps, const Ref<Transform>& parent);

 private:
  Ref<Preview_Battle_Pass_Reward> _leftArrow, _rightArrow;
};
