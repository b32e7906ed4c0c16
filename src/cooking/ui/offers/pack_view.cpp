/*
 * Keeps the registered function pointer in a function-local static, which Show reads on every call
 * before forwarding the offer.
 */
#include "cooking/ui/offers/pack_view.h"

void (*&PackView::ShowWith())(const OffersConfig::OfferInfo& offer, bool isStarterPack) {
  static void (*show)(const OffersConfig::OfferInfo& offer, bool isStarterPack) = nullptr;
  return show;
}

void PackView::Show(const OffersConfig::OfferInfo& offer, bool isStarterPack) {
  if (const auto show = ShowWith()) show(offer, isStarterPack);
}
