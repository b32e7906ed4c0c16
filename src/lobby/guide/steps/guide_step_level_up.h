#pragma once

#include <string>

#include "lobby/guide/guide_step.h"

class Transform;

/// Points at the player's level while the player is still at level 1, whenever nothing covers the lobby; finishes
/// when the level rises. The story's level-up line shows its hand under the same name, so that either owner can tell
/// it from another guide's hand and take away only its own. Our guide script makes no such step: the story's line
/// leads to the level instead.
class GuideStepLevelUp final : public GuideStepObject {
 public:
  static constexpr const char* ClickPointId = "GuideStepLevelUp_ClickPoint";
  static constexpr double HintDebounce = 1.2;

  GuideStepLevelUp(GuideStepIdentity identity, Ref<Transform> levelClick);

  void Initialize() override;
  void Finish();
  /// Never over another guide's hand.
  static void ShowClickPoint(const Ref<Transform>& target);
  /// Takes away only a hand of this name.
  static void HideClickPoint();
  void RunLevelClickPoint() { ShowClickPoint(_levelClick); }
  static bool IsEmptyView();
  static bool IsOpenViewPlayerLevel();

 private:
  GuideStepIdentity _identity;
  Ref<Transform> _levelClick;
};

/// After one of its dialogues (when it names any) and once its condition holds, points at its target and may say a
/// line; once for each time it is made.
class GuideStepShowClickDialogueAfter final : public GuideStepObject {
 public:
  static constexpr double Delay = 0.1;

  GuideStepShowClickDialogueAfter(ReadOnlyReactiveProperty<bool> condition, std::string msg,
                                  std::optional<GuideConditionDialogueAfter> dialogues, Ref<Transform> target);

  void Initialize() override;
  void Run();

 private:
  Task<> ShowAfterDelay();

  ReadOnlyReactiveProperty<bool> _property;
  std::string _msg;
  std::optional<GuideConditionDialogueAfter> _conditionDialogueGroup;
  Ref<Transform> _rectTransform;
};
