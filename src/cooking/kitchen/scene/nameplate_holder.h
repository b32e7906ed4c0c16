#pragma once

#include "engine/scene/component.h"

/// The sign of a closed kitchen, hidden until the kitchen's effects show it.
class NameplateHolder final : public Component {
 public:
  void Describe(Fields& f) override;
  bool CheckDescription() const;

  Ref<SceneObject> guanbi_mingpai;

 protected:
  void OnWake() override;
};
