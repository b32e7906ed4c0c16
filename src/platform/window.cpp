#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/exception.h"
#include "platform/sdl_surface.h"
#include "platform/software_device.h"

namespace {

static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex) &&
              offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

[[noreturn]] void Fail(const std::string& what) { throw Exception(what + " (" + SDL_GetError() + ")"); }

SDL_BlendMode ToSdl(DeviceBlend blend) {
  const auto mode = [](SDL_BlendFactor drawn, SDL_BlendFactor there) {
    return SDL_ComposeCustomBlendMode(drawn, there, SDL_BLENDOPERATION_ADD, drawn, there, SDL_BLENDOPERATION_ADD);
  };
  switch (blend) {
    case DeviceBlend::Over: return mode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case DeviceBlend::KeepInside: return mode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
    case DeviceBlend::KeepOutside: return mode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case DeviceBlend::Replace: break;
  }
  return SDL_BLENDMODE_NONE;
}

struct CardTexture final : Texture {
  explicit CardTexture(SDL_Texture* texture) : Handle(texture, SDL_DestroyTexture) {}

  void Update(int x, int y, const Bitmap& pixels) override {
    if (pixels.IsEmpty()) return;
    const SDL_Rect area{x, y, pixels.Width(), pixels.Height()};
    SDL_UpdateTexture(Handle.get(), &area, &pixels.At(0, 0), pixels.Width() * static_cast<int>(sizeof(Pixel)));
  }

  Owned<SDL_Texture> Handle;
};

/// Draws with the graphics card.
class CardDevice final : public GraphicsDevice {
 public:
  /// None if the machine has no renderer that blends as the game needs.
  static std::unique_ptr<CardDevice> TryCreate(SDL_Window* window) {
    constexpr Uint32 Flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC;
    Owned<SDL_Renderer> renderer(SDL_CreateRenderer(window, -1, Flags), SDL_DestroyRenderer);
    if (!renderer || SDL_SetRenderDrawBlendMode(renderer.get(), ToSdl(DeviceBlend::Over)) != 0) return nullptr;
    return std::make_unique<CardDevice>(std::move(renderer));
  }

  explicit CardDevice(Owned<SDL_Renderer> renderer) : _renderer(std::move(renderer)) {}

  PixelRect Output() const override {
    PixelRect output;
    SDL_GetWindowSizeInPixels(SDL_RenderGetWindow(_renderer.get()), &output.width, &output.height);
    return output;
  }

  std::unique_ptr<Texture> CreateTexture(int width, int height, bool isTarget) override {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32,
                          isTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) Fail("Cannot create a texture");
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_unique<CardTexture>(texture);
  }

  void SetTarget(Texture* target) override { SDL_SetRenderTarget(_renderer.get(), HandleOf(target)); }

  void Clear(Pixel color) override {
    SDL_SetRenderDrawColor(_renderer.get(), color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer.get());
  }

  void Draw(Texture* texture, DeviceBlend blend, std::span<const DeviceVertex> vertices,
            std::span<const int> indices) override {
    if (texture) {
      SDL_SetTextureBlendMode(HandleOf(texture), ToSdl(blend));
    } else {
      SDL_SetRenderDrawBlendMode(_renderer.get(), ToSdl(blend));
    }
    SDL_RenderGeometry(_renderer.get(), HandleOf(texture), reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
  }

  Bitmap ReadPixels() override {
    SDL_Rect area{};
    SDL_RenderGetViewport(_renderer.get(), &area);
    Bitmap pixels(area.w, area.h);
    if (!pixels.IsEmpty() && SDL_RenderReadPixels(_renderer.get(), &area, SDL_PIXELFORMAT_RGBA32, &pixels.At(0, 0),
                                                  area.w * static_cast<int>(sizeof(Pixel))) != 0) {
      Fail("Cannot read the picture back");
    }
    return pixels;
  }

  void Present() { SDL_RenderPresent(_renderer.get()); }

  void SetVSync(int interval) { SDL_RenderSetVSync(_renderer.get(), interval); }

 private:
  static SDL_Texture* HandleOf(Texture* texture) {
    return texture ? static_cast<CardTexture*>(texture)->Handle.get() : nullptr;
  }

  Owned<SDL_Renderer> _renderer;
};

/// Keeps SDL's video running.
struct Video {
  Video() {
    const std::string advice =
        "There is no display to open a window on. Start the game from a desktop, or use --headless";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(advice);

    // Left to itself SDL falls back on a driver that shows nothing, and the game would seem to hang.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw Exception(advice);
    }
  }
  Video(const Video&) = delete;
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

Vector2Int FitDesktop(Vector2Int shape) {
  SDL_Rect desktop{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &desktop);
  // Leaves room for the title bar.
  const float scale = std::min({1.f, 0.92f * desktop.w / shape.x, 0.92f * desktop.h / shape.y});
  return {static_cast<int>(shape.x * scale), static_cast<int>(shape.y * scale)};
}

class SdlWindow final : public Window {
 public:
  SdlWindow(const std::string& title, Vector2Int shape, std::optional<Vector2Int> wanted) {
    const Vector2Int size = wanted ? *wanted : FitDesktop(shape);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) Fail("Cannot open the window");
    SDL_SetWindowMinimumSize(_window.get(), std::min(size.x, shape.x / 6), std::min(size.y, shape.y / 6));
    _card = CardDevice::TryCreate(_window.get());
  }

  GraphicsDevice& Graphics() override {
    if (_card) return *_card;
    _software.Resize(Size().x, Size().y);
    return _software;
  }

  Vector2Int Size() const override {
    Vector2Int size;
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    return size;
  }

  bool IsMinimized() const override { return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED) != 0; }

  void SetIcon(const Bitmap& icon) override { SDL_SetWindowIcon(_window.get(), ToSurface(icon).get()); }

  void Present() override {
    if (_card) return _card->Present();
    const OwnedSurface picture = ToSurface(_software.Picture());
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(picture.get(), nullptr, SDL_GetWindowSurface(_window.get()), nullptr);
    SDL_UpdateWindowSurface(_window.get());
  }

  void SetVSync(int interval) override {
    if (_card) _card->SetVSync(interval);
  }

  void AllowScreenSaver(bool allowed) override { allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); }

 private:
  Video _video;
  Owned<SDL_Window> _window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<CardDevice> _card;
  SoftwareDevice _software{0, 0};
};

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, Vector2Int shape, std::optional<Vector2Int> size) {
  return std::make_unique<SdlWindow>(title, shape, size);
}
