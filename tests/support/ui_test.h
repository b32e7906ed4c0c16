#pragma once

#include <string>

#include "engine/input/input.h"
#include "support/engine_test.h"

/// An engine with a canvas and a finger. Points count from the middle of the screen, as `at` does.
class UiTest : public EngineTest {
 protected:
  /// Opens a scene with these objects on an overlay canvas, and runs its first frame.
  void OpenCanvas(const std::string& objects, const std::string& world = {}) {
    OpenScene("<Scene>" + world + "<Object name='Canvas'><Canvas/>" + objects + "</Object></Scene>");
    RunFrames();
  }

  static Vector2 OnScreen(Vector2 point) { return point + Vector2(540, 960); }
  /// Of an object on the canvas.
  static Rect AreaOf(std::string_view path) {
    const Rect area = Get<Transform>(path)->WorldRect();
    const Vector2 corner = area.Min() - OnScreen({});
    return {std::round(corner.x), std::round(corner.y), std::round(area.width), std::round(area.height)};
  }

  static void Press(Vector2 point) { Send({InputEvent::Type::Down, OnScreen(point)}); }
  static void MoveTo(Vector2 point) { Send({InputEvent::Type::Move, OnScreen(point)}); }
  static void Release() { Send({InputEvent::Type::Up, Input::PointerPosition()}); }
  static void Tap(Vector2 point) {
    Press(point);
    Release();
  }
  /// Presses and moves in even steps, without letting go.
  static void Pull(Vector2 from, Vector2 to, int frames = 10) {
    Press(from);
    for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
  }
  static void PressKey(Key key) { Send({.Kind = InputEvent::Type::Key, .Pressed = key}); }
  static void Send(InputEvent event) {
    Input::Post(std::move(event));
    RunFrames();
  }
};

inline void PrintTo(const Rect& rect, std::ostream* out) { *out << ToText(rect); }
