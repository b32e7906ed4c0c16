#pragma once

#include <string_view>

#include "base/enum.h"
#include "base/task.h"
#include "cooking/tutorials/tutorial_target_type.h"
#include "engine/scene/component.h"

class Button;
class Transform;

/// Marks something on the screen that a tutorial step points at. Keys are first come, first served.
class TutorialUITarget final : public Component {
 public:
  NAMED_MEMBER_ENUM(PositionType, Top_Left, Top_Right, BottomLeft, BottomRight);

  void Describe(Fields& f) override;

  TutorialTargetType Target = TutorialTargetType::None;
  /// The corner the finger points from; `Top_Right` brings it from the right side, clear of the target's foot.
  PositionType PosType = PositionType::BottomRight;
  /// Whether taps inside its hole reach it.
  bool IsRaycastLocationValid = true;
  Ref<::Button> Button;

  /// Registers the target under `target` unless a live one holds that key.
  void SetupKey(TutorialTargetType target);
  void TryBindButton();
  /// Sends the key's name to the running tutorial.
  void EmitEvent();
  Transform& Rect() const;

  static Ref<TutorialUITarget> Find(TutorialTargetType target);
  static void ClearRegistry();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

namespace TutorialHelper {

/// Waits for a customer, neither walking nor fully served, who shows `orderName`, and keys a target over its place,
/// `sizeRatio` times the place's size. There is no time-out: a customer may come late.
Task<> SetupOderUITarget(std::string orderName, TutorialTargetType type, float sizeRatio);

}  // namespace TutorialHelper
