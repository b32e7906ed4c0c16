#pragma once

#include <memory>

#include "base/unbuilt.h"
#include "engine/scene/component.h"

struct ChangeableObjData;

/// A decoration spot whose look the player chooses.
class ChangeablePressInteractionObj final : public Component {
 public:
  /// Shows a saved choice.
  void TryChange(const ChangeableObjData& /*data*/, bool /*showEffect*/) { UNBUILT("lobby decorations"); }
  /// Back to the default look.
  void Rollback(bool /*fromInit*/) { UNBUILT("lobby decorations"); }
  void SetChangeableItemOff() { UNBUILT("lobby decorations"); }
};

/// The appear effect of a decoration spot.
class ChangeableShowAppearEffect final : public Component {};
