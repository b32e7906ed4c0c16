/*
 * Holds pictures as premultiplied RGBA pixels and loads, saves and edits them. SDL and its image
 * library do the file formats; TakeSurface multiplies colour by alpha on the way in, and ToSurface
 * divides it out again on the way to a PNG. The editing methods work on the pixels in place or
 * return a new Bitmap, and they count on no colour channel exceeding its alpha. An empty Bitmap
 * stands for a picture that could not be read.
 */
#include "platform/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "base/exception.h"
#include "platform/sdl_surface.h"

namespace {

// At this limit a square picture takes 8192 * 8192 * 4 bytes, which is 256 MiB.
constexpr int LargestDecodedSide = 8192;

// Multiplies two fractions of 255, rounded to the nearest. Scaling by 255 gives back the value
// exactly, so opaque pixels lose nothing.
uint8_t Scale(uint8_t value, uint8_t by) { return static_cast<uint8_t>((value * by + 127) / 255); }

// Premultiplied colour needs no division here: {128, 128, 128, 128} over opaque white gives 128 +
// 127 = 255 in each channel.
Pixel Over(Pixel top, Pixel under) {
  const auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::min(255, a + Scale(b, 255 - top.a))); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), mix(top.a, under.a)};
}

Pixel Straight(Pixel pixel) {
  // An alpha of 0 would divide by zero, and 255 changes nothing. Otherwise 64 at alpha 128 becomes
  // 127.
  if (pixel.a == 0 || pixel.a == 255) return pixel;
  const auto lift = [&](uint8_t value) { return static_cast<uint8_t>(std::min(255, value * 255 / pixel.a)); };
  return {lift(pixel.r), lift(pixel.g), lift(pixel.b), pixel.a};
}

/// Averages each pixel with `reach` neighbours on either side in its row, and swaps rows for columns.
Bitmap BlurRowsTransposed(const Bitmap& source, int reach) {
  Bitmap result(source.Height(), source.Width());
  const int count = 2 * reach + 1;
  for (int y = 0; y < source.Height(); ++y) {
    int r = 0, g = 0, b = 0, a = 0;
    const auto add = [&](int x, int sign) {
      if (x < 0 || x >= source.Width()) return;
      const Pixel p = source.At(x, y);
      r += sign * p.r, g += sign * p.g, b += sign * p.b, a += sign * p.a;
    };
    const auto mean = [&](int sum) { return static_cast<uint8_t>((sum + reach) / count); };
    // The sums slide along the row, so the cost does not grow with `reach`. The negative start
    // fills the window before the first pixel is written. Neighbours outside count as transparent
    // but still divide, so with a reach of 1 the first pixel is the sum of two pixels over 3, and
    // edges fade.
    for (int x = -reach; x < source.Width(); ++x) {
      add(x + reach, 1);
      if (x >= 0) result.At(y, x) = {mean(r), mean(g), mean(b), mean(a)};
      add(x - reach, -1);
    }
  }
  return result;
}

}  // namespace

Bitmap TakeSurface(SDL_Surface* surface, SurfaceAlpha alpha) {
  if (!surface) return {};
  // The caller's surface is owned from here on, and is freed even if the conversion fails.
  const OwnedSurface source(surface);
  const OwnedSurface rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return {};

  Bitmap bitmap(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by pitch, as SDL may pad them beyond four bytes a pixel.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x, row += 4) {
      const uint8_t by = alpha == SurfaceAlpha::Straight ? row[3] : 255;
      bitmap.At(x, y) = {Scale(row[0], by), Scale(row[1], by), Scale(row[2], by), row[3]};
    }
  }
  return bitmap;
}

OwnedSurface ToSurface(const Bitmap& bitmap) {
  OwnedSurface surface(SDL_CreateRGBSurfaceWithFormat(0, bitmap.Width(), bitmap.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw Exception(SDL_GetError());
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* row =
        reinterpret_cast<Pixel*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < bitmap.Width(); ++x) row[x] = Straight(bitmap.At(x, y));
  }
  return surface;
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Bitmap::Bitmap(int width, int height, Pixel fill) {
  // A size without area leaves width and height at 0, so they agree with the empty pixel list.
  if (width <= 0 || height <= 0) return;
  _width = width;
  _height = height;
  _pixels.assign(static_cast<size_t>(width) * height, fill);
}

Bitmap Bitmap::Decode(std::string_view bytes) {
  const bool isPng = bytes.starts_with("\x89PNG");
  if ((!isPng && !bytes.starts_with("\xFF\xD8")) || bytes.size() > INT_MAX) return {};

  // A few downloaded bytes can claim gigabytes of pixels, so the header is read first.
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), size, &width, &height, &channels) ||
      std::max(width, height) > LargestDecodedSide) {
    return {};
  }
  // The 1 has the library close the stream. A failed load gives null, which TakeSurface turns into
  // an empty picture.
  return TakeSurface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), size), 1), SurfaceAlpha::Straight);
}

Bitmap Bitmap::FromSvg(std::string_view document) {
  SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
  if (!stream) return {};
  SDL_Surface* surface = IMG_LoadSVG_RW(stream);
  // The SVG loader leaves its stream open, unlike the call in Decode.
  SDL_RWclose(stream);
  return TakeSurface(surface, SurfaceAlpha::Straight);
}

void Bitmap::SavePng(const std::string& path) const {
  if (IMG_SavePNG(ToSurface(*this).get(), path.c_str()) != 0) {
    throw IOException("Cannot write " + path + ": " + SDL_GetError());
  }
}

std::string Bitmap::EncodePng() const {
  std::string bytes;
  // This stream can only be written to: each write appends to `bytes`, while size, seek and read
  // report that they cannot serve. The closing 1 in the save call runs `close`, which frees the
  // stream.
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) throw Exception(SDL_GetError());
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  if (IMG_SavePNG_RW(ToSurface(*this).get(), stream, 1) != 0) throw Exception(SDL_GetError());
  return bytes;
}

PixelRect Bitmap::InkBounds() const {
  int left = _width, right = -1, top = _height, bottom = -1;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (At(x, y).a == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = y;
    }
  }
  // `right` is still -1 when no pixel had any alpha. Ink in columns 3 to 5 gives a width of 3.
  return right < 0 ? PixelRect{} : PixelRect{left, top, right - left + 1, bottom - top + 1};
}

Bitmap Bitmap::Cropped(PixelRect region) const {
  Bitmap result(region.width, region.height);
  // Without pixels there is no edge to repeat, so the result stays transparent at the size asked
  // for.
  if (IsEmpty()) return result;
  for (int y = 0; y < result._height; ++y) {
    const int row = std::clamp(region.y + y, 0, _height - 1);
    for (int x = 0; x < result._width; ++x) result.At(x, y) = At(std::clamp(region.x + x, 0, _width - 1), row);
  }
  return result;
}

Bitmap Bitmap::Resized(int width, int height) const {
  if (width == _width && height == _height) return *this;
  Bitmap result(width, height);
  if (IsEmpty() || result.IsEmpty()) return result;
  stbir_resize_uint8(reinterpret_cast<const uint8_t*>(_pixels.data()), _width, _height, 0,
                     reinterpret_cast<uint8_t*>(result._pixels.data()), width, height, 0, 4);
  // The filter overshoots a little, and colour beyond alpha would glow.
  for (Pixel& p : result._pixels) p = {std::min(p.r, p.a), std::min(p.g, p.a), std::min(p.b, p.a), p.a};
  return result;
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
  for (int row = 0; row < source._height; ++row) std::copy_n(&source.At(0, row), source._width, &At(x, y + row));
}

// Only the overlap is visited: a source 10 wide at x = -3 fills columns 0 to 6 from its own
// columns 3 to 9.
void Bitmap::Blend(const Bitmap& source, int x, int y) {
  for (int row = std::max(0, y); row < std::min(_height, y + source._height); ++row) {
    for (int column = std::max(0, x); column < std::min(_width, x + source._width); ++column) {
      At(column, row) = Over(source.At(column - x, row - y), At(column, row));
    }
  }
}

// The tint must be premultiplied as well, so half-transparent red is {128, 0, 0, 128}. Opaque
// white changes nothing.
void Bitmap::Tint(Pixel color) {
  for (Pixel& p : _pixels) p = {Scale(p.r, color.r), Scale(p.g, color.g), Scale(p.b, color.b), Scale(p.a, color.a)};
}

void Bitmap::Desaturate() {
  // The weights add up to 256, so the shift keeps white at 255 and no grey exceeds the pixel's
  // alpha.
  for (Pixel& p : _pixels) p.r = p.g = p.b = static_cast<uint8_t>((77 * p.r + 150 * p.g + 29 * p.b) >> 8);
}

void Bitmap::RotateHue(float degrees) {
  // A turn around the grey diagonal of the colour cube.
  const float angle = degrees * std::numbers::pi_v<float> / 180;
  const float even = (1 - std::cos(angle)) / 3, odd = std::sin(angle) / std::numbers::sqrt3_v<float>;
  // The three weights add up to 1, which leaves greys as they are. At 120 degrees `same` is 0 and
  // `even` and `odd` are both 0.5, so each channel takes the previous one's value and red turns
  // green.
  const float same = std::cos(angle) + even;
  for (Pixel& p : _pixels) {
    const auto mix = [&](uint8_t own, uint8_t next, uint8_t previous) {
      const float value = own * same + next * (even - odd) + previous * (even + odd);
      return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.f, static_cast<float>(p.a)));
    };
    p = {mix(p.r, p.g, p.b), mix(p.g, p.b, p.r), mix(p.b, p.r, p.g), p.a};
  }
}

void Bitmap::Whiten() {
  for (Pixel& p : _pixels) p.r = p.g = p.b = p.a;
}

void Bitmap::Blur(float radius) {
  // Three box filters come close to a bell curve.
  const int total = static_cast<int>(std::lround(radius));
  for (int pass = 0; pass < 3; ++pass) {
    // The three reaches add up to `total`: a radius of 4 gives 1, 1 and 2. The second call blurs
    // the columns and turns the picture upright again.
    const int reach = (total + pass) / 3;
    if (reach > 0) *this = BlurRowsTransposed(BlurRowsTransposed(*this, reach), reach);
  }
}
