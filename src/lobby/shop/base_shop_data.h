#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "base/unbuilt.h"

NAMED_ENUM(PurchaseType, None, Free, Coin, Diamond, InApp, AD);

/// One entry of the lobby's shop.
struct BaseShopData {
  UNBUILT("lobby shop: the rest of the record");

  std::string Key;
  ::PurchaseType PurchaseType = ::PurchaseType::None;
  std::vector<std::string> ItemKey = {};
  std::vector<int> ItemCount = {};
  float InAppUSD = 0;
  std::string ServerPurchaseType = {};
};
