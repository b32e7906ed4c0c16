#include "cooking/map/map_starter.h"
#include "lobby/guide/content_possible.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The kitchens' shop opens in the lobby with the lobby's own shop, and needs the kitchens' state there.
bool IsCookShopLive() { return IContentPossible::PossibleShopSale() && static_cast<bool>(MapStarter::Instance()); }

void OpenCookShop() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::CookShop);
}

const EventColumnEntry CookShopEntry{"CookShop", {.IsLive = &IsCookShopLive, .Open = &OpenCookShop}};

}  // namespace
