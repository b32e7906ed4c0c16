#pragma once

#include "base/delegate.h"
#include "base/geometry.h"
#include "engine/scene/component.h"

/// Hops its object to a place in the world; the further, the longer and higher.
class JumpMoveItemView final : public Component {
 public:
  void Describe(Fields& f) override;

  void JumpMove(Vector3 worldPos, Action<> onComplete = {});
  void StopMove();

 private:
  /// Shows just before the landing.
  Ref<SceneObject> _goSpawnEffect;
};
