#pragma once

#include <string_view>

#include "base/geometry.h"
#include "base/signal.h"
#include "platform/input_events.h"

/// What the player is doing in this frame, for code that polls. Positions are screen pixels.
class Input {
 public:
  /// Where the first pointer is, or was last.
  static Vector2 PointerPosition();
  static bool IsPointerHeld();
  static bool WasPointerPressed();
  static bool WasPointerReleased();
  static int TouchCount();
  /// A key or the pointer went down in this frame.
  static bool WasAnythingPressed();
  /// A key went down in this frame, the back key included, even while the player types.
  static bool WasKeyPressed();
  static bool WasBackPressed();
  /// Neither of these counts while the player types into a field.
  static bool WasPressed(Key key);
  static bool WasTyped(std::string_view text);

  /// How much two fingers spread in this frame, as a factor: 1 is none. The wheel pinches unless a list takes it.
  static float PinchScale();
  static Vector2 PinchCenter();
  /// Without multi-touch there is no second pointer and no pinch.
  static bool IsMultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  /// The back key. While the player types it only ends the typing.
  static Signal<>& BackPressed();

  /// Sends keys and text to the receiver until the next call. The one before hears `Key::Back`.
  static void BeginTyping(Action<const InputEvent&> receiver);
  static void EndTyping();
  static bool IsTyping();

  /// Ends the presses under way without a click: what opens over a held finger takes its press from what lies below.
  static void CancelPresses();

  /// Queues an event, positioned in screen pixels, as if the window had sent it.
  static void Post(InputEvent event);
};
