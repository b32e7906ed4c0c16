/*
 * Draws the items of a DrawList through one batcher, either to the device's output or into a
 * bitmap. DrawScreen and Capture refill the list, begin a batch and let DrawPass walk the items
 * that belong to one camera, while DrawOne opens or closes masks, sets the clip and paints. The
 * methods below DrawPass depend on the _view and _viewport it sets and on the _openMasks stack,
 * which it leaves empty, so they work only inside a pass. A screen that falls short of the output
 * in width or height goes to a texture first, and FillBars then places that texture on the output.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>

#include "base/console.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"

namespace {

/// From a y-up space of that size to the pixels of `area`.
Affine ToPixels(Vector2 size, const Rect& area) {
  // The y axis is turned over, so the bottom of the space meets the lower edge of the area. With a
  // space of 1080 by 1920 and an area of 540 by 960 at (0, 0), the point (0, 0) lands on (0, 960)
  // and (1080, 1920) on (540, 0).
  return {{area.width / size.x, 0}, {0, -area.height / size.y}, {area.x, area.Max().y}};
}

}  // namespace

SceneRenderer::SceneRenderer(GraphicsDevice& device)
    : _device(device), _rasters(device), _batcher(device), _painter(_batcher, _rasters) {}

int SceneRenderer::DrawScreen(const Rect& area, bool isDryRun) {
  _list.Collect();
  _rasters.BeginFrame(area.height / Screen::Size().y);
  const PixelRect output = _device.Output();
  const Vector2Int size(static_cast<int>(area.width), static_cast<int>(area.height));
  // A dry run takes this path whatever the area is, so it neither makes a target texture nor draws
  // bars.
  if (isDryRun || (size.x >= output.width && size.y >= output.height)) {
    _batcher.Begin(nullptr, output.width, output.height, isDryRun);
    _batcher.Fill({0, 0, 0, 255});
    DrawPasses(area);
    return _batcher.End();
  }

  _batcher.Begin(ReadyTarget(_screen.Pixels, _screen.Size, size), size.x, size.y, false);
  _batcher.Fill({0, 0, 0, 255});
  DrawPasses(Rect::FromMinMax({}, size.ToFloat()));
  // The batch has to end before FillBars, which draws on the device directly and reads the texture
  // this batch fills. The quads of the bars are therefore not in the count.
  const int drawCalls = _batcher.End();
  FillBars(area);
  return drawCalls;
}

void SceneRenderer::DrawPasses(const Rect& area) {
  const Affine screen = ToPixels(Screen::Size(), area);
  size_t next = 0;
  for (Camera* camera : _list.Cameras()) {
    // Each pass starts at the item where the one before it stopped. This relies on the items being
    // grouped by viewer in the order of the cameras, with those that have no viewer last.
    const Rect viewport = camera->PixelRect();
    next = DrawPass(next, camera, screen * camera->ViewMatrix(viewport), screen.Apply(viewport).Intersection(area));
  }
  DrawPass(next, nullptr, screen, area);
}

Texture* SceneRenderer::ReadyTarget(std::unique_ptr<Texture>& texture, Vector2Int& size, Vector2Int wanted) {
  // The texture is kept from frame to frame and replaced only when another size is wanted, which
  // ends the life of pointers to the old one.
  if (!texture || size != wanted) {
    texture = _device.CreateTexture(wanted.x, wanted.y, true);
    size = wanted;
  }
  return texture.get();
}

void SceneRenderer::FillBars(const Rect& area) {
  // Dim enough that the screen stands out from its own reflection.
  constexpr Pixel Dimmed{105, 100, 95, 255};
  constexpr int BlurredSide = 40;
  const auto quad = [&](Texture* texture, const Rect& rect, Pixel color) {
    const Vector2 min = rect.Min(), max = rect.Max();
    const DeviceVertex corners[] = {{min.x, min.y, color, 0, 0},
                                    {max.x, min.y, color, 1, 0},
                                    {max.x, max.y, color, 1, 1},
                                    {min.x, max.y, color, 0, 1}};
    constexpr int Indices[] = {0, 1, 2, 0, 2, 3};
    _device.Draw(texture, DeviceBlend::Replace, corners, Indices);
  };

  // Halving again and again averages each step's pixels in fours, which blurs without a kernel.
  Texture* blurred = _screen.Pixels.get();
  Vector2Int size = _screen.Size;
  // A screen of 1080 by 1920 takes six steps, through 540 by 960 and so on down to 16 by 30.
  // Targets are added to _blur as a step is first reached and reused afterwards.
  for (size_t step = 0; std::max(size.x, size.y) > BlurredSide; ++step) {
    // The lower limit of 1 keeps the short side of a very narrow screen from reaching zero.
    size = {std::max(1, size.x / 2), std::max(1, size.y / 2)};
    if (_blur.size() == step) _blur.emplace_back();
    Texture* smaller = ReadyTarget(_blur[step].Pixels, _blur[step].Size, size);
    _device.SetTarget(smaller);
    quad(blurred, Rect::FromMinMax({}, size.ToFloat()), {255, 255, 255, 255});
    blurred = smaller;
  }

  _device.SetTarget(nullptr);
  const PixelRect output = _device.Output();
  const Vector2 room(static_cast<float>(output.width), static_cast<float>(output.height));
  // The larger ratio makes the copy cover the output in both directions. An area of 600 by 1000 in
  // an output of 1000 by 1000 grows to 1000 by about 1667, and the centring lets it overhang
  // equally above and below.
  const Vector2 cover = area.Size() * std::max(room.x / area.width, room.y / area.height);
  quad(blurred, {(room.x - cover.x) / 2, (room.y - cover.y) / 2, cover.x, cover.y}, Dimmed);
  // The sharp screen comes last because both quads replace what lies under them.
  quad(_screen.Pixels.get(), area, {255, 255, 255, 255});
}

// This refills the same list and batcher that DrawScreen uses, so it must not be called while a
// screen is being drawn.
Bitmap SceneRenderer::Capture(Camera& camera, Vector2Int size) {
  _list.Collect(camera);
  // A scale of zero is taken as no frame having begun yet. Later captures keep the scale of the
  // last frame.
  if (_rasters.ScreenScale() == 0) _rasters.BeginFrame(1);
  const std::unique_ptr<Texture> target = _device.CreateTexture(size.x, size.y, true);
  _batcher.Begin(target.get(), size.x, size.y, false);
  _batcher.Fill({});

  const Rect area = Rect::FromMinMax({}, size.ToFloat());
  // Only items whose viewer is this camera are drawn, so the overlays stay out of the picture.
  DrawPass(0, &camera, ToPixels(area.Size(), area) * camera.ViewMatrix(area), area);
  _batcher.End();
  // The pixels are read after the batch has ended and before the target is reset.
  Bitmap picture = _device.ReadPixels();
  _device.SetTarget(nullptr);
  return picture;
}

size_t SceneRenderer::DrawPass(size_t next, Camera* camera, const Affine& view, const Rect& viewport) {
  _view = view;
  _viewport = viewport;
  _batcher.SetClip(viewport);
  // The alpha only decides whether there is a background at all: one of 0.2 still fills the
  // viewport opaquely.
  if (camera && camera->Background().a > 0) _batcher.Fill(ToPremultiplied(camera->Background().WithAlpha(1)));

  const std::span<const DrawItem> items = _list.Items();
  // Masks left open by the last item are closed before returning, while _view and _viewport are
  // still the ones they were opened with.
  for (; next < items.size() && items[next].Viewer == camera; ++next) DrawOne(items[next]);
  while (!_openMasks.empty()) CloseMask();
  return next;
}

void SceneRenderer::DrawOne(const DrawItem& item) {
  Color shade = item.AsGraphic ? item.AsGraphic->StateTint() : Color();
  shade.a *= item.Alpha;
  const Rect clip = item.IsClipped ? _view.Apply(item.Clip).Intersection(_viewport) : _viewport;
  // Leaving before the masks are touched spares an invisible item its layers and keeps the open
  // ones for the next item that can share them.
  if (shade.a * item.Source->Alpha() <= 0 || clip.IsEmpty()) return;

  while (!_openMasks.empty() && !IsWithin(item.MaskIndex, _openMasks.back())) CloseMask();
  // By now the open masks are all ancestors of the item's mask, or that mask itself. If 0 and its
  // child 3 are open and the item is under 5, another child of 0, then 3 has been closed, 0 stays
  // and 5 is opened.
  OpenMasks(item.MaskIndex);
  // Opening and closing masks both change the clip, so the item's own is set after them.
  _batcher.SetClip(clip);

  const MaskInteraction masking = item.Source->Masking();
  if (masking == MaskInteraction::None) {
    Paint(*item.Source, shade);
  } else {
    DrawThroughSpriteMasks(item, shade, masking == MaskInteraction::VisibleOutsideMask);
  }
}

void SceneRenderer::Paint(Drawable& drawable, const Color& shade) {
  _painter.Begin(drawable, _view, shade);
  Guarded([&] { drawable.Draw(_painter); });
}

// The lower layer holds the item and the upper one the mask shapes. The first pop trims the item
// by the shapes, and the second lays the result over what was drawn before.
void SceneRenderer::DrawThroughSpriteMasks(const DrawItem& item, const Color& shade, bool isInverted) {
  const Rect bounds = _view.Apply(item.Source->WorldBounds()).Intersection(_batcher.Clip());
  if (bounds.IsEmpty()) return;
  _batcher.SetClip(bounds);
  _batcher.PushLayer();
  Paint(*item.Source, shade);
  _batcher.PushLayer();
  for (const DrawList::SpriteMaskNode& mask : _list.SpriteMasks()) {
    // A negative group applies to all items, any other only to items of the same group.
    if (mask.Group < 0 || mask.Group == item.Group) Paint(*mask.Source, {});
  }
  _batcher.PopLayer(isInverted ? DeviceBlend::KeepOutside : DeviceBlend::KeepInside);
  _batcher.PopLayer(DeviceBlend::Over);
}

// Parents must have lower indices than their children, with -1 for no mask: the walk climbs until
// it meets or passes `outer`. From 5 with parent 1, looking for 2, it stops at 1 and answers
// false.
bool SceneRenderer::IsWithin(int index, int outer) const {
  while (index > outer) index = _list.Masks()[index].Parent;
  return index == outer;
}

// Opens the missing ancestors first, so the stack runs from outermost to innermost. The innermost
// open mask must be `index` or one of its ancestors, or none may be open; otherwise the recursion
// would climb past -1 and index outside the list.
void SceneRenderer::OpenMasks(int index) {
  if (index == (_openMasks.empty() ? -1 : _openMasks.back())) return;
  const DrawList::MaskNode& mask = _list.Masks()[index];
  OpenMasks(mask.Parent);
  // An inverted mask shows what lies outside its shape, so its layer needs the whole viewport
  // rather than the shape's bounds.
  _batcher.SetClip(mask.IsInverted ? _viewport : _view.Apply(mask.Shape->WorldBounds()).Intersection(_viewport));
  _batcher.PushLayer();
  _openMasks.push_back(index);
}

void SceneRenderer::CloseMask() {
  const DrawList::MaskNode& mask = _list.Masks()[_openMasks.back()];
  _openMasks.pop_back();
  // The last item may have left a narrower clip, but the shape has to be drawn across the whole
  // layer it trims.
  _batcher.SetClip(_batcher.LayerClip());
  _batcher.PushLayer();
  // Only the shape counts, however faint its colour is.
  _painter.Begin(*mask.Shape, _view, {});
  _painter.SetTint({});
  Guarded([&] { mask.Shape->Draw(_painter); });
  _batcher.PopLayer(mask.IsInverted ? DeviceBlend::KeepOutside : DeviceBlend::KeepInside);
  _batcher.PopLayer(DeviceBlend::Over);
}
