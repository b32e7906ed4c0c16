#pragma once

#include <string>
#include <vector>

#include "platform/store_kit.h"

/// One real-money row of the lobby's in-app table, as the store registration needs it.
struct InAppCatalogueRow {
  std::string Key;
  /// The term of its name in the shop.
  std::string NameKey;
  std::string InAppKey;
  StoreProductType ProductType = StoreProductType::Consumable;
  int Tier = 0;
  float InAppUSD = 0;
};

namespace InAppCatalogue {

/// The rows of the in-app table whose `InAppKey` is not empty, in the table's order. Throws `FormatException` for
/// a `ProductType` that is not a store product type.
std::vector<InAppCatalogueRow> LobbyRows();
/// The US price of a store price tier: tier n sells at n dollars less a cent.
double TierPrice(int tier);

}  // namespace InAppCatalogue
