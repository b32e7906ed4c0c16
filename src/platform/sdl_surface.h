#pragma once

// Between SDL's surfaces and bitmaps, for the platform layer's own use.

#include <memory>

#include "platform/bitmap.h"

struct SDL_Surface;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class SurfaceAlpha { Straight, Premultiplied };

/// Converts a surface and frees it. None gives an empty bitmap.
Bitmap TakeSurface(SDL_Surface* surface, SurfaceAlpha alpha);
/// With straight alpha, as files and window icons want it.
OwnedSurface ToSurface(const Bitmap& bitmap);
