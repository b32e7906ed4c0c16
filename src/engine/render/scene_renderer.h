#pragma once

#include <vector>

#include "engine/render/batcher.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/raster_cache.h"

/// Turns the open scenes into draw calls on one device.
class SceneRenderer {
 public:
  explicit SceneRenderer(GraphicsDevice& device);

  /// Draws the screen into `area` of the device's output, with black around it. Answers the number of draw calls.
  int DrawScreen(const Rect& area, bool isDryRun = false);
  Bitmap Capture(Camera& camera, Vector2Int size);
  const RasterCache& Rasters() const { return _rasters; }

 private:
  /// Draws the items from `next` on that this camera sees (none: the overlays), and answers where they end.
  size_t DrawPass(size_t next, Camera* camera, const Affine& view, const Rect& viewport);
  void DrawOne(const DrawItem& item);
  void DrawThroughSpriteMasks(const DrawItem& item, const Color& shade, bool isInverted);
  void Paint(Drawable& drawable, const Color& shade);
  void OpenMasks(int index);
  void CloseMask();
  bool IsWithin(int index, int outer) const;

  GraphicsDevice& _device;
  RasterCache _rasters;
  Batcher _batcher;
  Painter _painter;
  DrawList _list;

  Affine _view;
  Rect _viewport;
  std::vector<int> _openMasks;
};
