// The buttons of the starter pack and of the running offer in the lobby's event column; each opens "Pack".

#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_rookie.h"
#include "lobby/features/offers/pack_popup.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"

namespace {

bool IsRookieLive() { return Controller_Rookie::Instance() && Controller_Rookie::Instance()->IsAvailableRookie(); }

std::optional<DateTime> RookieEndsAt() {
  return IsRookieLive() ? Controller_Rookie::Instance()->EndTime() : std::nullopt;
}

void OpenRookie() {
  if (!IsRookieLive() || !Controller_Rookie::Instance()->Offer()) return;
  LobbyClicks::PlaySound();
  PackPopup::Show(*Controller_Rookie::Instance()->Offer(), true);
}

bool IsOfferLive() { return Controller_Offer::Instance() && Controller_Offer::Instance()->IsOffersActive(); }

std::optional<DateTime> OfferEndsAt() { return IsOfferLive() ? Controller_Offer::Instance()->EndTime() : std::nullopt; }

void OpenOffer() {
  if (!IsOfferLive() || !Controller_Offer::Instance()->CurOffer()) return;
  LobbyClicks::PlaySound();
  PackPopup::Show(*Controller_Offer::Instance()->CurOffer(), false);
}

// Written as the popup writes it, so that the button and the popup it opens read alike.
std::string PackTimeLeft(TimeSpan left) { return TimeDelta::FromSpan(left).PrettyShortWithDays(); }

const EventColumnEntry RookieEntry{
    "RookiePack", {.IsLive = &IsRookieLive, .EndsAt = &RookieEndsAt, .TimerText = &PackTimeLeft, .Open = &OpenRookie}};
const EventColumnEntry LimitsEntry{
    "LimitsPack", {.IsLive = &IsOfferLive, .EndsAt = &OfferEndsAt, .TimerText = &PackTimeLeft, .Open = &OpenOffer}};

}  // namespace
