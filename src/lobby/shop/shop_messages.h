#pragma once

#include <string>

/// A purchase of the lobby's shop went through, whatever paid for it.
struct PurchasedMsg {
  std::string ShopKey;
};

/// A lobby product was paid for in the store; its `PurchasedMsg` follows.
struct PurchasedInAppMsg {
  std::string ShopKey;
};
