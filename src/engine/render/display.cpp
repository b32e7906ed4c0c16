/*
 * Routes drawing to the open window's device or to a picture in memory, and maps positions between
 * that output and the letterboxed screen. One shared Output holds the device, the settings and a
 * renderer that is made at the first drawing and dropped when the output is switched. Frames,
 * screenshots and draw call counts go through its Draw, while a single camera's picture goes
 * straight to the renderer. The script command and statistics registered here use the same public
 * methods as the game.
 */
#include "engine/render/display.h"

#include <algorithm>
#include <memory>

#include "base/exception.h"
#include "base/math.h"
#include "base/singleton.h"
#include "engine/driver/script.h"
#include "engine/render/picture.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "platform/software_device.h"
#include "platform/window.h"

namespace {

constexpr std::string_view IconSprite = "icon";
constexpr int IconSide = 128;

/// The members are in the order they depend on each other: textures must go before their device.
struct Output {
  GraphicsDevice& Device() { return OpenWindow ? OpenWindow->Graphics() : Memory; }

  Vector2 PixelSize() {
    if (!OpenWindow) return HeadlessSize.ToFloat();
    const PixelRect pixels = Device().Output();
    // An output without area counts as one pixel, so the divisions by this size and the letterbox
    // stay finite.
    return Vector2Int{std::max(1, pixels.width), std::max(1, pixels.height)}.ToFloat();
  }

  /// Where the screen lies, in whole pixels.
  Rect Letterbox() {
    const Vector2 room = PixelSize(), fit = room / Screen::Size();
    // The smaller ratio decides, so the whole screen fits: 540 x 960 in a room of 1000 x 960 has
    // ratios 1.85 and 1, keeps its size and leaves bars of 230 at either side.
    const Vector2 exact = Screen::Size() * std::min(fit.x, fit.y);
    const Vector2 size(std::max(1.f, Math::Round(exact.x)), std::max(1.f, Math::Round(exact.y)));
    // Rounding down keeps the corner on a whole pixel when the room left over is odd.
    return {std::floor((room.x - size.x) / 2), std::floor((room.y - size.y) / 2), size.x, size.y};
  }

  SceneRenderer& ReadyRenderer() {
    // Put off until now, since most runs without a window never draw.
    if (!OpenWindow) Memory.Resize(HeadlessSize.x, HeadlessSize.y);
    // Bound to the device of this moment, so whoever changes the device must drop the renderer
    // first.
    if (!Renderer) Renderer = std::make_unique<SceneRenderer>(Device());
    return *Renderer;
  }

  int Draw(bool isDryRun = false) { return ReadyRenderer().DrawScreen(Letterbox(), isDryRun); }

  /// Hands the kept settings to a window that has just opened, or to the open one when they change.
  void Configure() {
    if (!OpenWindow) return;
    OpenWindow->SetVSync(std::max(0, VSyncCount));
    OpenWindow->AllowScreenSaver(SleepTimeout != Display::NeverSleep);
  }

  Vector2Int HeadlessSize{540, 960};
  int SleepTimeout = Display::SystemSetting;
  int VSyncCount = 1;
  SoftwareDevice Memory{0, 0};
  std::unique_ptr<Window> OpenWindow;
  // Members are destroyed in reverse, so standing last makes this go first.
  std::unique_ptr<SceneRenderer> Renderer;
};

Output& TheOutput() { return Global<Output>(); }

const FrameSystem Drawing{FramePhase::Draw, Display::DrawFrame};

const ScriptCommand Shot{"shot", "FILE", [](Script& script) { Display::SaveScreenshot(script.Text(0)); }};

const ScriptStat DrawCalls{"draw_calls", []() -> double { return Display::CountDrawCalls(); }};

// Headless, these textures lie in the heap too, so a long run can tell them from the rest.
const ScriptStat PictureMemory{"pictures_mb",
                               []() -> double { return static_cast<double>(Display::PictureBytes()) / (1 << 20); }};

}  // namespace

void Display::OpenWindow(const std::string& title, std::optional<Vector2Int> size) {
  Output& output = TheOutput();
  // Must go before the window is replaced, because its textures belong to the device in use until
  // now.
  output.Renderer.reset();
  output.OpenWindow = Window::Open(title, {Screen::Width(), Screen::Height()}, size);
  output.Configure();
  // The icon is optional: a game without that sprite opens its window all the same.
  if (const Sprite icon = Sprite::Find(IconSprite)) {
    output.OpenWindow->SetIcon(icon.GetPicture()->RenderFilling(IconSide, IconSide));
  }
}

void Display::OpenHeadless(Vector2Int size) {
  Output& output = TheOutput();
  output.Renderer.reset();
  output.OpenWindow.reset();
  // Only noted here; the memory device takes this size when something is next drawn.
  output.HeadlessSize = size;
}

bool Display::HasWindow() { return TheOutput().OpenWindow != nullptr; }

int Display::SleepTimeout() { return TheOutput().SleepTimeout; }

void Display::SetSleepTimeout(int timeout) {
  TheOutput().SleepTimeout = timeout;
  TheOutput().Configure();
}

int Display::VSyncCount() { return TheOutput().VSyncCount; }

void Display::SetVSyncCount(int count) {
  TheOutput().VSyncCount = count;
  TheOutput().Configure();
}

void Display::DrawFrame() {
  Output& output = TheOutput();
  if (!output.OpenWindow || output.OpenWindow->IsMinimized()) return;
  output.Draw();
  output.OpenWindow->Present();
}

Bitmap Display::Capture() {
  // Lays out first, so that the picture shows changes made since the last frame.
  FrameLoop::RunSystems(FramePhase::Layout);
  TheOutput().Draw();
  return TheOutput().Device().ReadPixels();
}

void Display::SaveScreenshot(const std::string& path) { Capture().SavePng(path); }

Bitmap Display::Capture(Camera& camera, Vector2Int size) {
  // Refused before any drawing starts. Each side must be from 1 to LargestSide.
  if (std::min(size.x, size.y) <= 0 || std::max(size.x, size.y) > RasterCache::LargestSide) {
    throw ArgumentOutOfRangeException("A camera cannot draw a picture of the size " + ToText(size));
  }
  return TheOutput().ReadyRenderer().Capture(camera, size);
}

// A dry run still makes the renderer if there is none. Unlike Capture it runs no layout, so it
// counts things where they stand.
int Display::CountDrawCalls() { return TheOutput().Draw(true); }

size_t Display::PictureBytes() {
  const std::unique_ptr<SceneRenderer>& renderer = TheOutput().Renderer;
  // Asks only a renderer that exists, so that measuring memory does not create one.
  return renderer ? renderer->Rasters().HeldBytes() : 0;
}

void Display::ReleasePictures() {
  if (const std::unique_ptr<SceneRenderer>& renderer = TheOutput().Renderer) renderer->Rasters().Clear();
}

float Display::AspectRatio() {
  const Vector2 size = TheOutput().PixelSize();
  return size.x / size.y;
}

Vector2 Display::WindowToScreen(Vector2 position) {
  Output& output = TheOutput();
  // A window's size may be in other units than its pixels: at 500 units for 1000 pixels, position
  // 250 becomes pixel 500. Without a window the position is taken as a pixel.
  return PixelToScreen(output.OpenWindow ? position * output.PixelSize() / output.OpenWindow->Size().ToFloat()
                                         : position);
}

Vector2 Display::PixelToScreen(Vector2 pixel) {
  const Rect area = TheOutput().Letterbox();
  // Pixels count down from the top and the screen counts up from the bottom, so y is measured from
  // the area's lower edge. With the area at (230, 0) and 540 x 960 large, pixel (230, 960) becomes
  // (0, 0).
  return Vector2(pixel.x - area.x, area.Max().y - pixel.y) / area.Size() * Screen::Size();
}

Vector2 Display::ScreenToPixel(Vector2 point) {
  const Rect area = TheOutput().Letterbox();
  // The steps of PixelToScreen in reverse; the two must change together.
  const Vector2 inArea = point / Screen::Size() * area.Size();
  return {area.x + inArea.x, area.Max().y - inArea.y};
}
