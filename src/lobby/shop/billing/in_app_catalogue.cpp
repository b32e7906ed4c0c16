/*
 * Reads the lobby's in-app table into plain rows for code that needs store keys, product types and
 * prices, and turns a price tier into dollars.
 */
#include "lobby/shop/billing/in_app_catalogue.h"

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "economy/game_data.h"

namespace {

constexpr std::string_view InAppSchema = "Shop_InApp";

}  // namespace

std::vector<InAppCatalogueRow> InAppCatalogue::LobbyRows() {
  std::vector<InAppCatalogueRow> rows;
  // Read by its columns, so that the registration needs nothing of the shop's own record.
  for (const auto& row : GameData::Untyped::All(InAppSchema)) {
    const JsonValue columns = WriteJsonValue(FieldRefOf(*row));
    const std::string inAppKey = columns.value("InAppKey", "");
    // Skipped before the product type is parsed, so a row without a store key cannot make the
    // whole read throw.
    if (inAppKey.empty()) continue;
    const std::string type = columns.value("ProductType", "Consumable");
    const auto productType = ParseEnum<StoreProductType>(type);
    if (!productType) throw FormatException("The in-app row " + row->Key + " has the product type " + type + ".");
    rows.push_back({.Key = row->Key,
                    .NameKey = columns.value("NameKey", ""),
                    .InAppKey = inAppKey,
                    .ProductType = *productType,
                    .Tier = columns.value("Tier", 0),
                    .InAppUSD = columns.value("InAppUSD", 0.0f)});
  }
  return rows;
}

// Tier 5 gives 4.99. Tier 0 and negative tiers give 0, not a price below zero.
double InAppCatalogue::TierPrice(int tier) { return tier > 0 ? tier - 0.01 : 0; }
