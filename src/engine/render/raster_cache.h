#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/geometry.h"
#include "platform/graphics_device.h"

/// A picture as it lies in a texture.
struct Raster {
  Texture* Page = nullptr;
  /// In fractions of the texture, from its top left.
  Rect Uv;
  /// Size in pixels, and for a glyph where its top left corner lies from the pen.
  PixelRect Placement;
  uint32_t LastUsed = 0;
};

/// Names one rasterisation: what was drawn, and how.
struct RasterKey {
  uint64_t Source = 0;
  uint64_t Variant = 0;

  /// A number for a picture or a font that no other has had.
  static uint64_t NewSource();
  bool operator==(const RasterKey&) const = default;
};

/// Keeps rasterised pictures in textures. Small ones share pages, so that they draw in one batch. What has not been
/// drawn for a while makes room: a page none of whose pictures was seen lately takes new ones, and a picture with a
/// texture of its own lets it go, so that the cache holds what the recent screens show rather than all ever shown.
class RasterCache {
 public:
  static constexpr int LargestSide = 4096;

  explicit RasterCache(GraphicsDevice& device);
  ~RasterCache();

  /// Drops what has not been drawn lately. `screenScale` is real pixels for one logical pixel.
  void BeginFrame(float screenScale);
  /// Drops every raster, for a device short of memory; what the next frame shows is rasterised again. Never while
  /// drawing, since rasters handed out this frame would be gone.
  void Clear();
  /// The scale that sizes are rounded to. It lags while the window is being dragged to a new size.
  float ScreenScale() const { return _screenScale; }

  const Raster* Find(RasterKey key);
  const Raster& Add(RasterKey key, const Bitmap& pixels, int left = 0, int top = 0);
  /// For plain colour, which then needs no batch of its own.
  const Raster& White();
  /// What the textures of the rasters take, in bytes.
  size_t HeldBytes() const;

 private:
  struct SharedPage;
  struct KeyHash {
    size_t operator()(RasterKey key) const { return key.Source * 0x9E3779B97F4A7C15 + key.Variant; }
  };
  struct Entry {
    Raster Value;
    std::unique_ptr<Texture> OwnTexture;
    SharedPage* Shared = nullptr;
    /// In real seconds.
    double LastSeen = 0;
  };

  void Pack(const Bitmap& pixels, Entry& entry);
  /// A page with room: one that nothing drew from lately, emptied, or else a new one.
  SharedPage& PageWithRoom();
  void DropUnusedTextures();
  void DropStaleTextures();

  GraphicsDevice& _device;
  std::vector<std::unique_ptr<SharedPage>> _pages;
  std::unordered_map<RasterKey, Entry, KeyHash> _entries;
  uint32_t _frame = 0;
  uint32_t _clearedAt = 0;
  size_t _pageLimit = 0;
  size_t _ownPixels = 0;
  double _nextStaleSweep = 0;
  float _screenScale = 0;
  float _latestScale = 0;
  int _framesAtLatestScale = 0;
};
