/*
 * Turns pointer drags, glides, pinches and jumps from code into the position and zoom of a city
 * map camera. Controller_Camera_Scroll converts pixels into map units and passes them to
 * Scroll_Camera, which keeps a clamped target in _position; OnLateUpdate copies that target to the
 * transform each frame. The clamping reads the view's measures from the controller's CamData,
 * which exists only after Scroll_Camera::OnStart has called Init. Zoom_Double_Finger changes the
 * view's height and the drag sensitivity, and PinchZoom moves the target away from the ends of the
 * map.
 */
#include "cooking/map/scroll_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/fields.h"
#include "base/frame_time.h"
#include "base/singleton.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/building_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Scroll_Camera);
REGISTER_COMPONENT(Controller_Camera_Scroll);
REGISTER_COMPONENT(PinchZoom);
REGISTER_COMPONENT(Zoom_Double_Finger);

namespace {

struct Slot {
  Ref<Scroll_Camera> Instance;
};

/// Below the lower bound gives the lower bound, else above the upper gives the upper, as a view wider than the map
/// needs both rules in this order.
float ClampBounds(float value, float lower, float upper) {
  // std::clamp will not do here: its behaviour is undefined when the lower bound exceeds the
  // upper.
  if (value < lower) return lower;
  return value > upper ? upper : value;
}

}  // namespace

const Ref<Scroll_Camera>& Scroll_Camera::Instance() { return Global<Slot>().Instance; }

void Scroll_Camera::Describe(Fields& f) {
  f("Inertia", Inertia);
  f("DecelerationRate", DecelerationRate);
  f("Controller", Controller);
}

void Scroll_Camera::OnEnable() { Global<Slot>().Instance = this; }

void Scroll_Camera::OnDisable() {
  // Clears the slot only if it still holds this camera, so disabling an old camera after a new one
  // was enabled keeps the new one registered.
  if (Global<Slot>().Instance == this) Global<Slot>().Instance = {};
}

void Scroll_Camera::OnWake() {
  // Here rather than at the start: the scene's starter may centre the camera before it starts.
  _position = _prevPosition = GetTransform().Position().XY();
}

void Scroll_Camera::OnStart() {
  if (!Controller) return Log::TraceError(Tag_Cooking_Log::CityMap, "Scroll_Camera. Wrong description!");
  _size = {ContentWidth(), ContentHeight()};
  // Init must come before the clamping below: it builds the CamData that gives the bounds their
  // margins of half a view.
  Controller->Init(*this);
  ScrollSensitivity = 1.5f;
  _position = {ClampPositionX(_position.x), ClampPositionY(_position.y)};
}

const CamData* Scroll_Camera::Data() const { return Controller ? Controller->Data() : nullptr; }

float Scroll_Camera::ContentWidth() const {
  return Controller && Controller->Content ? Controller->Content->WorldRect().width : 0;
}

float Scroll_Camera::ContentHeight() const {
  return Controller && Controller->Content ? Controller->Content->WorldRect().height : 0;
}

float Scroll_Camera::LowerX() const {
  const float left = Controller && Controller->Content ? Controller->Content->WorldRect().x : 0;
  const CamData* data = Data();
  return left + (data ? data->CameraViewDefaultWidth / 2 + data->CameraAdditionalWidth / 2 : 0);
}

// The rightmost centre, mirroring LowerX. With content from x = -2000, 4000 wide, a default width
// of 1000 and an additional width of 200, the centre may move from -2000 + 500 + 100 = -1400 to
// 2000 - 500 - 100 = 1400.
float Scroll_Camera::AvailableWidthForCamera() const {
  const CamData* data = Data();
  const float left = Controller && Controller->Content ? Controller->Content->WorldRect().x : 0;
  if (!data) return left + ContentWidth();
  return left + ContentWidth() - data->CameraViewDefaultWidth / 2 - data->CameraAdditionalWidth / 2;
}

float Scroll_Camera::ClampPositionX(float x) const { return ClampBounds(x, LowerX(), AvailableWidthForCamera()); }

float Scroll_Camera::ClampPositionY(float y) const {
  // With vertical movement off, the requested y is ignored and the transform's own y comes back,
  // so callers may pass any value.
  if (!Controller || !Controller->AllowYMoving) return GetTransform().Position().y;
  const float half = Data() ? Data()->CameraViewHalfHeight : 0;
  // The limits are symmetric about y = 0. A content height of 1600 and a half view of 500 allow
  // -300 to 300.
  return ClampBounds(y, half - ContentHeight() / 2, ContentHeight() / 2 - half);
}

void Scroll_Camera::SetPosition(Vector2 position) {
  if (_isAllowed) _position = ClampPosition(position.x, position.y);
}

void Scroll_Camera::SetPositionX(float x, bool force) {
  if (_isAllowed || force) _position.x = ClampPositionX(x);
}

void Scroll_Camera::SetPositionY(float y, bool force) {
  if (_isAllowed || force) _position.y = ClampPositionY(y);
}

void Scroll_Camera::ForcePosition(Vector2 position, bool force) {
  if (_isAllowed || force) _position = ClampPosition(position.x, position.y);
}

// Gives 0 at the left limit and 1 at the right: with limits -1400 and 1400, x = 700 gives 2100 /
// 2800 = 0.75. A map with no room to scroll gives 0, which also avoids dividing by zero.
float Scroll_Camera::NormalizedPosition() const {
  const float range = AvailableWidthForCamera() - LowerX();
  return ContentWidth() > 0 && range > 0 ? (_position.x - LowerX()) / range : 0;
}

float Scroll_Camera::GetPositionXFromNormalized(float value) const {
  return ClampPositionX(LowerX() + (AvailableWidthForCamera() - LowerX()) * value);
}

void Scroll_Camera::SetNormalizedPosition(float value) {
  if (_isAllowed) _position.x = GetPositionXFromNormalized(value);
}

void Scroll_Camera::ForceNormalizedPosition(float value) {
  SetNormalizedPosition(value);
  _position.x = GetPositionXFromNormalized(value);
}

// Writes the transform at once instead of waiting for the late update, and moves _prevPosition
// along, so the jump is not measured as drag speed. When movement is not allowed, x is ignored but
// the present target is still applied.
void Scroll_Camera::SetInstantPosition(float x) {
  if (_isAllowed) _position.x = ClampPositionX(x);
  const Vector3 at = GetTransform().Position();
  GetTransform().SetPosition({_position.x, _position.y, at.z});
  _prevPosition = _position;
}

bool Scroll_Camera::ScrollCameraInWidth() {
  const CamData* data = Data();
  const float step = data ? data->CameraViewDefaultWidth + data->CameraAdditionalWidth / 2 : 0;
  const float old = _position.x;
  _position.x = ClampPositionX(old + step);
  // True if more than half of the step was left after clamping. With a step of 1100 and a right
  // limit of 1400, starting at 0 moves the full 1100 and gives true; starting at 1000 moves 400
  // and gives false.
  return _position.x - old > step / 2;
}

void Scroll_Camera::OnDrag(float dx, float dy) {
  if (!_isAllowed) return;
  // Subtracted because the camera must move against the finger for the map to move with it.
  _position.x = ClampPositionX(_position.x - ScrollSensitivity * dx);
  _position.y = ClampPositionY(_position.y - ScrollSensitivity * dy);
}

void Scroll_Camera::OnLateUpdate() {
  // Recomputed every late update, so a value given through SetIsAllowed lasts only until the next
  // one. Without a tutorial controller, movement is allowed.
  _isAllowed = !Controller_Tutorial::Instance() || !Controller_Tutorial::Instance()->IsTutorialActive();
  Transform& transform = GetTransform();
  const float z = transform.Position().z;
  transform.SetPosition({_position.x, _position.y, z});
  const float dt = FrameTime::Delta();
  if (Inertia && dt > 0) {
    // Speeds below one unit per second are dropped, so a glide comes to a stop instead of creeping
    // on.
    if (_velocity.LengthSquared() < 1) _velocity = {};
    const Vector2 now = transform.Position().XY();
    const auto step = [&](float& velocity, float position, float previous, float& target, bool isX) {
      if (_dragging) {
        // Blends towards the measured speed to smooth out uneven frames. At dt = 0.02 the weight
        // is 0.2, so a move of 10 units, which is 500 per second, raises a velocity of 0 to 100.
        velocity += ((position - previous) / dt - velocity) * std::min(dt * 10, 1.f);
      } else {
        // DecelerationRate is the share of speed left after one second, and the power makes the
        // decay independent of frame rate. At 0.001 and dt = 0.1 about half the speed remains.
        velocity *= std::pow(DecelerationRate, dt);
        if (_isAllowed) target = isX ? ClampPositionX(target + velocity * dt) : ClampPositionY(target + velocity * dt);
      }
    };
    step(_velocity.x, now.x, _prevPosition.x, _position.x, true);
    step(_velocity.y, now.y, _prevPosition.y, _position.y, false);
  }
  // Taken from the transform, not from _position, which the glide may already have moved on for
  // the next frame.
  _prevPosition = transform.Position().XY();
}

void Controller_Camera_Scroll::Describe(Fields& f) {
  f("Content", Content);
  f("AllowYMoving", AllowYMoving);
  f("AllowMoving", AllowMoving);
  f("Camera", _cam);
}

Ref<::Camera> Controller_Camera_Scroll::Camera() const { return _cam ? _cam : ::Camera::Main(); }

void Controller_Camera_Scroll::Init(Scroll_Camera& owner) {
  _owner = &owner;
  BuildData();
}

void Controller_Camera_Scroll::BuildData() {
  const Ref<::Camera> camera = Camera();
  if (!camera) return;
  // Replaces the whole record, so a half height set by a zoom is also built anew from the camera.
  // Without a camera the earlier data stays.
  _camData.emplace(*camera);
}

void Controller_Camera_Scroll::OnStart() {
  if (std::exchange(_subscribed, true)) return;
  EventManager::Subscribe(this, &Controller_Camera_Scroll::OnCameraHasChanged);
}

void Controller_Camera_Scroll::OnDisable() {
  // The flag pairs the two calls: nothing is unsubscribed that was not subscribed before.
  if (std::exchange(_subscribed, false)) EventManager::Unsubscribe(this, &Controller_Camera_Scroll::OnCameraHasChanged);
}

void Controller_Camera_Scroll::OnInitializePotentialDrag(const PointerEvent&) {
  if (_owner && AllowMoving) _owner->OnInitializePotentialDrag();
}

void Controller_Camera_Scroll::OnBeginDrag(const PointerEvent&) {
  if (_owner && AllowMoving) _owner->OnBeginDrag();
  // The building window closes on a drag too, once the camera has taken it.
  EventManager::Fire(ExtraContent_MapClick{});
}

void Controller_Camera_Scroll::OnDrag(const PointerEvent& e) {
  if (!_owner || !AllowMoving) return;
  // Screen pixels become map units, so that the map follows the finger at any window size.
  const Ref<::Camera> camera = Camera();
  // The orthographic size is half the view's height. A size of 500 in a window 800 pixels high
  // gives 1.25 units per pixel, so 10 pixels become 12.5 units before the sensitivity is applied.
  const float unitsPerPixel =
      camera && camera->PixelRect().height > 0 ? camera->OrthographicSize() * 2 / camera->PixelRect().height : 1;
  // Screen y points down, the map's up.
  _owner->OnDrag(e.Delta.x * unitsPerPixel, AllowYMoving ? -e.Delta.y * unitsPerPixel : 0);
}

void Controller_Camera_Scroll::OnEndDrag(const PointerEvent&) {
  if (_owner && AllowMoving) _owner->OnEndDrag();
}

void Zoom_Double_Finger::Describe(Fields& f) {
  f("MaxOrthographicSize", MaxOrthographicSize);
  f("IntermediateSize", IntermediateSize);
  f("MinOrthographicSize", MinOrthographicSize);
  f("SmoothDamping", SmoothDamping);
}

void Zoom_Double_Finger::UpdateOrthographicSize(float size) {
  const Ref<Scroll_Camera>& scroll = Scroll_Camera::Instance();
  const Ref<::Camera> camera = scroll && scroll->Controller ? scroll->Controller->Camera() : nullptr;
  if (!camera) return;
  const float clamped = std::clamp(size, MinOrthographicSize, MaxOrthographicSize);
  camera->SetOrthographicSize(clamped);
  // ClampPositionY reads this half height, so it must get the clamped size that the camera really
  // has; otherwise the vertical limits would belong to another zoom.
  scroll->Controller->SetViewHalfHeight(clamped);
}

void Zoom_Double_Finger::OnUpdate() {
  const Ref<Scroll_Camera>& scroll = Scroll_Camera::Instance();
  const Ref<::Camera> camera = scroll && scroll->Controller ? scroll->Controller->Camera() : nullptr;
  if (!camera) return;
  _orthographicSize = camera->OrthographicSize();
  // Spreading the fingers brings the map nearer: the size shrinks by the spread.
  // Over a window the pinch is the window's, not the map's.
  const float pinch = MapStarter::HasWindowsInProgress() ? 1 : Input::PinchScale();
  // A scale of 1 means no pinch, and the test for a positive scale protects the division. A size
  // of 600 with a pinch of 1.2 becomes 500.
  if (pinch != 1 && pinch > 0) {
    NewOrthographicSize = _orthographicSize / pinch;
    scroll->ScrollSensitivity = _orthographicSize / MaxOrthographicSize;
    return UpdateOrthographicSize(NewOrthographicSize);
  }
  // Two resting fingers hold the zoom; easing back waits until one is lifted.
  if (Input::TouchCount() >= 2) return;
  // Only views nearer than the resting size ease back. At a frame of 0.02 s and a damping of 10
  // the share is 0.2, so 400 becomes 420; the cap at 1 prevents overshooting on a long frame.
  if (_orthographicSize < IntermediateSize) {
    UpdateOrthographicSize(
        std::lerp(_orthographicSize, IntermediateSize, std::min(1.f, FrameTime::Delta() * SmoothDamping)));
  }
  scroll->ScrollSensitivity = _orthographicSize / MaxOrthographicSize + 0.5f;
}

void PinchZoom::Describe(Fields& f) {
  f("MarginSize", MarginSize);
  f("ElasticSpeed", ElasticSpeed);
}

void PinchZoom::OnStart() {
  _centeringMap = GetComponent<Map_Centering>();
  if (!_centeringMap) _centeringMap = FindComponent<Map_Centering>();
  // The camera is looked up on this object only, while the centering component may be anywhere in
  // the scene.
  _scroll = GetComponent<Scroll_Camera>();
  if (!_centeringMap || !_scroll) Log::TraceError(Tag_Cooking_Log::UI, "PinchZoom. Wrong description!");
}

// Holds the correction back while the map is being centred or a pointer is down, so that it does
// not work against either.
bool PinchZoom::CanCorrectPosition() const {
  return !(_centeringMap && _centeringMap->InProgress()) && !Input::IsPointerHeld();
}

void PinchZoom::OnLateUpdate() {
  // The smallest positive normal float, so the test below turns the pull off for zero or negative
  // settings.
  constexpr float Epsilon = std::numeric_limits<float>::min();
  if (!_scroll || MarginSize <= Epsilon || ElasticSpeed <= Epsilon || !CanCorrectPosition()) return;
  const float k = ElasticSpeed * FrameTime::Delta();
  float p = _scroll->NormalizedPosition();
  const float start = p;
  // Covers a share k of the way back to the margin. With a margin of 0.025, a speed of 20 and a
  // frame of 0.02 s, k is 0.4 and a position of 0 moves to 0.01.
  if (p < MarginSize) p += k * (MarginSize - p);
  if (p > 1 - MarginSize) p -= k * (p - (1 - MarginSize));
  if (p != start) _scroll->SetNormalizedPosition(p);
}
