#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "platform/graphics_device.h"

/// Gathers triangles into as few draw calls as their textures allow. It clips them itself, so clips break no batch.
class Batcher {
 public:
  explicit Batcher(GraphicsDevice& device) : _device(device) {}

  /// Starts a picture on a target of that size; none means the device's output. A dry run only counts.
  void Begin(Texture* target, int width, int height, bool isDryRun);
  /// Sends what is left, and answers how many draw calls the picture took.
  int End();

  /// In the target's pixels.
  void SetClip(const Rect& clip) { _clip = clip; }
  const Rect& Clip() const { return _clip; }

  /// A convex polygon of three or four corners.
  void Add(Texture* texture, std::span<const DeviceVertex> corners, DeviceBlend blend = DeviceBlend::Over);
  /// Sets the pixels within the clip, whatever they were.
  void Fill(Pixel color);

  /// Draws into a fresh transparent layer from now on, as large as the clip.
  void PushLayer();
  const Rect& LayerClip() const { return _layers[_depth - 1].Clip; }
  /// Combines the newest layer with what is under it, and puts back the clip that it began with.
  void PopLayer(DeviceBlend blend);

 private:
  struct Layer {
    std::unique_ptr<Texture> Pixels;
    Rect Clip;
  };

  void Append(std::span<const DeviceVertex> corners);
  void AppendClipped(std::span<const DeviceVertex> corners);
  void Cover(Texture* texture, Pixel color, DeviceBlend blend);
  void SelectTarget();
  void Flush();

  GraphicsDevice& _device;
  Texture* _target = nullptr;
  Vector2Int _size;
  bool _isDryRun = false;
  Rect _clip;
  std::vector<Layer> _layers;
  size_t _depth = 0;

  Texture* _texture = nullptr;
  DeviceBlend _blend = DeviceBlend::Over;
  std::vector<DeviceVertex> _vertices;
  std::vector<int> _indices;
  int _drawCalls = 0;
};
