#pragma once

#include <memory>
#include <vector>

#include "engine/render/batcher.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/raster_cache.h"

/// Turns the open scenes into draw calls on one device.
class SceneRenderer {
 public:
  explicit SceneRenderer(GraphicsDevice& device);

  /// Draws the screen into `area` of the device's output. Bars around it show the screen itself, blurred and dimmed,
  /// so that a window of another shape is not mostly black. Answers the number of draw calls of the screen.
  int DrawScreen(const Rect& area, bool isDryRun = false);
  Bitmap Capture(Camera& camera, Vector2Int size);
  const RasterCache& Rasters() const { return _rasters; }
  RasterCache& Rasters() { return _rasters; }

 private:
  /// Draws the items from `next` on that this camera sees (none: the overlays), and answers where they end.
  /// The passes of every camera and the overlays, into `area` of the batcher's target.
  void DrawPasses(const Rect& area);
  /// Puts the drawn screen into `area` of the output and fills the rest with it, enlarged and blurred.
  void FillBars(const Rect& area);
  Texture* ReadyTarget(std::unique_ptr<Texture>& texture, Vector2Int& size, Vector2Int wanted);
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

  /// Where the screen is drawn when bars surround it, and its ever smaller copies that blur it.
  struct Target {
    std::unique_ptr<Texture> Pixels;
    Vector2Int Size;
  };
  Target _screen;
  std::vector<Target> _blur;
};
