/*
 * Shows a sprite stretched, nine-sliced, tiled or partly filled. `Draw` fits the rectangle with
 * `DrawnRect`, then makes one painter call, either itself or through `DrawLinear` or `DrawRadial`.
 * The sprite's borders decide between stretching and slicing, and also set the preferred size,
 * below which a shortened bar is cut instead.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <array>

#include "base/math.h"
#include "engine/render/painter.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Image);

void Image::Describe(Fields& f) {
  Graphic::Describe(f);
  f("Sprite", _sprite);
  f("Type", _type);
  f("PreserveAspect", _preserveAspect);
  f("BorderScale", _borderScale);
  f("FillAmount", _fillAmount);
  f("FillMethod", _fillMethod);
  f("FillOrigin", _fillOrigin);
  f("Clockwise", _clockwise);
}

void Image::SetSprite(Sprite sprite) {
  _sprite = std::move(sprite);
  AdoptSpriteSize();
}

void Image::AdoptSpriteSize() {
  const Transform& transform = GetTransform();
  // Anchors that lie apart give the object a size even with a zero delta, so only a true point
  // takes the sprite's.
  if (transform.SizeDelta() == Vector2() && transform.AnchorMin() == transform.AnchorMax()) SetNativeSize();
}

void Image::SetNativeSize() {
  if (_sprite) GetTransform().SetSize(_sprite.Size());
}

// NaN fails the comparison and becomes 0, as negative amounts do.
void Image::SetFillAmount(float amount) { _fillAmount = amount > 0 ? std::min(amount, 1.f) : 0; }

void Image::SetFill(FillMethod method, FillOrigin origin, bool clockwise) {
  _fillMethod = method;
  _fillOrigin = origin;
  _clockwise = clockwise;
}

// A nine-slice has no size of its own, only a least one.
float Image::PreferredWidth() {
  const SpriteBorder border = _sprite.Border();
  return border.IsEmpty() ? _sprite.Size().x : (border.Left + border.Right) * _borderScale;
}

float Image::PreferredHeight() {
  const SpriteBorder border = _sprite.Border();
  return border.IsEmpty() ? _sprite.Size().y : (border.Bottom + border.Top) * _borderScale;
}

Rect Image::DrawnRect() {
  const Rect rect = LocalBounds();
  if (!_preserveAspect || !_sprite) return rect;
  // The smaller ratio fits both ways, and the pivot shares out the rest. A 100 by 50 sprite in 200
  // by 200 has ratios 2 and 4, so it is drawn 200 by 100; with a pivot of 0.5 it starts 50 up.
  const Vector2 fit = rect.Size() / _sprite.Size();
  const Vector2 size = _sprite.Size() * std::min(fit.x, fit.y);
  const Vector2 min = rect.Min() + (rect.Size() - size) * GetTransform().Pivot();
  return Rect::FromMinMax(min, min + size);
}

void Image::Draw(Painter& painter) {
  const Rect rect = DrawnRect();
  if (rect.IsEmpty() || _fillAmount <= 0) return;
  // Tiled is tested before the partial fill, which therefore does not cut it.
  if (_type == ImageType::Tiled) {
    painter.DrawTiled(_sprite, rect, _borderScale);
  } else if (_fillAmount < 1) {
    _fillMethod == FillMethod::Radial ? DrawRadial(painter, rect) : DrawLinear(painter, rect);
  } else if (_sprite.Border().IsEmpty()) {
    painter.DrawSprite(_sprite, rect);
  } else {
    painter.DrawSliced(_sprite, rect, _borderScale, rect);
  }
}

void Image::DrawLinear(Painter& painter, const Rect& rect) {
  const bool isHorizontal = _fillMethod == FillMethod::Horizontal;
  const bool isFromFarEnd = _fillOrigin == FillOrigin::Right || _fillOrigin == FillOrigin::Top;
  const float whole = isHorizontal ? rect.width : rect.height;
  const auto shortened = [&](float length) {
    Rect part = rect;
    (isHorizontal ? part.width : part.height) = length;
    // From the right, 50 of 200 starts 150 further along.
    if (isFromFarEnd) (isHorizontal ? part.x : part.y) += whole - length;
    return part;
  };

  const float filled = whole * _fillAmount;
  // The body is what the nine-slice is laid out in, and the filled part is what shows of it. A
  // Filled or borderless image keeps the whole body and is merely cut.
  float body = whole;
  if (_type != ImageType::Filled && !_sprite.Border().IsEmpty()) {
    // The ends are drawn smaller on a bar too thin for them, and then need less length as well.
    const Vector2 ends(PreferredWidth(), PreferredHeight());
    // With no borders across, this divides by zero and gives infinity, which the `min` below turns
    // into 1.
    const float across = isHorizontal ? rect.height / ends.y : rect.width / ends.x;
    // With a whole of 200 and ends of 24, a fill of 0.5 gives a body of 100 with both ends intact.
    // A fill of 0.05 gives a body of 24, of which 10 show.
    body = std::min(whole, std::max(filled, (isHorizontal ? ends.x : ends.y) * std::min(1.f, across)));
  }
  painter.DrawSliced(_sprite, shortened(body), _borderScale, shortened(filled));
}

void Image::DrawRadial(Painter& painter, const Rect& rect) {
  // A fan with a blade for each eighth of the turn, so that its rim passes through the rectangle's corners.
  constexpr int Blades = 8;
  // Relies on the order of `FillOrigin`: Left is 180 degrees, Bottom 270, Right 360 and Top 450,
  // which is 90 again.
  const float start = 180 + 90.f * static_cast<int>(_fillOrigin);
  const auto vertexAt = [&](Vector2 uv) { return MeshVertex{rect.Min() + uv * rect.Size(), {}, uv}; };
  const auto rimAt = [&](float turn) {
    const Vector2 direction = Vector2(1, 0).Rotated(start + (_clockwise ? -360 : 360) * turn);
    // Dividing by twice the larger component moves the point onto the edge of the unit square:
    // (0.71, 0.71) becomes (0.5, 0.5), a corner.
    return vertexAt(Vector2(0.5f, 0.5f) + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y))));
  };

  std::array<MeshVertex, Blades + 2> vertices{vertexAt({0.5f, 0.5f}), rimAt(0)};
  std::array<int, 3 * Blades> triangles{};
  // A fill of 0.3 needs 2.4 blades, so 3 are used and the last stops at 0.3 instead of 0.375.
  const int used = Math::CeilToInt(_fillAmount * Blades);
  for (int blade = 0; blade < used; ++blade) {
    vertices[blade + 2] = rimAt(std::min(_fillAmount, (blade + 1.f) / Blades));
    // The first index of each triangle stays 0, the centre.
    triangles[3 * blade + 1] = blade + 1;
    triangles[3 * blade + 2] = blade + 2;
  }
  painter.DrawMesh(vertices, std::span(triangles).first(3 * used), _sprite, rect.Size());
}
