#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

class Graphic;

/// A control that answers to a press, unless it or a canvas group above it is not interactable.
class Selectable : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("SetInteractable", &Selectable::SetInteractable); }

  /// Its own switch, whatever the groups say.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// Whether it would answer now.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }

  /// What darkens when pressed and turns grey when switched off: the object's own graphic unless content names one.
  Ref<Graphic> TargetGraphic() const;
  void SetTargetGraphic(const Ref<Graphic>& graphic);
  /// Off: a press squashes but leaves the colour alone, for a control that must not look live yet.
  bool PressTint() const { return _pressTint; }
  void SetPressTint(bool tint);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnWake() override;
  void OnDisable() override { SetPressed(false); }
  /// What squashes under the finger, if anything.
  virtual Ref<Transform> SquashedBody() const { return nullptr; }

 private:
  void SetPressed(bool pressed);
  void ShowGrey(bool grey);

  Ref<Graphic> _targetGraphic;
  bool _interactable = true;
  bool _greyWhenDisabled = true;
  bool _squash = true;
  bool _pressTint = true;
  bool _pressed = false;
};

/// Keeps presses from bubbling further, as a panel must whose backdrop is a button.
class PressBlocker final : public Component, public IPressHandler {};
