/*
 * Fills one slot of a list and keeps its parts in step. Whether the count is visible depends on
 * two things, `_hasCount` and the selected look, so both `Select` and `UpdateCount` work it out
 * again. Apart from the portrait, the parts are optional and are skipped when absent.
 */
#include "views/prop_item.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

REGISTER_COMPONENT(PropItem);

void PropItem::Describe(Fields& f) {
  f("Label", _label);
  f("Portrait", _portrait).Required();
  f("NameArea", _objName);
  f("Name", _name);
  f("Count", _count);
  f("Selected", _selected);
  f("NotSelected", _noSelected);
  f("Locked", _locked);
  f("Button", _button);
  f("Tags", _tagObjects);
}

void PropItem::Init(Sprite sprite, const std::optional<std::string>& name, const std::optional<std::string>& count) {
  _portrait->SetSprite(std::move(sprite));
  UpdateName(name);
  UpdateCount(count);
  RefreshButton();
  SetActive(true);
}

void PropItem::Hide() {
  SetActive(false);
  // `Init` does not reset the lock, the selection or the tags, so this is where a slot loses them
  // before its next use. The label and the callback stay.
  Lock(false);
  Select(false);
  for (const auto& tag : _tagObjects) tag->SetActive(false);
}

PropItem& PropItem::Lock(bool show) {
  if (_locked) _locked->SetActive(show);
  return *this;
}

PropItem& PropItem::Select(bool show) {
  for (const auto& item : _selected) item->SetActive(show);
  for (const auto& item : _noSelected) item->SetActive(!show);
  if (_count) _count->SetActive(_hasCount && !show);
  return *this;
}

// Read from the first selected object; a slot without such objects always answers false.
bool PropItem::IsSelected() const { return !_selected.empty() && _selected.front()->IsActiveSelf(); }

PropItem& PropItem::SetLabel(std::string label) {
  _label = std::move(label);
  return *this;
}

PropItem& PropItem::AddListener(Action<std::string> action) {
  _clickAction = std::move(action);
  // Subscribes once, however often the callback is replaced; a second subscription would run it
  // twice per tap.
  if (_button && !_listening) {
    _button->OnClick.Add(this, &PropItem::OnClick);
    _listening = true;
  }
  RefreshButton();
  return *this;
}

void PropItem::RefreshButton() {
  // A slot that answers nothing must not squash under the finger as if it did.
  if (_button) _button->SetEnabled(static_cast<bool>(_clickAction));
}

void PropItem::OnClick() {
  // The label is read at the tap, so a later `SetLabel` counts too.
  if (_clickAction) _clickAction(_label);
}

PropItem& PropItem::Tag(int index, bool show) {
  if (index >= 0 && index < static_cast<int>(_tagObjects.size())) _tagObjects[index]->SetActive(show);
  return *this;
}

PropItem& PropItem::UpdateName(const std::optional<std::string>& name) {
  if (_objName) _objName->SetActive(name.has_value());
  if (_name) {
    _name->SetActive(name.has_value());
    if (name) _name->SetText(*name);
  }
  return *this;
}

PropItem& PropItem::UpdateCount(const std::optional<std::string>& count) {
  // Kept even while the text is hidden, so that deselecting can bring the count back.
  _hasCount = count.has_value();
  if (_count) {
    _count->SetActive(_hasCount && !IsSelected());
    if (count) _count->SetText(*count);
  }
  return *this;
}
