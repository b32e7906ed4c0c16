// The inventory's window: its slots, and the button that buys another.

#include <algorithm>

#include "base/format.h"
#include "base/message_broker.h"
#include "base/task.h"
#include "engine/injection/container.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/board_events.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// One slot. A tap puts its item back on the board.
class InventorySlotView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Item", _buttonIcon).Required();
    f("Info", _buttonInfo).Required();
    f("Expand", _expandEffect);
  }

  // The popup uses this to find the slot that was just bought.
  bool IsEmpty() const { return _item == nullptr; }

  /// Marks a slot that was just bought.
  void ShowExpandEffect() {
    LobbyClicks::PlaySound();
    if (!_expandEffect) return;
    _expandEffect->SetActive(true);
    // Nothing here switches the effect off again, so activating it a second time would change
    // nothing; the restart is what replays the sparks.
    if (const auto sparks = _expandEffect->GetComponent<ParticleSystem>()) sparks->Restart();
  }

  // Null makes this a free slot: both buttons disappear, and the old sprite stays on the hidden
  // icon.
  void SetData(std::shared_ptr<MergeItemLocal> item) {
    _item = std::move(item);
    _buttonIcon->SetActive(_item != nullptr);
    _buttonInfo->SetActive(_item != nullptr);
    if (_item) _buttonIcon->GetComponent<Image>()->SetSprite(AtlasConfig::Instance().GetItemIcon(_item->ItemType));
  }

 private:
  void OnWake() override {
    _buttonIcon->OnClick.Add(this, &InventorySlotView::OnClick);
    _buttonInfo->OnClick.Add(this, [this] {
      if (!_item) return;
      LobbyClicks::PlaySound();
      ItemInfoPopup::CheckAndShow(_item->ItemType, true);
    });
  }

  void OnClick() {
    LobbyClicks::PlaySound();
    // A copy that outlives the slot's own pointer. Pop changes the inventory, which makes the
    // popup reload and give this slot another item or null, while the effect below still needs the
    // type of the one taken out.
    const auto item = _item;
    // When the item cannot be taken out, the slot stays as it is and only the click is heard. On
    // success the slot is not cleared here either: the popup's subscription to the inventory
    // redraws it.
    if (!ItemInventoryController::Instance()->Pop(item, false)) return;
    GetEffectController::Instance()->PopInventory(item->ItemType, _buttonIcon->GetTransform().Position());
    BoardFeedback::Play(SFX::xu_faming_chuqu);
  }

  Ref<Button> _buttonIcon;
  Ref<Button> _buttonInfo;
  Ref<SceneObject> _expandEffect;
  std::shared_ptr<MergeItemLocal> _item;
};

/// The stored items, the free slots, and the offer of one more.
class InventoryPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Slot", _slots.Original).Required();
    f("Scroll", _scroll).Required();
    f("Buy", _buttonBuy).Required();
    f("Price", _textPrice).Required();
    f("Hand", _hand);
  }

  // The subscriptions keep the slots current while the window lives. The current slot total is
  // skipped on subscribing, since OnStartShow does the first fill; after that only a changed total
  // reloads.
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_inventory);
    MessageBroker::Receive<GuideHand>().Subscribe(this, [this](const GuideHand& hand) {
      // Hands meant for other targets are ignored, and a layout without a hand does nothing.
      if (hand.TargetType == GuideHandType::StorePopup_BuyExpandButton && _hand) _hand->SetActive(hand.ShowValue);
    });
    _buttonBuy->OnClick.Add(this, &InventoryPopup::OnClickExtensions);
    _inventory->Inventory().ObserveAnyChange().Subscribe(this, &InventoryPopup::Reload);
    // Slots given by the starter pack or the pass arrive while the popup may be open.
    _inventory->TotalAmount().Skip(1).DistinctUntilChanged().Subscribe(this, [this](int) { Reload(); });
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    // Filled as the window starts to come in, so it does not appear with the slots of its last
    // opening.
    Reload();
  }

  // Once the popup stands, so that the notice does not cover it coming in.
  void OnFinishedShow() override {
    BasePopup::OnFinishedShow();
    if (_inventory->Inventory().Count() == 0) ShowEmptyNotice().Forget();
  }

  void OnFinishedHide() override {
    BasePopup::OnFinishedHide();
    // Takes the guide's hand away from the buy button, so that it is not still pointing there at
    // the next opening.
    MessageBroker::Publish(GuideHand{false, GuideHandType::StorePopup_BuyExpandButton, -1});
  }

  /// A frame later, since the notice leaves when a popup opens.
  Task<> ShowEmptyNotice() {
    co_await Wait::NextFrame();
    if (const auto notice =
            UIViewController::GetView<GuideDialogInventoryEmpty>(ViewDB::GuideDialogInventoryEmpty, false)) {
      notice->Show();
    }
  }

  // Redraws everything from the controller's state and keeps nothing of its own, so it may be
  // called at any time and repeatedly.
  void Reload() {
    const auto& items = _inventory->Inventory();
    // The larger number wins, so that no stored item is left without a view. Three items and a
    // total of 8 give 8 slots, five of them free; 6 items and a total of 5 still give 6.
    const auto slots = _slots.Show(std::max(items.Count(), _inventory->TotalAmount().Value()));
    for (int i = 0; i < std::ssize(slots); ++i) slots[i]->SetData(i < items.Count() ? items[i] : nullptr);
    // Repeated on each reload, because slots added by Show could otherwise end up behind the
    // button.
    _buttonBuy->GetTransform().SetAsLastSibling();
    _buttonBuy->SetActive(_inventory->PossibleExpand() && _inventory->PossibleExpansion().Value());
    _textPrice->SetText(ToText(_inventory->ExpansionGold().Value()));
  }

  void OnClickExtensions() {
    if (!_inventory->TryExpansion()) return LobbyClicks::PlaySound();
    BoardFeedback::Play(SFX::xu_faming_kuozhang);
    // Has to precede the effect, which searches the slots on show for the new one.
    Reload();
    ShowExpandEffect();
  }

  /// Scrolls to the end, where the new slot is, and makes it sparkle.
  void ShowExpandEffect() {
    // Zero is the bottom of the scroll.
    _scroll->SetVerticalPosition(0);
    const auto shown = _slots.Shown();
    // Items fill the slots from the front, so the last free slot is the one just added: with 3
    // items in 5 slots it is the fifth. If items take up every slot, there is none and nothing
    // sparkles.
    const auto bought =
        std::ranges::find_if(shown.rbegin(), shown.rend(), [](const auto& slot) { return slot->IsEmpty(); });
    if (bought == shown.rend()) return;
    Transform& picture = (*bought)->GetTransform();
    // Grows from nothing to full size, and OutBack carries it slightly past that before it
    // settles.
    picture.SetLocalScale(0);
    Tween::Scale(&picture, 1.f, 0.4f).SetEase(Ease::OutBack);
    (*bought)->ShowExpandEffect();
  }

  ViewList<InventorySlotView> _slots;
  Ref<ScrollView> _scroll;
  Ref<Button> _buttonBuy;
  Ref<Text> _textPrice;
  Ref<SceneObject> _hand;
  Ref<ItemInventoryController> _inventory;
};

}  // namespace

REGISTER_COMPONENT(InventorySlotView);
REGISTER_COMPONENT(InventoryPopup);
