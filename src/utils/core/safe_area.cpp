/*
 * Shifts an object sideways to clear a screen notch. On waking it stores its starting x, and a
 * refresh works out a new x from that, the safe area, the orientation and the settings of the two
 * sides. A simulated device, held in one shared global, replaces the screen's safe area and marks
 * its own side as notched. A second component hands its transform to the safe rectangle once, on
 * waking.
 */
#include "utils/core/safe_area.h"

#include <algorithm>
#include <string_view>

#include "base/math.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/scene/transform.h"
#include "framework/graphics/safe_rectangle.h"
#include "platform/device.h"

REGISTER_COMPONENT(SafeArea);
REGISTER_COMPONENT(Tarvik::Util::SafeAreaUtils);

namespace {

using Simulated = SafeAreaUtils::SimulatedDeviceType;

struct Simulation {
  Simulated Device = Simulated::None;
};

constexpr std::string_view NotchedModels[] = {"iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,4", "iPhone11,6",
                                              "iPhone11,8", "iPhone12,1", "iPhone12,3", "iPhone12,5", "iPhone12,8",
                                              "iPhone13,1", "iPhone13,2", "iPhone13,3", "iPhone13,4", "iPhone14,4",
                                              "iPhone14,5", "iPhone14,2", "iPhone14,3"};

Rect NormalizedSafeArea(Simulated device) {
  switch (device) {
    case Simulated::iPhoneX_Left: return {0.05357143f, 0.050724637f, 0.89285713f, 0.9492754f};
    case Simulated::iPhoneX_Right: return {0, 0.050724637f, 0.89285713f, 0.9492754f};
    case Simulated::Android_Left: return {0.03397436f, 0, 0.96602565f, 1};
    case Simulated::Android_Right: return {0, 0, 0.96602565f, 1};
    default: return {0, 0, 1, 1};
  }
}

// The inset is capped by the side's limit: 44 with a `MaxOffset` of 30 gives 30.
float ShiftFor(const SafeArea::Side& side, bool hasNotch, float inset) {
  return side.Enabled && hasNotch ? static_cast<float>(std::min(side.MaxOffset, Math::ToInt(inset))) : 0;
}

}  // namespace

Simulated& SafeAreaUtils::SimulatedDevice() { return Global<Simulation>().Device; }

bool SafeAreaUtils::IsSimulatedLeft() {
  return SimulatedDevice() == Simulated::iPhoneX_Left || SimulatedDevice() == Simulated::Android_Left;
}

bool SafeAreaUtils::IsSimulatedRight() {
  return SimulatedDevice() == Simulated::iPhoneX_Right || SimulatedDevice() == Simulated::Android_Right;
}

Rect SafeAreaUtils::GetSafeArea() {
  if (SimulatedDevice() == Simulated::None) return Screen::SafeArea();
  // The table holds shares of the screen, so they are scaled by its size: `Android_Left` on a
  // screen 1000 wide gives an x of about 34 and a width of about 966.
  const Rect share = NormalizedSafeArea(SimulatedDevice());
  const Vector2 screen = Screen::Size();
  return {share.x * screen.x, share.y * screen.y, share.width * screen.x, share.height * screen.y};
}

void SafeArea::Side::Describe(Fields& f) {
  f("Enabled", Enabled);
  f("MaxOffset", MaxOffset);
}

void SafeArea::Describe(Fields& f) {
  f("Left", _left);
  f("Right", _right);
}

bool SafeArea::EqualOrGreatIphoneX() {
  const std::string model = Device::Current().Model();
  return std::ranges::any_of(NotchedModels, [&](std::string_view known) { return Strings::Contains(model, known); });
}

void SafeArea::OnWake() {
  // Must be read before the first refresh moves the object. Later refreshes start from it too, so
  // shifts do not add up.
  _originalOffset = GetTransform().LocalPosition().x;
  Refresh();
}

void SafeArea::Refresh() {
  const Rect area = SafeAreaUtils::GetSafeArea();
  const ScreenOrientation orientation = Screen::Orientation();
  if (area == _lastSafeArea && orientation == _lastScreenOrientation) return;
  _lastSafeArea = area;
  _lastScreenOrientation = orientation;

  // A simulated side counts in addition to the real orientation, so both flags can be true at
  // once.
  const bool isNotchLeft = orientation == ScreenOrientation::LandscapeLeft || SafeAreaUtils::IsSimulatedLeft();
  const bool isNotchRight = orientation == ScreenOrientation::LandscapeRight || SafeAreaUtils::IsSimulatedRight();
  Vector3 position = GetTransform().LocalPosition();
  // From a start of 10, a left shift of 30 gives 40 and a right shift of 30 gives -20; equal
  // shifts cancel out.
  position.x = _originalOffset + ShiftFor(_left, isNotchLeft, SafeAreaUtils::LeftOffset()) -
               ShiftFor(_right, isNotchRight, SafeAreaUtils::RightOffset());
  GetTransform().SetLocalPosition(position);
}

// Takes the screen's own area, so a simulated device has no effect here.
void Tarvik::Util::SafeAreaUtils::OnWake() { SafeRectangle::UpdateSafeRectangle(GetTransform(), Screen::SafeArea()); }
