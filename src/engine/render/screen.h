#pragma once

#include "base/enum.h"
#include "base/geometry.h"

NAMED_ENUM(ScreenOrientation, Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight);

/// The screen as the game sees it: logical pixels, origin at the bottom left, whatever the window's real size.
class Screen {
 public:
  static constexpr int DefaultWidth = 1080;
  static constexpr int DefaultHeight = 1920;

  static int Width();
  static int Height();
  static Vector2 Size();
  static Rect Bounds();
  /// The part that no notch or rounded corner covers.
  static Rect SafeArea();
  static ScreenOrientation Orientation();

  /// Pretends to be another device. The safe area becomes the whole screen.
  static void SetSize(int width, int height);
  static void SetSafeArea(const Rect& area);
  static void SetOrientation(ScreenOrientation orientation);
};
