#pragma once

#include <vector>

#include "base/geometry.h"
#include "base/task.h"
#include "cooking/state/config/level_target.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class Text;

/// Before a kitchen is lost to a broken limit: rings where it was broken, its icon and a line that says which.
class Show_Lose_From_Limit final : public Component {
 public:
  void Describe(Fields& f) override;
  void CheckDescription() const;

  /// Holds the kitchen still for `AnimationTime` seconds of real time, then hides again.
  Task<> Show(LevelLimit checkedLimit, std::vector<Vector3> positions, std::vector<float> scalesCoeff);
  /// Rings are drawn at half size on screens close to 4:3, where the kitchen is shown smaller.
  static float CircleScale();

  Ref<Text> MessageText;
  float AnimationTime = 5;
  float OffsetY = 100;
  float OffsetX = 50;
  Ref<Transform> Target;
  Ref<Image> Icon;
  Sprite Circle;

 private:
  void OnDestroy() override;
  void Prepare(const LevelLimit& limit, const std::vector<Vector3>& positions);
  void ClearCircles();

  std::vector<Ref<SceneObject>> _circleObjects;
};
