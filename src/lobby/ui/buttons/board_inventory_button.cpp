/*
 * Ties one HUD button to the board's inventory in two ways: a tap opens the inventory view, and a
 * board item dragged onto the button is stored. The drag side asks the inventory for consent while
 * the item hovers and again when it is let go, so only the drop changes the inventory. The
 * button's visibility follows two streams joined in Inject, while the hand follows GuideHand
 * messages. Whether that hand is showing at the moment of a tap decides if the guidance carries on
 * inside the opened view.
 */
#include "lobby/ui/buttons/board_inventory_button.h"

#include "base/message_broker.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/board_events.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/view/in_out_effect.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/guide/content_possible.h"
#include "lobby/shop/shop_local.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/widgets/small_behaviours.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(BoardInventoryButton);

void BoardInventoryButton::Describe(Fields& f) {
  f("InOut", _effectInOut);
  f("Store", _effectStore);
  f("Hand", _hand);
}

void BoardInventoryButton::Inject(Container& container) {
  container.Fill(_inventory);
  if (_effectInOut) _effectInOut->SetActive(false);
  if (_effectStore) _effectStore->SetActive(false);
  Streams::CombineLatest([](bool enabled, bool open) { return enabled && open; }, _inventory->EnableInventory(),
                         IContentPossible::ObsPossibleInventory())
      .Subscribe(this, &Component::SetActive);
  if (_hand) _hand->SetActive(false);
  MessageBroker::Receive<GuideHand>()
      .Where([](const GuideHand& hand) { return hand.TargetType == GuideHandType::MainPlate_InventroyButton; })
      .Subscribe(this, [this](const GuideHand& hand) {
        if (!_hand) return;
        // Room in the backpack is pointed at briefly; a backpack to enlarge, until it is opened.
        if (const auto bob = _hand->GetComponent<GuideHandAnimation>()) bob->SetAnimation(hand.AnimationType);
        _hand->SetActive(hand.ShowValue);
      });
  GetComponent<Button>()->OnClick.Add(this, &BoardInventoryButton::OnClick);
}

void BoardInventoryButton::OnDisable() {
  // The hand keeps its own active flag while the button is hidden, so a hint left on would still
  // count as showing in OnClick later.
  if (_hand) _hand->SetActive(false);
}

void BoardInventoryButton::OnClick() {
  LobbyClicks::Count(MissiongameButtonCategory::Inventory);
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::Inventory);
  // The board is as large as it gets, so the one way left to make room is another slot.
  const auto user = UserData::Instance();
  // A visible hand means the player was being guided here. With a free slot the tap just opens the
  // view; the offer is pointed at only when nothing fits, a slot can still be added and the shop's
  // check agrees.
  if (!_inventory->PossiblePush() && _inventory->PossibleExpand() && user && user->Shop->CheckBoardExpand() && _hand &&
      _hand->IsActiveSelf()) {
    PointAtTheSlotOffer().Forget();
  }
}

// Runs detached from OnClick and looks once a frame, because the message concerns a button inside
// the view and so has to wait until that view is up.
Task<> BoardInventoryButton::PointAtTheSlotOffer() {
  while (!UIViewController::CheckView(ViewDB::Inventory)) co_await Wait::NextFrame();
  MessageBroker::Publish(GuideHand{true, GuideHandType::StorePopup_BuyExpandButton, -1});
}

void BoardInventoryButton::In(ItemFacade& dragged) {
  if (!_effectInOut || !_inventory->CheakToPush(dragged.Item())) return;
  _effectInOut->SetActive(true);
  _effectInOut->In();
}

void BoardInventoryButton::Out(ItemFacade&) {
  // Out also comes for an item that In refused. Its glow was never switched on, so there is
  // nothing to fade out.
  if (_effectInOut && _effectInOut->IsActiveSelf()) _effectInOut->Out();
}

bool BoardInventoryButton::Drop(ItemFacade& dragged) {
  // Asks again instead of relying on In, and does so before any sound, effect or push, so a
  // refusal leaves no trace.
  if (!_inventory->CheakToPush(dragged.Item())) return false;
  _inventory->Push(dragged.Item()->ItemLocal());
  GameSoundController::Instance()->PlaySfx(SFX::xu_faming_zai);
  if (_effectStore) {
    // Restarts its effect.
    _effectStore->SetActive(false);
    _effectStore->SetActive(true);
    Tween::After(this, 0.8f, [this] { _effectStore->SetActive(false); });
  }
  return true;
}
