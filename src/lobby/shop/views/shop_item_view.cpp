/*
 * Draws shop rows in cells and carries out the purchase behind a tap. SetView is the way in: it
 * stores a copy of the row, shows the button as on, and then runs steps that may show it as off or
 * depend on what an earlier step displayed, so their order matters. The derived cells add their
 * own marks, banners or periods before or after the base SetView. Each item of a pack is drawn by
 * a ShopItemInfoView, which can open the item's details. A tap passes copies of the cell's state
 * to the Purchase coroutine, which then shows the rewards or a notice.
 */
#include "lobby/shop/views/shop_item_view.h"

#include "lobby/shop/billing/in_app_catalogue.h"

#include "analytics/events/shop_reports.h"
#include "backend/country_code_utils.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/board_events.h"
#include "framework/log/debug.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"
#include "lobby/features/vip/vip_points_popup.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/billing/in_app_catalogue.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(ShopItemInfoView);
REGISTER_COMPONENT(ShopItemView);
REGISTER_COMPONENT(ShopInAppItemView);
REGISTER_COMPONENT(ShopLimitedTimeItemView);
REGISTER_COMPONENT(ShopEventProlongItemView);

namespace {

// Added to the icon's original height when the slot holds one piece and the cell shows no left
// count.
constexpr float SingleItemDrop = -20;

// Many of the cells' objects are optional fields, so an unset one is passed over here instead of
// being checked at each call.
void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// What the store asks for a product.
std::string StorePriceText(const std::string& productId) {
  // A missing billing controller and an empty price end the same way, as the Shop_Unavailable
  // term.
  const auto billing = BillingController::Instance();
  std::string price = billing ? billing->LocalizedPriceStr(productId) : std::string();
  return price.empty() ? AppUtils::TermFormat("Shop_Unavailable") : price;
}

}  // namespace

/// The pack of its tab that gives the most of one thing for a dollar, worked out from the prices, since a mark
/// written by hand goes stale as soon as a price or a count changes. A tab of mixed goods has none.
bool ShopInAppItemView::IsBestValue(const BaseShopData& data) {
  // Packs of several goods have no single amount to divide by the price, so they are ruled out at
  // once.
  if (data.ItemKey.size() != 1 || data.ItemCount.size() != 1) return false;
  // Units per dollar, with the tier's price standing in when the row has no dollar price. 500
  // pieces for 4.99 give about 100, and 1200 for 9.99 about 120, so the second pack wins. A row
  // without a price or with several counts is worth 0, which also avoids dividing by zero.
  const auto value = [](const GameData::Shop_InAppData& row) {
    const float price = row.InAppUSD > 0 ? row.InAppUSD : static_cast<float>(InAppCatalogue::TierPrice(row.Tier));
    return price > 0 && row.ItemCount.size() == 1 ? static_cast<float>(row.ItemCount.front()) / price : 0.f;
  };
  const GameData::Shop_InAppData* best = nullptr;
  for (const auto& row : GameData::All<GameData::Shop_InAppData>()) {
    if (row.TabID != data.TabID) continue;
    // A single row of another item, or of several items, settles it for the whole tab, whatever
    // was found before.
    if (row.ItemKey.size() != 1 || row.ItemKey.front() != data.ItemKey.front()) return false;
    // The strict comparison keeps the earlier row on a tie, so at most one key in a tab gets the
    // mark.
    if (!best || value(row) > value(*best)) best = &row;
  }
  // The last test keeps a tab in which no row has a usable price from marking its first row.
  return best && best->Key == data.Key && value(*best) > 0;
}

/// A country may mark packs of its own as the best buy or the most bought; others take the default lists.
std::vector<std::string> ShopInAppItemView::FlagList(std::string_view key) {
  const std::string& country = CountryCodeUtils::GetCode();
  // For the key InApp_MostProduct and the country code KR this looks for InApp_MostProduct_KR.
  const auto* row =
      country.empty() ? nullptr : GameData::Find<GameData::Shop_BaseData>(std::string(key) + "_" + country);
  // The default row is read only if the country has none. A country's list replaces the default
  // one and is not merged with it, even when it is empty.
  if (!row) row = GameData::Find<GameData::Shop_BaseData>(key);
  return row ? row->Var_1 : std::vector<std::string>{};
}

namespace {

/// Outlives the cell, which a purchase may rebuild.
Task<> Purchase(BaseShopData data, std::string from, bool buttonOn, Ref<SceneObject> slot, Vector3 from3) {
  // The arguments are taken by value because a coroutine that suspends would otherwise be left
  // with references into a cell that may be gone when it resumes.
  const auto shop = ShopController::Instance();
  if (!shop) co_return;
  // Tried even when the button looked off; the state of the button only chooses the notice after a
  // failure.
  if (co_await shop->TryPurchase(data, from)) {
    if (const auto events = LobbyEventController::Instance()) {
      events->ShowEventPointAddFX(data.LobbyEventPoint, data.InAppKey, from3,
                                  AnalyticsController::EventPointEarnedCategory::Get_Gift);
    }
    // A seed of the garden's cart flies to the board; everything else is shown in the reward popup.
    if (data.TabID == DataShop::FlowerSeedFlash && data.ItemKey.size() == 1 && slot) {
      // A row without a count stands for one piece.
      const int count = data.ItemCount.empty() ? 1 : data.ItemCount[0];
      UIEventHandleManage::PrizeRow prize{"Boosters", ShopDataUtils::TryGetSprite_Shop(data.ItemKey[0], count), count};
      UIEventHandleManage::Instance()->FlyUE({prize}, slot);
    } else {
      // Hides the open views before the reward popup is shown, as doing it later would take the
      // popup away too.
      UIViewController::Instance()->HideAll();
      auto shown = UIEventHandleManage::UnifyRewradInfo(data.ItemKey, data.ItemCount);
      // The event's tokens are paid too; the popup would otherwise hide the only sign of them.
      if (const auto events = LobbyEventController::Instance()) {
        for (const auto& [icon, earned] : events->PurchasePointRewards(data.LobbyEventPoint, data.InAppKey)) {
          // A token whose picture cannot be found is left out of the popup.
          if (const Sprite picture = Sprite::Find(icon)) shown.push_back({picture, std::to_string(earned)});
        }
      }
      const auto popup = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward);
      if (popup) popup->Init(shown, "reward_title");
      // The purchase's VIP points showed their note a frame ago: it stays, over the reward popup.
      if (const auto note = UIViewController::CheckView<VIPPointsPopup>(ViewDB::VipPoint)) note->ShowOver();
    }
    co_return;
  }
  // Reached when the purchase did not go through. The state of the button at the time of the tap
  // comes first, then the currency that may have been short. A failed store payment, advert or
  // free offer with the button on gets no notice here.
  if (!buttonOn) {
    BubbleupNoticeView::Toast(AppUtils::TermFormat("StoreTips_Itemsoldout"));
  } else if (data.PurchaseType == PurchaseType::Coin) {
    BubbleupNoticeView::Toast(AppUtils::TermFormat("CoinNotEnough_Tips_01"));
  } else if (data.PurchaseType == PurchaseType::Diamond) {
    BubbleupNoticeView::Toast(AppUtils::TermFormat("GuildCreateErrorJewel"));
  }
}

}  // namespace

void ShopItemInfoView::Describe(Fields& f) {
  f("Icon", _icon).Required();
  f("EnergyIcon", _energyIcon);
  f("CountBg", _countBg);
  f("Count", _count);
  f("Img_ItemCount", _countIcon);
  f("Btn_Image", _image);
  f("Information", _information);
  f("ShowCount", _showCount);
  f("ShowCountPlus", _showCountPlus);
  f("SetPosY", _setPosY);
  f("Updated", _updated);
}

void ShopItemInfoView::OnWake() {
  if (_information) _information->OnClick.Add(this, &ShopItemInfoView::OnInfoButtonClicked);
  if (_image) _image->OnClick.Add(this, &ShopItemInfoView::OnInfoButtonClicked);
}

void ShopItemInfoView::ShowInformation(bool shown) {
  if (_information) _information->SetActive(shown);
}

void ShopItemInfoView::SetItemCountImage(const Sprite& sprite) {
  if (!_countIcon) return;
  _countIcon->SetActive(static_cast<bool>(sprite));
  if (sprite) _countIcon->SetSprite(sprite);
}

// Records the icon's height once, before SetIconPosY first moves it. Reading it again later would
// take a moved icon for the original: from 10 with an offset of -20 it would go to -10, then to
// -30.
void ShopItemInfoView::Remember() {
  if (std::exchange(_remembered, true)) return;
  _iconY = _icon->GetTransform().AnchoredPosition().y;
}

// Draws one item of a pack. Slots are reused, so the state a previous item may have left is reset
// first; the branches below then turn on what this key needs.
void ShopItemInfoView::SetItemInfo(const std::string& key, int count) {
  if (!_updated) return;
  Remember();
  _icon->SetActive(true);
  _availDetailView = false;
  Show(_energyIcon, false);
  // The prefix appears only where _showCountPlus is set; currencies then read as an addition and
  // items as a multiple.
  SetItemCount(count, CurrenciesData::CheckCurrency(key) ? "+" : "x");
  SetItemCountImage({});
  ShowInformation(false);
  if (_image) _image->SetInteractable(false);
  // Energy has a picture object of its own, so the common icon is hidden and no sprite is looked
  // up.
  if (key == CurrenciesData::Energy) {
    _icon->SetActive(false);
    Show(_energyIcon, true);
    return;
  }
  _icon->SetSprite(ShopDataUtils::TryGetSprite_Shop(key, count));
  // The count of this key is a number of minutes, so the plain count written by SetItemCount is
  // replaced; this has to come after that call.
  if (key == CurrenciesData::huoli_wuqiong && _count)
    _count->SetText(AppUtils::TermFormat("DurationInfo_Minutes", count));
  // Currencies have no item details to open, so the information button and the tap on the picture
  // stay off for them.
  if (CurrenciesData::CheckCurrency(key) || key == CurrenciesData::huoli_wuqiong) return;
  if (const auto type = ParseEnum<ItemType>(key)) {
    _type = *type;
    _availDetailView = true;
    ShowInformation(true);
    if (_image) _image->SetInteractable(true);
  } else {
    // The icon and count stay as drawn; without a type there is just nothing to open on a tap.
    Debug::LogWarning("No item type " + key);
  }
}

// Draws the first slot from the row's own picture instead of from an item key, so there is no item
// type behind it and the details stay closed.
void ShopItemInfoView::SetShopInfo(const std::string& iconKey, int count) {
  Remember();
  if (!_updated) return;
  _availDetailView = false;
  SetItemCount(count, "");
  _icon->SetSprite(Sprite::Get(iconKey));
  _icon->SetActive(true);
  Show(_energyIcon, false);
  ShowInformation(false);
  // A pack of jewels or coins drawn as one picture says which it holds beside its count.
  const bool jewels = iconKey.find("zuanshi_dengji") != std::string::npos;
  const bool coins = iconKey.find("yingbi_dengji") != std::string::npos;
  // For any other picture an empty sprite is passed, which hides the small icon beside the count.
  SetItemCountImage(jewels ? Sprite::Get("icons/gem") : coins ? Sprite::Get("icons/coin") : Sprite());
}

// With the prefix x and _showCountPlus set, 1500 reads x1,500, otherwise 1,500. A count of 1 is
// hidden unless _showCount asks for it, and its background is hidden in either case.
void ShopItemInfoView::SetItemCount(int count, std::string_view prefix) {
  if (!_updated || !_count) return;
  _count->SetActive(count != 1 || _showCount);
  _count->SetText(_showCountPlus ? Format("{0}{1:N0}", prefix, count) : Format("{0:N0}", count));
  Show(_countBg, count != 1);
}

void ShopItemInfoView::SetIconPosY(float offset) {
  if (!_setPosY) return;
  Remember();
  Vector2 at = _icon->GetTransform().AnchoredPosition();
  // Measured from the remembered height, so repeated calls do not add up and an offset of 0 puts
  // the icon back.
  at.y = _iconY + offset;
  _icon->GetTransform().SetAnchoredPosition(at);
}

void ShopItemInfoView::OnInfoButtonClicked() {
  // A slot without an information button counts as showing it, so a tap on the picture alone can
  // still open the details.
  const bool infoShown = !_information || _information->GetObject().IsActiveSelf();
  if (!_updated || !_availDetailView || !infoShown) return;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  ItemInfoPopup::CheckAndShow(_type, true);
}

void ShopItemView::Describe(Fields& f) {
  f("Btn_Purchase", _purchase);
  f("Img_Button", _buttonImage);
  f("Img_Price", _priceIcon);
  f("Text_Price", _price);
  f("Text_PriceDisabled", _priceDisabled);
  f("Text_PriceSaled", _priceSaled);
  f("Go_PriceSaled", _priceSaledObject);
  f("Text_ShopName", _name);
  f("Text_LeftCount", _leftCount);
  f("Go_SoldOut", _soldOut);
  f("Go_SaleTag", _saleTag);
  f("Text_Sale", _sale);
  f("Text_SaleDescription", _saleDescription);
  f("Obj_RedDot", _redDot);
  f("Obj_Timer", _timerObject);
  f("Text_Timer", _timer);
  f("ItemInfos", _itemInfos);
  f("GuideHand", _guideHand);
  f("CanEarnEventPointsObjView", _eventPoints);
  f("SmallPassBgList", _smallPassBgList);
  f("SetButtonsOnStart", _setButtonsOnStart);
}

void ShopItemView::OnWake() {
  // With the flag off a tap starts nothing through this cell, so an owner that runs its own
  // purchase can handle the button alone.
  if (_setButtonsOnStart && _purchase) _purchase->OnClick.Add(this, &ShopItemView::OnPurchaseButtonClicked);
  // The hand that a full board points with, on the offer of its extra row.
  MessageBroker::Receive<GuideHand>().Subscribe(this, [this](const GuideHand& hand) {
    // The key is compared when the message arrives and not on waking, because SetView may give the
    // cell another row at any time.
    const bool expansion = _shopData.Key == "BoardExpand_0" || _shopData.Key == "EventBoardExpand_0";
    if (hand.TargetType == GuideHandType::Shop_ExpandBoard && expansion && _guideHand) {
      _guideHand->SetActive(hand.ShowValue);
    }
  });
}

void ShopItemView::SetView(const BaseShopData& data) {
  // Stored first, since SetButton and the event points read the row from the field and not from
  // the argument.
  _shopData = data;
  // The button starts as on, and the steps below switch it off when the offer is sold out or the
  // store cannot sell. Calling this later would undo them.
  SetButton(true);
  const auto shop = ShopController::Instance();
  // Only a free offer with a limit earns the dot, and only while some of it is left; a free offer
  // with a PurchaseCount of 0 does not.
  const bool freeGift = data.PurchaseType == PurchaseType::Free && data.PurchaseCount > 0 && shop &&
                        shop->GetPurchasableCount(data.Key) > 0;
  Show(_redDot, data.IsNewItem || freeGift);
  // Has to run before SetItemInfos, which places the icons according to whether this step left the
  // left-count label showing.
  SetText(data);
  SetItemInfos(data);
  SetPurchaseType(data);
  // A pack that the store cannot sell reads "Unavailable" on a button that looks as dead as it is.
  if (data.PurchaseType == PurchaseType::InApp && !BillingController::StoreSells()) SetButton(false);
  SetSaleTag(data);
  // The overload for an int, which writes the event points on their badges and not the offer's
  // texts.
  SetText(GetPoint());
  SetPassBackgrounds(data);
  // Sent each time the cell is filled, so refilling a cell of a limited-time tab reports another
  // view.
  if (DataShop::IsLimitedTimeTab(data.TabID)) AnalyticsController::LogEvent_VIEW_SHOP_PACKAGE(data.Key);
}

// Changes how the button looks but leaves it open to taps, so a tap on a sold-out cell still
// reaches Purchase and its notice.
void ShopItemView::SetSoldOut() {
  SetButton(false);
  if (_leftCount) _leftCount->SetText(AppUtils::TermFormat("UIShop_OutOfStock"));
  Show(_soldOut, true);
}

// Zero while no event of the shop category is running, even if the row lists points.
int ShopItemView::GetPoint() const {
  const auto events = LobbyEventController::Instance();
  return events && !events->GetCurrentEvents(LobbyEventController::Category::Shop).empty() ? _shopData.LobbyEventPoint
                                                                                           : 0;
}

void ShopItemView::SetText(int point) {
  if (!_eventPoints) return;
  const auto events = LobbyEventController::Instance();
  for (const auto& badge : _eventPoints->CanEarnEventPoints()) {
    if (!badge) continue;
    std::string event = badge->EventKey();
    // A badge not tied to an event of its own takes the first current shop event, which then
    // decides whether its multiplier applies.
    if (event.empty() && events) {
      const auto current = events->GetCurrentEvents(LobbyEventController::Category::Shop);
      if (!current.empty()) event = current.front();
    }
    badge->SetApplyMultiple(events && events->IsApplyMultiple(event, _shopData.InAppKey));
    badge->SetText(point);
  }
}

// Applies to tabs whose name contains the periodical pass's name. Each of the two backgrounds
// belongs to one event, so any other event hides both.
void ShopItemView::SetPassBackgrounds(const BaseShopData& data) {
  if (data.TabID.find(DataShop::PeriodicalPass) == std::string::npos || _smallPassBgList.empty()) return;
  const auto periodical = PeriodicalEventController::Instance();
  const std::string event = periodical ? periodical->GetEventKey() : std::string();
  Show(_smallPassBgList[0], event == "Botanical_0");
  if (_smallPassBgList.size() > 1) Show(_smallPassBgList[1], event == "Botanical_1");
}

void ShopItemView::SetText(const BaseShopData& data) {
  // The marks of the previous row are cleared first, as the same cell can be filled again with
  // another offer.
  Show(_soldOut, false);
  if (_priceSaled) _priceSaled->SetActive(false);
  if (_leftCount) _leftCount->SetActive(data.PurchaseCount > 0);
  const auto shop = ShopController::Instance();
  // A PurchaseCount above 0 means a limited offer, and the count still purchasable decides: 2 left
  // shows the number, 0 turns the cell to sold out. Offers without a limit depend on IsPurchasable
  // instead.
  if (shop && data.PurchaseCount > 0) {
    const int left = shop->GetPurchasableCount(data.Key);
    if (left < 1) {
      SetSoldOut();
    } else if (_leftCount) {
      _leftCount->SetText(AppUtils::TermFormat("UIShop_ItemLeft", left));
    }
  } else if (shop && !shop->IsPurchasable(data)) {
    SetSoldOut();
  }
  if (!_name) return;
  _name->SetActive(!data.NameKey.empty());
  if (data.NameKey.empty()) return;
  _name->SetText(AppUtils::TermFormat(data.NameKey));
  // A local event's offers to last longer say so in their name once used up.
  const bool prolong = data.Key == "EventProlong_Ads" || data.Key == "EventProlong_0" || data.Key == "EventProlong_1";
  if (prolong && shop && shop->GetPurchasableCount(data.Key) <= 0) {
    _name->SetText(AppUtils::TermFormat("UIShop_OutOfStock"));
    Show(_soldOut, true);
  }
}

void ShopItemView::SetItemInfos(const BaseShopData& data) {
  // Reads the label as SetText left it, including whether its parents are active.
  const bool leftShown = _leftCount && _leftCount->GetObject().IsActiveInHierarchy();
  for (size_t i = 0; i < _itemInfos.size(); ++i) {
    const Ref<ShopItemInfoView>& slot = _itemInfos[i];
    if (!slot) continue;
    // The number of counts decides how many slots are used: a row with two counts in a cell of
    // four slots hides the last two.
    if (i >= data.ItemCount.size()) {
      slot->SetActive(false);
      continue;
    }
    // An exception while filling a slot is caught here, so it ends this loop but not the rest of
    // SetView.
    try {
      // The row's own picture applies to the first slot; the later ones are still drawn from their
      // item keys.
      if (i == 0 && !data.ItemIcon.empty()) {
        slot->SetShopInfo(data.ItemIcon, data.ItemCount[0]);
      } else if (i >= data.ItemKey.size() || data.ItemKey[i].empty()) {
        Debug::LogError("ShopKey Null " + data.Key);
      } else {
        slot->SetItemInfo(data.ItemKey[i], data.ItemCount[i]);
      }
      // A lone piece without a left count has its icon lowered; 0 returns a reused slot's icon to
      // its original height.
      slot->SetIconPosY(!leftShown && data.ItemCount[i] == 1 ? SingleItemDrop : 0);
      slot->SetActive(true);
    } catch (const Exception& e) {
      Debug::LogError(e.what());
      return;
    }
  }
}

// Sets the look and the flag that Purchase later uses to choose its notice. It does not block
// taps; SetButtonEnable does that. One of the two price labels shows at a time, the plain one when
// on and the disabled one when off.
void ShopItemView::SetButton(bool on) {
  _isButtonOn = on;
  if (_buttonImage) {
    const bool advert = _shopData.PurchaseType == PurchaseType::AD;
    _buttonImage->SetSprite(Sprite::Get(!on ? "ui/button_stone" : advert ? "ui/button_purple" : "ui/button_green"));
  }
  if (_price) _price->SetActive(on);
  if (_priceSaled) _priceSaled->SetActive(on);
  if (_priceDisabled) _priceDisabled->SetActive(!on);
}

// Decides whether the button takes taps at all, without changing its picture or _isButtonOn.
// OneOfferPopup uses it for its delay.
void ShopItemView::SetButtonEnable(bool on) {
  if (_purchase) _purchase->SetInteractable(on);
}

void ShopItemView::SetPurchaseType(const BaseShopData& data) {
  const auto shop = ShopController::Instance();
  // The prefix is 12 characters long, so the digit sits at index 12: Guild_Offer_3 matches, while
  // Guild_Offer_6 and Guild_Offer_12 do not.
  const bool guildOffer =
      data.Key.starts_with("Guild_Offer_") && data.Key.size() == 13 && data.Key[12] >= '1' && data.Key[12] <= '5';
  // A used-up guild offer shows the sold-out text in place of its price, and returns before the
  // price would overwrite it.
  if (guildOffer && shop && shop->GetPurchasableCount(data.Key) <= 0) {
    const std::string soldOut = AppUtils::TermFormat("UIShop_OutOfStock");
    if (_price) _price->SetText(soldOut);
    if (_priceDisabled) _priceDisabled->SetText(soldOut);
    Show(_soldOut, true);
    if (_priceIcon) _priceIcon->SetActive(false);
    return;
  }
  std::string text;
  std::string icon;
  switch (data.PurchaseType) {
    case PurchaseType::Free: text = AppUtils::TermFormat("Text_Free"); break;
    case PurchaseType::Coin:
    case PurchaseType::Diamond: {
      // The controller's cost is preferred to the row's, which serves only when there is no
      // controller.
      text = Format("{0:N0}", shop ? static_cast<int>(shop->GetCost(data)) : data.Cost);
      icon = data.PurchaseType == PurchaseType::Coin ? "icons/coin" : "icons/gem";
      break;
    }
    case PurchaseType::InApp: {
      text = StorePriceText(data.InAppKey);
      // A sale shows the pack's usual price struck beside the price it sells for.
      Show(_priceSaledObject, !data.SalePriceKey.empty());
      if (!data.SalePriceKey.empty() && _priceSaled) {
        // SetText hid this label earlier in SetView, so it has to be turned on again for a sale.
        _priceSaled->SetActive(true);
        _priceSaled->SetText(StorePriceText(data.SalePriceKey));
      }
      break;
    }
    case PurchaseType::AD:
      text = AppUtils::TermFormat("UIBuyEnergy_WatchAds");
      icon = "icons/video";
      break;
    case PurchaseType::None: return;
  }
  if (_priceIcon) {
    // Free offers and store purchases leave the icon name empty, which hides the picture beside
    // the price.
    _priceIcon->SetActive(!icon.empty());
    if (!icon.empty()) _priceIcon->SetSprite(Sprite::Get(icon));
  }
  if (_price) _price->SetText(text);
  // Both labels get the same text, because SetButton may show either of them and can be called
  // without the price being written again.
  if (_priceDisabled) _priceDisabled->SetText(text);
}

void ShopItemView::SetSaleTag(const BaseShopData& data) {
  Show(_saleTag, data.DiscountedRate > 0);
  if (data.DiscountedRate <= 0) return;
  // A rate of 30 reads 30% with the wording for a reduction, and 250 reads +250% with the wording
  // for extra value; exactly 100 still counts as a reduction.
  const bool more = data.DiscountedRate > 100;
  if (_sale) _sale->SetText(Format(more ? "+{0}%" : "{0}%", data.DiscountedRate));
  if (_saleDescription) {
    _saleDescription->SetText(AppUtils::TermFormat(more ? "popup_text_packagetagmore" : "popup_text_packagetagoff"));
  }
}

void ShopItemView::OnPurchaseButtonClicked() {
  // A cell that has not been given a row has nothing to sell.
  if (_shopData.Key.empty()) return;
  // An offer with a detail popup opens that instead, and the tap itself buys nothing.
  if (const auto view = DataShop::GetShopDetailPopup(_shopData.Key)) {
    UIViewController::ShowView(*view);
    return;
  }
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  // The first slot and the button's position are taken now, since the cell may have been rebuilt
  // by the time the purchase returns and the effects need a place to start from.
  const Ref<SceneObject> slot =
      !_itemInfos.empty() && _itemInfos[0] ? Ref<SceneObject>(&_itemInfos[0]->GetObject()) : nullptr;
  const Vector3 at = _purchase ? _purchase->GetTransform().Position() : Vector3{};
  Purchase(_shopData, _shopFrom, _isButtonOn, slot, at).Forget();
}

void ShopInAppItemView::Describe(Fields& f) {
  ShopItemView::Describe(f);
  f("Obj_Best", _best);
  f("Obj_Most", _most);
  f("Obj_Energy", _energy);
  f("Text_CoinText", _coinText);
  f("Text_JewelText", _jewelText);
}

void ShopInAppItemView::SetView(const BaseShopData& data) {
  const auto holds = [&](std::string_view key) { return std::ranges::find(data.ItemKey, key) != data.ItemKey.end(); };
  // True if energy is anywhere in the pack, not just as its first item.
  Show(_energy, holds(CurrenciesData::Energy));
  if (data.ItemKey.empty()) return;
  // The amount of a pack of coins or jewels is printed large, in the colour of what it holds.
  const std::string& first = data.ItemKey.front();
  const Ref<Text> large = first.find("Coin") != std::string::npos      ? _coinText
                          : first.find("Diamond") != std::string::npos ? _jewelText
                                                                       : nullptr;
  // The first slot is given its large label before the base SetView runs, because that call writes
  // the counts. The label of the other currency is hidden.
  if (large) {
    if (_coinText) _coinText->SetActive(large == _coinText);
    if (_jewelText) _jewelText->SetActive(large == _jewelText);
    const auto& slots = GetItemInfos();
    if (!slots.empty() && slots[0]) slots[0]->SetItemCountText(large);
  }
  const auto listed = [&](std::string_view flag) {
    const auto list = FlagList(flag);
    return std::ranges::find(list, data.Key) != list.end();
  };
  const bool best = IsBestValue(data);
  Show(_best, best);
  // The best-value mark takes precedence, so a pack that is both shows only that one.
  Show(_most, listed("InApp_MostProduct") && !best);
  ShopItemView::SetView(data);
}

void ShopGiftBannerAsset::Describe(Fields& f) {
  f("ShopGiftKey", ShopGiftKey);
  f("Banner", Banner);
}

void ShopLimitedTimeItemView::Describe(Fields& f) {
  ShopItemView::Describe(f);
  f("BG_Item", _bgItem);
  f("banner", _banner);
  f("bannerSprites", _bannerSprites);
  f("defualtBannerSprite", _defaultBannerSprite);
}

void ShopLimitedTimeItemView::SetView(const BaseShopData& data) {
  ShopItemView::SetView(data);
  SetBanner(data);
}

void ShopLimitedTimeItemView::SetBanner(const BaseShopData& data) {
  if (!_banner || !_defaultBannerSprite) return;
  // Banners are matched by the offer's exact key, and an offer without an entry gets the default
  // banner.
  const auto found = std::ranges::find(_bannerSprites, data.Key, &ShopGiftBannerAsset::ShopGiftKey);
  _banner->SetSprite(found != _bannerSprites.end() ? found->Banner : _defaultBannerSprite);
}

void ShopEventProlongItemView::Describe(Fields& f) {
  ShopItemView::Describe(f);
  f("Text_Prolong0", _prolongAmount);
  f("Text_Prolong1", _prolongUnit);
  f("BG_Item", _bgItem);
  f("BGSprite", _bgSprites);
}

void ShopEventProlongItemView::SetView(const BaseShopData& data) {
  SetProlongPeriod(data);
  SetBG(data);
  ShopItemView::SetView(data);
}

void ShopEventProlongItemView::SetProlongPeriod(const BaseShopData& data) {
  if (data.ItemCount.empty()) return;
  const int minutes = data.ItemCount[0];
  // The largest whole unit is used and the rest is dropped: 2880 minutes read as 2 days, 1500 as 1
  // day, 1439 as 23 hours and 59 as 59 minutes.
  const auto [amount, unit] = minutes > 1439 ? std::pair(minutes / 1440, "DurationInfo_JustDays")
                              : minutes > 59 ? std::pair(minutes / 60, "DurationInfo_JustHours")
                                             : std::pair(minutes, "DurationInfo_JustMinutes");
  if (_prolongAmount) _prolongAmount->SetText(Format("+{0}", amount));
  if (_prolongUnit) _prolongUnit->SetText(AppUtils::TermFormat(unit));
  // The three first offers are printed in the rust of their backgrounds.
  if (data.Index < 0 || data.Index > 2) return;
  constexpr Color Rust = Color::FromBytes(0xA8, 0x42, 0x13);
  for (const Ref<Text>& text : {_prolongAmount, _prolongUnit}) {
    if (!text) continue;
    text->SetColor(Rust);
    text->SetOutlineColor(Rust);
    text->SetShadowColor(Rust);
  }
}

void ShopEventProlongItemView::SetBG(const BaseShopData& data) {
  if (!_bgItem || _bgSprites.empty()) return;
  const int count = static_cast<int>(_bgSprites.size());
  // Backgrounds repeat through the list. The second remainder keeps a negative index in range, as
  // C++ gives a negative remainder for it: with 3 sprites, index 5 takes sprite 2, and index -1
  // also takes sprite 2.
  _bgItem->SetSprite(_bgSprites[((data.Index % count) + count) % count]);
}
