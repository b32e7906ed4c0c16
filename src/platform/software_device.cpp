/*
 * Rasterises triangles on the CPU, with bilinear texture sampling and blending of premultiplied
 * colours. Draw takes the indices three at a time and hands each triangle to DrawTriangle, which
 * snaps the corners to a fixed grid, lets three edges narrow each row to a span of columns, and
 * shades the pixels of that span. Clear, Draw and ReadPixels work on the bitmap that SetTarget
 * chose last: the device's own output or a texture's pixels.
 */
#include "platform/software_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct SoftwareTexture final : Texture {
  SoftwareTexture(int width, int height) : Pixels(width, height) {}
  void Update(int x, int y, const Bitmap& pixels) override { Pixels.Paste(pixels, x, y); }

  Bitmap Pixels;
};

/// Red, green, blue and alpha from 0 to 255, worked on together.
using Channels = float __attribute__((vector_size(16)));

Channels ToChannels(Pixel p) { return Channels{float(p.r), float(p.g), float(p.b), float(p.a)}; }

// Adding a half before the cut rounds to nearest, so 127.5 gives 128. The clamp matters because a
// premultiplied sum can pass 255.
Pixel ToPixel(Channels c) {
  const auto byte = [](float value) {
    return static_cast<uint8_t>(std::clamp(static_cast<int>(value + 0.5f), 0, 255));
  };
  return {byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])};
}

// Texel centres lie at halves, hence the 0.5: with a width of 4, u = 0.5 gives x = 1.5, an even
// mix of columns 1 and 2. Beyond the outer centres the edge texel repeats.
Channels Sample(const Bitmap& texture, float u, float v) {
  const int lastX = texture.Width() - 1, lastY = texture.Height() - 1;
  const float x = std::clamp(u * texture.Width() - 0.5f, 0.f, float(lastX));
  const float y = std::clamp(v * texture.Height() - 0.5f, 0.f, float(lastY));
  const int left = static_cast<int>(x), top = static_cast<int>(y);
  const int right = std::min(left + 1, lastX), bottom = std::min(top + 1, lastY);
  const auto mix = [](Channels a, Channels b, float t) { return a + (b - a) * t; };
  return mix(mix(ToChannels(texture.At(left, top)), ToChannels(texture.At(right, top)), x - left),
             mix(ToChannels(texture.At(left, bottom)), ToChannels(texture.At(right, bottom)), x - left), y - top);
}

// Drawn colours already carry their alpha. With Over, a drawn 40 at alpha 51 (a fifth) on 200
// gives 40 + 200 * 0.8 = 200. The two Keep modes use only the drawn alpha.
Channels Combine(DeviceBlend blend, Channels drawn, Channels there) {
  const float alpha = drawn[3] / 255;
  switch (blend) {
    case DeviceBlend::Over: return drawn + there * (1 - alpha);
    case DeviceBlend::Replace: return drawn;
    case DeviceBlend::KeepInside: return there * alpha;
    case DeviceBlend::KeepOutside: return there * (1 - alpha);
  }
  return drawn;
}

/// Corners are snapped to this many steps a pixel, so that neighbouring triangles agree exactly on their shared edge.
constexpr int64_t Steps = 256;

struct Corner {
  int64_t x, y;
};

Corner Snap(const DeviceVertex& vertex) {
  // Keeps the edge products within 64 bits: corners reach 2.56e8 steps, and products of their
  // differences stay below 1e18.
  constexpr float Limit = 1e6f;
  return {std::llround(std::clamp(vertex.x, -Limit, Limit) * Steps),
          std::llround(std::clamp(vertex.y, -Limit, Limit) * Steps)};
}

// Plain division rounds towards zero; this rounds down, so -7 by 2 gives -4, not -3.
int64_t FloorDivide(int64_t a, int64_t positive) { return a / positive - (a % positive < 0); }

/// Twice the area between an edge and a pixel's centre: positive on the triangle's side.
struct Edge {
  Edge(Corner from, Corner to)
      : PerColumn((from.y - to.y) * Steps),
        PerRow((to.x - from.x) * Steps),
        AtOrigin((to.x - from.x) * (Steps / 2 - from.y) - (to.y - from.y) * (Steps / 2 - from.x)) {}

  int64_t At(int64_t x, int64_t y) const { return AtOrigin + PerColumn * x + PerRow * y; }

  /// Narrows a row's columns to those inside. A centre right on the edge belongs to one of the two triangles only,
  /// the same one as with OpenGL.
  void Narrow(int y, int64_t& first, int64_t& last) const {
    // Neighbours walk their shared edge in opposite directions, so exactly one of them owns it.
    // For the other, taking off 1 turns a tie of 0 negative and leaves all other whole numbers on
    // their side.
    const bool ownsTies = PerColumn > 0 || (PerColumn == 0 && PerRow < 0);
    const int64_t start = At(0, y) - (ownsTies ? 0 : 1);
    if (PerColumn > 0) {
      // The first column whose value is not negative: with start -300 and 256 per column, the
      // floor is -2, so column 2 (212) is in and column 1 (-44) is out.
      first = std::max(first, -FloorDivide(start, PerColumn));
    } else if (PerColumn < 0) {
      last = std::min(last, FloorDivide(start, -PerColumn));
    } else if (start < 0) {
      last = -1;
    }
  }

  int64_t PerColumn, PerRow, AtOrigin;
};

void DrawTriangle(Bitmap& target, const Bitmap* texture, DeviceBlend blend, const DeviceVertex& a,
                  const DeviceVertex& b, const DeviceVertex& c) {
  const Corner pa = Snap(a), pb = Snap(b), pc = Snap(c);
  const int64_t area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
  if (area == 0) return;
  // Swapping two corners turns the area positive, which the edge tests rely on. Both windings are
  // therefore drawn.
  if (area < 0) return DrawTriangle(target, texture, blend, a, c, b);

  // Each edge lies opposite the corner it is named after, and its value divided by the area is
  // that corner's weight. The weight of a is what the other two leave of 1.
  const Edge facingA(pb, pc), facingB(pc, pa), facingC(pa, pb);
  const Channels tint = ToChannels(a.color), tintToB = ToChannels(b.color) - tint, tintToC = ToChannels(c.color) - tint;
  const float perArea = 1.f / static_cast<float>(area);
  const int top = static_cast<int>(std::max<int64_t>(0, std::min({pa.y, pb.y, pc.y}) / Steps));
  const int bottom = static_cast<int>(std::min<int64_t>(target.Height() - 1, std::max({pa.y, pb.y, pc.y}) / Steps));

  for (int y = top; y <= bottom; ++y) {
    int64_t first = 0, last = target.Width() - 1;
    for (const Edge* edge : {&facingA, &facingB, &facingC}) edge->Narrow(y, first, last);
    for (int64_t x = first; x <= last; ++x) {
      const float toB = static_cast<float>(facingB.At(x, y)) * perArea;
      const float toC = static_cast<float>(facingC.At(x, y)) * perArea;
      Channels drawn = tint + tintToB * toB + tintToC * toC;
      if (texture) {
        const float u = a.u + (b.u - a.u) * toB + (c.u - a.u) * toC;
        const float v = a.v + (b.v - a.v) * toB + (c.v - a.v) * toC;
        drawn *= Sample(*texture, u, v) * (1.f / 255);
      }
      Pixel& pixel = target.At(static_cast<int>(x), y);
      pixel = ToPixel(Combine(blend, drawn, ToChannels(pixel)));
    }
  }
}

Bitmap* PixelsOf(Texture* texture) { return texture ? &static_cast<SoftwareTexture*>(texture)->Pixels : nullptr; }

}  // namespace

// The bitmap is replaced in place, so a _target that points to _output stays valid.
void SoftwareDevice::Resize(int width, int height) {
  if (width != _output.Width() || height != _output.Height()) _output = Bitmap(width, height);
}

std::unique_ptr<Texture> SoftwareDevice::CreateTexture(int width, int height, bool) {
  return std::make_unique<SoftwareTexture>(width, height);
}

// Only a pointer into the texture is kept, so another target must be set before that texture is
// destroyed.
void SoftwareDevice::SetTarget(Texture* target) { _target = target ? PixelsOf(target) : &_output; }

void SoftwareDevice::Clear(Pixel color) {
  if (!_target->IsEmpty())
    std::fill_n(&_target->At(0, 0), static_cast<size_t>(_target->Width()) * _target->Height(), color);
}

void SoftwareDevice::Draw(Texture* texture, DeviceBlend blend, std::span<const DeviceVertex> vertices,
                          std::span<const int> indices) {
  // One or two indices left over at the end are ignored: 7 indices draw two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    DrawTriangle(*_target, PixelsOf(texture), blend, vertices[indices[i]], vertices[indices[i + 1]],
                 vertices[indices[i + 2]]);
  }
}
