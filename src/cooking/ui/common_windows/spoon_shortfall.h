#pragma once

#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"

/// True if the player has too few spoons for the price; the shop then offers the difference.
inline bool OfferMissingSpoons(const PriceInfo& price) {
  const int missing = price.Real - Controller_Balance::Instance()->GetReal();
  if (missing > 0 && Starter_Common::AbstractInstance()) Starter_Common::AbstractInstance()->BuySpoons(missing);
  return missing > 0;
}
