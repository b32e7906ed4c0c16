/*
 * Plays the flights that show rewards travelling to their places on the screen. FlyUE makes
 * throwaway icons on bezier curves, while the single-image flights borrow an image from Pool,
 * place it, and let Fly move it, shrink it and hand it back under the same key. Flights meant for
 * the lobby can be queued and are played on the OnLobby event. Targets are looked up when a flight
 * is set up, and a missing one is replaced by the top middle of the screen in PositionOf.
 */
#include "lobby/ui/rewards/ui_event_handle_manage.h"

#include <array>

#include "cooking/utils/view_behaviours.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"
#include "engine/tween/tween.h"
#include "events/level_events.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/debug.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/hud/top_hud_view.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/store_bubble.h"
#include "utils/cooking/bezier_flights.h"
#include "utils/lobby/app_animation_utils.h"
#include "utils/lobby/app_common_utils.h"

REGISTER_COMPONENT(UIEventHandleManage);

namespace {

constexpr const char* PiggyImage = "VipPiggyImage";
constexpr const char* PlainImage = "Effect_Image";
constexpr const char* TicketImage = "LevelTicketImage";

constexpr int MaxIconsForRow = 6;
constexpr float IconGap = 0.05f;
constexpr float IconFlightSeconds = 0.9f;
constexpr Vector3 PiggyBankSlot{38.8f, 313.3f, 0};

/// A kitchen has no lobby HUD; there things leave by the top of the screen.
Vector3 PositionOf(const Ref<Transform>& target) {
  return target ? target->Position() : Vector3(Screen::Size().x / 2, Screen::Size().y, 0);
}

// Returns null when there is no HUD or no coin view, which PositionOf then turns into a point on
// the screen. Any kind other than coins, lives and boosters goes to the jewel target.
Ref<Transform> TargetOf(std::string_view kind) {
  if (kind == "Coins") {
    const auto hud = TopHudController::Instance();
    const Ref<TopHudView> coins = hud ? hud->TopUI().GetOr(TopUIType::Coin) : nullptr;
    return coins ? &coins->GetTransform() : nullptr;
  }
  if (kind == "Lives") return GetEffectController::GetTarget(BubbleTarget::Lives);
  return GetEffectController::GetTarget(kind == "Boosters" ? BubbleTarget::Cook : BubbleTarget::Jewel);
}

Vector3 Jittered(Vector3 point, float reach) {
  point.x += Jitter::Range(-reach, reach);
  point.y += Jitter::Range(-reach, reach);
  return point;
}

/// How wide a transform shows on the screen, in pixels.
float ScreenWidth(Transform& at) {
  const std::array<Vector3, 4> corners = at.WorldCorners();
  // The absolute difference keeps the width positive for a mirrored transform as well.
  return std::abs(Canvas::WorldToScreen(at, corners[2]).x - Canvas::WorldToScreen(at, corners[1]).x);
}

Vector3 OnScreen(Vector3 point) {
  const auto camera = Camera::Main();
  return camera ? camera->WorldToScreen(point) : point;
}

}  // namespace

UIEventHandleManage::FlyInfo UIEventHandleManage::FlyInfo::CreateCharityFlyInfo() {
  // The lobby controller is dereferenced directly, so this may be called only while the lobby UI
  // exists.
  const auto bar = LobbyUIController::Instance();
  return {.From = {PositionOf(bar->MiddleTop)}, .To = {PositionOf(bar->Charity)}};
}

void UIEventHandleManage::Describe(Fields& f) {
  f("Curve", Curve);
  f("ProgressLevelUp", ProgressLevelUp).Required();
  f("Flights", _transformParent).Required();
  f("Icon", _iconTemplate).Required();
  f("VIPPointSprite", _vipPointSprite);
  f("VIPPointStart", _vipPointTs).Required();
  f("Bubble", _bubble);
}

void UIEventHandleManage::OnWake() {
  MonoSingleton::OnWake();
  // Only the component that became the singleton sets up its pool; a duplicate leaves its own
  // untouched.
  if (Instance() == Ref(this)) Pool.Init(GetTransform());
}

void UIEventHandleManage::OnStart() {
  EventManager::Subscribe(this, &UIEventHandleManage::AddTempReplay);
  EventManager::Subscribe<OnLobby>(this, &UIEventHandleManage::FlyUEOnLobby);
}

// Mirrors OnStart: each subscription made there needs its counterpart here, or events would still
// be sent to a destroyed component.
void UIEventHandleManage::OnDestroy() {
  EventManager::Unsubscribe(this, &UIEventHandleManage::AddTempReplay);
  EventManager::Unsubscribe<OnLobby>(this, &UIEventHandleManage::FlyUEOnLobby);
}

void UIEventHandleManage::AddTempReplay(const Replay_StateChanged& change) {
  if (change.Show) AppCommonUtils::TryAdd(TempReplayLevels, change.RegionId);
}

void UIEventHandleManage::FlyUE(const std::vector<PrizeRow>& types, const Ref<SceneObject>& startObject,
                                Vector3 startPos) {
  if (startObject) {
    startPos = startObject->GetTransform().Position();
    TweenSequence(startObject).Append(Tween::Scale(startObject, 1.3f, 0.5f)).Append(Tween::Scale(startObject, 1, 0.1f));
  }
  // The number of rows also sets the icons per row: three rows give three icons each, nine in all,
  // and ten rows give six each. The launch counter runs on across rows, so with nine icons the
  // last one leaves 0.4 seconds after the first.
  const int iconsForRow = std::min(static_cast<int>(types.size()), MaxIconsForRow);
  int launched = 0;
  for (const PrizeRow& row : types) {
    for (int i = 0; i < iconsForRow; ++i) FlyIcon(row, startPos, IconGap * launched++).Forget();
  }
}

// The row is taken by value because the coroutine outlives the caller's list while it waits for
// its turn.
Task<> UIEventHandleManage::FlyIcon(PrizeRow row, Vector3 start, float delay) {
  if (delay > 0) co_await Wait::Seconds(delay);
  const Ref<SceneObject> icon = Instantiate(_iconTemplate, _transformParent);
  icon->GetComponent<Image>()->SetSprite(row.Icon);

  // It dips below its start before it swings up to the target.
  const auto curve = icon->AddComponent<Controller_Bezier>();
  curve->StartPnt = Jittered(start, 100);
  curve->EndPnt = Jittered(PositionOf(TargetOf(row.TypeStr)), 25);
  curve->EndPnt.z = 0;
  curve->MiddlePnt = {(start.x + curve->EndPnt.x) / 2, curve->StartPnt.y - 200, start.z / 2};
  curve->Play(IconFlightSeconds);

  TweenSequence(icon).Append(Tween::Scale(icon, 1.3f, 0.5f)).Append(Tween::Scale(icon, 0, 0.5f));
  icon->AddComponent<FXDestroy>()->Engage(IconFlightSeconds);
  icon->GetTransform().SetPosition(curve->StartPnt);
}

Ref<SceneObject> UIEventHandleManage::TakeImage(const char* key, Vector3 position, float scale, const Sprite& sprite,
                                                const Ref<Transform>& parent) {
  const Ref<SceneObject> image = Pool.Pop(key, parent);
  Place(image, position, scale, sprite);
  return image;
}

void UIEventHandleManage::Place(const Ref<SceneObject>& image, Vector3 position, float scale, const Sprite& sprite) {
  // The image is switched on last, so that it never shows at its previous place, size or picture.
  // It may therefore still be inactive here, which is why the search for its Image includes
  // inactive children.
  image->GetTransform().SetPosition(position);
  image->GetTransform().SetLocalScale(scale);
  if (sprite) image->GetComponentInChildren<Image>(Inactive::Include)->SetSprite(sprite);
  image->SetActive(true);
}

void UIEventHandleManage::Fly(const char* key, const Ref<SceneObject>& image, Vector3 target, Action<> onArrival,
                              float endScale) {
  // Both tweens run on unscaled time, so a paused or slowed game does not hold up the flight. The
  // arrival hangs on the scale tween alone, so that it is handled once and not per tween. The
  // callback comes before the push, while the image still belongs to this flight.
  Tween::Move(image, target, 1).SetEase(Ease::InOutSine).SetUnscaled();
  Tween::Scale(image, endScale, 1).SetEase(Ease::InOutSine).SetUnscaled().OnKill(this, [=, this] {
    onArrival();
    if (image) Pool.Push(key, image);
  });
}

// The key is kept as a bare pointer across the wait and the flight, so it must be a constant like
// those at the top. The image swells to 1.5 first and then shrinks to half size as it flies.
Task<> UIEventHandleManage::GrowAndFly(const char* key, Ref<SceneObject> image, Vector3 target) {
  co_await Tween::Scale(image, 1.5f, 1);
  Fly(key, image, target);
}

Task<> UIEventHandleManage::FlyToVipPiggy() {
  if (CookingStatus::IsWinWindowOpen()) co_return;
  const Ref<Transform> piggy = GetEffectController::VipPiggyImage();
  const Ref<LobbyHUDButton> button = piggy ? piggy->GetComponent<LobbyHUDButton>() : nullptr;
  // Remembered so that on arrival the button is hidden again only if this flight brought it out.
  // The canvas added below is likewise taken off on arrival.
  const bool wasHidden = button && !button->IsShowed();
  if (wasHidden) button->Show(0.5f);
  if (piggy) AppCommonUtils::AddCanvas(piggy->GetObject(), true, 50, "Default", false);

  co_await Wait::Seconds(1);
  const Ref<SceneObject> image = TakeImage(PiggyImage, GetTransform().Position(), 1);
  Fly(PiggyImage, image, PiggyBankSlot, [=] {
    if (wasHidden && button) button->Hide({}, 0.5f);
    if (piggy) AppCommonUtils::RemoveCanvas(piggy->GetObject());
    // Fly has shrunk the image to half size, so it is set back to full size before it returns to
    // the pool.
    if (image) image->GetTransform().SetLocalScale(1);
  });
}

void UIEventHandleManage::FlyToLevelEnd(const Sprite& sprite, Vector3 from, Vector3 to, float fromWidth) {
  const Ref<SceneObject> image = TakeImage(PlainImage, OnScreen(from), 1, sprite);
  // Shrunk to the icon it copies, and halved on the way as every flight is.
  const Ref<Image> picture = image->GetComponentInChildren<Image>(Inactive::Include);
  // Measured while the image stands at scale 1, as TakeImage has just placed it; a later
  // measurement would include the new scale. An image 120 pixels wide that copies an icon of 60
  // leaves at scale 0.5 and lands at 0.25. Without a usable width it leaves at 1.
  const float own = picture ? ScreenWidth(picture->GetTransform()) : 0;
  const float scale = fromWidth > 0 && own > 0 ? fromWidth / own : 1;
  image->GetTransform().SetLocalScale(scale);
  Fly(PlainImage, image, OnScreen(to), {}, 0.5f * scale);
}

void UIEventHandleManage::FlysToLevelEnd(const FlyInfo& flights) {
  for (size_t i = 0; i < flights.Sprite.size(); ++i) {
    // Both position lists must be at least as long as the sprite list, as at() throws on a missing
    // position.
    FlyToLevelEnd(flights.Sprite[i], flights.From.at(i), flights.To.at(i));
  }
}

void UIEventHandleManage::FlyLevelStar(Vector3 start) {
  // The star's reward is paid before it flies: a flight that cannot be set up is logged and gives its image back.
  Ref<SceneObject> image;
  try {
    image = Pool.Pop(PiggyImage);
    Place(image, start, 1);
    Fly(PiggyImage, image, PositionOf(GetEffectController::JewelImage()));
  } catch (const std::exception& error) {
    if (image) {
      Tween::KillOn(&image->GetTransform());
      Tween::KillOn(image.Get());
      Pool.Push(PiggyImage, image);
    }
    Debug::LogException(error);
  }
}

Task<> UIEventHandleManage::FlyLevelTicket(Vector3 start, Vector3 target, const Ref<Transform>& within) {
  // The image starts at scale 0, so it grows out of nothing at the start point before it leaves.
  return GrowAndFly(TicketImage, TakeImage(TicketImage, start, 0, {}, within), target);
}

Task<> UIEventHandleManage::FlyVIP() {
  return GrowAndFly(PlainImage, TakeImage(PlainImage, _vipPointTs->Position(), 0, _vipPointSprite),
                    PositionOf(GetEffectController::GetTarget(BubbleTarget::VIP)));
}

void UIEventHandleManage::AddFlyUeOnLobby(FlyInfo flights) {
  if (!flights.Sprite.empty()) _lobbyFlyUes.push_back(std::move(flights));
}

void UIEventHandleManage::FlyUEOnLobby() {
  // The queue is emptied before the first flight starts, so each batch plays once, and a batch
  // added meanwhile waits for the next lobby event.
  for (const FlyInfo& flights : std::exchange(_lobbyFlyUes, {})) FlysToLevelEnd(flights);
}
