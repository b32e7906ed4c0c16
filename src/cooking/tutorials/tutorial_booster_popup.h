#pragma once

#include <string_view>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"

class CanvasGroup;
class SceneObject;
class Transform;

/// A page of the region popup that shows the booster a level has just given; closing it begins that booster's
/// lesson.
class TutorialBoosterPopup final : public Component {
 public:
  /// By the lessons' names; each names a booster that some level gives.
  enum class BoosterType {
    BoosterProtect,
    BoosterSellDouble,
    BoosterFreeze,
    BoosterQuickly,
    BoosterWaiter,
    BoosterSugar
  };
  static std::string_view LessonOf(BoosterType type);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(BoosterType type);
  void SelfHide();

  Ref<CanvasGroup> Fade;
  /// One page for each type, in the order of the types.
  std::vector<Ref<SceneObject>> Pages;
  std::vector<Ref<Transform>> Groups;

 private:
  Task<> Reveal(BoosterType type);

  BoosterType _type = BoosterType::BoosterProtect;
};
