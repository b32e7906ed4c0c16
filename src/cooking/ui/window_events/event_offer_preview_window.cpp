#include "cooking/ui/window_events/event_offer_preview_window.h"

#include "cooking/state/economy/controller_offer.h"
#include "cooking/ui/offers/pack_view.h"
#include "cooking/ui/window_events/event_popup_views.h"
#include "cooking/ui/window_events/helper_window.h"

void Event_Offer_Preview_Window::CheckEvent() {
  const auto& offer = Controller_Offer::Instance();
  // Within the first hour only the lessons show an offer, at their own levels.
  HaveToShow = EventPopupViews::MayOpenByThemselves() && offer && offer->IsOffersActive() && offer->CurOffer() &&
               !offer->EverAppeared();
}

bool Event_Offer_Preview_Window::TryShow() {
  const auto& offer = Controller_Offer::Instance();
  if (!Helper_Window::Instance().CanShowWindow() || !offer || !offer->CurOffer()) return false;
  PackView::Show(*offer->CurOffer(), false);
  // Marked as soon as it opens, or the queue would offer it again at every check of the run.
  offer->ApplyStartWindowAppear();
  HaveToShow = false;
  return true;
}
