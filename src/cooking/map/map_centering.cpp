/*
 * Moves the map camera to a level, cafe, factory or plain position, and settles which request wins
 * when several come in one frame. The static calls look up the map's component and forward to its
 * CenterSelf methods, which find a target x and end in the five-argument CenterSelfToTrans. That
 * method compares reasons, clamps the target, then jumps or glides. The accepted reason is held in
 * _curReason until OnLateUpdate clears it.
 */
#include "cooking/map/map_centering.h"

#include "base/fields.h"
#include "cooking/map/grind_level.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/world/cafe.h"
#include "cooking/map/world/factory.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Map_Centering);

namespace {

// Empty when no such component is found; the static calls then do nothing, or return an empty Ref
// or 0.
Ref<Map_Centering> Current() { return FindComponent<Map_Centering>(); }

}  // namespace

void Map_Centering::Describe(Fields& f) {
  f("CenterOnStart", CenterOnStart);
  f("CenteringEnabled", CenteringEnabled);
  f("StartPosition", StartPosition);
}

void Map_Centering::OnWake() { _camera_scroll = GetComponent<Scroll_Camera>(); }

void Map_Centering::OnStart() {
  // Uses InitNavigation, the lowest reason that can pass, so another feature's request with a
  // higher reason in the same frame overrides it.
  if (CenterOnStart) CenterToStartPosition();
}

// Keeps the camera's present height and glides for one second unless forced.
void Map_Centering::CenterSelfToTrans(float x, Reasons reason, bool force) {
  if (_camera_scroll) CenterSelfToTrans(x, _camera_scroll->PositionY(), reason, force, 1);
}

void Map_Centering::CenterSelfToTrans(float x, float y, Reasons reason, bool force, float duration) {
  // An equal reason loses too, so the first of two equals stands, and None never passes. After
  // Tutorial is accepted, Recommendation or a second Tutorial is refused in that frame, but Task
  // replaces it. The check precedes StopSelf, so a refused request leaves a running glide alone.
  if (!_camera_scroll || reason <= _curReason || !CenteringEnabled) return;
  StopSelf();
  if (!_camera_scroll->Controller)
    return Log::TraceError(Tag_Cooking_Log::CityMap, "Map_Centering. No camera scroll controller!");
  // Clamped before the move starts, so a glide eases towards the point where it will really stop.
  const Vector2 target = _camera_scroll->ClampPosition(x, y);
  if (force) {
    _camera_scroll->ForcePosition(target, true);
  } else {
    const Ref<Scroll_Camera> camera = _camera_scroll;
    const Vector2 from = camera->Position();
    _curTween = Tween::Value(this, Vector3{from.x, from.y, 0}, Vector3{target.x, target.y, 0}, duration,
                             {this,
                              [camera](Vector3 value) {
                                if (camera) camera->SetPosition(value.XY());
                              }})
                    .SetEase(Ease::InOutQuint);
  }
  _curReason = reason;
}

// The returned node says that the level was found, not that the camera moved: the request may
// still have been refused for its reason.
Ref<Level> Map_Centering::CenterSelfToNormalLevel(const LevelId& level, float offset, Reasons reason, bool force) {
  for (const Ref<Level>& node : Level::Instances()) {
    if (node->GetLevelId() != level) continue;
    CenterSelfToTrans(node->GetTransform().Position().x + offset, reason, force);
    return node;
  }
  return {};
}

Ref<GrindLevel> Map_Centering::CenterSelfToGrindLevel(const LevelId& level, float offset, Reasons reason, bool force) {
  for (const Ref<GrindLevel>& node : GrindLevel::Instances()) {
    if (node->GetLevelId() != level) continue;
    CenterSelfToTrans(node->Center().x + offset, reason, force);
    return node;
  }
  return {};
}

Ref<Cafe> Map_Centering::CenterSelfToCafe(const RegionId& region, float offset, Reasons reason, bool force) {
  const Ref<Cafe> cafe = MapStarter::FindCafeForRegion(region);
  // The cafe's own offset and the caller's add up: a cafe at x 300 with CenterOffset 40 and an
  // offset of -10 asks for 330, before clamping.
  if (cafe) CenterSelfToTrans(cafe->GetTransform().Position().x + cafe->CenterOffset + offset, reason, force);
  return cafe;
}

void Map_Centering::CenterSelfToLevel(const LevelId& level, float offset, Reasons reason, bool force) {
  // The two calls return different Ref types, so both are cast to void to let the conditional
  // expression compile.
  level.IsGrindLevel() ? void(CenterSelfToGrindLevel(level, offset, reason, force))
                       : void(CenterSelfToNormalLevel(level, offset, reason, force));
}

// On the bakery's own point, without offset.
void Map_Centering::CenterSelfToFactory(Reasons reason, bool force) {
  const Ref<Factory> factory = MapStarter::FindFirstFactory();
  if (!factory) return;
  const Transform& point = factory->MapCenteringDummy ? *factory->MapCenteringDummy : factory->GetTransform();
  CenterSelfToTrans(point.Position().x, reason, force);
}

// Looks the camera up itself if OnWake has not set it yet. A result of 0 can mean either no camera
// or a camera at 0.
float Map_Centering::GetSelfCameraPosition() {
  if (!_camera_scroll) _camera_scroll = GetComponent<Scroll_Camera>();
  return _camera_scroll ? _camera_scroll->PositionX() : 0;
}

// Leaves _curReason as it is, so after a stop, lower reasons are still refused until the frame's
// late update.
void Map_Centering::StopSelf() {
  _curTween.Kill();
  _curTween = {};
}

void Map_Centering::CenterToTrans(float x, Reasons reason, bool force) {
  if (const Ref<Map_Centering> centering = Current()) centering->CenterSelfToTrans(x, reason, force);
}

void Map_Centering::CenterToFactory(Reasons reason, bool force) {
  if (const Ref<Map_Centering> centering = Current()) centering->CenterSelfToFactory(reason, force);
}

void Map_Centering::CenterToLevel(const LevelId& level, float offset, Reasons reason, bool force) {
  if (const Ref<Map_Centering> centering = Current()) centering->CenterSelfToLevel(level, offset, reason, force);
}

Ref<Cafe> Map_Centering::CenterToCafe(const RegionId& region, float offset, Reasons reason, bool force) {
  const Ref<Map_Centering> centering = Current();
  return centering ? centering->CenterSelfToCafe(region, offset, reason, force) : Ref<Cafe>();
}

float Map_Centering::GetCameraPosition() {
  const Ref<Map_Centering> centering = Current();
  return centering ? centering->GetSelfCameraPosition() : 0;
}
