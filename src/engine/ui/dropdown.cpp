#include "engine/ui/dropdown.h"

#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Dropdown);

void Dropdown::Describe(Fields& f) {
  Clickable::Describe(f);
  f("Caption", _caption).Required();
  f("List", _list).Required();
  f("OptionsRoot", _optionsRoot).Required();
  f("OptionTemplate", _optionTemplate).Required();
  f("OnValueChanged", OnValueChanged);
}

void Dropdown::OnWake() {
  Clickable::OnWake();
  _optionTemplate->SetActive(false);
  _list->SetActive(false);
  ShowCaption();
}

void Dropdown::OnDisable() {
  Clickable::OnDisable();
  if (_list) _list->SetActive(false);
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = -1;
  _built = false;
  ShowCaption();
  if (IsOpen()) BuildList();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  _built = false;
  if (IsOpen()) BuildList();
}

std::string Dropdown::CaptionText() const {
  return _value >= 0 && _value < static_cast<int>(_options.size()) ? _options[_value] : std::string();
}

bool Dropdown::IsOpen() const { return _list && _list->IsActiveSelf(); }

void Dropdown::Open() {
  if (_options.empty()) return;
  BuildList();
  RaiseList();
  _list->SetActive(true);
}

// The list hangs over whatever follows the drop-down, so its own canvas sorts just above the one it opens in.
void Dropdown::RaiseList() {
  const Ref<Canvas> list = _list->GetComponent<Canvas>();
  if (!list) return;
  Ref<Canvas> above;
  for (Transform* at = GetTransform().Parent().Get(); at && !above; at = at->Parent().Get()) {
    const Ref<Canvas> canvas = at->GetObject().GetComponent<Canvas>();
    if (canvas && canvas->OverridesSorting()) above = canvas;
  }
  if (!above) above = Canvas::RootOf(GetTransform());
  if (!above) return;
  list->SetOverrideSorting(true);
  list->SetSortingLayer(above->GetSortingLayer());
  list->SetSortingOrder(above->SortingOrder() + 1);
}

void Dropdown::Close() {
  if (_list) _list->SetActive(false);
}

void Dropdown::OnClicked() { IsOpen() ? Close() : Open(); }

void Dropdown::Set(int value, bool notify) {
  if (value < 0 || value >= static_cast<int>(_options.size())) value = -1;
  if (value == _value) return;
  _value = value;
  ShowCaption();
  if (notify) OnValueChanged(value);
}

void Dropdown::Pick(int value) {
  Close();
  SetValue(value);
}

// Rows are made when the list first opens after a change, and reused.
void Dropdown::BuildList() {
  if (_built) return;
  _built = true;
  for (size_t i = 0; i < _options.size(); ++i) {
    if (i >= _rows.size()) _rows.push_back(Instantiate(_optionTemplate, _optionsRoot));
    const Ref<SceneObject>& row = _rows[i];
    if (const Ref<Text> label = row->GetComponentInChildren<Text>(Inactive::Include)) label->SetText(_options[i]);
    if (const Ref<Button> button = row->GetComponent<Button>()) {
      button->OnClick.Clear();
      button->OnClick.Add({this, [this, i] { Pick(static_cast<int>(i)); }});
    }
    row->SetActive(true);
  }
  for (size_t i = _options.size(); i < _rows.size(); ++i) _rows[i]->SetActive(false);
}

void Dropdown::ShowCaption() {
  if (_caption) _caption->SetText(CaptionText());
}
