/*
 * Flies an object to a world position with tweens that run together: a straight move, vertical
 * hops added on top, and scaling. Durations and heights grow with the distance in canvas units,
 * and JumpMove clears the earlier flight first.
 */
#include "lobby/ui/widgets/jump_move_item_view.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "lobby/ui/hud/lobby_ui_controller.h"

REGISTER_COMPONENT(JumpMoveItemView);

namespace {

// Up and down cancel out, so the hops do not shift the landing point.
void AppendHop(const TweenSequence& hops, Transform& item, float height, float seconds) {
  hops.Append(Tween::Move(item, {0, height, 0}, seconds / 2).Additive().SetEase(Ease::OutCubic))
      .Append(Tween::Move(item, {0, -height, 0}, seconds / 2).Additive().SetEase(Ease::InCubic));
}

}  // namespace

void JumpMoveItemView::Describe(Fields& f) { f("SpawnEffect", _goSpawnEffect); }

void JumpMoveItemView::JumpMove(Vector3 worldPos, Action<> onComplete) {
  StopMove();
  Transform& item = GetTransform();
  const Vector3 way = worldPos - item.Position();
  const float unit = LobbyUIController::CanvasScale();
  // 0 at 140 canvas units and 1 at 1400, giving move times of 0.56875 and 1.25 seconds; nearer
  // targets go slightly negative.
  const float reach = (std::hypot(way.x, way.y, way.z) / unit - 140) / 1260;
  const float moveTime = 0.56875f + 0.68125f * reach;
  const float scaleTime = 0.75f * moveTime;
  const float hopTime = std::min(scaleTime, 0.7125f);

  Tween::Move(item, way, moveTime).Additive().OnComplete(this, [this, onComplete] {
    GetTransform().SetLocalScale(1);
    onComplete();
  });
  if (_goSpawnEffect) Tween::After(item, 0.75f * moveTime, {this, [this] { _goSpawnEffect->SetActive(true); }});
  Tween::Scale(item, 1, scaleTime).From(Vector3::All(0.25f));

  const float height = unit * (150 * reach + 100);
  const TweenSequence hops(item);
  AppendHop(hops, item, height, hopTime);
  // At reach 1, 0.9375 - 0.7125 leaves 0.225 seconds for a second hop a sixth as high; at reach 0
  // nothing is left.
  if (scaleTime - hopTime > 0.1f) AppendHop(hops, item, reach * height / 6, scaleTime - hopTime);

  TweenSequence(item)
      .Append(Tween::Scale(item, 1.5f, hopTime / 2).SetEase(Ease::OutCubic))
      .Append(Tween::Scale(item, 1, hopTime / 2).SetEase(Ease::InCubic))
      .Append(Tween::PunchScale(item, Vector3::All(0.15f), moveTime - scaleTime, {.Vibrato = 1}));
}

void JumpMoveItemView::StopMove() {
  if (_goSpawnEffect) _goSpawnEffect->SetActive(false);
  Tween::KillOn(GetTransform());
}
