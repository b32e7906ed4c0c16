/*
 * Drains SDL's event queue and turns the events that matter into `InputEvent`s, dropping the rest.
 * Mouse, touch, keyboard and window events take separate paths, and mouse and finger positions
 * come out in window units. The source keeps two things between polls: the last mouse position,
 * which wheel events borrow, and the finger behind each pointer number.
 */
#include "platform/input_events.h"

#include <SDL.h>

namespace {

using Type = InputEvent::Type;

Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return Key::Other;
  }
}

std::optional<InputEvent> FromKey(const SDL_KeyboardEvent& key) {
  // Ctrl or the GUI key with V arrives as text, so a paste takes the same way as typing. A
  // clipboard that cannot be read gives an empty text.
  if (key.keysym.sym == SDLK_v && (key.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
    char* clipboard = SDL_GetClipboardText();
    InputEvent paste{.Kind = Type::Text, .Text = clipboard ? clipboard : ""};
    // SDL allocated this copy, so SDL frees it, once `paste` holds its own.
    SDL_free(clipboard);
    return paste;
  }
  const Key pressed = KeyOf(key.keysym.sym);
  // Holding Escape must not close one popup after another.
  if (key.repeat && pressed == Key::Back) return std::nullopt;
  return InputEvent{.Kind = Type::Key, .Pressed = pressed};
}

std::optional<InputEvent> FromWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return InputEvent{Type::Focused};
    case SDL_WINDOWEVENT_FOCUS_LOST: return InputEvent{Type::Unfocused};
    case SDL_WINDOWEVENT_MINIMIZED: return InputEvent{Type::Minimized};
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return InputEvent{Type::Restored};
    default: return std::nullopt;
  }
}

Vector2 PositionOf(const SDL_TouchFingerEvent& finger) {
  Vector2Int size;
  if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) SDL_GetWindowSize(window, &size.x, &size.y);
  // SDL gives finger positions as fractions of the window: 0.25 across a window 800 wide is 200.
  return size.ToFloat() * Vector2(finger.x, finger.y);
}

}  // namespace

std::optional<InputEvent> InputSource::Poll() {
  for (SDL_Event raw; SDL_PollEvent(&raw);) {
    // Events that translate to nothing are skipped here; returning none for them would tell the
    // caller that the queue is empty.
    if (auto event = Translate(raw)) return event;
  }
  return std::nullopt;
}

void InputSource::SetTyping(bool typing) { typing ? SDL_StartTextInput() : SDL_StopTextInput(); }

std::optional<InputEvent> InputSource::Translate(const SDL_Event& raw) {
  switch (raw.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events under this id; letting them through would count a
      // touch twice.
      if (raw.button.which == SDL_TOUCH_MOUSEID || raw.button.button != SDL_BUTTON_LEFT) break;
      _mouse = Vector2Int{raw.button.x, raw.button.y}.ToFloat();
      return InputEvent{raw.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up, _mouse};
    case SDL_MOUSEMOTION:
      if (raw.motion.which == SDL_TOUCH_MOUSEID) break;
      _mouse = Vector2Int{raw.motion.x, raw.motion.y}.ToFloat();
      return InputEvent{Type::Move, _mouse};
    case SDL_MOUSEWHEEL: return InputEvent{.Kind = Type::Wheel, .Position = _mouse, .Wheel = raw.wheel.preciseY};
    case SDL_FINGERDOWN: return FromFinger(raw, Type::Down);
    case SDL_FINGERMOTION: return FromFinger(raw, Type::Move);
    case SDL_FINGERUP: return FromFinger(raw, Type::Up);
    case SDL_KEYDOWN: return FromKey(raw.key);
    case SDL_TEXTINPUT: return InputEvent{.Kind = Type::Text, .Text = raw.text.text};
    case SDL_WINDOWEVENT: return FromWindow(raw.window);
    case SDL_QUIT: return InputEvent{Type::Close};
    case SDL_APP_LOWMEMORY: return InputEvent{Type::LowMemory};
  }
  return std::nullopt;
}

std::optional<InputEvent> InputSource::FromFinger(const SDL_Event& raw, Type kind) {
  // A touch pad reports fingers too, but it moves the mouse.
  if (SDL_GetTouchDeviceType(raw.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return std::nullopt;
  for (int pointer = 0; pointer < MaxPointers; ++pointer) {
    std::optional<int64_t>& finger = _fingers[pointer];
    // A new finger takes the first free pointer; a move or a lift looks for the pointer that
    // follows it. With A on 0 and B on 1, lifting A frees 0 for the next finger while B stays 1. A
    // third finger finds no place, so its moves are dropped too.
    if (kind == Type::Down ? finger.has_value() : finger != raw.tfinger.fingerId) continue;
    finger = kind == Type::Up ? std::nullopt : std::optional(raw.tfinger.fingerId);
    return InputEvent{kind, PositionOf(raw.tfinger), pointer};
  }
  return std::nullopt;
}
