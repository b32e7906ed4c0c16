#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/geometry.h"

class Bitmap;
class Camera;

/// Where frames end up: the window, or a picture in memory until one is opened. The screen is letterboxed into it.
class Display {
 public:
  /// Without a size the window fits the desktop. Throws, with a message for the player, when there is no display.
  static void OpenWindow(const std::string& title, std::optional<Vector2Int> size = {});
  /// Sets the size of screenshots taken without a window (540 x 960 at first).
  static void OpenHeadless(Vector2Int size);
  static bool HasWindow();

  /// `SleepTimeout` values. A desktop cannot time the sleep itself, so any other value leaves it to the system too.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  /// Whether the screen may sleep while the game runs. Kept for every window, open now or later.
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);
  /// How many refreshes of the display a frame waits for before it shows (1 at first); 0 shows at once, and the
  /// frame rate alone paces the game. Kept for every window, open now or later.
  static int VSyncCount();
  static void SetVSyncCount(int count);

  /// Draws the scenes and shows them. Without a window it does nothing.
  static void DrawFrame();
  /// Draws the scenes as they are now and returns the picture.
  static Bitmap Capture();
  /// Throws if the file cannot be written.
  static void SaveScreenshot(const std::string& path);
  /// What one camera sees, alone and at the given size.
  static Bitmap Capture(Camera& camera, Vector2Int size);
  /// How many batches the scenes take as they are now. Needs no window.
  static int CountDrawCalls();

  /// What the rasterised pictures and glyphs take, in bytes.
  static size_t PictureBytes();
  /// Lets them all go, when memory runs short; the next frame rasterises again only what it shows.
  static void ReleasePictures();

  /// Width over height of what the frames fill: the window, or the screenshots without one. The screen is
  /// letterboxed into it, so this is the shape the player sees, which the screen's own may not be.
  static float AspectRatio();

  /// From a mouse position (origin top left) to the screen. The letterbox bars lie outside `Screen::Bounds`.
  static Vector2 WindowToScreen(Vector2 position);
  /// Between screenshot pixels (origin top left) and the screen.
  static Vector2 PixelToScreen(Vector2 pixel);
  static Vector2 ScreenToPixel(Vector2 point);
};
