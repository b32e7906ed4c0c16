#pragma once

#include <optional>

#include "base/geometry.h"
#include "engine/scene/component.h"

class Bubble_Visitor;

/// Widens the happy chef's gold bubble once it holds four orders or more, and its glow with it, towards its customer.
class Scaler_Happy_Chef_Bubble final : public Component {
 public:
  void Describe(Fields& f) override;
  bool CheckDescription() const;

  Ref<Bubble_Visitor> Bubble;
  float MinWidth = 340;
  float MaxWidth = 557;
  Ref<Transform> GoldEffect;
  float MinEffectScale = 1;
  float MaxEffectScale = 1;
  Ref<Transform> RectTransform;

 protected:
  void OnStart() override { CheckDescription(); }
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Resize(float width);

  int _lastOrderCount = 0;
  std::optional<Vector2> _homePivot;
};
