#pragma once

#include <string>

#include "base/geometry.h"
#include "base/object.h"

class Transform;

/// A tutorial passed its checks and is about to become the current one.
struct TutorialStart {};

/// A tutorial began, or moved a step forward or back.
struct Tutorial_Change {
  std::string TutorialName;
  int StepIndex = 0;
};

/// A tutorial finished.
struct Tutorial_Finish {
  std::string TutorialName;
  bool Skip = false;
};

/// The overlay has set up a step; listeners may put their own visuals under the transform.
struct Tutorial_StepChange {
  Ref<::Transform> Transform;
};

/// The overlay starts guiding the player.
struct Tutorial_Show {};

/// The overlay ended its tutorial and hid its guidance.
struct Tutorial_Hide {};

/// A tutorial kit asks the overlay to pause while a popup takes the input.
struct Tutorial_Pasuse {};

/// The overlay's hole moved on the screen.
struct Tutorial_HoleScreenOffsetChange {
  Vector2 OldOffset;
  Vector2 NewOffset;
};
