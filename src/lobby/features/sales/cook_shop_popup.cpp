// The kitchens' shop as a lobby popup, "CookShop": bundles and spoon packs on one tab, booster packs on the other;
// and "GemNotEnough", which offers the same bundles and spoon packs when gems run short.

#include "lobby/features/sales/cook_shop_popup.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/ui/shop/shop_cards.h"
#include "cooking/ui/shop/shop_sale.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "ids/shop_tabs.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/features/offers/content_preview_popup.h"
#include "lobby/features/offers/pack_popup.h"
#include "lobby/features/vip/vip_event_view.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/cook_shop_controller.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/core/extensions.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/prop_item.h"
#include "views/select_team.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using PurchaseInfo = PurchasesConfig::PurchaseInfo;

/// Cards pop in one after another: up past full size, back under it, then settle.
void PopIn(const TweenSequence& sequence, Transform& card) {
  // The card is shrunk at once, before the sequence first runs, so that it is not seen at full
  // size for a moment. Depth stays at 1.
  card.SetLocalScale(Vector3{0, 0, 1});
  // The first number of each Insert is a start time within the sequence: 0 to 0.17 grows to 1.1,
  // 0.17 to 0.26 shrinks to 0.9, 0.26 to 0.35 settles at 1. Changing one duration means moving the
  // starts that follow it.
  sequence.Insert(0, Tween::Scale(&card, 1.1f, 0.17f))
      .Insert(0.17f, Tween::Scale(&card, 0.9f, 0.09f))
      .Insert(0.26f, Tween::Scale(&card, 1, 0.09f));
}

std::string PriceText(const PurchaseInfo& purchase) {
  const std::string price = Controller_Purchases::Instance()->GetProductById(purchase.ProductId).PriceText;
  return price.empty() ? AppUtils::TermFormat("Shop_Unavailable") : price;
}

/// A card that the store cannot sell reads "Unavailable" on a button that looks, and is, switched off.
void ShowPrice(Text& text, Button& buy, const PurchaseInfo& purchase) {
  // The label follows this product's own price, while the button follows the store as a whole,
  // since StoreSells takes no product.
  text.SetText(PriceText(purchase));
  buy.SetInteractable(BillingController::StoreSells());
}

void FlyRewards(const PurchaseInfo& purchase, const Ref<SceneObject>& from) {
  const auto effects = UIEventHandleManage::Instance();
  // The flight is decoration: with no effects manager, no object to start from or no rewards, it
  // is left out quietly.
  if (!effects || !from) return;
  const auto rows = CookShopController::GetRewards(purchase.Reward);
  if (!rows.empty()) effects->FlyUE(rows, from);
}

}  // namespace

std::string CookShopCards::OfferPackIconName(const std::vector<Setup_Event_PrizeRewards::RewardType>& rewards) {
  if (rewards.empty()) return "bundle1_icon";
  // Spoons ("Real") weigh one point whatever their amount, and other goods weigh their count. So
  // 500 spoons with 3 of one good and 6 of another make 1 + 3 + 6 = 10 points, which is past the
  // limit of 10 and gives bundle4_icon. The limits are exclusive: exactly 5 points already gives
  // bundle3_icon.
  int points = 0;
  for (const auto& row : rewards) points += row.TypeStr == "Real" ? 1 : row.Count;
  if (points < 5) return "bundle2_icon";
  if (points < 10) return "bundle3_icon";
  if (points < 25) return "bundle4_icon";
  if (points < 40) return "bundle5_icon";
  return "bundle6_icon";
}

/// A bundle: its goods as tiles, its price, and the old price beside it while a sale discounts it.
class BundlePackItem : public Component {
 public:
  void Describe(Fields& f) override {
    f("Title", _title);
    f("OriginalPrice", _originalPrice);
    f("SalePrice", _salePrice);
    // Only the price and the buy button must be in every card's layout. The other parts vary
    // between templates, so code that uses them has to test them first.
    f("CurrentPrice", _currentPrice).Required();
    f("CountDown", _countDown);
    f("BuyBtn", _buyBtn).Required();
    f("Best", _best);
    f("MostPopular", _mostPopular);
    f("Cale", _cale);
    f("CaleTxt", _caleTxt);
    f("Icon", _icon);
    f("PackageIcon", _packageIcon);
    f("CustomReward", _customReward);
    f("PropItemTemplete", _tileModel);
    f("PropItemContent", _tileContent);
    f("VipTag", _vipTag);
  }
  void Inject(Container& container) override {
    container.Fill(_shop);
    // The handler is added once per card and reads the callback and the name at the moment of the
    // tap. A card refilled with another bundle therefore sells the one it shows now.
    _buyBtn->OnClick.Add(this, [this] {
      if (OnClick) OnClick(_purchaseName);
    });
  }

  virtual void Init(const PurchaseInfo& purchase) {
    // The purchase is copied because PackCards passes an element of a local list that is gone
    // after the fill. It must be set before the steps below, as RefreshSale, FillTiles and
    // SetIcons read it without a test.
    _info = purchase;
    _purchaseName = purchase.Name;
    GetObject().SetName(purchase.Name);
    if (_title) _title->SetText(AppUtils::TermFormat(purchase.Name));
    if (_vipTag) _vipTag->SetVipPoint(purchase.PriceTier);
    // Writes the plain price and sets the button. RefreshSale may afterwards hide this label in
    // favour of the old and the sale price.
    ShowPrice(*_currentPrice, *_buyBtn, purchase);
    if (_best) _best->SetActive(purchase.IsBest);
    if (_mostPopular) _mostPopular->SetActive(purchase.IsPopular);
    RefreshSale();
    FillTiles();
    GetObject().SetActive(true);
    SetIcons();
  }
  // The purchase and the tiles are kept, so the next Init can fill the same card again without
  // building it anew.
  void Hide() {
    GetObject().SetActive(false);
    for (const auto& mark : {_best, _mostPopular, _cale}) {
      if (mark) mark->SetActive(false);
    }
    if (!_customReward) {
      for (const auto& tile : _tiles) tile->Hide();
    }
  }

  Action<std::string> OnClick;

 protected:
  void OnEnable() override {
    // The card listens only while it is enabled, so hidden cards in the pool neither fly rewards
    // nor count down.
    EventManager::Subscribe(this, &BundlePackItem::OnPurchaseSuccess);
    EventManager::Subscribe(this, &BundlePackItem::OnSaleTimer);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &BundlePackItem::OnPurchaseSuccess);
    EventManager::Unsubscribe(this, &BundlePackItem::OnSaleTimer);
  }

  // Empty until the first Init; a card can be enabled and hear events before that, so the handlers
  // test it.
  std::optional<PurchaseInfo> _info;
  Ref<CookShopController> _shop;

 private:
  void RefreshSale() {
    const std::string sale = _shop->GetSaleInfo(_info->Name);
    const auto& sales = Controller_Sale::Instance();
    // The sale's item is looked up only when there is a sale text. The mark follows the text and
    // the old price follows the item, so a card can carry the mark without an old price.
    const auto* item = sale.empty() || !sales ? nullptr : sales->GetSaleItemInfoByName(_info->Name);
    if (_cale) _cale->SetActive(!sale.empty());
    if (_caleTxt) _caleTxt->SetText(sale);
    // The old price is the price before the discount, and only a real discount has one.
    const double amount = Controller_Purchases::Instance()->GetProductById(_info->ProductId).Price;
    // When the store gives no positive price, the purchase's price tier stands in for it. The
    // result is empty when there is no sale item, when the layout has no label for an old price,
    // or when OriginalPrice finds none.
    const std::optional<double> old =
        item && _originalPrice ? ShopSale::OriginalPrice(amount > 0 ? amount : _info->PriceTier, item->DiscountSize)
                               : std::nullopt;
    // The single price and the old price's group take turns: one is on when the other is off. A
    // layout without an old price label has an empty result above, so its single price stays
    // visible.
    _currentPrice->GetObject().SetActive(!old);
    if (!_originalPrice) return;
    if (const auto group = _originalPrice->GetTransform().Parent()) group->GetObject().SetActive(old.has_value());
    if (!old) return;
    const std::string price = PriceText(*_info);
    _originalPrice->SetText(PackPopup::InPriceForm(*old, price));
    if (_salePrice) _salePrice->SetText(price);
  }

  void FillTiles() {
    if (_customReward || !_tileModel || !_tileContent) return;
    // Counts tiles across all the reward components, so their rows end up in one unbroken run.
    size_t shown = 0;
    for (const auto& component : _shop->GetRewards(&*_info)) {
      for (const auto& row : component.rewardsType()) {
        // The pool grows and is not cut back. A bundle of five goods makes five tiles; a following
        // bundle of three refills the first three, and the loop at the end hides the other two.
        if (_tiles.size() <= shown) _tiles.push_back(Instantiate(_tileModel, &_tileContent->GetTransform()));
        _tiles[shown]->Init(row.Icon, std::nullopt, row.Caption());
        ++shown;
      }
    }
    for (size_t i = shown; i < _tiles.size(); ++i) _tiles[i]->Hide();
  }

  void SetIcons() {
    const auto& sprites = Controller_Sprite_Setup::Instance();
    if (_packageIcon && sprites) {
      if (const Sprite sprite = sprites->GetSpoonsPackSprite(_info->Image)) _packageIcon->SetSprite(sprite);
    }
    if (!_icon || !sprites) return;
    std::string name;
    // The offer test comes second, so a purchase with both flags takes the icon chosen by points.
    // With neither flag the name stays empty and the icon is left as it was.
    if (_info->IsBundlePack) name = _info->ShortProductId + "_icon";
    if (_info->IsOfferBundlePack)
      name = CookShopCards::OfferPackIconName(CookShopController::GetRewards(_info->Reward));
    if (const Sprite sprite = name.empty() ? Sprite() : sprites->GetRewardIcon(name)) _icon->SetSprite(sprite);
  }

  void OnPurchaseSuccess(const Purchase_Success& e) {
    if (!_info || e.ProductId != _info->ProductId) return;
    // The goods fly from the first tile, so a card that made no tiles shows no flight.
    if (!_tiles.empty()) FlyRewards(*_info, Ref<SceneObject>(&_tiles.front()->GetObject()));
  }

  void OnSaleTimer(const SaleBundle_TimerChanged& e) {
    if (!_countDown || !_info) return;
    const auto& sales = Controller_Sale::Instance();
    // The event names the sale and not the purchase, so the sale's bundle is looked up to learn
    // which card the tick belongs to.
    const auto* bundle = sales ? sales->GetSaleBundleInfo(e.Name) : nullptr;
    if (!bundle || bundle->Purchase != _info->Name) return;
    // The whole group goes off in the last second: 1000 ms left still shows it, 999 ms does not.
    if (const auto group = _countDown->GetTransform().Parent()) group->GetObject().SetActive(e.Timer.MsLong() >= 1000);
    _countDown->SetText(e.Timer.PrettyShortWithDays());
  }

  Ref<Text> _title, _originalPrice, _salePrice, _currentPrice, _countDown;
  Ref<VipEventView> _vipTag;
  Ref<Button> _buyBtn;
  Ref<SceneObject> _best, _mostPopular, _cale;
  Ref<Text> _caleTxt;
  Ref<Image> _icon, _packageIcon;
  // When set, the tile code stands aside: FillTiles makes none and Hide does not touch them.
  bool _customReward = false;
  Ref<PropItem> _tileModel;
  Ref<SceneObject> _tileContent;
  std::vector<Ref<PropItem>> _tiles;
  std::string _purchaseName;
};
REGISTER_COMPONENT(BundlePackItem);

/// A bundle sold through a bundle sale, laid out by its own picture; its preview shows the pack it brings.
class BundlePackItem_Custom final : public BundlePackItem {
 public:
  void Describe(Fields& f) override {
    BundlePackItem::Describe(f);
    f("Objects", _objects);
    f("GemText", _gemText);
  }
  void Inject(Container& container) override {
    BundlePackItem::Inject(container);
    // At most the first two objects open the preview, and one without a button is passed over. A
    // shorter list is allowed.
    for (size_t i = 0; i < std::min<size_t>(2, _objects.size()); ++i) {
      if (const auto button = _objects[i]->GetComponent<Button>()) {
        button->OnClick.Add(this, &BundlePackItem_Custom::OnClick_JumpPreview);
      }
    }
  }

  void Init(const PurchaseInfo& purchase) override {
    BundlePackItem::Init(purchase);
    // A pack without spoons, such as the golden ticket, shows no count rather than a 0 over its title.
    const int spoons = purchase.Reward.Price.Real;
    if (_gemText) _gemText->SetText(spoons > 0 ? std::to_string(spoons) : std::string());
  }

 private:
  void OnClick_JumpPreview() {
    // The preview buttons work from the moment they are wired, so a tap may come before a purchase
    // has been set.
    if (!_info) return;
    std::string content = _info->Reward.ContentItem;
    // A pack that names no content is previewed under its own name in small letters: "Big_Pack"
    // becomes "big_pack". The unsigned char parameter matters, as tolower is undefined for
    // negative values.
    if (content.empty()) {
      content = _info->Name;
      std::ranges::transform(content, content.begin(), [](unsigned char c) { return std::tolower(c); });
    }
    // The ticket's preview is the main bundle of the current battle pass, whatever was found
    // above. Without a pass controller the earlier content stands.
    if (_info->Name == "Battle_Pass_Golden_Ticket_1") {
      if (const auto& pass = Controller_Battle_Pass::Instance()) content = pass->MainBundle();
    }
    ContentPreviewPopup::Show(content, _info->Name);
  }

  std::vector<Ref<SceneObject>> _objects;
  Ref<Text> _gemText;
};
REGISTER_COMPONENT(BundlePackItem_Custom);

/// A pack of spoons; in a sale it sells the sale's variant and says how many more it holds.
class CurrencyPackItem final : public Component {
 public:
  void Describe(Fields& f) override {
    f("MainIcon", _mainIcon).Required();
    f("Count", _count).Required();
    f("CurrentPrice", _currentPrice).Required();
    f("BuyBtn", _buyBtn).Required();
    f("ImmortalLives", _immortalLives);
    f("ImmortalLivesTxt", _immortalLivesTxt);
    f("Best", _best);
    f("MostPopular", _mostPopular);
    f("Cale", _cale);
    f("CaleTxt", _caleTxt);
    f("Bg", _bg);
    f("BgSetups", _bgSetups);
    f("VipTag", _vipTag);
  }
  void Inject(Container& container) override {
    container.Fill(_shop);
    // Reads PurchaseName at the tap, so it sends the sale's variant whenever Init has chosen one.
    _buyBtn->OnClick.Add(this, [this] {
      if (OnClick) OnClick(PurchaseName);
    });
  }

  void Init(const PurchaseInfo& purchase) {
    _info = purchase;
    GetObject().SetName(purchase.Name);
    GetObject().SetActive(true);
    if (_vipTag) {
      _vipTag->SetVipPoint(purchase.PriceTier);
      _vipTag->SetShop();
    }
    const auto& sales = Controller_Sale::Instance();
    PurchaseName = purchase.Name;
    // During a sale the tap must buy the variant, so its name replaces the pack's own. If the sale
    // has no item for this pack, the pack's own name stays. Everything below that asks by
    // PurchaseName depends on this being settled first.
    if (sales && sales->IsOnSale(purchase.Name)) {
      if (const auto* item = sales->GetSaleItemInfoByName(purchase.Name)) PurchaseName = item->SalePurchaseName();
    }
    ShowPrice(*_currentPrice, *_buyBtn, purchase);
    const auto* saleItem = sales ? sales->GetSaleItemInfoBySalePurchaseName(PurchaseName) : nullptr;
    if (_best) _best->SetActive(purchase.IsBest);
    if (_mostPopular) _mostPopular->SetActive(purchase.IsPopular);
    const std::string sale = _shop->GetSaleInfo(purchase.Name);
    if (const auto& sprites = Controller_Sprite_Setup::Instance()) {
      if (const Sprite sprite = sprites->GetSpoonsPackSprite(purchase.Image)) _mainIcon->SetSprite(sprite);
    }
    if (_cale) _cale->SetActive(!sale.empty());
    if (_caleTxt) _caleTxt->SetText(sale);
    // A sale item that names no count sells what its sale variant holds.
    const auto* sold = Controller_Purchases::Instance()->GetPurchaseByName(PurchaseName, false);
    // The sale item's count comes first, then the count of the purchase being sold, then that of
    // the plain pack. An item count of 120 shows "+120"; with 0 there and 100 in the variant it
    // shows "+100".
    const int count = saleItem && saleItem->ItemCount > 0 ? saleItem->ItemCount : (sold ? sold : &purchase)->Count();
    _count->SetText(Format("+{0}", count));
    // The first background is for a plain pack and the second for one on sale, so both must be
    // present before either is used.
    if (_bg && _bgSetups.size() >= 2) _bg->SetSprite(_bgSetups[sale.empty() ? 0 : 1]);
    // Asked by PurchaseName, so a variant that adds lives shows them even if the plain pack has
    // none. The time is written only when there are lives to show.
    const bool lives = _shop->HasImmortalLives(PurchaseName);
    if (_immortalLives) _immortalLives->SetActive(lives);
    if (_immortalLivesTxt && lives) {
      _immortalLivesTxt->SetText(
          Controller_Locale::FormatTimeMinutes(static_cast<float>(_shop->GetImmortalLives(PurchaseName))));
    }
  }
  void Hide() {
    GetObject().SetActive(false);
    // Before the first Init there are no marks to clear, and switching the object off is enough.
    if (!_info) return;
    for (const auto& mark : {_best, _mostPopular, _cale}) {
      if (mark) mark->SetActive(false);
    }
  }

  // Both what a tap sends and what a finished purchase is matched against; it differs from the
  // object's name during a sale.
  std::string PurchaseName;
  Action<std::string> OnClick;

 private:
  void OnEnable() override { EventManager::Subscribe(this, &CurrencyPackItem::OnPurchaseSuccess); }
  void OnDisable() override { EventManager::Unsubscribe(this, &CurrencyPackItem::OnPurchaseSuccess); }

  void OnPurchaseSuccess(const Purchase_Success& e) {
    // The product is looked up through the name that was sold, so a bought variant is recognised
    // as this card's own.
    const auto* bought = Controller_Purchases::Instance()->GetPurchaseByName(PurchaseName, false);
    if (!bought || e.ProductId != bought->ProductId) return;
    FlyRewards(*bought, Ref<SceneObject>(&_mainIcon->GetObject()));
  }

  Ref<Image> _mainIcon;
  Ref<Text> _count, _currentPrice;
  Ref<Button> _buyBtn;
  Ref<SceneObject> _immortalLives;
  Ref<Text> _immortalLivesTxt;
  Ref<SceneObject> _best, _mostPopular, _cale;
  Ref<Text> _caleTxt;
  Ref<Image> _bg;
  std::vector<Sprite> _bgSetups;
  Ref<VipEventView> _vipTag;
  Ref<CookShopController> _shop;
  // Read only by Hide, as the sign that Init has run.
  std::optional<PurchaseInfo> _info;
};
REGISTER_COMPONENT(CurrencyPackItem);

/// A booster pack bought with spoons; a booster not yet open says at which level it opens.
class BoosterPackItem final : public Component {
 public:
  void Describe(Fields& f) override {
    f("MainIcon", _mainIcon).Required();
    f("Count", _count).Required();
    f("CurrentPrice", _currentPrice).Required();
    f("LockedTxt", _lockedTxt);
    f("BuyBtn", _buyBtn).Required();
    f("DetailBtn", _detailBtn);
    f("InfoBtn", _infoBtn);
    f("Owned", _owned);
    f("Locked", _locked);
    f("Best", _best);
    f("MostPopular", _mostPopular);
    f("Cale", _cale);
    f("CaleTxt", _caleTxt);
  }
  void Inject(Container& container) override {
    container.Fill(_shop);
    _buyBtn->OnClick.Add(this, &BoosterPackItem::OnClick_Buy);
    if (_detailBtn) _detailBtn->OnClick.Add(this, &BoosterPackItem::OnClick_Detail);
    if (_infoBtn) _infoBtn->OnClick.Add(this, &BoosterPackItem::OnClick_Detail);
  }

  void Init(BoosterName booster, std::string packName, Action<> onclick) {
    _booster = booster;
    _packName = std::move(packName);
    _onclick = std::move(onclick);
    _info = Controller_Boosters::FindBoosterPackInfo(booster, _packName);
    GetObject().SetName(_packName);
    // A pack that cannot be found hides its card here, before the lines below use _info without a
    // test.
    if (!_info) return Hide();
    _currentPrice->SetText(std::to_string(_info->Price.Real));
    _count->SetText(Format("+{0}", _info->Count));
    RefreshPrice();
    const bool unlocked = _shop->IsUnlockBooster(booster);
    // A closed booster loses its count and its owned label and gains the lock, with its picture in
    // grey; an open one gets the reverse. The card is refilled for other packs, so both directions
    // have to be set.
    if (const auto group = _count->GetTransform().Parent()) group->GetObject().SetActive(unlocked);
    if (_locked) _locked->SetActive(!unlocked);
    if (_lockedTxt) _lockedTxt->SetText(AppUtils::TermFormat("shop_prop_unlock", _shop->BoosterUnlockLevel(booster)));
    if (_owned) _owned->GetObject().SetActive(unlocked);
    // Forgets the count of the booster shown before. The next refresh then writes the label but
    // does not take the difference between two boosters for a purchase.
    _ownedShown = -1;
    RefreshOwned();
    if (const auto& sprites = Controller_Sprite_Setup::Instance()) {
      if (const Sprite sprite = sprites->GetRewardIcon(EnumName(booster))) _mainIcon->SetSprite(sprite);
    }
    _mainIcon->SetGrey(!unlocked);
    if (_best) _best->SetActive(_info->IsBest);
    if (_mostPopular) _mostPopular->SetActive(_info->IsPopular);
    const std::string sale = _shop->GetSaleInfo(_info->Name);
    if (_cale) _cale->SetActive(!sale.empty());
    if (_caleTxt) _caleTxt->SetText(sale);
    GetObject().SetActive(true);
  }

  /// Red while the player has fewer spoons than it costs.
  void RefreshPrice() {
    if (!_info) return;
    // The test is strict: with a price of 50, a balance of 50 keeps the normal colours and 49
    // turns them red.
    const bool short_ = Controller_Balance::Instance()->GetReal() < _info->Price.Real;
    _currentPrice->SetColor(Extensions::HexToColor(short_ ? "#f04242" : "#f6f9fc"));
    _currentPrice->SetShadowColor(Extensions::HexToColor(short_ ? "#721919" : "#2c5215"));
  }
  /// How many of its booster the player has; a count that grew gives a little jump, so that a purchase is seen.
  void RefreshOwned() {
    if (!_owned) return;
    const int owned = Controller_Boosters::Instance()->GetBoosterCount(_booster);
    if (owned == _ownedShown) return;
    // A shown count of -1 means that nothing has been shown yet. Going from -1 to 3 only writes
    // the text, 3 to 5 also jumps, and 5 to 4 changes the text without a jump.
    const bool grew = _ownedShown >= 0 && owned > _ownedShown;
    _ownedShown = owned;
    _owned->SetText(Controller_Locale::TransFormat("MapUI.ShopWindow.YouHave", owned));
    if (grew) Tween::PunchScale(&_owned->GetTransform(), Vector3::All(0.4f), 0.45f);
  }
  void Hide() { GetObject().SetActive(false); }

 private:
  void OnClick_Buy() {
    // Whether the purchase went through is read from the booster count, so the count has to be
    // taken before Buy is called.
    const int before = Controller_Boosters::Instance()->GetBoosterCount(_booster);
    _shop->Buy(_booster, _packName, Ref<SceneObject>(&_mainIcon->GetObject()));
    // One tap buys; the card answers with a bounce while its count goes up.
    if (Controller_Boosters::Instance()->GetBoosterCount(_booster) > before) {
      // A quick second tap may land in the middle of a bounce. Ending the old one and returning to
      // full size keeps the new one from starting at a size in between.
      _bounce.Kill();
      GetTransform().SetLocalScale(Vector3{1, 1, 1});
      _bounce = TweenSequence(this)
                    .Append(Tween::Scale(&GetTransform(), 1.08f, 0.1f))
                    .Append(Tween::Scale(&GetTransform(), 0.96f, 0.08f))
                    .Append(Tween::Scale(&GetTransform(), 1, 0.08f));
    }
    // Called whether or not anything was bought. Shop_Booster passes its Refresh here: spoons are
    // shared, so one purchase can turn the prices on other cards red.
    if (_onclick) _onclick();
  }
  void OnClick_Detail() { UIViewController::ShowView(ViewDB::BoosterInfo, _booster); }

  Ref<Image> _mainIcon;
  Ref<Text> _count, _currentPrice, _lockedTxt;
  Ref<Button> _buyBtn, _detailBtn, _infoBtn;
  Ref<Text> _owned;
  int _ownedShown = -1;
  TweenSequence _bounce;
  Ref<SceneObject> _locked, _best, _mostPopular, _cale;
  Ref<Text> _caleTxt;
  Ref<CookShopController> _shop;
  BoosterName _booster{};
  std::string _packName;
  Action<> _onclick;
  // Not a copy but a pointer to the boosters' own data; null when the pack was not found, in which
  // case RefreshPrice does nothing.
  const BoosterPackInfo* _info = nullptr;
};
REGISTER_COMPONENT(BoosterPackItem);

/// The bundle and spoon cards of a row of packs, laid out as the shop lays them; the packs tab and "GemNotEnough"
/// both sell through them.
class PackCards {
 public:
  void Describe(Fields& f) {
    f("BundlesParent", _bundlesParent).Required();
    f("BundlePrefab", _bundlePrefab).Required();
    f("CustomBundleTemplate", _customBundleTemplate);
    f("CurrencyParent", _currencyParent).Required();
    f("CurrencyPrefab", _currencyPrefab).Required();
  }

  /// Two bundles and four spoon packs, or `all` of them, popping in; a card's buy button calls `buy` with its name.
  void Fill(const CookShopController& shop, bool all, const Component& owner, const Action<std::string>& buy) {
    // CreateBundle switches on the cards it fills and leaves the rest alone, so all of them are
    // hidden first. CreateCurrency hides its own surplus at its end.
    for (const auto& card : _bundlesItem) card->Hide();
    CreateBundle(shop, all, owner, buy);
    CreateCurrency(shop, all, owner, buy);
  }
  void Hide() {
    for (const auto& card : _bundlesItem) card->Hide();
    for (const auto& card : _currencysItem) card->Hide();
  }

 private:
  void CreateBundle(const CookShopController& shop, bool all, const Component& owner, const Action<std::string>& buy) {
    auto list = shop.GetBundlesInfo(all);
    // A plain bundle's sale variant is not a bundle of its own; the bundle sales sell theirs, which are hidden too.
    std::erase_if(list, [](const PurchaseInfo& purchase) { return purchase.IsHidden && purchase.IsBundlePack; });
    const size_t n = all ? list.size() : std::min<size_t>(2, list.size());
    if (list.size() != _lastBundleCount) {
      // Earlier cards stay hidden: a different list is laid out afresh.
      _lastBundleCount = list.size();
      // With the pool empty, the loop below picks a model for each place again. This matters
      // because bundles, unlike spoon packs, do not share one model.
      _bundlesItem.clear();
    }
    // Unscaled time lets the cards pop in even while the game's time is slowed or stopped.
    const TweenSequence sequence = TweenSequence(&owner).SetUnscaled();
    for (size_t i = 0; i < n; ++i) {
      const PurchaseInfo& purchase = list[i];
      if (_bundlesItem.size() <= i)
        _bundlesItem.push_back(Instantiate(ModelFor(purchase), &_bundlesParent->GetTransform()));
      BundlePackItem& card = *_bundlesItem[i];
      card.OnClick = buy;
      // The card is shrunk before Init switches it on, so it first appears at zero size.
      PopIn(sequence, card.GetTransform());
      card.Init(purchase);
    }
  }

  /// The card model a bundle's template names: a sold bundle's by its sale's template, a plain one's by its product.
  Ref<BundlePackItem> ModelFor(const PurchaseInfo& purchase) const {
    // Without a template holder the plain model serves every bundle.
    if (!_customBundleTemplate) return _bundlePrefab;
    const auto pack = [this](const std::string& name) {
      // A name with no object and an object with no bundle card on it both come back empty, so
      // callers treat them alike as not found.
      const Ref<SceneObject> model = _customBundleTemplate->GetPack(name);
      return model ? model->GetComponent<BundlePackItem>() : Ref<BundlePackItem>();
    };
    Ref<BundlePackItem> model = _bundlePrefab;
    if (purchase.IsCustomBundlePack || purchase.IsSuperBundlePack) {
      // The order is the sale's own template, then the unnamed one, then the plain model. If the
      // bundle has no sale entry, the search begins at the unnamed one.
      const auto* sale = Controller_Sale::Instance()->GetCustomBundleInfo(purchase.Name);
      // A template with no card of its own takes the unnamed one, as the kitchens' shop does.
      if (Ref<BundlePackItem> found = sale ? pack(sale->Template) : nullptr) {
        model = found;
      } else if (Ref<BundlePackItem> fallback = pack("")) {
        model = fallback;
      }
    }
    if (purchase.IsBundlePack) {
      // Tested last, so for a purchase that carries both kinds of flag the card named after its
      // product wins. If there is none, the model chosen above is kept.
      if (Ref<BundlePackItem> found = pack(purchase.ShortProductId)) model = found;
    }
    return model;
  }

  void CreateCurrency(const CookShopController& shop, bool all, const Component& owner,
                      const Action<std::string>& buy) {
    auto list = shop.GetSpoonsInfo();
    // A sale's variant is sold through its pack's card, never on a card of its own.
    std::erase_if(list, [](const PurchaseInfo& purchase) { return purchase.IsHidden; });
    // Counted after the hidden variants are gone, so four places mean four cards. With three packs
    // in the list there are three.
    const size_t n = all ? list.size() : std::min<size_t>(4, list.size());
    const TweenSequence sequence = TweenSequence(&owner).SetUnscaled();
    for (size_t i = 0; i < n; ++i) {
      if (_currencysItem.size() <= i) {
        _currencysItem.push_back(Instantiate(_currencyPrefab, &_currencyParent->GetTransform()));
      }
      CurrencyPackItem& card = *_currencysItem[i];
      card.OnClick = buy;
      PopIn(sequence, card.GetTransform());
      card.Init(list[i]);
    }
    // After six cards have been shown, a fill of four hides the last two and keeps them for the
    // next time.
    for (size_t i = n; i < _currencysItem.size(); ++i) _currencysItem[i]->Hide();
  }

  Ref<SceneObject> _bundlesParent, _currencyParent;
  Ref<BundlePackItem> _bundlePrefab;
  Ref<Holder_Shop_Window_Custom_Bundle_Template> _customBundleTemplate;
  Ref<CurrencyPackItem> _currencyPrefab;
  // A card's place in the pool is its place in the list that was filled last; cards beyond that
  // list are hidden and not destroyed.
  std::vector<Ref<BundlePackItem>> _bundlesItem;
  std::vector<Ref<CurrencyPackItem>> _currencysItem;
  size_t _lastBundleCount = 0;
};

/// A purchase started from pack cards: the busy mark while it runs, and what its own success brings.
class PackPurchase {
 public:
  void Start(CookShopController& shop, const Ref<IIndicator>& indicator, std::string name) {
    _name = std::move(name);
    // The mark goes up before the purchase starts, so an answer that comes from within Buy already
    // finds something to release. Starting again drops the earlier mark before taking a new one,
    // so marks do not pile up.
    _busy.emplace(indicator);
    shop.Buy(_name);
  }
  /// Only this purchase's wait is let go: another screen's purchase would count the lobby's busy mark below zero.
  /// For its own success, bought lives count at once, as everywhere the lobby sells them, and `redraw` lays the cards
  /// out again.
  template <class Redraw>
  void Succeeded(const Purchase_Success& e, Redraw redraw) {
    _busy.reset();
    // The event tells the product and not the name, so the name kept by Start is turned into its
    // product for the comparison.
    const auto* purchase = Controller_Purchases::Instance()->GetPurchaseByName(_name, false);
    if (!purchase || purchase->ProductId != e.ProductId) return;
    Controller_Immortality::Instance()->ApplyReward_Immortality();
    redraw();
    Controller_Boosters::Instance()->EnableEarlyAccess();
  }
  // The name is left in place, as the next Start overwrites it.
  void Failed() { _busy.reset(); }

 private:
  std::string _name;
  // Holds a value only while a purchase is running; emptying it gives the busy mark back.
  std::optional<ScopeLockIndicator> _busy;
};

/// The packs tab: two bundles and four spoon packs at first; "See all" shows every one.
class Shop_Pack final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Scroll", _scroll);
    f("OpenBtn", _openBtn).Required();
    _cards.Describe(f);
  }
  void Inject(Container& container) override {
    container.Fill(_shop);
    _indicator = container.TryResolve<IIndicator>();
    _openBtn->OnClick.Add(this, &Shop_Pack::OnClick_Open);
  }

  void Init() {
    // Opening the tab returns to the short list, whatever was unfolded before.
    _isOpen = false;
    _cards.Fill(*_shop, false, *this, {this, &Shop_Pack::OnClick_Buy});
    GetObject().SetActive(true);
  }
  // Keeps the list as the player left it, so a purchase or a sale's change does not fold an opened
  // list again.
  void RefreshView() { _cards.Fill(*_shop, _isOpen, *this, {this, &Shop_Pack::OnClick_Buy}); }
  void Hide() {
    // Tapping "See all" hides its button and Init does not bring it back, so it is restored here
    // for the next opening.
    _openBtn->GetObject().SetActive(true);
    _cards.Hide();
    GetObject().SetActive(false);
  }

 private:
  void OnStart() override {
    // Bound to the component's life and not to its visibility, so a purchase begun here is still
    // concluded if the tab is hidden meanwhile. Sale changes reach a hidden tab as well.
    EventManager::Subscribe(this, &Shop_Pack::OnPurchaseSuccess);
    EventManager::Subscribe(this, &Shop_Pack::OnPurchaseFail);
    EventManager::Subscribe<Sale_Start>(this, &Shop_Pack::RefreshView);
    EventManager::Subscribe<Sale_End>(this, &Shop_Pack::RefreshView);
  }
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &Shop_Pack::OnPurchaseSuccess);
    EventManager::Unsubscribe(this, &Shop_Pack::OnPurchaseFail);
    EventManager::Unsubscribe<Sale_Start>(this, &Shop_Pack::RefreshView);
    EventManager::Unsubscribe<Sale_End>(this, &Shop_Pack::RefreshView);
  }

  void OnClick_Open() {
    _isOpen = true;
    _openBtn->GetObject().SetActive(false);
    RefreshView();
    if (!_scroll) return;
    // The tween outlives this method, so its functions hold their own reference and test it at
    // each step, in case the scroll view goes first. The list glides from where it stands to
    // position 0 in half a second.
    const Ref<ScrollView> scroll = _scroll;
    Tween::To(
        this, [scroll] { return scroll ? scroll->HorizontalPosition() : 0.f; },
        [scroll](float x) {
          if (scroll) scroll->SetHorizontalPosition(x);
        },
        0.f, 0.5f);
  }

  void OnClick_Buy(std::string name) { _purchase.Start(*_shop, _indicator, std::move(name)); }
  void OnPurchaseSuccess(const Purchase_Success& e) {
    _purchase.Succeeded(e, [this] { RefreshView(); });
  }
  void OnPurchaseFail(const Purchase_Fail&) { _purchase.Failed(); }

  Ref<ScrollView> _scroll;
  Ref<Button> _openBtn;
  PackCards _cards;
  Ref<CookShopController> _shop;
  Ref<IIndicator> _indicator;
  PackPurchase _purchase;
  bool _isOpen = false;
};
REGISTER_COMPONENT(Shop_Pack);

/// "GemNotEnough": too few gems for what was asked. It offers the shop's first bundles and spoon packs beside the
/// message, bought here as in the shop, and lays them out again after a purchase of its own or a sale's change.
class GemNotEnoughPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    _cards.Describe(f);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_shop);
    _indicator = container.TryResolve<IIndicator>();
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    SetupOffers();
  }

 private:
  // A purchase outlives the popup's showing: closed while the store's sheet is up, the popup must still hear how it
  // ended, or its busy mark stays over the lobby for good.
  void OnWake() override {
    EventManager::Subscribe(this, &GemNotEnoughPopup::OnPurchaseSucceeded);
    EventManager::Subscribe(this, &GemNotEnoughPopup::OnPurchaseFailed);
  }
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &GemNotEnoughPopup::OnPurchaseSucceeded);
    EventManager::Unsubscribe(this, &GemNotEnoughPopup::OnPurchaseFailed);
  }
  void OnEnable() override {
    // Sale changes matter only while the popup is enabled, because Show lays the cards out anew
    // anyway. This is why they are kept apart from the purchase events above.
    EventManager::Subscribe<Sale_Start>(this, &GemNotEnoughPopup::SetupOffers);
    EventManager::Subscribe<Sale_End>(this, &GemNotEnoughPopup::SetupOffers);
  }
  void OnDisable() override {
    EventManager::Unsubscribe<Sale_Start>(this, &GemNotEnoughPopup::SetupOffers);
    EventManager::Unsubscribe<Sale_End>(this, &GemNotEnoughPopup::SetupOffers);
  }

  void SetupOffers() { _cards.Fill(*_shop, false, *this, {this, &GemNotEnoughPopup::Buy}); }

  void Buy(std::string name) { _purchase.Start(*_shop, _indicator, std::move(name)); }
  void OnPurchaseSucceeded(const Purchase_Success& e) {
    _purchase.Succeeded(e, [this] { SetupOffers(); });
  }
  void OnPurchaseFailed(const Purchase_Fail&) { _purchase.Failed(); }

  PackCards _cards;
  Ref<CookShopController> _shop;
  Ref<IIndicator> _indicator;
  PackPurchase _purchase;
};
REGISTER_COMPONENT(GemNotEnoughPopup);

/// The boosters tab: every pack the shop may sell, open boosters first, and the "more" tile last.
class Shop_Booster final : public Component {
 public:
  void Describe(Fields& f) override {
    f("BoosterPrefab", _boosterPrefab).Required();
    f("MorePrefab", _morePrefab);
    f("Content", _content).Required();
  }
  void Inject(Container& container) override { container.Fill(_shop); }

  void Init() {
    // Counts the cards filled, not the packs visited, so skipped boosters and packs leave no gaps
    // in the row.
    size_t i = 0;
    const TweenSequence sequence = TweenSequence(this).SetUnscaled();
    for (const auto& [name, booster] : _shop->GetBoostersInfo()) {
      const auto parsed = ParseEnum<BoosterName>(name);
      // The table's keys are text; one that is not a known booster is left out.
      if (!parsed) continue;
      for (const auto& [packName, pack] : booster.Packs) {
        if (!pack.AllowInShop) continue;
        if (_boostersItem.size() <= i) {
          _boostersItem.push_back(Instantiate(_boosterPrefab, &_content->GetTransform()));
        }
        BoosterPackItem& card = *_boostersItem[i];
        // As with the packs, the shrinking comes before Init makes the card visible.
        PopIn(sequence, card.GetTransform());
        card.Init(*parsed, packName, {this, &Shop_Booster::Refresh});
        ++i;
      }
    }
    for (size_t k = i; k < _boostersItem.size(); ++k) _boostersItem[k]->Hide();
    if (_morePrefab) {
      // Cards made in this pass are added after the tile's old place, so it has to be moved to the
      // end once they all exist.
      _morePrefab->GetTransform().SetAsLastSibling();
      PopIn(sequence, _morePrefab->GetTransform());
    }
    GetObject().SetActive(true);
  }
  void Refresh() {
    for (const auto& card : _boostersItem) {
      // Hidden cards may belong to packs no longer listed; they get fresh values from Init if they
      // are used again.
      if (!card->GetObject().IsActiveInHierarchy() || !card->IsEnabled()) continue;
      card->RefreshPrice();
      card->RefreshOwned();
    }
  }
  void Hide() { GetObject().SetActive(false); }

 private:
  Ref<BoosterPackItem> _boosterPrefab;
  Ref<SceneObject> _morePrefab, _content;
  Ref<CookShopController> _shop;
  std::vector<Ref<BoosterPackItem>> _boostersItem;
};
REGISTER_COMPONENT(Shop_Booster);

/// "CookShop": its tab bar starts on the packs each time it opens.
class CookShopPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("SelectTeam", _selectTeam).Required();
    f("Pack", _pack).Required();
    f("Booster", _booster).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("OpenKitchenShop", &CookShopPopup::OpenKitchenShop);
    op("RefreshView", &CookShopPopup::RefreshView);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    // Both tabs are open to every player, so no index is reported as locked. Both callbacks are
    // set here, ahead of the tab switch in Show.
    _selectTeam->IsLocked = [](int) { return false; };
    _selectTeam->OnClickEvent = {this, &CookShopPopup::OnTab};
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    // Tab numbers begin at 1, in step with OnTab: 1 is the packs and 2 the boosters.
    _selectTeam->SwitchToUnlockTab(1);
  }
  void RefreshView() { _pack->RefreshView(); }

 private:
  /// The kitchens' own shop window holds what this popup has no room for.
  void OpenKitchenShop() {
    // This popup closes first, so the kitchens' window does not open under it. Without a map
    // starter, closing is all that happens.
    HideForce();
    if (const auto& starter = MapStarter::Instance()) starter->OpenShopWindow(ShopTabs::BoostersTab, false, "lobby");
  }

  void OnTab(int index) {
    // Both tabs are cleared before one is filled, even when the same tab is chosen again. For the
    // packs this matters: Hide brings back the "See all" button that Init expects to be there. Any
    // other index leaves both hidden.
    _pack->Hide();
    _booster->Hide();
    if (index == 2) _booster->Init();
    if (index == 1) _pack->Init();
  }

  Ref<SelectTeam> _selectTeam;
  Ref<Shop_Pack> _pack;
  Ref<Shop_Booster> _booster;
};
REGISTER_COMPONENT(CookShopPopup);
