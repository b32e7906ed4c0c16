/*
 * Sells a seasonal event's packages, from opening them to showing what was bought. OpenPackages
 * stores an end time for a package once enough was bought in the event's shop, and the column's
 * button and the list cell read that time to judge whether it is on offer. Both hand a key to
 * SetView, which settles the row and the end time before the popup shows; OnStartShow then fills
 * cells, clock and price from them. Purchase waits for the shop, hides the popup, saves the
 * profile, and places a decoration or shows the rewards.
 */
#include "lobby/features/seasonal/views/lobby_event_shop_pack_popup.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "analytics/analytics_controller.h"
#include "base/frame_time.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "economy/game_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/multiple_pack_popup.h"
#include "lobby/features/seasonal/views/remain_text.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(ChristmasShopPackPopup);

namespace {

void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Click() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
}

// MinValue stands for no end time, and is also the answer without a profile or its shop data.
// Callers that take a time in the past as expired must test for it first, as it is earlier than
// any real date.
DateTime StoredEndTime(const std::string& key) {
  const auto& user = UserData::Instance();
  return user && user->Shop ? user->Shop->GetEndTime(key) : DateTime::MinValue();
}

/// What a cell shows of a reward; the event points come as their currency.
void Fill(ShopItemInfoView& cell, const std::string& key, int count) {
  cell.GetObject().SetActive(true);
  cell.SetItemInfo(key, count);
}

/// A points' name reads in a sentence's case, and stands alone under its cell.
std::string Capitalised(std::string text) {
  // Just the plain letters a to z change; a text that starts with any other character, or is
  // empty, comes back as it was.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

void LobbyEventShopPackPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Title", _textTitle).Required();
  f("Desc", _textDesc);
  f("LobbyObjectDesc", _textLobbyObjectDesc);
  f("SaledDesc", _textSaledDesc).Required();
  f("RemainTime", _textRemainTime).Required();
  f("ItemInfos", _itemInfos).Required();
  f("ItemInfos_LobbyObject", _itemInfosLobbyObject).Required();
  f("ItemNames", _itemNames);
  f("ItemNames_LobbyObject", _itemNamesLobbyObject);
  f("DefaultObject", _goDefaultObject).Required();
  f("LobbyObject", _goLobbyObject).Required();
  f("RemainTimeObject", _goRemainTime).Required();
  f("TryHide", _btnTryHide);
  f("BG", _imageBG);
  f("SpritesBG", _spritesBG);
  f("Price", _textPrice).Required();
  f("Purchase", _btnPurchase).Required();
}

void LobbyEventShopPackPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("Buy", &LobbyEventShopPackPopup::OnPurchaseButtonClicked);
  op("TryHide", &LobbyEventShopPackPopup::OnTryHide);
}

// The row's own event comes first; a row without one still belongs to the winter event when its
// key contains "Christmas". The owner's name is then turned into a run's key, and with no owner
// the result is empty, which callers must expect.
std::string LobbyEventShopPackPopup::EventKeyOf(const BaseShopData& row) {
  std::string owner = row.LobbyEventShopOpenedEventKey;
  if (owner.empty() && row.Key.find("Christmas") != std::string::npos) owner = EnumName(LobbyEvent::Christmas_0);
  return owner.empty() ? std::string() : LobbyEventController::KeyOf(owner);
}

// One decoration among the items is enough to switch the whole popup to its decoration layout in
// SetItems.
bool LobbyEventShopPackPopup::HasLobbyObject(const BaseShopData& row) {
  for (const auto& key : row.ItemKey) {
    if (LobbyObjectController::IsLobbyObject(key)) return true;
  }
  return false;
}

// Names are looked for in three places in turn: a decoration's own name key, the shop's names for
// the four currencies listed here, and the general item names for the rest. A decoration without a
// name key gives an empty text and does not go on to the others.
std::string LobbyEventShopPackPopup::ItemName(const std::string& key) {
  if (const auto* decoration = LobbyObjectController::IsLobbyObject(key)) {
    return decoration->NameKey.empty() ? std::string() : AppUtils::TermFormat(decoration->NameKey);
  }
  for (const char* currency : {"Coin", "Diamond", "Energy", "huoli_wuqiong"}) {
    if (key == currency) return AppUtils::TermFormat(std::string("LobbyEventShop_Name_") + currency);
  }
  return AppUtils::TermFormat("ItemName_" + key);
}

// A row that can be bought, has no list, or cannot be judged because there is no shop stays as it
// is. Otherwise the first buyable row of its list takes its place: with A sold and B and C left, B
// is next. When nothing in the list can be bought the result is empty.
std::optional<BaseShopData> LobbyEventShopPackPopup::FollowList(std::optional<BaseShopData> row) {
  const auto shop = ShopController::Instance();
  if (!row || row->ShopKeyList.empty() || !shop || shop->IsPurchasable(*row)) return row;
  for (const auto& key : row->ShopKeyList) {
    if (auto listed = DataShop::GetData(key); listed && shop->IsPurchasable(*listed)) return listed;
  }
  return std::nullopt;
}

// A string as the first argument is taken as a shop key and goes to SetView, which calls the base
// Show itself, so it must not be called here as well. Without such an argument the popup shows
// whatever row was set before.
void LobbyEventShopPackPopup::Show(bool instant, const ViewArguments& arguments) {
  const auto* key = arguments.empty() ? nullptr : std::any_cast<std::string>(&arguments[0]);
  if (key) return SetView(*key);
  BasePopup::Show(instant, arguments);
}

// Key, row and end time must be settled before the base Show at the end, since OnStartShow reads
// all three. An unknown key returns early and shows nothing.
void LobbyEventShopPackPopup::SetView(std::string_view shopKey) {
  _targetKey = std::string(shopKey);
  _shopBaseData = DataShop::GetData(_targetKey);
  if (!_shopBaseData) return;
  const auto events = LobbyEventController::Instance();
  const auto eventEnd = [&] {
    const std::string run = EventKeyOf(*_shopBaseData);
    return events && !run.empty() ? events->GetEventEndTime(run) : DateTime::MinValue();
  };
  std::string saled;
  if (_shopBaseData->ChangeToTargetKey.empty()) {
    const bool once = _shopBaseData->Has(SaleType::OnceOffer);
    saled = once ? "Tooltip_OneTimeSuggestion" : "popup_starterpack_text2";
    // A once-only offer gets no end time, which makes StartTimer hide the clock; other rows run
    // until the event's end.
    _endTime = once ? DateTime::MinValue() : eventEnd();
  } else {
    saled = "Tooltip_LimitedTimeSaled";
    _endTime = StoredEndTime(_targetKey);
    // Its own time is over: it is sold on as the row it turns into, until the event ends.
    if (_endTime != DateTime::MinValue() && _endTime < AppUtils::GetGameTime()) {
      if (auto target = DataShop::GetData(_shopBaseData->ChangeToTargetKey)) {
        // The run is taken from the expired row before the target replaces it, so the event's end
        // is found even when the target names no event.
        const std::string run = EventKeyOf(*_shopBaseData);
        _targetKey = target->Key;
        _shopBaseData = std::move(target);
        _endTime = events && !run.empty() ? events->GetEventEndTime(run) : DateTime::MinValue();
        saled = "popup_starterpack_text2";
      }
    }
  }
  _textSaledDesc->SetText(AppUtils::TermFormat(saled));
  // HideOffer may have hidden this line for an earlier row, so it is turned on again each time.
  _textSaledDesc->GetObject().SetActive(true);
  _textTitle->SetText(_shopBaseData->NameKey.empty() ? std::string() : AppUtils::TermFormat(_shopBaseData->NameKey));
  if (_textDesc) {
    _textDesc->SetText(_shopBaseData->DescKey.empty() ? std::string() : AppUtils::TermFormat(_shopBaseData->DescKey));
  }
  BasePopup::Show(false, {});
}

void LobbyEventShopPackPopup::OnStartShow() {
  SetItems();
  SetBGs();
  StartTimer();
  BasePopup::OnStartShow();
  const auto billing = BillingController::Instance();
  std::string price;
  if (_shopBaseData) {
    switch (_shopBaseData->PurchaseType) {
      case PurchaseType::AD: price = AppUtils::TermFormat("UIBuyEnergy_WatchAds"); break;
      case PurchaseType::Free: price = AppUtils::TermFormat("Text_FreeReward"); break;
      default: price = billing ? billing->LocalizedPriceStr(_shopBaseData->InAppKey) : std::string();
    }
  }
  // An empty price can mean no row, no billing controller or no price from the store; all of them
  // read as unavailable.
  _textPrice->SetText(price.empty() ? AppUtils::TermFormat("Shop_Unavailable") : price);
  // Not at once: the tap that opened it must not buy.
  _btnPurchase->SetInteractable(false);
  _enabling = EnablePurchaseAfter();
}

// Rows paid for by an ad or free get the button back after the wait in any case, while an in-app
// row also needs a store that sells.
Task<> LobbyEventShopPackPopup::EnablePurchaseAfter() {
  co_await Wait::Seconds(0.5);
  const bool inApp = _shopBaseData && _shopBaseData->PurchaseType == PurchaseType::InApp;
  _btnPurchase->SetInteractable(!inApp || BillingController::StoreSells());
}

void LobbyEventShopPackPopup::OnStartHide() {
  BasePopup::OnStartHide();
  // Stops the countdown in OnUpdate; the next OnStartShow starts it anew from the end time.
  _timerRunning = false;
}

void LobbyEventShopPackPopup::SetItems() {
  const auto row = DataShop::GetData(_targetKey);
  if (!row) return;
  const bool decoration = HasLobbyObject(*row);
  ShowIf(_goLobbyObject, decoration);
  if (_textLobbyObjectDesc) _textLobbyObjectDesc->GetObject().SetActive(decoration);
  ShowIf(_goDefaultObject, !decoration);
  // Each layout has its own cells and names. One set is filled here and the other is switched off
  // at the end, so nothing of an earlier row stays visible.
  auto& cells = decoration ? _itemInfosLobbyObject : _itemInfos;
  auto& others = decoration ? _itemInfos : _itemInfosLobbyObject;
  const auto& names = decoration ? _itemNamesLobbyObject : _itemNames;
  const auto name = [&](size_t i, const std::string& text) {
    if (i < names.size() && names[i]) names[i]->SetText(text);
  };
  // Keys and counts are parallel lists, so the shorter one sets the limit and no key is read
  // without its count.
  const size_t items = std::min(row->ItemKey.size(), row->ItemCount.size());
  // Items come first, then one cell for the event points, and the rest are hidden. With 2 items,
  // 50 points and 4 cells, cells 0 and 1 hold the items, cell 2 the points, and cell 3 is off.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i]) continue;
    if (i < items) {
      Fill(*cells[i], row->ItemKey[i], row->ItemCount[i]);
      name(i, ItemName(row->ItemKey[i]));
    } else if (i == items && row->LobbyEventPoint > 0) {
      // In the picture and the name of the package's own event's points, which another running event's would not be.
      const auto* event = LobbyEventController::GetRow(EventKeyOf(*row));
      cells[i]->GetObject().SetActive(true);
      if (event && Sprite::Find("seasonal/point_" + event->ItemCategoryName)) {
        cells[i]->SetShopInfo("seasonal/point_" + event->ItemCategoryName, row->LobbyEventPoint);
        cells[i]->SetItemCount(row->LobbyEventPoint, "x");
      } else {
        // Without the event's row or its picture the points fall back to the general item cell.
        Fill(*cells[i], "LobbyEventPoint", row->LobbyEventPoint);
      }
      name(i, event ? Capitalised(AppUtils::TermFormat("CategoryName_" + event->ItemCategoryName)) : std::string());
    } else {
      cells[i]->GetObject().SetActive(false);
    }
  }
  for (const auto& cell : others) {
    if (cell) cell->GetObject().SetActive(false);
  }
}

void LobbyEventShopPackPopup::SetBGs() {
  if (_imageBG && !_spritesBG.empty()) _imageBG->SetSprite(_spritesBG.front());
}

// No end time means no clock, a time already past closes the popup, and a time ahead starts the
// countdown. The running flag is cleared first so that an earlier row's countdown cannot go on in
// the first two cases.
void LobbyEventShopPackPopup::StartTimer() {
  _timerRunning = false;
  if (_endTime == DateTime::MinValue()) {
    ShowIf(_goRemainTime, false);
    return;
  }
  ShowIf(_goRemainTime, true);
  if (_endTime <= AppUtils::GetGameTime()) {
    if (IsShown()) Hide();
    return;
  }
  _timerRunning = true;
  // The text is written at once below, so the first tick is due a full second later.
  _untilTick = 1;
  ShowRemainTime();
}

// Takes away the clock and the sale line but leaves the popup open.
void LobbyEventShopPackPopup::HideOffer() {
  _timerRunning = false;
  ShowIf(_goRemainTime, false);
  _textSaledDesc->GetObject().SetActive(false);
}

void LobbyEventShopPackPopup::OnUpdate() {
  // The delta is subtracted just while the timer runs. What is left over at a tick is dropped,
  // which does no harm to the time shown, as that is worked out from the game clock and not from
  // counted ticks.
  if (!_timerRunning || (_untilTick -= FrameTime::Delta()) > 0) return;
  _untilTick = 1;
  ShowRemainTime();
}

void LobbyEventShopPackPopup::ShowRemainTime() {
  const double left = (_endTime - AppUtils::GetGameTime()).TotalSeconds();
  // Less than a second counts as over, so at 0.4 seconds the popup closes instead of showing a
  // zero.
  if (left < 1) {
    _timerRunning = false;
    if (IsShown()) Hide();
    return;
  }
  _textRemainTime->SetText(LobbyEventRemainText(_endTime - AppUtils::GetGameTime()));
}

// Rows other than once-only offers close at once, and so does a once-only offer when the dialog
// cannot be had, so the player is never stuck in the popup.
void LobbyEventShopPackPopup::OnTryHide() {
  Click();
  if (!_shopBaseData || !_shopBaseData->Has(SaleType::OnceOffer)) return Hide();
  // Once closed, a once-only offer is gone: the player is asked first.
  const auto dialog = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
  if (!dialog) return Hide();
  // Its own words: the city event's question speaks of its guest.
  dialog->DialogForgetNo("LobbyEventShopPack_CloseDesc", "LobbyEventShopPack_CloseTitle", "LobbyEventShopPack_Keep",
                         "Dialog_OK", {}, {this, [this] {
                                             Click();
                                             HideForce();
                                           }});
}

void LobbyEventShopPackPopup::OnPurchaseButtonClicked() {
  // A second tap while the first purchase still waits for the shop is ignored.
  if (_purchase.IsRunning() || !_shopBaseData) return;
  _purchase = Purchase();
}

Task<> LobbyEventShopPackPopup::Purchase() {
  const auto shop = ShopController::Instance();
  // A copy, because SetView can replace the member while the purchase is being awaited, and the
  // points below must belong to the row that was paid for.
  const BaseShopData row = *_shopBaseData;
  if (!shop) co_return;
  Click();
  // A purchase that does not go through leaves the popup open, with no points shown and no save
  // made from here.
  if (!co_await shop->TryPurchase(row, GetView() ? GetView()->ViewName() : GetObject().Name())) co_return;
  if (const auto events = LobbyEventController::Instance()) {
    events->ShowEventPointAddFX(row.LobbyEventPoint, row.InAppKey, _btnPurchase->GetTransform().Position(),
                                AnalyticsController::EventPointEarnedCategory::Shop);
  }
  Hide();
  // Saved before the decoration is placed or the reward popup opens, so that the save does not
  // wait on either.
  if (const auto& user = UserData::Instance()) UserProfileSaveController::Save(*user, true);
  AfterPurchaseAction();
}

// The first decoration in the pack ends the method: it is placed and no reward popup follows, even
// if the pack holds other items. Without a decoration, or without the controller that places it,
// the loop falls through to the popup.
void LobbyEventShopPackPopup::AfterPurchaseAction() {
  const auto row = DataShop::GetData(_targetKey);
  if (!row) return;
  for (const auto& key : row->ItemKey) {
    const auto* decoration = LobbyObjectController::IsLobbyObject(key);
    const auto objects = LobbyObjectController::Instance();
    if (!decoration || !objects) continue;
    // Straight to its spot, where the player sees it go up.
    UIViewController::Instance()->HideAll();
    objects->TrySetLobbyObject(decoration, {}, {}).Forget();
    return;
  }
  ShowBought(*row);
}

void LobbyEventShopPackPopup::ShowBought(const BaseShopData& row) {
  // Paid for with money, the pack shows what it gave, as every other purchase does.
  auto shown = UIEventHandleManage::UnifyRewradInfo(row.ItemKey, row.ItemCount);
  if (const auto events = LobbyEventController::Instance()) {
    for (const auto& [icon, earned] : events->PurchasePointRewards(row.LobbyEventPoint, row.InAppKey)) {
      // Points whose picture cannot be found are left out; if nothing at all is left, no popup
      // opens.
      if (const Sprite picture = Sprite::Find(icon)) shown.push_back({picture, std::to_string(earned)});
    }
  }
  if (shown.empty()) return;
  if (const auto popup = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward)) {
    popup->Init(shown, "reward_title");
  }
}

namespace {

/// How many things the player has bought in a run's shop group; "First" stands for the group listed first.
int GroupPurchases(const std::string& run, const std::string& group) {
  const auto& user = UserData::Instance();
  const auto data = user && user->LobbyEventLocal ? user->LobbyEventLocal->GetLobbyEventData(run) : nullptr;
  if (!data) return 0;
  std::optional<std::string> first;
  int count = 0;
  for (const auto& row : GameData::All<GameData::LobbyEventShopData>()) {
    if (row.LobbyEvent != run) continue;
    // Taken from the run's first row in table order, before the comparison below needs it. Moving
    // rows in the table can therefore change which group "First" means.
    if (!first) first = row.GroupKey;
    // Purchases are added up, not distinct rows: one row bought twice and another bought once give
    // 3.
    if (row.GroupKey == (group == "First" ? *first : group)) count += data->GetPurchaseCount(row.Key);
  }
  return count;
}

}  // namespace

void LobbyEventShopPackPopup::OpenPackages() {
  const auto events = LobbyEventController::Instance();
  const auto& user = UserData::Instance();
  if (!events || !user || !user->Shop) return;
  for (const auto& record : GameData::All<GameData::Shop_InAppData>()) {
    const auto row = DataShop::GetData(record.Key);
    if (!row || row->LobbyEventShopOpenedEventKey.empty()) continue;
    // A package that already has an end time is passed over, so its time is set once and calling
    // this again neither extends nor reopens it.
    if (user->Shop->GetEndTime(row->Key) != DateTime::MinValue()) continue;
    const std::string run = LobbyEventController::KeyOf(row->LobbyEventShopOpenedEventKey);
    if (run.empty() || !events->CanUseEventPoint(run)) continue;
    // With a goal of 5, a player with 4 purchases in the group is passed over and one with 5 gets
    // the package.
    if (GroupPurchases(run, row->LobbyEventShopOpenedShopKey) < row->LobbyEventShopOpenedPurchasedCount) continue;
    // On offer for its own hours, or, without them, for as long as the event's shop is open.
    const DateTime end = row->ChangeToTargetEndTime > 0
                             ? AppUtils::GetGameTime() + TimeSpan::FromHours(row->ChangeToTargetEndTime)
                             : events->GetEventEndTime(run);
    // The hours count from this call, not from the purchase that met the goal: opened at 10:00
    // with 48 hours, the package ends at 10:00 two days later.
    user->Shop->SetEndTime(row->Key, end);
  }
}

// Says no to whatever it cannot judge: an empty key, no shop, an unknown row. A package that turns
// into another one also needs that other one to be buyable.
bool LobbyEventShopPackPopup::CantEnable(std::string_view shopKey) {
  if (shopKey.empty()) return true;
  const auto shop = ShopController::Instance();
  const auto row = DataShop::GetData(shopKey);
  if (!shop || !row) return true;
  bool targetOk = true;
  if (!row->ChangeToTargetKey.empty()) {
    const auto target = DataShop::GetData(row->ChangeToTargetKey);
    targetOk = target && shop->IsPurchasable(*target);
  }
  if (!shop->IsPurchasable(*row) || !targetOk) return true;
  // A package that was never opened has MinValue here, which is before now, so it is refused just
  // like an expired one.
  return StoredEndTime(row->Key) < AppUtils::GetGameTime();
}

namespace {

/// The first package that its button may show now.
std::string LivePackage() {
  // Packages are opened here, so merely asking whether the button is live can store new end times
  // in the profile.
  LobbyEventShopPackPopup::OpenPackages();
  for (const auto& record : GameData::All<GameData::Shop_InAppData>()) {
    if (record.LobbyEventShopOpened.size() < 3) continue;
    // Triple and multiple packs have popups of their own, which the shop's list opens.
    const auto row = DataShop::GetData(record.Key);
    if (!row || row->Has(SaleType::MultiplePack) || row->Has(SaleType::TriplePack)) continue;
    // Table order decides when several packages are live; the button stands for the first one.
    if (!LobbyEventShopPackPopup::CantEnable(record.Key)) return record.Key;
  }
  return {};
}

bool IsShopPackLive() { return !LivePackage().empty(); }

std::optional<DateTime> ShopPackEndsAt() {
  const std::string key = LivePackage();
  if (key.empty()) return std::nullopt;
  return StoredEndTime(key);
}

void OpenShopPack() {
  // Looked up again at the tap: if the package ended after the button was last drawn, the next
  // live one opens, or nothing does.
  const std::string key = LivePackage();
  const auto row = key.empty() ? std::nullopt : DataShop::GetData(key);
  if (!row) return;
  // Only the winter event sells its packages this way.
  const auto kind = LobbyEventController::KindOf(LobbyEventShopPackPopup::EventKeyOf(*row));
  if (kind != LobbyEvent::Christmas_0) return;
  Click();
  if (const auto popup = UIViewController::GetView<ChristmasShopPackPopup>(ViewDB::ChristmasShopPack, false)) {
    popup->SetView(key);
  }
}

const EventColumnEntry ShopPackEntry{
    "LobbyEventShopPack",
    {.IsLive = &IsShopPackLive, .EndsAt = &ShopPackEndsAt, .TimerText = &LobbyEventRemainText, .Open = &OpenShopPack}};

}  // namespace

REGISTER_COMPONENT(LobbyEventShopPackScrollItemView);

void LobbyEventShopPackScrollItemView::Describe(Fields& f) {
  f("ShopKey", _shopKey);
  f("Button", _btnShopPackage).Required();
  f("Title", _textTitle).Required();
  f("Price", _textPrice);
  f("PriceBeforeSaled", _textPriceBeforeSaled);
  f("SaledPrice", _goSaledPrice);
  f("ItemInfo", _goItemInfo);
  f("TripleComplete", _goTripleComplete);
  f("LobbyEvent", _lobbyEvent);
}

void LobbyEventShopPackScrollItemView::Inject(Container&) {
  _btnShopPackage->OnClick.Add(this, &LobbyEventShopPackScrollItemView::OnButtonClicked);
}

// Each call starts again from the cell's own key. An expired row gives way to its target first,
// and FollowList comes second so that it works on the list of the row actually on sale.
void LobbyEventShopPackScrollItemView::SetView() {
  if (_shopKey.empty()) return;
  _shopBaseData = DataShop::GetData(_shopKey);
  if (_shopBaseData && !_shopBaseData->ChangeToTargetKey.empty()) {
    const DateTime end = StoredEndTime(_shopBaseData->Key);
    if (end != DateTime::MinValue() && end < AppUtils::GetGameTime()) {
      _shopBaseData = DataShop::GetData(_shopBaseData->ChangeToTargetKey);
    }
  }
  _shopBaseData = LobbyEventShopPackPopup::FollowList(std::move(_shopBaseData));
  // IsTripleComplete loads the cell's own row back when FollowList found nothing to buy. The check
  // for a missing row must therefore come after it, and returns just for a key that has no row at
  // all.
  ShowIf(_goTripleComplete, IsTripleComplete());
  ShowIf(_goItemInfo, _goTripleComplete && !IsTripleComplete());
  if (!_shopBaseData) return;
  // A cell that is hidden now gets its title but no price until this is called again while it is
  // visible.
  if (GetObject().IsActiveInHierarchy()) SetPriceTexts();
  _textTitle->SetText(_shopBaseData->NameKey.empty() ? std::string() : AppUtils::TermFormat(_shopBaseData->NameKey));
  ShowIf(_goSaledPrice, !_shopBaseData->SalePriceKey.empty());
}

bool LobbyEventShopPackScrollItemView::IsTripleComplete() {
  if (!_shopBaseData) _shopBaseData = DataShop::GetData(_shopKey);
  const auto& user = UserData::Instance();
  // Asked by the row's tab and not by its own key.
  return _shopBaseData && IsTriplePack(*_shopBaseData) && user && user->Shop &&
         user->Shop->IsReceivedMultipleRewards(_shopBaseData->TabID);
}

// Needs a row to be set, which SetView checks before the call.
void LobbyEventShopPackScrollItemView::SetPriceTexts() {
  if (_textPrice) {
    // The old watch goes first, or a store price for an earlier row could still overwrite the text
    // of an ad or a free row.
    _priceWatch.Dispose();
    switch (_shopBaseData->PurchaseType) {
      case PurchaseType::AD: _textPrice->SetText(AppUtils::TermFormat("UIBuyEnergy_WatchAds")); break;
      case PurchaseType::Free: _textPrice->SetText(AppUtils::TermFormat("Text_FreeReward")); break;
      case PurchaseType::InApp:
        if (const auto billing = BillingController::Instance()) {
          _priceWatch =
              billing->ObsLocalizedPrice(_shopBaseData->InAppKey).Subscribe(this, [this](const std::string& price) {
                _textPrice->SetText(price);
              });
        }
        break;
      default: break;
    }
  }
  if (!_shopBaseData->SalePriceKey.empty() && _textPriceBeforeSaled) {
    _salePriceWatch.Dispose();
    if (const auto billing = BillingController::Instance()) {
      _salePriceWatch =
          billing->ObsLocalizedPrice(_shopBaseData->SalePriceKey).Subscribe(this, [this](const std::string& price) {
            _textPriceBeforeSaled->SetText(price);
          });
    }
  }
}

// Judges the row of the cell's own key, not the one SetView may have put in its place.
bool LobbyEventShopPackScrollItemView::IsAvailable() const {
  if (_shopKey.empty()) return false;
  const auto shop = ShopController::Instance();
  const auto row = DataShop::GetData(_shopKey);
  if (!shop || !row) return false;
  bool targetOk = true;
  if (!row->ChangeToTargetKey.empty()) {
    const auto target = DataShop::GetData(row->ChangeToTargetKey);
    targetOk = target && shop->IsPurchasable(*target);
  }
  // Triple packs depend on their quests alone: they return here, before the checks on buying,
  // target and end time.
  if (IsTriplePack(*row)) {
    const auto& user = UserData::Instance();
    const auto quests = user ? user->Quest : nullptr;
    return quests && std::ranges::all_of(row->AfterClearQuest, [&](int id) { return quests->Completed.Contains(id); });
  }
  bool alternative = false;
  // A multiple pack that cannot be bought itself stays available while at least one row of its
  // list can be.
  if (IsMultiplePack(*row) && !row->ShopKeyList.empty() && !shop->IsPurchasable(*row)) {
    alternative = std::ranges::any_of(row->ShopKeyList, [&](const std::string& key) {
      const auto listed = DataShop::GetData(key);
      return listed && shop->IsPurchasable(*listed);
    });
  }
  // The end time just has to exist; it may be past, unlike in CantEnable, because the cell then
  // sells the row it turns into.
  return targetOk && (shop->IsPurchasable(*row) || alternative) && StoredEndTime(row->Key) != DateTime::MinValue();
}

void LobbyEventShopPackScrollItemView::OnButtonClicked() {
  if (_shopKey.empty()) return;
  const auto row = DataShop::GetData(_shopKey);
  if (!row) return;
  // A cell left at Default takes the event of its row at the first tap and keeps it. If no event
  // is found it stays at Default, and the check below ends the tap.
  if (_lobbyEvent == LobbyEvent::Default) {
    const std::string owner = LobbyEventShopPackPopup::EventKeyOf(*row);
    const auto kind = owner.empty() ? std::nullopt : LobbyEventController::KindOf(owner);
    if (kind) _lobbyEvent = *kind;
  }
  if (_lobbyEvent != LobbyEvent::Christmas_0 || !IsAvailable()) return;
  Click();
  if (IsTriplePack(*row)) {
    UIViewController::ShowView(ViewDB::ChristmasTriplePack, _shopKey);
    return;
  }
  if (IsMultiplePack(*row)) {
    if (const auto popup = UIViewController::GetView<MultiplePackPopup>(ViewDB::ChristmasMultiplePack, false)) {
      popup->SetView(_shopKey);
    }
    return;
  }
  // The popup gets the cell's own key, not the row on display, since SetView makes the change from
  // an expired row to its target itself.
  if (const auto popup = UIViewController::GetView<ChristmasShopPackPopup>(ViewDB::ChristmasShopPack, false)) {
    popup->SetView(_shopKey);
  }
}
