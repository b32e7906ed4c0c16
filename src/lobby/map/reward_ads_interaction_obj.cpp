#include "lobby/map/reward_ads_interaction_obj.h"

#include "analytics/app_event_data_local.h"
#include "analytics/events/advert_reports.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/game_state.h"
#include "economy/adverts/ads_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/exceptions.h"
#include "lobby/features/cook_ad/lobby_adverts.h"
#include "lobby/map/reward_ads_interactions.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/text_view.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/lobby/app_utils.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(RewardAdsInteractionObj);

using AnalyticsController::RewardAdsType;

namespace {

/// The type, the message and, where one was taken, the stack, each on its own line.
std::string ErrorLines(const std::exception& error) {
  std::string text = TypeName(typeid(error)) + "\n" + error.what();
  if (const auto* wrapper = dynamic_cast<const WrapperException*>(&error); wrapper && !wrapper->StackTrace().empty())
    text += "\n" + wrapper->StackTrace();
  return text;
}

}  // namespace

void RewardAdsInteractionObj::Describe(Fields& f) {
  ShopInteractionObj::Describe(f);
  f("mapKey", mapKey);
}

void RewardAdsInteractionObj::OnWake() {
  targetKey = "AdsInteraction_0";
  interactableFuncAsync = [this] { return CheckAdvert(); };
  _sendAppEvent = false;
  GetTransform().SetLocalScale(Vector3(0, 0, 1));
  GetObject().SetActive(false);
}

void RewardAdsInteractionObj::OnDestroy() {
  Tween::KillOn(&GetTransform());
  LobbyAdverts::Remove(this);
}

void RewardAdsInteractionObj::StartShow() {
  // A second offer, or one after a claim, must not be cut short by the timer of the one before.
  if (_timer) _timer->Cancel();
  _isOnOff.Set(true);
  SetOnOff(true).Forget();
  _timer = Expire(RewardAdsInteractions::ChangeTime());
  _timer->Forget();
}

Task<> RewardAdsInteractionObj::Expire(double minutes) {
  // By the clock, so that a gift left while the game slept is gone when it wakes.
  const DateTime end = Clock::Now().AddMinutes(minutes);
  co_await Wait::Until([end] { return Clock::Now() >= end; });
  _timer.reset();
  if (!_isOnOff.Value()) co_return;
  EndOffer();
  MapObjInteraction::Publish(MapObjInteraction::MapObjType::RewardAds, mapKey);
}

void RewardAdsInteractionObj::EndOffer() {
  _isOnOff.Set(false);
  _sendAppEvent = false;
  SetOnOff(false).Forget();
  LobbyAdverts::Remove(this);
}

Task<bool> RewardAdsInteractionObj::CheckAdvert() {
  if (!_isOnOff.Value()) co_return false;
  co_return co_await AdsController::AsyncShowRewardAd(RewardAdsType::Lobby_Ads);
}

void RewardAdsInteractionObj::OnClicked() {
  if (!_isOnOff.Value()) return;
  if (_timer) _timer->Cancel(), _timer.reset();
  EndOffer();
  std::optional<std::pair<std::string, int>> reward;
  {
    // The gift and the day's count of gifts taken reach the disk in one write.
    Group_Claim claim(GameState::Instance());
    reward = LobbyAdverts::ProvideReward(targetKey);
    LobbyAdverts::CountTaken();
    UserData::Instance()->AppEventData->LobbyRewardAds_AddClickCount();
  }
  AnalyticsController::LogEvent_LOBBY_AD_ICON_EXPOSED();
  if (reward) {
    if (const auto popup = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward))
      popup->Init(UIEventHandleManage::UnifyRewradInfo(reward->first, reward->second), "reward_title");
    AnalyticsController::LogEvent_REWARD_AD_WATCHING_COMPLETED(RewardAdsType::Lobby_Ads, reward->first, reward->second);
    // The count rises from the spot itself, so the player sees which gift gave it.
    ShowCount(reward->second);
  }
  MapObjInteraction::Publish(MapObjInteraction::MapObjType::RewardAds, mapKey);
}

Ref<Transform> RewardAdsInteractionObj::MapTextLayer() {
  const Ref<SceneObject> layer = SceneObject::Find("Canvas/MapTexts");
  return layer ? Ref<Transform>(&layer->GetTransform()) : nullptr;
}

void RewardAdsInteractionObj::ShowCount(int count) {
  const Ref<Camera> camera = Camera::Main();
  const Ref<UIPoolsManager> pools = UIPoolsManager::Instance();
  if (!camera || !pools) return;
  const Ref<TextView> text = pools->Spawn<TextView>("TextView", true, &GetTransform());
  if (!text) return;
  // On the lobby screen's map layer, where the spot is: the count belongs to the map, so the reward window that opens
  // with it, and any other window, covers it.
  if (const Ref<Transform> layer = MapTextLayer()) {
    text->GetTransform().SetParent(layer, false);
    text->GetTransform().SetPosition(camera->WorldToScreen(GetTransform().Position()));
  }
  text->SetText(Format("x{0}", count), 2).Forget();
}

void RewardAdsInteractionObj::OnFixedUpdate() {
  if (!_isOnOff.Value()) return;
  const Ref<SceneGame> lobby = SceneGame::Instance();
  if (!lobby || !lobby->cameraManager) return;
  const bool inView = lobby->cameraManager->GetCamera().WorldRect().Contains(GetTransform().Position().XY());
  if (inView == _isView.Value()) return;
  _isView.Set(inView);
  if (!inView || std::exchange(_sendAppEvent, true)) return;
  // The counts are the day's: the first exposure of a new day starts both again.
  UserData::Instance()->AppEventData->LobbyRewardAds_AddExposeCount();
  AnalyticsController::LogEvent_LOBBY_AD_ICON_EXPOSED();
}

Task<> RewardAdsInteractionObj::SetOnOff(bool onOff) {
  try {
    Tween::KillOn(&GetTransform());
    if (onOff) {
      GetObject().SetActive(true);
      LobbyAdverts::Add(this);
      co_await TweenSequence(this)
          .Append(Tween::Scale(&GetTransform(), 1.2f, 0.25f))
          .Append(Tween::Scale(&GetTransform(), 1.f, 0.25f))
          .ToTask();
    } else {
      co_await TweenSequence(this)
          .Append(Tween::Scale(&GetTransform(), 1.2f, 0.25f))
          .Append(Tween::Scale(&GetTransform(), 0.f, 0.25f))
          .ToTask();
      if (!_isOnOff.Value()) GetObject().SetActive(false);
    }
  } catch (const std::exception& error) {
    // Only the icon's look is at stake: the fault is told in full and the offer stands as it is.
    AppUtils::Error(ErrorLines(error));
  }
}
