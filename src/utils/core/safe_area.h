#pragma once

#include <utility>

#include "base/enum.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"

/// The safe area, real or simulated, and its insets, in screen pixels.
class SafeAreaUtils {
 public:
  NAMED_MEMBER_ENUM(SimulatedDeviceType, None, iPhoneX_Left, iPhoneX_Right, Android_Left, Android_Right, Notchless);

  static SimulatedDeviceType& SimulatedDevice();
  static bool IsSimulatedLeft();
  static bool IsSimulatedRight();

  static Rect GetSafeArea();
  static float LeftOffset() { return GetSafeArea().x; }
  static float RightOffset() { return Screen::Size().x - GetSafeArea().Max().x; }
  /// Top, then bottom.
  static std::pair<float, float> VerticalOffset() {
    return {Screen::Size().y - GetSafeArea().Max().y, GetSafeArea().y};
  }
  /// Right, then left.
  static std::pair<float, float> HorizontalOffset() { return {RightOffset(), LeftOffset()}; }
  static float GetNormalizedHeight() { return GetSafeArea().height / Screen::Size().y; }
};

/// Slides its object away from the notch while the screen lies on its side.
class SafeArea final : public Component {
 public:
  struct Side {
    bool Enabled = false;
    int MaxOffset = 0;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  static bool EqualOrGreatIphoneX();

 private:
  void OnWake() override;
  void OnUpdate() override { Refresh(); }
  void Refresh();

  Side _left;
  Side _right;
  Rect _lastSafeArea;
  ScreenOrientation _lastScreenOrientation = ScreenOrientation::Portrait;
  float _originalOffset = 0;
};

namespace Tarvik::Util {

/// Anchors its rectangle to the real safe area once, when it wakes.
class SafeAreaUtils final : public Component {
 private:
  void OnWake() override;
};

}  // namespace Tarvik::Util
