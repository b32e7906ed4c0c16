#pragma once

#include <vector>

#include "engine/scene/component.h"

class Text;

/// A season step's badge: the unlocked step ringed, unlocked steps apart from locked ones, step 0's own mark in place
/// of a number, and "MAX" past the last step.
class SeasonStepLevelIconView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetData(int step);

 private:
  Ref<SceneObject> _goCurrentStep, _goAfterUnlock, _goLock;
  std::vector<Ref<SceneObject>> _goZeros;
  std::vector<Ref<Text>> _textSteps;
};
