/*
 * Measures the cost of drawing 1,000 translucent sprites in three ways: through the engine, as one
 * call to bare SDL, and as the engine's work without the drawing itself. The first two share the
 * grid, the window size and the sync setting, so that their times can be compared. The third adds
 * texts and counts allocations.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "allocations.h"
#include "base/singleton.h"
#include "bench_window.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "platform/bitmap.h"

namespace {

constexpr int Sprites = 1000;
constexpr Vector2Int WindowSize{540, 960};
constexpr float Side = 64;
/// Side at half scale, with the spare detail that small sprites get.
constexpr int RasterSide = 48;

/// In screen pixels.
Vector2 PlaceOf(int index) { return Vector2Int{60 + index % 25 * 40, 80 + index / 25 * 44}.ToFloat(); }

void AddSprites(bool withTexts) {
  const Ref<SceneObject> root = SceneObject::Create("Ui");
  root->AddComponent<Canvas>();
  const Sprite sprite = Sprite::FromBitmap(Bitmap(Side, Side, {100, 50, 0, 128}));
  for (int i = 0; i < Sprites; ++i) {
    const Ref<SceneObject> object = SceneObject::Create("Sprite", &root->GetTransform());
    object->AddComponent<Image>()->SetSprite(sprite);
    // Sprite 27 stands in column 2 of row 1, at x = 60 + 2 * 40 = 140 and y = 80 + 44 = 124.
    // Columns are 40 apart and a side is 64, so neighbours overlap and must blend.
    object->GetTransform().SetPosition(PlaceOf(i));
    // Every twentieth sprite gets a text, 50 in all.
    if (withTexts && i % 20 == 0) object->AddComponent<Text>()->SetText("A <b>long</b> enough text");
  }
}

// SDL reads the hint when it creates a renderer, so it must be set before either benchmark makes
// one.
bool OpenWindow(benchmark::State& state) {
  // Bare SDL draws with sync off too.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  return OpenBenchWindow(state, WindowSize);
}

void SpritesThroughTheEngine(benchmark::State& state) {
  if (!OpenWindow(state)) return;
  AddSprites(false);
  // One frame ahead of the timing, so that the one-off work of a first frame is left out.
  Display::DrawFrame();
  for (auto _ : state) Display::DrawFrame();
  state.counters["draw_calls"] = Display::CountDrawCalls();
  ResetGlobals();
}

void SpritesStraightToSdl(benchmark::State& state) {
  if (!OpenWindow(state)) return;
  SDL_Window* window = SDL_CreateWindow("Plain", 0, 0, WindowSize.x, WindowSize.y, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, RasterSide, RasterSide);
  // SDL_BLENDMODE_BLEND multiplies by alpha itself, hence the brighter colour: 200 * 128 / 255 is
  // about 100, the red of the engine's sprite. The last argument is the length of a row in bytes,
  // four to a pixel.
  SDL_UpdateTexture(texture, nullptr, &Bitmap(RasterSide, RasterSide, {200, 100, 0, 128}).At(0, 0), RasterSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (int i = 0; i < Sprites; ++i) {
    for (const Vector2 uv : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
      // Taking a half from `uv` centres the quad on its place: sprite 0 at (60, 80) spans 28 to 92
      // across and 48 to 112 down, before the conversion to window pixels.
      const Vector2 at = Display::ScreenToPixel(PlaceOf(i) + (uv - Vector2(0.5f, 0.5f)) * Side);
      vertices.push_back({{at.x, at.y}, {255, 255, 255, 255}, {uv.x, uv.y}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. Sprite 1 uses vertices 4, 5, 6
    // and 4, 6, 7.
    for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(4 * i + corner);
  }
  const auto draw = [&] {
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, vertices.data(), 4 * Sprites, indices.data(), 6 * Sprites);
    SDL_RenderPresent(renderer);
  };
  draw();
  for (auto _ : state) draw();
  // Destroying the renderer frees its texture as well, and it must go before its window.
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  ResetGlobals();
}

/// The engine's own share of an idle frame of sprites and texts: everything up to the draw calls.
void IdleFrameUpToTheDrawCalls(benchmark::State& state) {
  AddSprites(true);
  const auto frame = [] {
    FrameLoop::Step(1.0f / 60);
    Display::CountDrawCalls();
  };
  // Warm-up frames, so that first-time layout and growing buffers do not count as idle work.
  for (int i = 0; i < 3; ++i) frame();
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    frame();
    allocations += AllocationCount() - before;
  }
  // The sum over all iterations, not an average, so even a single stray allocation shows.
  state.counters["allocations"] = static_cast<double>(allocations);
  ResetGlobals();
}

BENCHMARK(SpritesThroughTheEngine)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SpritesStraightToSdl)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleFrameUpToTheDrawCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
