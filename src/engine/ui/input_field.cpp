#include "engine/ui/input_field.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "base/frame_time.h"
#include "base/math.h"
#include "base/strings.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(InputField);

namespace {

constexpr float CaretWidth = 4;
constexpr float BlinkPeriod = 1;

bool Allows(InputContent content, char32_t character) {
  if (content == InputContent::Any) return character >= ' ' && character != 0x7F;
  if (character > 0x7F) return false;
  return content == InputContent::Digits ? std::isdigit(character) : std::isalnum(character);
}

std::string_view Skipping(std::string_view text, int index) { return text.substr(Strings::Left(text, index).size()); }

}  // namespace

void InputField::Describe(Fields& f) {
  Selectable::Describe(f);
  f("Text", _text);
  f("Label", _label).Required();
  f("Placeholder", _placeholder);
  f("CharacterLimit", _characterLimit);
  f("Content", _content);
  f("OnValueChanged", OnValueChanged);
  f("OnSubmit", OnSubmit);
  f("OnEndEdit", OnEndEdit);
}

void InputField::OnWake() {
  Selectable::OnWake();
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  Unfocus();
}

void InputField::SetText(std::string_view text) { Edit(0, Length(), text); }
void InputField::SetTextSilently(std::string_view text) { Replace(0, Length(), text); }

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = limit;
  SetText(_text);
}

void InputField::Focus() {
  if (_focused || !IsInteractable()) return;
  Input::BeginTyping({this, &InputField::OnTyped});
  _focused = true;
  _pressedFrame = FrameTime::FrameCount();
  const Ref<SceneObject> caret = SceneObject::Create("Caret", &_label->GetTransform());
  const Ref<Image> bar = caret->AddComponent<Image>();
  bar->SetColor(_label->GetColor());
  bar->SetRaycastTarget(false);
  _caret = &caret->GetTransform();
  MoveCaret(Length());
}

void InputField::Unfocus() {
  if (!_focused) return;
  _focused = false;
  Input::EndTyping();
  if (_caret) _caret->DestroyObject();
  _caret = nullptr;
  MoveCaret(0);
  OnEndEdit(_text);
}

void InputField::OnPointerDown(const PointerEvent& event) {
  Focus();
  if (!_focused) return;
  _pressedFrame = FrameTime::FrameCount();
  Transform& label = _label->GetTransform();
  const float x = label.WorldToLocal(Canvas::ScreenToWorld(label, event.Position)).x;
  const auto distanceTo = [&](int index) { return std::abs(_label->CaretRect(index).x - x); };
  int nearest = 0;
  for (int index = 1; index <= _label->CharacterCount(); ++index) {
    if (distanceTo(index) < distanceTo(nearest)) nearest = index;
  }
  MoveCaret(_firstShown + nearest);
}

void InputField::OnUpdate() {
  if (!_focused) return;
  const bool pressedElsewhere = Input::WasPointerPressed() && _pressedFrame != FrameTime::FrameCount();
  if (pressedElsewhere || !IsInteractable()) return Unfocus();
  PlaceCaret();
}

void InputField::OnTyped(const InputEvent& event) {
  if (event.Kind == InputEvent::Type::Text) return Edit(_caretIndex, _caretIndex, event.Text);
  switch (event.Pressed) {
    case Key::Backspace: return Edit(std::max(_caretIndex - 1, 0), _caretIndex, {});
    case Key::Delete: return Edit(_caretIndex, std::min(_caretIndex + 1, Length()), {});
    case Key::Left: return MoveCaret(_caretIndex - 1);
    case Key::Right: return MoveCaret(_caretIndex + 1);
    case Key::Home: return MoveCaret(0);
    case Key::End: return MoveCaret(Length());
    case Key::Enter: OnSubmit(_text); return Unfocus();
    case Key::Back: return Unfocus();
    case Key::Other: return;
  }
}

void InputField::Edit(int from, int to, std::string_view text) {
  if (Replace(from, to, text)) OnValueChanged(_text);
}

bool InputField::Replace(int from, int to, std::string_view text) {
  const int room = _characterLimit > 0 ? _characterLimit - (Length() - (to - from)) : INT_MAX;
  const std::string inserted = Allowed(text, room);
  std::string edited = std::string(Strings::Left(_text, from)) + inserted + std::string(Skipping(_text, to));
  const bool changed = edited != _text;
  _text = std::move(edited);
  MoveCaret(from + static_cast<int>(Strings::CountCodePoints(inserted)));
  return changed;
}

std::string InputField::Allowed(std::string_view text, int room) const {
  std::string allowed;
  while (!text.empty() && room > 0) {
    const char32_t character = Strings::PopCodePoint(text);
    if (!Allows(_content, character)) continue;
    Strings::AppendCodePoint(allowed, character);
    --room;
  }
  return allowed;
}

int InputField::Length() const { return static_cast<int>(Strings::CountCodePoints(_text)); }

void InputField::MoveCaret(int index) {
  _caretIndex = Math::Clamp(index, 0, Length());
  _caretMovedAt = FrameTime::RealTime();
  ShowText();
  PlaceCaret();
}

void InputField::PlaceCaret() {
  if (!_caret) return;
  const Rect place = _label->CaretRect(_caretIndex - _firstShown);
  _caret->SetSize({CaretWidth, place.height});
  _caret->SetLocalPosition(place.Center());
  _caret->SetActive(Math::Repeat(FrameTime::RealTime() - _caretMovedAt, BlinkPeriod) < BlinkPeriod / 2);
}

void InputField::ShowText() {
  if (_placeholder) _placeholder->SetActive(_text.empty() && !_focused);
  if (!_label) return;
  _label->SetRichText(false);
  const float width = _label->GetTransform().Size().x;
  const auto fits = [&](int from, int to) {
    _label->SetText(Strings::Left(Skipping(_text, from), to - from));
    return width <= 0 || _label->PreferredWidth() <= width;
  };
  // Shows the longest stretch around the caret that fits.
  const int caret = _focused ? _caretIndex : 0;
  _firstShown = std::min(_firstShown, caret);
  while (_firstShown < caret && !fits(_firstShown, caret)) ++_firstShown;
  while (_firstShown > 0 && fits(_firstShown - 1, Length())) --_firstShown;
  int end = caret;
  while (end < Length() && fits(_firstShown, end + 1)) ++end;
  fits(_firstShown, end);
}
