#pragma once

#include "platform/graphics_device.h"

/// Draws into memory. SDL's own software renderer neither filters triangles nor blends premultiplied colours, so its
/// screenshots would not show what players see.
class SoftwareDevice final : public GraphicsDevice {
 public:
  SoftwareDevice(int width, int height) : _output(width, height) {}

  void Resize(int width, int height);
  const Bitmap& Picture() const { return _output; }

  PixelRect Output() const override { return {0, 0, _output.Width(), _output.Height()}; }
  std::unique_ptr<Texture> CreateTexture(int width, int height, bool isTarget) override;
  void SetTarget(Texture* target) override;
  void Clear(Pixel color) override;
  void Draw(Texture* texture, DeviceBlend blend, std::span<const DeviceVertex> vertices,
            std::span<const int> indices) override;
  Bitmap ReadPixels() override { return *_target; }

 private:
  Bitmap _output;
  Bitmap* _target = &_output;
};
