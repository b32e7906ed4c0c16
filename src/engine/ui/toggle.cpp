/*
 * Holds an on/off state, shows it through two objects and keeps a group to one lit toggle. Toggles
 * join their group on waking, and switching one on switches the others off before its own event
 * goes out.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

Ref<Toggle> ToggleGroup::Selected() const {
  for (const Ref<Toggle>& toggle : _toggles) {
    if (toggle && toggle->IsOn()) return toggle;
  }
  return nullptr;
}

void Toggle::Describe(Fields& f) {
  Clickable::Describe(f);
  f("IsOn", _isOn);
  f("On", _on);
  f("Off", _off);
  f("Group", _group);
  f("OnValueChanged", OnValueChanged);
}

void Toggle::DescribeOperations(Operations& op) {
  Clickable::DescribeOperations(op);
  op("SetOn", &Toggle::SetOn);
}

void Toggle::OnWake() {
  Clickable::OnWake();
  if (!_group && GetTransform().Parent()) _group = GetTransform().Parent()->GetComponent<ToggleGroup>();
  if (_group) {
    std::erase_if(_group->_toggles, [](const Ref<Toggle>& toggle) { return !toggle; });
    _group->_toggles.emplace_back(this);
  }
  // Silent, so if several toggles start on, the last to wake stays on and no listener hears of it.
  if (_isOn) SwitchOthersOff(false);
  ShowState();
}

void Toggle::OnClicked() {
  // In a group that forbids switching off, a click on the lit toggle does nothing.
  if (!_isOn || !_group || _group->_allowSwitchOff) SetOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  _isOn = on;
  ShowState();
  if (on) SwitchOthersOff(notify);
  if (notify) OnValueChanged(on);
}

void Toggle::SwitchOthersOff(bool notify) {
  for (size_t i = 0; _group && i < _group->_toggles.size(); ++i) {
    // Goes by index and holds its own reference, since a listener called from Set may add toggles
    // to the list.
    const Ref<Toggle> other = _group->_toggles[i];
    if (other && other != this) other->Set(false, notify);
  }
}

void Toggle::ShowState() {
  if (_on) _on->SetActive(_isOn);
  if (_off) _off->SetActive(!_isOn);
}
