#pragma once

#include "base/color.h"
#include "cooking/ui/windows/window_class.h"
#include "engine/input/hit_test.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Canvas;
class Controller_Window;

/// Dims what lies behind the top window, and closes that window when it is tapped. It takes the taps while it fades
/// out, too.
class Background_Window final : public Component, public IFadingCover {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnClick", &Background_Window::OnClick); }

  void Init();
  void Show(bool force, bool useCustomColor, Color customColor);
  void Hide(bool force);
  /// Vanishes at once. Without its state it still counts as shown.
  void Resetup(bool withState);
  bool IsFadingOut() const override { return _inHide && _tweener.IsActive(); }

  Color DefaultFadeColor{0, 0, 0, 0.6f};
  float WaitTime = 0.15f;
  float FadeTime = 0.5f;
  Ref<Canvas> OverrideCanvas;

 private:
  void OnClick();
  void FadeTo(float alpha, Action<> onDone);

  Ref<CanvasGroup> _canvasGroup;
  Tween _tweener;
  bool _shown = false;
  bool _inHide = false;
};

/// The parent of every cooking window. It outlasts the scenes.
class Canvas_Window final : public Component {
 public:
  static Ref<Canvas_Window> Create();

  Ref<Transform> Root() const { return &GetTransform(); }
  Ref<SceneObject> InstantiateNew(const Ref<SceneObject>& original) const;
  /// Brings the window to the front, with the background just behind it if it wants one.
  static void SetupLayers(Controller_Window& window, const Ref<Background_Window>& background,
                          bool hasWindowsWithBackground, bool force);
  /// Anywhere in the open scenes.
  static bool HasActiveWindow(WindowClass window);
};
