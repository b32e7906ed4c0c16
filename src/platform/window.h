#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "platform/graphics_device.h"

/// The game's one resizable window. While it is open, the platform's input events arrive.
class Window {
 public:
  /// Without a `size` it takes the largest of the `shape`'s proportions that fits the desktop comfortably.
  /// Throws, with a message for the player, when there is no display.
  static std::unique_ptr<Window> Open(const std::string& title, Vector2Int shape, std::optional<Vector2Int> size);
  virtual ~Window() = default;

  virtual GraphicsDevice& Graphics() = 0;
  /// In the units of mouse positions, which on dense displays are larger than pixels.
  virtual Vector2Int Size() const = 0;
  virtual bool IsMinimized() const = 0;
  virtual void SetIcon(const Bitmap& icon) = 0;
  /// Shows what was drawn. It may wait for the display's refresh, but callers must still pace themselves.
  virtual void Present() = 0;
  /// How many refreshes of the display `Present` waits for; 0 shows at once. Drawing without the card ignores it.
  virtual void SetVSync(int interval) = 0;
  /// Whether the system may blank the screen or start its saver while the game runs.
  virtual void AllowScreenSaver(bool allowed) = 0;
};
