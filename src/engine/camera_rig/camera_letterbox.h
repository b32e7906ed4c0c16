#pragma once

#include "base/geometry.h"
#include "engine/render/drawable.h"

/// Cinema bars over everything that the camera on its object draws.
class CameraLetterbox final : public Drawable {
 public:
  CameraLetterbox();

  void Describe(Fields& f) override;
  void Draw(Painter& painter) override;

  /// The share of the view's height that each bar covers.
  float Amount = 0;
};
