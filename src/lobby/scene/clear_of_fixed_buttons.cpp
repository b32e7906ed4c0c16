// A mark on the lobby's map that a fixed button of the bars at the screen's top or bottom would cover, lifted clear.

#include <optional>

#include "base/frame_time.h"
#include "base/math.h"
#include "engine/input/hit_test.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/ui/hud/lobby_hud_button.h"
#include "lobby/ui/hud/top_hud_controller.h"

namespace {

/// The bars' part of the screen, top and bottom: the columns at the sides scroll the other way and are left alone.
constexpr float BottomBarShare = 0.3f;
constexpr float TopBarShare = 0.12f;
/// How often it looks, since every look asks the whole screen what lies at a point.
constexpr float LookSeconds = 0.1f;
/// Steps: a button of the lower row may have another above it.
constexpr int MostSteps = 4;

/// The graphic of a fixed button or counter of the lobby that lies in front at that screen point, if one does.
std::optional<Rect> FixedButtonAt(Vector2 point) {
  const std::optional<RaycastHit> front = HitTest::Front(point, HitKinds::Graphics);
  if (!front || !front->Target) return std::nullopt;
  Transform& hit = front->Target->GetTransform();
  for (Transform* t = &hit; t; t = t->Parent().Get()) {
    if (t->GetComponent<LobbyHUDButton>() || t->GetComponent<TopHudController>()) return hit.WorldRect();
  }
  return std::nullopt;
}

/// Keeps the mark's tap area out from under the lobby's fixed buttons: the map slides beneath them, and a quest's
/// arrow under the task button could be neither seen nor tapped. Lifted, it stands just clear of the bar and still
/// points down at what it marks.
class ClearOfFixedButtons final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Spot", _spot);
    f("Reach", _reach);
  }

 private:
  void OnEnable() override {
    _lift = 0;
    _wanted = 0;
    _placed.reset();
  }

  void OnLateUpdate() override {
    Transform& self = GetTransform();
    const Vector3 now = self.Position();
    // Moved by its owner since the last lift: that is the place to lift from.
    if (!_placed || now != *_placed) _base = now;
    _wait -= FrameTime::UnscaledDelta();
    if (_wait <= 0) {
      _wait = LookSeconds;
      _wanted = WantedLift();
    }
    _lift = Math::Lerp(_lift, _wanted, Math::Clamp01(FrameTime::UnscaledDelta() * 12));
    if (std::abs(_lift - _wanted) < 0.001f) _lift = _wanted;
    _placed = _base + Vector3(0, _lift, 0);
    if (*_placed != now) self.SetPosition(*_placed);
  }

  /// In world units: up clear of the bottom bar, or down clear of the top one; none where nothing fixed covers it.
  float WantedLift() const {
    const CameraController* controller = CameraController::Main();
    if (!controller) return 0;
    const Camera& camera = controller->GetCamera();
    const Rect screen = Screen::Bounds();
    const Transform& self = GetTransform();
    const Vector2 spot = _base.XY() + (self.LocalToWorld({_spot, 0}) - self.Position()).XY();
    const float unit = camera.WorldToScreen({spot + Vector2(0, 1), 0}).y - camera.WorldToScreen({spot, 0}).y;
    if (unit == 0) return 0;
    const bool upIsHigher = unit > 0;
    const auto fromBottom = [&](float y) {
      return upIsHigher ? (y - screen.Min().y) / screen.height : (screen.Max().y - y) / screen.height;
    };
    float lift = 0;
    for (int step = 0; step < MostSteps; ++step) {
      bool moved = false;
      for (const float side : {-1.f, 1.f}) {
        const Vector2 edge = spot + Vector2(0, lift + side * _reach);
        const Vector2 point = camera.WorldToScreen({edge, 0}).XY();
        const std::optional<Rect> button = FixedButtonAt(point);
        if (!button) continue;
        const float share = fromBottom(button->Center().y);
        // Past the bar's edge that faces the middle of the screen.
        if (share < BottomBarShare) {
          const float top = upIsHigher ? button->Max().y : button->Min().y;
          lift += (top - point.y) / unit + 0.05f;
          moved = true;
        } else if (share > 1 - TopBarShare) {
          const float bottom = upIsHigher ? button->Min().y : button->Max().y;
          lift += (bottom - point.y) / unit - 0.05f;
          moved = true;
        }
        if (moved) break;
      }
      if (!moved) break;
    }
    return lift;
  }

  /// Its tap area, from the object's place, in local units: the centre and how far it reaches up and down.
  Vector2 _spot;
  float _reach = 0.5f;

  Vector3 _base;
  std::optional<Vector3> _placed;
  float _lift = 0;
  float _wanted = 0;
  float _wait = 0;
};
REGISTER_COMPONENT(ClearOfFixedButtons);

}  // namespace
