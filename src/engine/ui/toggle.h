#pragma once

#include <vector>

#include "engine/ui/button.h"

class Toggle;

/// Makes its toggles exclusive, as tabs are.
class ToggleGroup final : public Component {
 public:
  void Describe(Fields& f) override { f("AllowSwitchOff", _allowSwitchOff); }

  /// The one that is on, or none.
  Ref<Toggle> Selected() const;

 private:
  friend class Toggle;

  std::vector<Ref<Toggle>> _toggles;
  bool _allowSwitchOff = false;
};

/// A switch. It shows its `On` object while on and its `Off` object while off.
class Toggle : public Clickable {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  bool IsOn() const { return _isOn; }
  /// A change notifies; the toggle that this switches off in the group notifies first.
  void SetOn(bool on) { Set(on, true); }
  void SetOnSilently(bool on) { Set(on, false); }

  EventList<bool> OnValueChanged;

 protected:
  void OnWake() override;
  void OnClicked() override;

 private:
  void Set(bool on, bool notify);
  void SwitchOthersOff(bool notify);
  void ShowState();

  bool _isOn = false;
  Ref<SceneObject> _on;
  Ref<SceneObject> _off;
  Ref<ToggleGroup> _group;
};
