// Selling and discarding the selected item, the question before a first sale, and the undo.

#include "analytics/events/board_reports.h"
#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/actions/item_action_button.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/item_sale_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/view_db.h"

namespace {

// The garden's four producers are its fixtures: it puts them back whenever it opens, so parting with one would only
// leave its cell empty until then.
bool CanPartWith(const ItemContent& item) {
  return item.ItemLocal()->IsUsable() && !item.ItemLocal()->Booster &&
         !DataItem::IsFlowerGardenFixedItem(item.ItemType()) && IContentPossible::PossibleItemSale();
}

/// Asks before the first sale of a valuable item. Each showing reports exactly one answer.
class SaleConformPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Sell", _buttonSale).Required();
    f("Icon", _icon).Required();
    f("Message", _textDesc).Required();
    f("Tip", _textDescBottom).Required();
  }

  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _buttonSale->OnClick.Add(this, &SaleConformPopup::OnSell);
  }

  void Ask(ItemType type, int conformType, Action<> onSale) {
    if (conformType != 1 && conformType != 2) throw ArgumentOutOfRangeException("Item sale confirmation type");
    _item = type;
    _onSale = std::move(onSale);
    _isAsking = true;
    _icon->SetSprite(AtlasConfig::Instance().GetItemIcon(type));
    AppUtils::TermFormat(_textDesc, conformType == 1 ? "Popup_itemsellcheck_lowlevel" : "Popup_itemsellcheck_highlevel",
                         DataItem::GetNameLoc(type));
    _textDescBottom->SetActive(MergeBoardController::OpenBoard() == MergeBoardIdent::Main);
    Show();
  }

 private:
  void OnSell() {
    if (_isAsking) {
      LobbyClicks::PlaySound();
      Answer(true);
      _onSale();
    }
    if (IsShown()) Hide();
  }

  void OnStartHide() override {
    BasePopup::OnStartHide();
    if (_isAsking) Answer(false);
  }

  void Answer(bool yes) {
    _isAsking = false;
    LobbyClicks::Count(yes ? MissiongameButtonCategory::AlertPopupYes : MissiongameButtonCategory::AlertPopupNo);
    AnalyticsController::LogEvent_MissionGame_SaleConform(DataItem::GetName(_item), yes);
  }

  Ref<Button> _buttonSale;
  Ref<Image> _icon;
  Ref<Text> _textDesc;
  Ref<Text> _textDescBottom;
  ItemType _item = ItemType::None;
  Action<> _onSale;
  bool _isAsking = false;
};

/// Sells an item that has a price. It gives way to the advert button.
class ItemSaleButton final : public ItemActionButton {
 public:
  void Inject(Container& container) override {
    container.Fill(_sales);
    ItemActionButton::Inject(container);
  }

 private:
  std::optional<Offer> OfferFor(const ItemContent& item) const override {
    if (!CanPartWith(item) || item.Data().SaleGold < 1 || item.OrderPossibleSpeedUpAd()) return {};
    return Offer{item.Data().SaleGold};
  }

  bool IsPriceInGems() const override { return false; }

  void Accept(ItemContent& item) override {
    LobbyClicks::Count(MissiongameButtonCategory::Sell);
    const int conformType = item.Data().SaleConform;
    if (conformType == 0 || _sales->HasBeenSold(item.ItemType())) return _sales->Sale(&item);
    if (const auto popup = UIViewController::GetView<SaleConformPopup>(ViewDB::SellCheck, false)) {
      popup->Ask(item.ItemType(), conformType, {this, [this, sold = Ref(&item)] { _sales->Sale(sold); }});
    }
  }

  Ref<ItemSaleController> _sales;
};

/// Throws away an item that has no price, for good.
class ItemDumpButton final : public ItemActionButton {
  std::optional<Offer> OfferFor(const ItemContent& item) const override {
    if (!CanPartWith(item) || item.Data().SaleGold != 0) return {};
    return Offer{};
  }

  void Accept(ItemContent& item) override {
    LobbyClicks::Count(MissiongameButtonCategory::Dump);
    MergeBoardContent& board = item.Board();
    if (const auto cell = item.Coord(); cell && board.Presenter) {
      GetEffectController::Instance()->ScaledOut(item.ItemType(), board.Presenter->CellPosition(*cell));
    }
    board.ItemContentManager.Remove(item.ItemLocal());
  }
};

/// Shows the last sale, while it can be taken back.
class ItemUndoSaleButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Name", _textName).Required();
  }

  void Inject(Container& container) override {
    container.Fill(_sales);
    GetComponent<Button>()->OnClick.Add(this, &ItemUndoSaleButton::OnClick);
    _sales->LastSale().Subscribe(this, [this](const std::shared_ptr<MergeItemLocal>& sold) {
      SetActive(sold != nullptr);
      if (!sold) return;
      _icon->SetSprite(AtlasConfig::Instance().GetItemIcon(sold->ItemType));
      _textName->SetText(DataItem::GetNameLoc(sold->ItemType));
    });
  }

 private:
  void OnClick() {
    if (!_sales->PossibleUndoSale().Value()) return;
    LobbyClicks::PlaySound();
    if (!_sales->UndoSale()) BubbleupNoticeView::Toast(AppUtils::TermFormat("ItemAction_UndoNeedsCoins"));
  }

  Ref<Image> _icon;
  Ref<Text> _textName;
  Ref<ItemSaleController> _sales;
};

/// Shows its target while the selected item could be sold. Before selling is open it leaves the target as it is.
class SaleItemOnOff final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Target", _target);
    f("Self", _self);
  }

  void Inject(Container& container) override {
    container.Resolve<ItemSelectController>()->Select().Subscribe(this, [this](const Ref<ItemContent>& item) {
      // Only what could be sold now, so that a bubble or a web never wears a price it cannot fetch.
      if (IContentPossible::PossibleShopSale())
        Target().SetActive(item && CanPartWith(*item) && item->Data().SaleGold > 0);
    });
  }

 private:
  SceneObject& Target() { return _self || !_target ? GetObject() : *_target; }

  Ref<SceneObject> _target;
  bool _self = true;
};

/// Shows its object while a sale can be undone, or while none can.
class UndoSaleItemOnOff final : public Component {
 public:
  void Describe(Fields& f) override { f("Shown", _isShownForUndo); }
  void Inject(Container& container) override {
    container.Resolve<ItemSaleController>()->PossibleUndoSale().Subscribe(
        this, [this](bool canUndo) { SetActive(canUndo == _isShownForUndo); });
  }

 private:
  bool _isShownForUndo = true;
};

}  // namespace

REGISTER_COMPONENT(SaleConformPopup);
REGISTER_COMPONENT(ItemSaleButton);
REGISTER_COMPONENT(ItemDumpButton);
REGISTER_COMPONENT(SaleItemOnOff);
REGISTER_COMPONENT(UndoSaleItemOnOff);
REGISTER_COMPONENT(ItemUndoSaleButton);
