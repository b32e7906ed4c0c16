/*
 * Dresses a button for a state in one call: `SetState` takes the sprite and colours from a fixed
 * table and the label's term from the options set on the component.
 */
#include "utils/lobby/button_common.h"

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(ButtonCommon);

namespace {

struct Look {
  const char* SpriteName;
  Color Outline;
  Color Shadow;
};

/// By state.
constexpr Look Looks[] = {
    {"ui/UI_btn_button_01", Color::FromBytes(0x30, 0x71, 0x1c), Color::FromBytes(0x2c, 0x52, 0x15)},
    {"ui/UI_btn_button_02", Color::FromBytes(0x71, 0x1c, 0x1c), Color::FromBytes(0x52, 0x15, 0x15)},
    {"ui/UI_btn_button_03", Color::FromBytes(0x38, 0x38, 0x38), Color::FromBytes(0x39, 0x39, 0x39)},
};

}  // namespace

void ButtonCommon::ButtonStateOption::Describe(Fields& f) {
  f("State", state);
  f("Key", key);
}

void ButtonCommon::Describe(Fields& f) {
  f("Options", _buttonStateOptions);
  f("Image", _buttonImage);
  f("Label", _buttonText).Required();
  f("Outline", _outline);
  f("Shadow", _shadow);
}

// The state's number is the row in `Looks`, so the rows must keep the order Green, Red, Gray, and
// a new state needs its own row.
void ButtonCommon::SetState(State buttonState) {
  _buttonState = buttonState;
  const Look& look = Looks[static_cast<int>(buttonState)];
  if (_buttonImage) _buttonImage->SetSprite(Sprite::Get(look.SpriteName));
  if (_outline) _outline->SetOutlineColor(look.Outline);
  if (_shadow) _shadow->SetShadowColor(look.Shadow);
  // The first option for the state wins. With no option, or an empty key, the label keeps the text
  // it had.
  const auto option = std::ranges::find(_buttonStateOptions, buttonState, &ButtonStateOption::state);
  if (option != _buttonStateOptions.end() && !option->key.empty()) AppUtils::TermFormat(_buttonText, option->key);
}

void ButtonCommon::AddListener(Action<> action) {
  if (const Ref<Button> button = GetComponent<Button>()) button->OnClick.Add(std::move(action));
}
