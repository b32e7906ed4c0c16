#pragma once

#include "cooking/state/config/offers_config.h"

/// Shows an offer as the lobby's pack popup does, which registers how; nothing while none is registered.
namespace PackView {

void Show(const OffersConfig::OfferInfo& offer, bool isStarterPack);
/// Set once, before the game starts, and never reset: it is code, not state.
void (*&ShowWith())(const OffersConfig::OfferInfo& offer, bool isStarterPack);

}  // namespace PackView
