#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"

/// Keeps the picture from growing wider than a ratio: beyond it the camera is centred between black bars.
class Utility_Aspect final : public Component {
 public:
  void Describe(Fields& f) override { f("MaxAspectRatio", _maxAspectRatio); }

  /// In force from this component's first frame.
  void SetMaxAspectRatio(float ratio) { _maxAspectRatio = ratio; }

  static float& MaxAspectRatio();
  /// Fits the viewport to the screen. `Camera_HasChanged` follows in the next frame.
  static void SetCamera();

  /// The viewport, in screen pixels.
  static Rect ScreenRect();
  static int ScreenWidth();
  static int ScreenHeight();
  static int XOffset();
  static int YOffset();
  /// From the viewport's bottom left.
  static Vector2 MousePosition();
  /// From the screen's top left, as the debug menus count, and kept within the viewport.
  static Vector2 GuiMousePosition();

 private:
  void OnWake() override { MaxAspectRatio() = _maxAspectRatio; }
  void OnUpdate() override;
  void TryInit();

  float _maxAspectRatio = 1.7777778f;
  bool _inited = false;
};

/// Gives its canvas the main camera if the scene named none.
class Setup_Canvas_Camera final : public Component {
 private:
  void OnStart() override;
};
