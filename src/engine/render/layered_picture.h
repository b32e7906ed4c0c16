#pragma once

#include <optional>
#include <vector>

#include "engine/render/picture.h"

class Fields;

/// One sprite or emoji within a layered picture, and what is done to it. Lengths are the whole picture's art pixels.
struct PictureLayer {
  Sprite Source;
  /// Where its centre lies, from the centre of the whole.
  Vector2 At;
  /// A negative scale mirrors.
  Vector2 Scale{1, 1};
  float Angle = 0;
  ColorSwaps Swap;
  /// Degrees around the colour wheel.
  float Hue = 0;
  bool Grey = false;
  /// Only its shape, in the tint: with `Blur`, a shadow or a glow.
  bool Flat = false;
  Color Tint;
  float Outline = 0;
  Color OutlineColor;
  float Blur = 0;

  /// All but the source.
  void Describe(Fields& f);
};

/// A sprite that a sprite table puts together from others.
class LayeredPicture final : public Picture {
 public:
  explicit LayeredPicture(std::vector<PictureLayer> layers) : _layers(std::move(layers)) {}
  Bitmap Render(const PictureRequest& request) const override;

 private:
  std::vector<PictureLayer> _layers;
};
