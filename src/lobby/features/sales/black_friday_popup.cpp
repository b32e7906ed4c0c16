// The lobby's popup of the running shop sale, "BlackFridayStart", and its button in the event column.

#include "base/format.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/content/resources.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/cook_shop_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Null stands for no controller, no running sale and no first pack alike, so callers need a single
// check.
const SaleConfig::ItemInfo* FirstItem() {
  const auto& sale = Controller_Sale::Instance();
  return sale && sale->IsSaleActive() ? sale->GetFirstSalePackInfo() : nullptr;
}

// The bare number without signs, because callers dress it differently: a discount of 30 becomes
// "30%" and "+30%" in the popup. Without a sale pack the string is empty.
std::string Discount() {
  const auto* item = FirstItem();
  return item ? std::to_string(item->DiscountSize) : std::string();
}

// Asks whether the shop's view is among the resources, so that Refresh can hide a button that
// would lead nowhere.
bool HasCookShop() { return Resources::Exists(std::string("UI/View/View - ") + ViewDB::CookShop); }

bool IsSaleLive() { return Controller_Sale::Instance() && Controller_Sale::Instance()->IsSaleActive(); }

std::string SaleTimeLeft(TimeSpan left) { return TimeDelta::FromSpan(left).PrettyShortFormat(); }

}  // namespace

/// Announces the sale, and sells its first pack at once. `JumpToShop` leads on to the rest of the sale.
class BlackFridayStartPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    // Fields that are not required may be missing from the layout and are tested before use. The
    // card, its amount and its price are used without a test, so they must stay required.
    f("Timer", _timer);
    f("Content", _content);
    f("AddText1", _addText1);
    f("AddText2", _addText2);
    f("Card", _card).Required();
    f("CardImage", _cardImage);
    f("CardAmount", _cardAmount).Required();
    f("CardPrice", _cardPrice).Required();
    f("ShopButton", _shopButton);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("JumpToShop", &BlackFridayStartPopup::JumpToShop);
    op("Buy", &BlackFridayStartPopup::Buy);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_shop);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    Refresh();
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    // Listening lasts from the start of showing to the start of hiding. A subscription added here
    // needs its partner in OnStartHide, or a closed popup would go on reacting.
    EventManager::Subscribe(this, &BlackFridayStartPopup::OnTimer);
    EventManager::Subscribe(this, &BlackFridayStartPopup::OnPurchaseSuccess);
    EventManager::Subscribe(this, &BlackFridayStartPopup::OnInfoChange);
    EventManager::Subscribe(this, &BlackFridayStartPopup::OnSaleEnd);
  }
  void OnStartHide() override {
    BasePopup::OnStartHide();
    EventManager::Unsubscribe(this, &BlackFridayStartPopup::OnTimer);
    EventManager::Unsubscribe(this, &BlackFridayStartPopup::OnPurchaseSuccess);
    EventManager::Unsubscribe(this, &BlackFridayStartPopup::OnInfoChange);
    EventManager::Unsubscribe(this, &BlackFridayStartPopup::OnSaleEnd);
  }

  void Refresh() {
    const std::string d = Discount();
    if (_content) _content->SetText(AppUtils::TermFormat("Diamond_text_1", d));
    if (_addText1) _addText1->SetText(d + "%");
    if (_addText2) _addText2->SetText("+" + d + "%");
    if (_shopButton) _shopButton->SetActive(HasCookShop());
    SetTimer(Controller_Sale::Instance() ? Controller_Sale::Instance()->SaleRemainingTime() : TimeDelta());

    const auto* item = FirstItem();
    // A found item proves that the sale controller exists, so it is not tested again. Null in
    // _purchase means nothing to sell: the card is hidden, and Buy and the purchase handlers
    // return at once.
    _purchase = item ? Controller_Sale::Instance()->TryGetSalePurchase(item->Name) : nullptr;
    _card->SetActive(_purchase != nullptr);
    if (!_purchase) return;
    _cardAmount->SetText("x" + std::to_string(_purchase->Count()));
    if (const auto& sprites = Controller_Sprite_Setup::Instance(); sprites && _cardImage) {
      // When there is no sprite for the pack, the picture already on the card stays.
      if (const Sprite sprite = sprites->GetSpoonsPackSprite(_purchase->Image)) _cardImage->SetSprite(sprite);
    }
    // The store's details may arrive later. SetPrice below shows what is known now, and
    // OnInfoChange writes the price again when news of this product comes.
    Controller_Purchases::Instance()->AcquireProductInformation(_purchase->ProductId);
    SetPrice();
  }

  // Needs a non-null _purchase, which both callers have checked. An empty price from the store
  // reads as unavailable.
  void SetPrice() {
    const std::string price = Controller_Purchases::Instance()->GetProductById(_purchase->ProductId).PriceText;
    _cardPrice->SetText(price.empty() ? AppUtils::TermFormat("Shop_Unavailable") : price);
  }

  void SetTimer(TimeDelta left) {
    // As its button in the event column counts; an ended sale shows no time.
    if (_timer) _timer->SetText(IsSaleLive() ? SaleTimeLeft(left.Span) : std::string());
  }

  void OnTimer(const Sale_TimerChanged& e) { SetTimer(e.Timer); }
  void OnSaleEnd(const Sale_End&) { HideForce(); }
  void OnInfoChange(const Purchase_InfoChange& e) {
    if (_purchase && e.ProductId == _purchase->ProductId) SetPrice();
  }

  void Buy() {
    if (!_purchase) return;
    LobbyClicks::PlaySound();
    _shop->Buy(_purchase->Name);
  }

  void OnPurchaseSuccess(const Purchase_Success& e) {
    // Purchases made elsewhere raise the same event, so anything but this card's product is
    // ignored.
    if (!_purchase || e.ProductId != _purchase->ProductId) return;
    // The kitchens granted it; bought lives count at once, as everywhere the lobby sells them.
    Controller_Immortality::Instance()->ApplyReward_Immortality();
    // The rewards are worked out from the matched purchase first; then this popup closes, so that
    // the reward view does not open beneath or beside it.
    const auto rewards = _shop->GetRewards(_purchase);
    HideForce();
    UIViewController::ShowView(ViewDB::CookReward, rewards);
  }

  void JumpToShop() {
    HideForce();
    UIViewController::ShowView(ViewDB::CookShop);
  }

  Ref<Text> _timer, _content, _addText1, _addText2;
  Ref<SceneObject> _card;
  Ref<Image> _cardImage;
  Ref<Text> _cardAmount, _cardPrice;
  Ref<SceneObject> _shopButton;
  Ref<CookShopController> _shop;
  // Points at the sale's purchase data, which this popup does not own; Refresh looks it up anew at
  // every showing.
  const PurchasesConfig::PurchaseInfo* _purchase = nullptr;
};
REGISTER_COMPONENT(BlackFridayStartPopup);

/// The sale's discount on its button in the event column.
class BlackFridayButton final : public Component {
 public:
  void Describe(Fields& f) override { f("Delta", _delta).Required(); }

 private:
  void OnUpdate() override {
    // Testing for an item first keeps a lone "+%" off the button when no sale runs; a discount of
    // 30 reads "+30%". The text is set only when it differs, since this runs on every update.
    const std::string text = FirstItem() ? "+" + Discount() + "%" : std::string();
    if (_delta->GetText() != text) _delta->SetText(text);
  }

  Ref<Text> _delta;
};
REGISTER_COMPONENT(BlackFridayButton);

namespace {

// Without a sale controller there is no end time at all, rather than a made-up date.
std::optional<DateTime> SaleEndsAt() {
  return Controller_Sale::Instance() ? Controller_Sale::Instance()->SaleEndTime() : std::nullopt;
}

void OpenSale() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::BlackFriday);
}

// Built before the program's main code runs, when no sale controller need exist yet. It therefore
// holds functions that look the controller up at each call, not values read once.
const EventColumnEntry SaleEntry{
    "BlackFriday", {.IsLive = &IsSaleLive, .EndsAt = &SaleEndsAt, .TimerText = &SaleTimeLeft, .Open = &OpenSale}};

}  // namespace
