/*
 * Keeps at most one pooled hand pointing at a target and reuses it when Spawn is called again.
 * Spawn finds a canvas, takes a hand from the pool if none is live, and passes the placement to
 * SetClick, which waits for the end of the frame before it shows the hand and starts its tween.
 * From then on OnLateUpdate tracks the target. Live() is the shared reference behind all of this:
 * Despawn empties it and returns the hand to the pool.
 */
#include "lobby/guide/guide_hand_click.h"

#include "base/message_broker.h"
#include "base/singleton.h"
#include "base/task.h"
#include "engine/content/resources.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/board_events.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "utils/lobby/app_view_utils.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(GuideHandClick);

namespace {

struct LiveHand {
  Ref<GuideHandClick> hand;
};

Ref<GuideHandClick>& Live() { return Global<LiveHand>().hand; }

}  // namespace

void GuideHandClick::Spawn(const Ref<Transform>& target, std::string id, float offsetX, float offsetY, float angle,
                           bool isOffset, float buttonX, float buttonY, bool isMove) {
  // Without a target nothing changes, and a hand already up stays where it is.
  if (!target) return;
  // A map object has no canvas: the hand then goes over the lobby's interface and follows it through the camera.
  Ref<Canvas> canvas = Canvas::RootOf(*target);
  if (!canvas) {
    const auto hud = LobbyUIController::Instance();
    if (hud) canvas = Canvas::RootOf(hud->GetTransform());
  }
  if (!canvas) return;
  if (!Live()) {
    // A guide without its hand still runs; the content check reports the missing template.
    const Ref<SceneObject> original = GetPrefab();
    if (!original) return;
    Live() = ObjectPool::Spawn(*original, &canvas->GetTransform())->GetComponent<GuideHandClick>();
    if (!Live()) return;
  }
  // Above everything else on its canvas.
  Live()->GetTransform().SetAsLastSibling();
  const Vector3 slideBy(AppUtils::GetRelativeScreenX(*canvas, buttonX), AppUtils::GetRelativeScreenY(*canvas, buttonY),
                        0);
  const Vector3 offset = isOffset ? Vector3(offsetX, offsetY, 0)
                                  : Vector3(AppUtils::GetRelativeScreenX(*canvas, offsetX),
                                            AppUtils::GetRelativeScreenY(*canvas, offsetY), 0);
  Live()->SetClick(target, std::move(id), offset, slideBy, angle, isMove).Forget();
}

void GuideHandClick::Despawn() {
  // The reference is emptied before the object goes back, so IsShow is already false while the
  // hand is being disabled, and a second call does nothing.
  if (const Ref<GuideHandClick> hand = std::exchange(Live(), nullptr)) ObjectPool::Despawn(hand->GetObject());
}

bool GuideHandClick::IsShow() { return bool(Live()); }

std::string GuideHandClick::ShowId() { return Live() ? Live()->_id : std::string(); }

Ref<SceneObject> GuideHandClick::GetPrefab() { return Resources::Load(Template); }

void GuideHandClick::Describe(Fields& f) {
  f("Hand", _hand).Required();
  f("Image", _image).Required();
}

void GuideHandClick::OnEnable() {
  using MessageBroker::Receive;
  _watch = Streams::AnyOf(Receive<ItemBeginMove>(), Receive<ItemOnTheMove>(), Receive<UIViewPush>(),
                          Receive<UIViewPop>(), ScreenController::Instance()->ScreenState().Skip(1))
               .Subscribe(this, [] { Despawn(); });
  // A pooled hand can come back with an earlier fade on its image, so that is stopped and the
  // alpha starts from 0.
  Tween::KillOn(_image.Get());
  _image->SetAlpha(0);
  Tween::Fade(_image, 1, 0.25f);
}

void GuideHandClick::OnDisable() {
  _watch.Dispose();
  Tween::KillOn(_hand.Get());
  // Also the signal for a SetClick still waiting for the end of the frame: it finds no target and
  // leaves the hand hidden.
  _target = nullptr;
}

void GuideHandClick::OnLateUpdate() {
  if (!_target) return;
  if (!_target->GetObject().IsActiveInHierarchy()) return Despawn();
  // A sliding hand is moved by its tween, and setting the position here would undo that in each
  // frame.
  if (!_isMove) _hand->SetPosition(HandPosition());
  _hand->SetLocalAngle(_angle);
}

Task<> GuideHandClick::SetClick(Ref<Transform> target, std::string id, Vector3 offset, Vector3 slideBy, float angle,
                                bool isMove) {
  _isMove = isMove;
  _angle = angle;
  _slideBy = slideBy;
  _offset = offset;
  _target = std::move(target);
  _hand->GetObject().SetActive(false);
  // For a sliding hand this is where the slide begins, since OnLateUpdate does not place it.
  const Vector3 position = HandPosition();
  co_await Wait::EndOfFrame();
  // The hand may have been despawned during the wait.
  if (!_target) co_return;
  _hand->GetObject().SetActive(true);
  _hand->SetPosition(position);
  _id = std::move(id);
  SetHand();
}

void GuideHandClick::SetHand() {
  if (!_target) return;
  // A reused hand may still be pulsing or sliding for its last target, so its tween is killed and
  // its scale reset first.
  Tween::KillOn(_hand.Get());
  _hand->SetLocalScale(1);
  if (_isMove) {
    // The owner is set so that KillOn(_hand) also finds this endless tween.
    Tween::Move(_hand, _target->Position() + _slideBy, 1).SetEase(Ease::InOutSine).SetLoops(-1).SetOwner(_hand.Get());
    return;
  }
  // One round takes 0.25 + 0.25 + 0.75 = 1.25 seconds.
  TweenSequence(_hand.Get())
      .Append(Tween::Scale(_hand, 0.8f, 0.25f))
      .Append(Tween::Scale(_hand, 1.f, 0.25f))
      .AppendInterval(0.75f)
      .SetLoops(-1);
}

Vector3 GuideHandClick::HandPosition() const {
  if (!_target) return {};
  // A target on a canvas is used at its own position. A map object goes through the main camera to
  // a screen point, then back to a world point for the hand; without a camera the result is the
  // origin.
  if (Canvas::RootOf(*_target)) return _target->Position() + _offset;
  const auto camera = Camera::Main();
  if (!camera) return {};
  const Vector3 screen = camera->WorldToScreen(_target->Position());
  return Canvas::ScreenToWorld(_hand->GetTransform(), {screen.x, screen.y}) + _offset;
}
