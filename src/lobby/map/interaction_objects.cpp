/*
 * Turns pointer gestures on map objects into taps and holds, and carries out what each kind of
 * object does. A plain object records where the press began, drops the gesture once it becomes a
 * pan, and passes a finished click to ColliderTouchController; its onClicked action leads to the
 * subclass's OnClicked. A press object asks the same controller as soon as the finger lands, then
 * measures the hold with its own timer while the camera is locked. Shop packages also decide
 * whether they are shown at all, from the shop's answer and, for the booster pack, a completed
 * quest.
 */
#include "lobby/map/interaction_objects.h"

#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/features/flower_garden/flower_board_quest_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/treasure/treasure_reward_popup.h"
#include "lobby/flow/collider_touch_controller.h"
#include "lobby/map/map_story.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_messages.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/utils/reactive_assistant.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(PopupInteractionObj);
REGISTER_COMPONENT(PeriodicalEventInteractionObj);
REGISTER_COMPONENT(AnimationInteractionObj);
REGISTER_COMPONENT(ItemInteractionObj);
REGISTER_COMPONENT(ItemInteractionMysteryObj);
REGISTER_COMPONENT(PackageInteractionObj);
REGISTER_COMPONENT(BoosterPackInteractionObj);

namespace {

// The comparison is strict: a move of 6 by 8 pixels gives 36 + 64 = 100 and is still a tap, while
// 7 by 8 gives 113 and is a pan.
constexpr float TapSlop = 100;  // Squared pixels: more is a pan of the map.
// StartTimer locks the camera under this key and DisposeTimer must release it under the same one.
constexpr const char* PressLock = "PressInteractionObj";

Task<bool> Yes() { co_return true; }

float MovedSquared(const PointerEvent& event, Vector3 from) {
  return (event.Position - Vector2(from.x, from.y)).LengthSquared();
}

}  // namespace

InteractionObj::InteractionObj() {
  // The lambda calls the virtual OnClicked when the action runs, so a subclass only has to
  // override that method.
  onClicked = Action<>(this, [this] { OnClicked(); });
}

void InteractionObj::AlwaysAvailable() { interactableFuncAsync = Yes; }

void InteractionObj::OnPointerDown(const PointerEvent& event) {
  // A second press during a gesture is ignored, so distances stay measured from the first point.
  if (onClick) return;
  onClick = true;
  onClickPos = Vector3(event.Position.x, event.Position.y, 0);
}

void InteractionObj::OnDrag(const PointerEvent& event) {
  // Once dropped, the gesture stays dropped even if the finger returns to its starting point; only
  // a new press sets the flag again.
  if (onClick && MovedSquared(event, onClickPos) > TapSlop) onClick = false;
}

void InteractionObj::OnPointerClick(const PointerEvent& event) {
  // The camera pans without taking the drag, so the distance is checked here too.
  OnDrag(event);
  // The flag is cleared before the controller's asynchronous check, so a new gesture can begin
  // while that is still running. A click whose gesture was dropped does nothing.
  if (std::exchange(onClick, false)) ColliderTouchController::Instance()->CheckTouch(this).Forget();
}

void PopupInteractionObj::OnClicked() {
  // The order board's window fills itself only when asked to.
  if (viewName == ViewDB::FlowerBoardQuest) return FlowerBoardQuestController::ShowBoardPopup();
  UIViewController::ShowView(viewName);
}

void PeriodicalEventInteractionObj::OnClicked() {
  if (viewType == PeriodicalEventViewType::FlowerBoard) {
    FlowerBoardQuestController::ShowBoardPopup();
  } else if (viewType == PeriodicalEventViewType::Notice) {
    const auto periodical = PeriodicalEventController::Instance();
    const auto* season = periodical ? periodical->GetEventData() : nullptr;
    // Without a running season the tap does nothing, and when the pass-end check returns true the
    // notice is not shown.
    if (season && !periodical->CheckShowPassEndPopup()) UIViewController::ShowView(season->NoticeName);
  }
}

void AnimationInteractionObj::Describe(Fields& f) {
  f("_animator", _animator);
  f("_triggerValue", _triggerValue);
}

void AnimationInteractionObj::OnClicked() {
  if (_animator) _animator->SetTrigger(_triggerValue);
}

void ItemInteractionObj::Describe(Fields& f) {
  f("itemInteractionType", itemInteractionType);
  f("_itemDatas", _itemDatas);
  f("_costData", _costData);
}

void ItemInteractionObj::OnClicked() {
  if (itemInteractionType == ItemInteractionType::ShowTreasurePopup) ShowTreasure({});
}

void ItemInteractionObj::ShowTreasure(Action<> onTaken) {
  // If no popup comes back, nothing is shown and onTaken is discarded without being called.
  if (const auto popup = UIViewController::GetView<TreasureRewardPopup>(ViewDB::TreasureReward, false))
    popup->SetView(_costData, _itemDatas, std::move(onTaken));
}

void ItemInteractionMysteryObj::Describe(Fields& f) {
  ItemInteractionObj::Describe(f);
  f("completeQuestID", completeQuestID);
}

void ItemInteractionMysteryObj::OnClicked() {
  if (itemInteractionType != ItemInteractionType::ShowTreasurePopup) return;
  // The quest is completed only through the popup's callback, not by the tap itself. The base
  // OnClicked is not called, since it would open the popup with an empty callback.
  ShowTreasure(Action<>(this, [this] {
    if (const auto quests = QuestController::Instance()) quests->CompleteQuest(completeQuestID);
  }));
}

void PackageInteractionObj::OnWake() { InitializeAsync().Forget(); }

Task<> PackageInteractionObj::InitializeAsync() {
  // The object may go away during a wait, so self is tested after the shop has come and again
  // before the tap check is installed.
  const Ref<PackageInteractionObj> self(this);
  co_await WaitForShop();
  if (!self) co_return;
  SetActive(co_await CanHave(targetKey));
  if (!self) co_return;
  // Asked again at every tap: the price or the advert may have changed since.
  interactableFuncAsync = [this] { return CanHave(targetKey); };
}

// The areas wake as the lobby is put together, before its shop is there to ask: hidden until it has answered.
Task<> PackageInteractionObj::WaitForShop() {
  // With the shop already there, the object's state is left alone. Otherwise it comes back hidden,
  // and the caller has to show it.
  if (ShopController::Instance()) co_return;
  SetActive(false);
  co_await Wait::Until([] { return static_cast<bool>(ShopController::Instance()); });
}

Task<bool> PackageInteractionObj::CanHave(std::string key) {
  // No shop counts as a no. The key is taken by value because the coroutine may outlive the
  // caller's string.
  const auto shop = ShopController::Instance();
  co_return shop&& co_await shop->CheckCanPurchaseOrPlayAd(std::move(key));
}

Task<> BoosterPackInteractionObj::InitializeAsync() {
  targetKey = BoosterPackKey;
  interactableFuncAsync = [] { return CanHave(BoosterPackKey); };
  const auto& user = UserData::Instance();
  if (!user) co_return;
  // Two ways in: a quest still open leads to CheckItem with the popup once it is completed, while
  // one already done only shows the object.
  if (!IsAppearQuestDone()) {
    SetActive(false);
    // A pack whose quest is done while the lobby runs comes with its popup, once.
    ReactiveAssistant::ObserveChange(user->Quest->Completed)
        .First([] { return IsAppearQuestDone(); })
        .Subscribe(this, [this] { CheckItem(true).Forget(); });
    co_return;
  }
  co_await CheckItem(false);
}

bool BoosterPackInteractionObj::IsAppearQuestDone() {
  const auto* appear = GameData::Find<GameData::Shop_BaseData>("BoosterPack_AppearQuest");
  const auto& user = UserData::Instance();
  // A missing row or profile counts as not done, which keeps the pack hidden.
  return appear && user && user->Quest->Completed.Contains(appear->Var_3);
}

Task<> BoosterPackInteractionObj::CheckItem(bool withPopup) {
  const Ref<BoosterPackInteractionObj> self(this);
  co_await WaitForShop();
  if (!self) co_return;
  const bool ok = co_await CanHave(BoosterPackKey);
  if (!self) co_return;
  // The quest is checked again here because CheckItem has waited for the shop in between.
  SetActive(ok && IsAppearQuestDone());
  if (!ok || !IsAppearQuestDone()) co_return;
  if (withPopup) {
    if (const Ref<SceneGame> lobby = SceneGame::Instance(); lobby && lobby->DoingQuest)
      co_await lobby->WaitDoingQuestFinishedAsync();
    const CancellationToken token = SceneGame::CancellationToken();
    // A task's dialogue starts a moment after its play-out has ended: until then it is owed, and the pack waits too.
    co_await Wait::Until(
        [] {
          const auto& user = UserData::Instance();
          const bool owed = user && user->DialogueData->OwedDialogue.Count() > 0;
          return !owed && !IsDialogueProgress() && !UIViewController::CheckView(ViewDB::FullDialogue);
        },
        token);
    // The wait can also end through the token, without its condition being met, so the popup must
    // not open before this test.
    if (token.IsCancellationRequested() || !self) co_return;
    UIViewController::ShowView(ViewDB::BoosterPack);
  }
  // Reached only for a pack that is on offer, with or without the popup; buying it hides the
  // object one frame after the message.
  MessageBroker::Receive<PurchasedMsg>()
      .DelayFrames(1)
      .Where([](const PurchasedMsg& bought) { return bought.ShopKey == BoosterPackKey; })
      .Subscribe(this, [this](const PurchasedMsg&) { SetActive(false); });
}

void BoosterPackInteractionObj::OnClicked() { UIViewController::ShowView(ViewDB::BoosterPack); }

void MapObjInteraction::Publish(MapObjType type, std::string data) {
  MessageBroker::Publish(MapObjInteraction{type, std::move(data)});
}

Observable<MapObjInteraction> MapObjInteraction::Receive(MapObjType type) {
  // The type is captured by value because the filter runs long after this call has returned.
  return MessageBroker::Receive<MapObjInteraction>().Where(
      [type](const MapObjInteraction& message) { return message.targetStatus == type; });
}

void PressInteractionObj::OnPointerDown(const PointerEvent& event) {
  if (onClick) return;
  onClick = true;
  onClickPos = Vector3(event.Position.x, event.Position.y, 0);
  PressTime = Clock::Now();
  // The router decides at the start of a press, not at its end.
  ColliderTouchController::Instance()->CheckTouch(this).Forget();
}

void PressInteractionObj::StartTimer() {
  timer.Cancel();
  bool accepted = false;
  // Only an accepted hold locks the camera and shows the effect. A refused one still runs the
  // timer and ends in ChangeFailed.
  if (IsCanChange()) {
    if (CameraController* camera = CameraController::Main()) {
      camera->AllowPanAndZoom(PressLock, false);
      _locked = true;
      if (const Ref<UIPoolsManager> pools = UIPoolsManager::Instance()) {
        tr_PressFX = pools->Spawn("Flower_Change_Push", true, &GetTransform());
        if (tr_PressFX) {
          // The effect appears above the touched point by _pressFXRise and takes the object's own
          // depth rather than the camera's.
          const Vector3 at = camera->GetCamera().ScreenToWorld(Vector3(onClickPos.x, onClickPos.y, 0));
          tr_PressFX->SetPosition({at.x, at.y + _pressFXRise, GetTransform().Position().z});
        }
      }
    }
    accepted = true;
  }
  timer = Timer(accepted);
}

Task<> PressInteractionObj::Timer(bool accepted) {
  co_await Wait::Seconds(pressDuration);
  if (IsDialogueProgress()) co_return;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  // The answer was settled when the hold began; IsCanChange is not asked again here.
  accepted ? OnPressed() : ChangeFailed();
  // Kept last because it cancels the timer task, which is the one running here.
  DisposeTimer();
}

void PressInteractionObj::OnDrag(const PointerEvent& event) {
  // Movement ends a hold only while the camera is not locked, so an accepted hold survives a
  // sliding finger.
  if (onClick && MovedSquared(event, onClickPos) > TapSlop && !_locked) DisposeTimer();
}

void PressInteractionObj::OnUpdate() {
  // Polls the pointer for the same limit as OnDrag, so a pan is noticed even when no drag event
  // reaches the object.
  if (onClick && !_locked && Input::IsPointerHeld() &&
      (Input::PointerPosition() - Vector2(onClickPos.x, onClickPos.y)).LengthSquared() > TapSlop) {
    DisposeTimer();
  }
}

// The leading :: picks the free function; without it the method would call itself. Subclasses can
// override this to change what blocks a hold.
bool PressInteractionObj::IsDialogueProgress() const { return ::IsDialogueProgress(); }

void PressInteractionObj::DisposeTimer() {
  timer.Cancel();
  onClick = false;
  const Ref<UIPoolsManager> pools = UIPoolsManager::Instance();
  // The pool may have taken the effect back already, so it is asked before the despawn.
  if (tr_PressFX && pools && pools->IsSpawned(tr_PressFX)) pools->Despawn(tr_PressFX);
  tr_PressFX = nullptr;
  // Releases only a lock that this object took, and only once, so repeated calls do no harm.
  if (std::exchange(_locked, false)) {
    if (CameraController* camera = CameraController::Main()) camera->AllowPanAndZoom(PressLock, true);
  }
}
