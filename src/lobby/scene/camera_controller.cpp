/*
 * Steers the lobby camera by placing the targets that its rig follows, and by raising the rig's
 * smoothness for a moment so that the view glides to the new place. At start it restores the saved
 * place and then heads for the current city. Pan locks and hidden quest marks are held as sets of
 * names, so that independent callers can overlap without undoing each other. Tweens and timers are
 * cancelled before they are replaced, since a leftover one would write over the new state. Two
 * small components at the end let scene objects use the same controller.
 */
#include "lobby/scene/camera_controller.h"

#include "base/frame_time.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/scene_name.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/camera_rig/camera_letterbox.h"
#include "engine/camera_rig/camera_pan_zoom.h"
#include "engine/camera_rig/camera_rig.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "lobby/data/rows/map_data.h"
#include "lobby/map/map_tables.h"
#include "lobby/scene/scene_game.h"

REGISTER_COMPONENT(CameraController);

namespace {

/// The quest marks, which the camera hides as a whole.
const ObjectLayer MarkLayer{"GameMark", 9};

// Reads text such as "(3.5, -2, 0)" into x = 3.5, y = -2, z = 0. A part that is missing or is not
// a number leaves its axis as a default vector has it, and parts after the third are ignored.
Vector3 ParseVector(std::string text) {
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  const std::vector<std::string> parts = Strings::Split(text, ',');
  Vector3 v;
  float* axes[] = {&v.x, &v.y, &v.z};
  for (size_t i = 0; i < 3 && i < parts.size(); ++i) {
    if (const auto number = Strings::TryParseFloat(Strings::Trim(parts[i]))) *axes[i] = *number;
  }
  return v;
}

}  // namespace

void CameraController::Describe(Fields& f) {
  f("mapCamera", mapCamera).Required();
  f("cameraLetterbox", cameraLetterbox);
  f("MoveSmoothness", MoveSmoothness);
  f("MoveDuration", MoveDuration);
}

CameraController* CameraController::Main() {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  return lobby && lobby->cameraManager ? lobby->cameraManager.Get() : nullptr;
}

float CameraController::GetScreenSize() {
  const CameraController* main = Main();
  return main ? main->CameraSize() : 7;
}

Camera& CameraController::GetCamera() const { return mapCamera->GetCamera(); }

float CameraController::CameraHeight() const { return GetCamera().PixelRect().height; }

float CameraController::CameraSize() const { return GetCamera().OrthographicSize(); }

// Null when there is no rig or the rig has no such component, so callers must check the result.
CameraPanZoom* CameraController::Extension() const {
  return mapCamera ? mapCamera->GetComponent<CameraPanZoom>().Get() : nullptr;
}

void CameraController::OnWake() {
  // Taken before any glide changes it, because this is the value that every glide returns to.
  _baseSmoothness = mapCamera->HorizontalSmoothness;
  // Replaces the field's initial value with the size the camera really has on waking.
  DefaultCameraValue = CameraSize();
  _zoomValue = 7;
  if (CameraPanZoom* pan = Extension()) pan->ZoomChanged.Add(this, [this](float size) { _zoomValue = size; });
}

void CameraController::OnUpdate() {
  if (mapCamera && mapCamera->Manual) {
    mapCamera->Move(mapCamera->IgnoreTimeScale ? FrameTime::UnscaledDelta() : FrameTime::Delta());
  }
}

Ref<Transform> CameraController::GetTarget() const {
  return mapCamera && !mapCamera->Targets.empty() ? mapCamera->Targets.front() : nullptr;
}

// The order matters: the saved place is applied first, then the save controller is told, and only
// then does the move to the city start, without being waited for.
Task<> CameraController::Init() {
  co_await Wait::Until([] { return Scenes::Active().Name() == SceneName::GameScene && EventSystem::Current(); },
                       SceneGame::CancellationToken())
      .SuppressCancellation();
  // A cancelled wait ends without an error here, so the token must be asked again before the scene
  // is touched.
  if (SceneGame::CancellationToken().IsCancellationRequested()) co_return;
  if (const auto& user = UserData::Instance(); user && !user->CameraPosition.empty()) {
    const Vector3 saved = ParseVector(user->CameraPosition);
    // A place equal to the default vector counts as none saved.
    if (saved != Vector3()) {
      MoveToByCustomary(saved);
      // A saved place is where the player left it: no glide across the map at start.
      mapCamera->SnapToTargets();
    }
  }
  // Told even when no place was restored, since this stands outside the check for a saved one.
  if (auto* saves = UserProfileSaveController::Instance()) saves->CameraPlaceTaken();
  AsyncMoveToLatestMapPosition().Forget();
}

Task<> CameraController::AsyncMoveToLatestMapPosition() {
  co_await Wait::Until([] { return static_cast<bool>(Controller_Progress::Instance()); }, DestroyToken())
      .SuppressCancellation();
  // Also covers a wait cut short by the destruction of this object, when the progress controller
  // may still be absent.
  if (!Controller_Progress::Instance()) co_return;
  MoveToCity(Controller_Progress::Instance()->CurrentCityName());
}

// Goes from the city to its first quest, from the quest to its area group, and from there to the
// first map row of that group. Later rows with the same key are not looked at, and without a
// matching row nothing happens.
void CameraController::MoveToCity(const std::string& city) {
  const GameData::QuestData* quest = FirstQuestOfCity(city);
  const std::string key = quest ? QuestAreaGroupOf(*quest) : std::string();
  for (const GameData::MapData& row : GameData::All<GameData::MapData>()) {
    if (row.AreaGroupKey != key) continue;
    if (const Ref<SceneGame> lobby = SceneGame::Instance()) lobby->CheckAndLoadSceneGame(key, row.MoveObjIndex);
    break;
  }
}

void CameraController::MoveTo(const Ref<Transform>& target, Vector3 offset) {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  if ((lobby && lobby->Test_CameraOff) || !target) return;
  // Starts the glide: smoothness jumps to MoveSmoothness and eases back over MoveDuration, by
  // default from 1.5 in 0.75 seconds.
  SetSmoothness(MoveSmoothness, MoveDuration);
  for (const Ref<Transform>& t : mapCamera->Targets) {
    if (t) t->SetPosition(target->Position() + offset);
  }
}

void CameraController::MoveTo(Vector3 offset) {
  if (const Ref<Transform> first = GetTarget()) MoveTo(first, offset);
}

// Takes a position in the world and gives it to every live target. Nothing moves if the first
// target is gone or the camera is switched off for testing.
void CameraController::MoveToByCustomary(Vector3 position) {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  if ((lobby && lobby->Test_CameraOff) || !GetTarget()) return;
  SetSmoothness(MoveSmoothness, MoveDuration);
  for (const Ref<Transform>& t : mapCamera->Targets) {
    if (t) t->SetPosition(position);
  }
}

bool CameraController::IsVisible(const Ref<Transform>& target) const {
  if (!target) return false;
  const Rect view = GetCamera().WorldRect();
  // An object with a sprite counts as visible as soon as its bounds touch the view; one without is
  // judged by its position alone.
  if (const Ref<SpriteRenderer> renderer = target->GetComponent<SpriteRenderer>()) {
    return view.Overlaps(renderer->WorldBounds());
  }
  const Vector3 at = target->Position();
  return view.Contains({at.x, at.y});
}

void CameraController::SetTarget(const Ref<Transform>& target) {
  for (const Ref<Transform>& t : mapCamera->Targets) {
    if (!t) continue;
    t->SetParent(target, true);
    // Cleared only under a parent, where it puts the target right on the followed object. With no
    // parent, the local position is the world position, and clearing it would send the camera to
    // the origin.
    if (target) t->SetLocalPosition({});
    t->SetLocalScale(1);
    t->SetLocalAngles({});
  }
}

// Measured from the first live target, not from the camera, which may still be gliding there. With
// no live target the result is 0.
float CameraController::GetDistance(Vector3 position) const {
  for (const Ref<Transform>& t : mapCamera->Targets) {
    if (t) return (t->Position() - position).Length();
  }
  return 0;
}

Vector3 CameraController::WorldToScreenPoint(Vector3 position) const { return GetCamera().WorldToScreen(position); }

void CameraController::ZoomTo(float size) {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  if (lobby && lobby->Test_CameraOff) return;
  // Two thirds of the move time: 0.75 * 2 / 3 gives 0.5 seconds with the default.
  mapCamera->ZoomTo(size, MoveDuration * 2 / 3, Ease::InSine);
}

void CameraController::AllowPanAndZoom(const std::string& name, bool onOff) {
  CameraPanZoom* pan = Extension();
  if (!pan) return;
  if (!onOff) {
    // A set of names, so locking twice under one name still needs only one release.
    _panStack.Add(name);
    pan->AllowPan = pan->AllowZoom = false;
    return;
  }
  _panStack.Remove(name);
  // With locks "a" and "b" held, releasing "a" ends here, and only the release of "b" gives
  // control back.
  if (!_panStack.empty()) return;
  pan->AllowPan = pan->AllowZoom = true;
}

void CameraController::SetSmoothness(float value, float duration) {
  // Must come before the new value is set: the old tween's kill handler puts the smoothness back
  // to its base and would wipe out the start of this glide.
  _smoothnessTweener.Kill();
  SetSmoothness(value);
  _smoothnessTweener =
      Tween::Value(this, value, _baseSmoothness, duration, Action<float>(this, [this](float v) { SetSmoothness(v); }))
          .SetEase(Ease::OutCubic)
          .OnComplete(this, [this] { ResetSmoothness(); })
          .OnKill(this, [this] { ResetSmoothness(); });
}

void CameraController::SetSmoothness(float value) {
  mapCamera->HorizontalSmoothness = value;
  mapCamera->VerticalSmoothness = value;
}

void CameraController::SetBoundariesOff(float duration) {
  const Ref<CameraBounds> bounds = mapCamera->GetComponent<CameraBounds>();
  if (!bounds) return;
  // Without this, an earlier timer would bring the bounds back too soon: off for 2 seconds, then
  // after 1 second off for 3 more, they must return at 4 and not at 2.
  _boundariesTimer.Cancel();
  bounds->SetEnabled(false);
  _boundariesTimer = EnableBoundsLater(duration);
}

Task<> CameraController::EnableBoundsLater(float seconds) {
  co_await Wait::Seconds(seconds);
  // Looked up again after the wait, as the component may have gone in the meantime.
  if (const Ref<CameraBounds> bounds = mapCamera->GetComponent<CameraBounds>()) bounds->SetEnabled(true);
}

void CameraController::SetLetterBox(float duration) {
  // The flag is set even when there is no letterbox, and a second call while it is on leaves the
  // running tween alone.
  if (std::exchange(_isLetterBox, true) || !cameraLetterbox) return;
  // Stops a closing tween, whose completion would otherwise switch the letterbox off while it
  // opens.
  _letterBoxTweener.Kill();
  cameraLetterbox->SetEnabled(true);
  cameraLetterbox->Amount = 0;
  _letterBoxTweener =
      Tween::Value(this, 0, 0.06f, duration, Action<float>(this, [this](float v) { cameraLetterbox->Amount = v; }));
}

void CameraController::ResetLetterBox(float duration) {
  if (!std::exchange(_isLetterBox, false) || !cameraLetterbox) return;
  _letterBoxTweener.Kill();
  // Starts from the present amount, so a letterbox interrupted at 0.03 closes from 0.03 without a
  // jump. It is switched off only once it has closed.
  _letterBoxTweener = Tween::Value(this, cameraLetterbox->Amount, 0, duration,
                                   Action<float>(this, [this](float v) { cameraLetterbox->Amount = v; }))
                          .OnComplete(this, [this] { cameraLetterbox->SetEnabled(false); });
}

void CameraController::PushQuestArrow(const std::string& key) {
  _markStack.Add(key);
  TryQuestArrow(false);
}

void CameraController::PopQuestArrow(const std::string& key) {
  _markStack.Remove(key);
  // The marks return only when the last key is gone.
  if (_markStack.empty()) TryQuestArrow(true);
}

void CameraController::TryQuestArrow(bool onOff) {
  // Needed because the mask below is toggled, not set: a repeated call with the same state would
  // flip the marks the wrong way.
  if (_isQuestArrowOn == onOff) return;
  _isQuestArrowOn = onOff;
  Camera& camera = GetCamera();
  // Flips the single bit of the marks' layer and leaves the other layers as they are. The flag and
  // the mask stay in step only while nothing else changes that bit.
  camera.SetCullingMask(camera.CullingMask() ^ (1u << MarkLayer.Index));
}

REGISTER_COMPONENT(CameraFollowObj);
REGISTER_COMPONENT(CameraMoveObj);

void CameraFollowObj::DescribeOperations(Operations& op) { op("Follow", &CameraFollowObj::Follow); }

void CameraFollowObj::Follow(bool onOff) {
  // Turning it off detaches the camera's targets from whatever object they ride on, not just from
  // this one.
  if (CameraController* camera = CameraController::Main()) camera->SetTarget(onOff ? &GetTransform() : nullptr);
}

void CameraMoveObj::DescribeOperations(Operations& op) { op("MoveToHere", &CameraMoveObj::MoveToHere); }

void CameraMoveObj::MoveToHere() {
  if (CameraController* camera = CameraController::Main()) camera->MoveTo(&GetTransform(), offset);
}
