#pragma once

#include <memory>
#include <span>

#include "platform/bitmap.h"

/// A corner of a triangle: pixels from the target's top left, a premultiplied colour, and texture fractions.
struct DeviceVertex {
  float x = 0, y = 0;
  Pixel color;
  float u = 0, v = 0;
};

/// How drawn pixels combine with those already there. Additive light is `Over` with an alpha of zero.
enum class DeviceBlend {
  Over,
  Replace,
  KeepInside,   ///< What is there survives only where the drawn pixels are opaque.
  KeepOutside,  ///< ... only where they are transparent.
};

/// A picture that a device can draw from. It must not outlive the device.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual void Update(int x, int y, const Bitmap& pixels) = 0;
};

/// Draws textured, bilinearly filtered triangles. The graphics card and the software device give the same picture.
class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  /// Size of the final picture in pixels.
  virtual PixelRect Output() const = 0;
  /// The contents are undefined until updated or drawn to.
  virtual std::unique_ptr<Texture> CreateTexture(int width, int height, bool isTarget) = 0;
  /// Where drawing goes from now on; none means the output.
  virtual void SetTarget(Texture* target) = 0;
  /// Sets every pixel of the current target to `color`.
  virtual void Clear(Pixel color) = 0;
  /// Without a texture the triangles show their vertex colours.
  virtual void Draw(Texture* texture, DeviceBlend blend, std::span<const DeviceVertex> vertices,
                    std::span<const int> indices) = 0;
  /// The whole of the current target.
  virtual Bitmap ReadPixels() = 0;
};
