#pragma once

#include "engine/scene/component.h"

/// Clips what is under it to the upright box around its rectangle. It costs no draw call.
class RectMask final : public Component {};

/// Shows what is under it only where the object's own graphic is opaque. It costs a few draw calls.
class Mask final : public Component {
 public:
  void Describe(Fields& f) override;

  bool ShowsGraphic() const { return _showGraphic; }
  void SetShowGraphic(bool show) { _showGraphic = show; }
  /// Cuts the graphic's shape out instead, as a spotlight does from a dimmed screen.
  bool IsInverted() const { return _inverted; }
  void SetInverted(bool inverted) { _inverted = inverted; }

 private:
  bool _showGraphic = true;
  bool _inverted = false;
};
