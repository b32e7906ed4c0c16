/*
 * Gathers convex polygons into one vertex and index list and sends it to the device when texture,
 * blend or target changes. Add drops or cuts what lies outside the clip, so the clip needs no
 * device state and does not split a batch. Layers are textures as large as the target, stacked by
 * depth and kept for reuse; PopLayer draws the finished one onto what lies below. A dry run skips
 * the drawing and clearing but counts the calls alike.
 */
#include "engine/render/batcher.h"

#include <algorithm>
#include <cmath>

namespace {

/// Each cut adds at most one corner to a convex polygon; rounding may make it all but convex.
struct Polygon {
  static constexpr size_t Capacity = 16;

  void Add(const DeviceVertex& corner) {
    // A quad cut on four sides has at most 8 corners; any beyond 16 are dropped.
    if (Count < Capacity) Corners[Count++] = corner;
  }

  DeviceVertex Corners[Capacity];
  size_t Count = 0;
};

DeviceVertex Between(const DeviceVertex& a, const DeviceVertex& b, float t) {
  const auto mix = [t](float from, float to) { return from + (to - from) * t; };
  // Adding a half rounds to the nearest value: midway from 0 to 255 gives 128.
  const auto byte = [&](uint8_t from, uint8_t to) { return static_cast<uint8_t>(mix(from, to) + 0.5f); };
  const Pixel color{byte(a.color.r, b.color.r), byte(a.color.g, b.color.g), byte(a.color.b, b.color.b),
                    byte(a.color.a, b.color.a)};
  return {mix(a.x, b.x), mix(a.y, b.y), color, mix(a.u, b.u), mix(a.v, b.v)};
}

/// The part where the coordinate lies on the `side` (1 or -1) of `limit`.
Polygon Cut(const Polygon& polygon, float DeviceVertex::* coordinate, float limit, float side) {
  Polygon kept;
  for (size_t i = 0; i < polygon.Count; ++i) {
    const DeviceVertex& from = polygon.Corners[i];
    const DeviceVertex& to = polygon.Corners[(i + 1) % polygon.Count];
    const float fromDepth = (from.*coordinate - limit) * side, toDepth = (to.*coordinate - limit) * side;
    if (fromDepth >= 0) kept.Add(from);
    if ((fromDepth < 0) != (toDepth < 0)) {
      // For an edge from -10 to 30 and limit 0 with side 1, the depths are -10 and 30, so t is -10
      // / -40 = 0.25.
      DeviceVertex crossing = Between(from, to, fromDepth / (fromDepth - toDepth));
      // Set exactly, since interpolation may land a rounding error beside the limit.
      crossing.*coordinate = limit;
      kept.Add(crossing);
    }
  }
  return kept;
}

}  // namespace

void Batcher::Begin(Texture* target, int width, int height, bool isDryRun) {
  // Layer textures have the size of the old target, so a new size makes them useless.
  if (_size != Vector2Int{width, height}) _layers.clear();
  _target = target;
  _size = {width, height};
  _isDryRun = isDryRun;
  _clip = Rect::FromMinMax({}, _size.ToFloat());
  _depth = 0;
  _drawCalls = 0;
  SelectTarget();
}

int Batcher::End() {
  Flush();
  return _drawCalls;
}

void Batcher::Add(Texture* texture, std::span<const DeviceVertex> corners, DeviceBlend blend) {
  // Needs at least one corner.
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top, sum = 0;
  for (const DeviceVertex& corner : corners) {
    left = std::min(left, corner.x), right = std::max(right, corner.x);
    top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
    sum += corner.x + corner.y;
  }
  const Vector2 min = _clip.Min(), max = _clip.Max();
  // One NaN or infinite coordinate makes the sum non-finite, and the polygon is dropped. One that
  // only touches the clip's edge is dropped too.
  if (!std::isfinite(sum) || right <= min.x || left >= max.x || bottom <= min.y || top >= max.y) return;

  if (texture != _texture || blend != _blend) {
    // The waiting corners belong to the old texture and blend, so they go out before either
    // changes.
    Flush();
    _texture = texture;
    _blend = blend;
  }
  if (left >= min.x && right <= max.x && top >= min.y && bottom <= max.y) {
    Append(corners);
  } else {
    AppendClipped(corners);
  }
}

void Batcher::Append(std::span<const DeviceVertex> corners) {
  const int first = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), corners.begin(), corners.end());
  // A fan from the first corner, right only for convex shapes: four corners from index 8 give 8,
  // 9, 10 and 8, 10, 11. Fewer than three give no triangle.
  for (int i = 2; i < static_cast<int>(corners.size()); ++i)
    _indices.insert(_indices.end(), {first, first + i - 1, first + i});
}

void Batcher::AppendClipped(std::span<const DeviceVertex> corners) {
  Polygon polygon;
  for (const DeviceVertex& corner : corners) polygon.Add(corner);
  polygon = Cut(Cut(polygon, &DeviceVertex::x, _clip.Min().x, 1), &DeviceVertex::x, _clip.Max().x, -1);
  polygon = Cut(Cut(polygon, &DeviceVertex::y, _clip.Min().y, 1), &DeviceVertex::y, _clip.Max().y, -1);
  // May be empty, as a slanted shape can miss the clip although its bounding box overlaps it.
  Append({polygon.Corners, polygon.Count});
}

void Batcher::Fill(Pixel color) {
  if (_clip != Rect::FromMinMax({}, _size.ToFloat())) {
    Cover(nullptr, color, DeviceBlend::Replace);
    return;
  }
  // The whole target: a clear sets the same pixels, and a graphics card does it far quicker than a quad.
  Flush();
  if (!_isDryRun) _device.Clear(color);
  ++_drawCalls;
}

void Batcher::Cover(Texture* texture, Pixel color, DeviceBlend blend) {
  // Texture coordinates follow the position on the target, so a layer of the same size lands pixel
  // on pixel.
  const auto corner = [&](float x, float y) { return DeviceVertex{x, y, color, x / _size.x, y / _size.y}; };
  const Vector2 min = _clip.Min(), max = _clip.Max();
  const DeviceVertex corners[] = {corner(min.x, min.y), corner(max.x, min.y), corner(max.x, max.y),
                                  corner(min.x, max.y)};
  Add(texture, corners, blend);
}

void Batcher::PushLayer() {
  // What is waiting belongs to the target below and must be drawn before the switch.
  Flush();
  if (_depth == _layers.size()) _layers.push_back({_device.CreateTexture(_size.x, _size.y, true)});
  _layers[_depth++].Clip = _clip;
  SelectTarget();
  // Clears only within the clip. PopLayer restores that same clip before covering, so older pixels
  // outside it are not shown.
  Fill({});
}

void Batcher::PopLayer(DeviceBlend blend) {
  // Sends the last corners into the layer while it is still the target. Each call needs a
  // PushLayer before it.
  Flush();
  const Layer& layer = _layers[--_depth];
  SelectTarget();
  _clip = layer.Clip;
  // This only queues the quad. A later PushLayer that reuses the texture flushes first, so the
  // quad is drawn before the layer is cleared.
  Cover(layer.Pixels.get(), {255, 255, 255, 255}, blend);
}

void Batcher::SelectTarget() { _device.SetTarget(_depth > 0 ? _layers[_depth - 1].Pixels.get() : _target); }

void Batcher::Flush() {
  if (!_indices.empty()) {
    if (!_isDryRun) _device.Draw(_texture, _blend, _vertices, _indices);
    ++_drawCalls;
  }
  _vertices.clear();
  _indices.clear();
}
