#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/geometry.h"

union SDL_Event;

/// The keys that mean something to a game made for fingers.
enum class Key { Other, Back, Enter, Backspace, Delete, Left, Right, Home, End };

/// Something the player did.
struct InputEvent {
  /// `LowMemory` is the system's warning that it is running short; phones send it, desktops do not.
  enum class Type { Down, Move, Up, Wheel, Key, Text, Focused, Unfocused, Minimized, Restored, Close, LowMemory };

  Type Kind = Type::Move;
  /// The platform gives window units from the top left; the engine queues screen pixels.
  Vector2 Position;
  /// The mouse and the first finger are 0, the second finger is 1.
  int Pointer = 0;
  /// Notches away from the player.
  float Wheel = 0;
  Key Pressed = Key::Other;
  std::string Text;
};

/// The window's events in our own terms: the left mouse button is a finger, Escape is the back key.
class InputSource {
 public:
  static constexpr int MaxPointers = 2;

  /// None when no more are waiting. Needs an open window.
  std::optional<InputEvent> Poll();
  /// Typed text is sure to arrive only while this is on, which also raises an on-screen keyboard.
  static void SetTyping(bool typing);

 private:
  std::optional<InputEvent> Translate(const SDL_Event& raw);
  std::optional<InputEvent> FromFinger(const SDL_Event& raw, InputEvent::Type kind);

  /// The finger that each pointer follows.
  std::optional<int64_t> _fingers[MaxPointers];
  Vector2 _mouse;
};
