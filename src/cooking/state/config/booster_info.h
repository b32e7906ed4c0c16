#pragma once

#include <string>

#include "base/ordered_map.h"
#include "ids/price_info.h"

/// Several boosters of one kind, sold together for spoons.
struct BoosterPackInfo {
  /// Its key among the booster's packs.
  std::string Name;
  int Count = 0;
  PriceInfo Price;
  bool IsBest = false;
  bool IsPopular = false;
  bool IsSale = false;
  bool AllowInShop = false;
  int SaleValue = 0;

  void Describe(Fields& f);
};

/// How strong a booster is, when it unlocks and what it costs.
struct BoosterInfo {
  float Value = 0;
  /// The global index of the level that unlocks it; 0 is open from the start.
  int MinLevel = 0;
  /// How many a player starts with; a negative count stands for that of the common definitions.
  int DefCount = -1;
  /// How many come with opening it.
  int NpcCount = 0;
  int ShopOrder = 0;
  bool EarlyAccess = false;
  PriceInfo Price;
  OrderedMap<std::string, BoosterPackInfo> Packs;
  /// The booster hint window offers it once it is ready to open.
  bool ClaimInWindow = false;

  void Describe(Fields& f);
};
