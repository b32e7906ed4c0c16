#pragma once

/// The hand that points at the player's level. The story's level-up line shows it under the same name, so that either
/// owner can tell it from another guide's hand and take away only its own.
struct GuideStepLevelUp {
  static constexpr const char* ClickPointId = "GuideStepLevelUp_ClickPoint";
};
