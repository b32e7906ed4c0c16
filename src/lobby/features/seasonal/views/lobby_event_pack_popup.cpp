// The packages of the seasonal events, "ChristmasPack" and "HalloweenPack": the choice between the simple and the
// premium one, its popup, and its button in the event column while the event's shop is open.

#include "lobby/features/seasonal/views/lobby_event_pack_popup.h"

#include <array>

#include "boot/profile/user_data.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/features/seasonal/views/remain_text.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(LobbyEventPackPopup);

namespace {

/// The events that sell packages, with the view of each.
constexpr std::array<std::pair<LobbyEvent, const char*>, 2> PackViews{
    {{LobbyEvent::Christmas_0, "ChristmasPack"}, {LobbyEvent::Halloween_0, "HalloweenPack"}}};

/// The other package may be offered once a day has passed since one was bought.
bool ADayAfterLastPurchase(ShopLocal& shop, std::string_view key) {
  // The gap must be longer than 24 hours: after a purchase at 10:00 the other package comes just
  // after 10:00 the next day. An item without a local record gives no offer.
  const auto item = shop.GetShopItemLocal(std::string(key));
  return item && AppUtils::GetGameTime() - item->LatestPurchaseTime() > TimeSpan::FromHours(24);
}

}  // namespace

// The answer comes from the two purchase counts, the simple package's sale and whether the player
// has paid before. For a paying player during the sale, counts of 0 and 0 give Pack999, 1 and 0
// give Pack999 after the day's wait, 0 and 1 give Pack599 after it, and 1 and 1 give None.
LobbyEventPackPopup::PackageType LobbyEventPackPopup::GetPackageType(ShopLocal& shop, std::string_view simpleKey,
                                                                     std::string_view premiumKey) {
  const auto simple = DataShop::GetData(simpleKey);
  const bool onSale = simple && simple->IsAvailableDate();
  const int simpleCount = simple ? shop.GetPurchaseCount(std::string(simpleKey)) : 0;
  if (!shop.IsPayUser) return simpleCount == 0 && onSale ? PackageType::Pack599 : PackageType::None;
  // The simple package's dates stand for both: once it is off sale, a paying player is not offered
  // the premium one either.
  if (!GameData::Find<GameData::Shop_InAppData>(simpleKey) || !onSale) return PackageType::None;
  const int premiumCount = DataShop::GetData(premiumKey) ? shop.GetPurchaseCount(std::string(premiumKey)) : 0;
  if (simpleCount >= 1 && premiumCount == 0) {
    return ADayAfterLastPurchase(shop, simpleKey) ? PackageType::Pack999 : PackageType::None;
  }
  if (premiumCount >= 1 && simpleCount == 0) {
    return ADayAfterLastPurchase(shop, premiumKey) ? PackageType::Pack599 : PackageType::None;
  }
  // Two cases get this far: neither package bought, which offers the premium one, and both bought,
  // which offers nothing.
  return simpleCount == 0 && premiumCount == 0 ? PackageType::Pack999 : PackageType::None;
}

LobbyEventPackPopup::PackageType LobbyEventPackPopup::GetPackageType(std::string_view simpleKey,
                                                                     std::string_view premiumKey) {
  const auto& user = UserData::Instance();
  // Until the user and the shop record are there, nothing is offered.
  return user && user->Shop ? GetPackageType(*user->Shop, simpleKey, premiumKey) : PackageType::None;
}

std::pair<std::string, std::string> LobbyEventPackPopup::PackageKeys(LobbyEvent kind) {
  switch (kind) {
    case LobbyEvent::Christmas_0: return {"ChristmasPack_599", "ChristmasPack_999"};
    case LobbyEvent::Halloween_0: return {"HalloweenPack_599", "HalloweenPack_999"};
    default: return {};
  }
}

std::string LobbyEventPackPopup::OfferedKey(LobbyEvent kind) {
  const auto [simple, premium] = PackageKeys(kind);
  // An event without packages stops here, before the shop is asked about empty keys.
  if (simple.empty()) return {};
  switch (GetPackageType(simple, premium)) {
    case PackageType::Pack599: return simple;
    case PackageType::Pack999: return premium;
    default: return {};
  }
}

void LobbyEventPackPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Title", _title).Required();
  f("ShopItem", _shopItem).Required();
}

void LobbyEventPackPopup::Show(bool instant, const ViewArguments& arguments) {
  LobbyEvent kind = LobbyEvent::Default;
  // One class serves both views, and the object's own name picks the event. A name that is not in
  // PackViews leaves the kind at Default, which has no package keys and so no offer; object and
  // table must be renamed together.
  for (const auto& [event, view] : PackViews) {
    if (GetObject().Name() == view) kind = event;
  }
  const auto [simple, premium] = PackageKeys(kind);
  // The offer is worked out again on showing rather than taken from the button, as the purchase
  // counts or the sale may have changed since the button was drawn.
  _packageType = simple.empty() ? PackageType::None : GetPackageType(simple, premium);
  _targetKey = _packageType == PackageType::Pack599 ? simple : _packageType == PackageType::Pack999 ? premium : "";
  const auto data = DataShop::GetData(_targetKey);
  if (!data) {
    // Bought meanwhile, or the sale is over: there is nothing to offer.
    BasePopup::Show(true, arguments);
    Hide(true);
    return;
  }
  _title->SetText(data->NameKey.empty() ? std::string() : AppUtils::TermFormat(data->NameKey));
  _shopItem->GetObject().SetName(data->Key);
  _shopItem->SetShopFrom(GetObject().Name());
  _shopItem->SetView(*data);
  BasePopup::Show(instant, arguments);
  // Not at once: the tap that opened it must not buy.
  _shopItem->SetButtonEnable(false);
  _enabling = EnablePurchaseAfter();
}

Task<> LobbyEventPackPopup::EnablePurchaseAfter() {
  // Only the button waits: title and item are already set when Show starts this task, so the
  // player can read the offer during the half second.
  co_await Wait::Seconds(0.5);
  _shopItem->SetButtonEnable(true);
}

namespace {

/// The event whose shop is open and that offers a package now.
std::optional<LobbyEvent> OfferingEvent() {
  // Table order settles a tie: if both shops are open and both have an offer, Christmas wins.
  // Since the offer is part of the test, a player who has just bought one package gets no result
  // for that event until more than 24 hours have passed, and none at all once both are bought.
  const auto events = LobbyEventController::Instance();
  if (!events) return std::nullopt;
  for (const auto& [kind, view] : PackViews) {
    const std::string key = LobbyEventController::KeyOf(kind);
    if (!key.empty() && events->CanUseEventPoint(key) && !LobbyEventPackPopup::OfferedKey(kind).empty()) return kind;
  }
  return std::nullopt;
}

bool IsPackLive() { return OfferingEvent().has_value(); }

std::optional<DateTime> PackEndsAt() {
  const auto events = LobbyEventController::Instance();
  // Asks the same question as IsPackLive, so the time shown belongs to the event whose package is
  // on offer.
  const auto kind = OfferingEvent();
  if (!events || !kind) return std::nullopt;
  return events->GetEventEndTime(LobbyEventController::KeyOf(*kind));
}

void OpenPack() {
  const auto kind = OfferingEvent();
  // The offer can end between the drawing of the button and the tap; the tap then does nothing,
  // not even a sound.
  if (!kind) return;
  LobbyClicks::PlaySound();
  for (const auto& [event, view] : PackViews) {
    // The view name opened here is the one Show matches against the same table to find its event
    // again.
    if (event == *kind) UIViewController::ShowView(view);
  }
}

const EventColumnEntry PackEntry{
    "LobbyEventPack",
    {.IsLive = &IsPackLive, .EndsAt = &PackEndsAt, .TimerText = &LobbyEventRemainText, .Open = &OpenPack}};

}  // namespace
