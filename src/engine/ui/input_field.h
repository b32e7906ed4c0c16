#pragma once

#include <string>
#include <string_view>

#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

class Text;
struct InputEvent;

NAMED_ENUM(InputContent, Any, Digits, Alphanumeric);

/// One line that the player types into. A tap begins the typing; Enter, Escape or a press elsewhere ends it.
class InputField : public Selectable {
 public:
  void Describe(Fields& f) override;

  const std::string& GetText() const { return _text; }
  /// Drops what the field does not allow. A change notifies.
  void SetText(std::string_view text);
  void SetTextSilently(std::string_view text);
  /// In characters; 0 means none.
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);

  bool IsFocused() const { return _focused; }
  void Focus();
  void Unfocus();

  void OnPointerDown(const PointerEvent& event) override;

  EventList<std::string> OnValueChanged;
  /// Enter was pressed; `OnEndEdit` follows.
  EventList<std::string> OnSubmit;
  EventList<std::string> OnEndEdit;

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
  void OnTyped(const InputEvent& event);
  /// Puts `text` in place of the characters from `from` up to `to`, and the caret after it. True if that changed it.
  bool Replace(int from, int to, std::string_view text);
  void Edit(int from, int to, std::string_view text);
  std::string Allowed(std::string_view text, int room) const;
  int Length() const;
  void MoveCaret(int index);
  void PlaceCaret();
  void ShowText();

  std::string _text;
  Ref<Text> _label;
  Ref<SceneObject> _placeholder;
  int _characterLimit = 0;
  InputContent _content = InputContent::Any;

  Ref<Transform> _caret;
  int _caretIndex = 0;
  /// The first character shown, once the text outgrows the label.
  int _firstShown = 0;
  float _caretMovedAt = 0;
  int64_t _pressedFrame = -1;
  bool _focused = false;
};
