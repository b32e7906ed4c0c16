/*
 * Limits how wide the game's picture gets: on a screen wider than the maximum ratio it narrows the
 * camera's viewport and adds a second camera that paints the sides black. The component looks for
 * a camera on each update until it has one, then fits it again whenever the screen size changes.
 * Camera and ratio live in shared state, from which the static functions work out the visible area
 * and pointer positions. A separate component gives a canvas its camera.
 */
#include "utils/cooking/utility_aspect.h"

#include <limits>

#include "base/math.h"
#include "base/singleton.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Utility_Aspect);
REGISTER_COMPONENT(Setup_Canvas_Camera);

namespace {

/// Outlives the scenes; each new component starts it afresh.
struct AspectState {
  float MaxAspectRatio = 1.7777778f;
  Ref<Camera> Cam;
  Ref<Camera> BackgroundCam;
  Vector2 FittedSize;
  bool CameraHasChanged = false;
};

AspectState& State() { return Global<AspectState>(); }

Ref<Camera> CreateBackgroundCam() {
  const Ref<Camera> camera = SceneObject::Create("BackgroundCam")->AddComponent<Camera>();
  camera->SetMain(false);
  // The lowest depth draws it before the other cameras, and the empty culling mask leaves nothing
  // but its black background.
  camera->SetDepth(static_cast<float>(std::numeric_limits<int>::min()));
  camera->SetBackground(Color::Black());
  camera->SetCullingMask(0);
  return camera;
}

}  // namespace

float& Utility_Aspect::MaxAspectRatio() { return State().MaxAspectRatio; }

void Utility_Aspect::OnUpdate() {
  // SetCamera raises this flag, so listeners hear of a new fit on the next update, not in the
  // middle of the fitting.
  if (State().CameraHasChanged) {
    EventManager::Fire(Camera_HasChanged{});
    State().CameraHasChanged = false;
  }
  if (!_inited) {
    TryInit();
  } else if (State().FittedSize != Screen::Size()) {
    SetCamera();
  }
}

void Utility_Aspect::TryInit() {
  State().FittedSize = {};
  const Ref<Camera> own = GetComponent<Camera>();
  State().Cam = own ? own : Camera::Main();
  if (!State().Cam) return;
  _inited = true;
  // Must come before SetCamera, which reads the shared ratio.
  MaxAspectRatio() = _maxAspectRatio;
  SetCamera();
}

void Utility_Aspect::SetCamera() {
  AspectState& state = State();
  // Stored before the camera check, so that a missing camera does not cause a new attempt on every
  // update.
  state.FittedSize = Screen::Size();
  if (!state.Cam) return;

  const float ratio = state.FittedSize.x / state.FittedSize.y;
  if (ratio <= state.MaxAspectRatio) {
    state.Cam->SetViewport({0, 0, 1, 1});
    if (state.BackgroundCam) std::exchange(state.BackgroundCam, nullptr)->DestroyObject();
  } else {
    // On 2400 by 1080 the ratio is 2.22, so the share is 0.8 and the viewport starts at 0.1,
    // leaving a tenth of the width on each side.
    const float share = state.MaxAspectRatio / ratio;
    state.Cam->SetViewport({(1 - share) * 0.5f, 0, share, 1});
    if (!state.BackgroundCam) state.BackgroundCam = CreateBackgroundCam();
  }
  state.CameraHasChanged = true;
}

Rect Utility_Aspect::ScreenRect() {
  const Rect share = State().Cam ? State().Cam->Viewport() : Rect{0, 0, 1, 1};
  const Vector2 screen = Screen::Size();
  // Turns viewport fractions into pixels: the same screen gives x 240 and width 1920.
  return {share.x * screen.x, share.y * screen.y, share.width * screen.x, share.height * screen.y};
}

int Utility_Aspect::ScreenWidth() { return Math::ToInt(ScreenRect().width); }
int Utility_Aspect::ScreenHeight() { return Math::ToInt(ScreenRect().height); }
int Utility_Aspect::XOffset() { return Math::ToInt(ScreenRect().x); }
int Utility_Aspect::YOffset() { return Math::ToInt(ScreenRect().y); }

Vector2 Utility_Aspect::MousePosition() {
  // Counts from the corner of the visible area, so a pointer over the left bar has a negative x.
  return Input::PointerPosition() - Vector2Int{XOffset(), YOffset()}.ToFloat();
}

Vector2 Utility_Aspect::GuiMousePosition() {
  const Rect area = ScreenRect();
  const Vector2 pointer = Input::PointerPosition();
  // Flips y and holds the point inside the visible area, but still counts from the screen's edge,
  // unlike MousePosition.
  return {Math::Clamp(pointer.x, area.x, area.Max().x),
          Math::Clamp(Screen::Size().y - pointer.y, area.y, area.Max().y)};
}

void Setup_Canvas_Camera::OnStart() {
  const Ref<Canvas> canvas = GetComponent<Canvas>();
  // A camera already assigned to the canvas is kept.
  if (canvas && !canvas->WorldCamera()) canvas->SetWorldCamera(Camera::Main());
}
