#include "engine/ui/button.h"

#include "base/singleton.h"
#include "engine/audio/audio.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Button);

namespace {
struct Clicks : Signal<Clickable&> {};
}  // namespace

void Clickable::Describe(Fields& f) {
  Selectable::Describe(f);
  f("Body", _body);
  f("Sound", _sound);
}

void Clickable::DescribeOperations(Operations& op) {
  Selectable::DescribeOperations(op);
  op("Click", &Clickable::Click);
}

void Clickable::Click() {
  if (!IsInteractable()) return;
  if (!_sound.empty()) Audio::Play(_sound);
  AnyClicked()(*this);
  OnClicked();
}

Signal<Clickable&>& Clickable::AnyClicked() { return Global<Clicks>(); }

Ref<Transform> Clickable::SquashedBody() const { return _body ? _body : &GetTransform(); }

void Button::Describe(Fields& f) {
  Clickable::Describe(f);
  f("OnClick", OnClick);
}
