#pragma once

#include "base/enum.h"

class Fields;

/// `Diamond` is the jewels, and `CookEnergy` the kitchens' lives.
NAMED_ENUM(Currencies, None, Coin, Diamond, XP, Energy, EventCoin, LobbyEventPoint, SeasonXP, VipPoint, CookEnergy,
           Star);

/// A price that a template carries.
struct CostData {
  void Describe(Fields& f);

  Currencies currency = Currencies::None;
  int cost = 0;
};
