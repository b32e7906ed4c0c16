#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the shop's cards read of the running sales, in one place: the sales' controller, unless a test plugs in a
/// source of its own with `Plug`.
namespace ShopSale {

/// A running bundle sale as a card shows it.
struct BundleSale {
  std::string Name;
  /// The purchase that the sale sells, and the card template it names.
  std::string Purchase;
  std::string Template;
  int DiscountSize = 0;
};

/// The running sale's item for a purchase of the shop.
struct Item {
  /// The "_sale" purchase sold in the pack's place.
  std::string SalePurchaseName;
  int DiscountSize = 0;
  int ItemCount = 0;
  bool Enabled = false;
};

/// The answers of whoever keeps the sales.
struct Source {
  std::function<Item(std::string_view purchaseName)> ItemOf;
  std::function<Item(std::string_view salePurchaseName)> ItemBySalePurchase;
  std::function<std::vector<std::string>()> AvailableBundleSales;
  std::function<BundleSale(std::string_view name)> BundleSaleOf;
};
void Plug(Source source);

bool IsOnSale(std::string_view purchaseName);
/// Empty `SalePurchaseName` while no sale names the purchase.
Item ItemOf(std::string_view purchaseName);
/// The item whose "_sale" purchase this is.
Item ItemBySalePurchase(std::string_view salePurchaseName);
/// "+{0}%" with the item's discount; empty without a sale item.
std::string SaleText(std::string_view purchaseName);
std::vector<std::string> AvailableBundleSales();
/// Empty `Purchase` for a name that no running sale has.
BundleSale BundleSaleOf(std::string_view name);

/// The price before a discount of `discount` percent, to the cent, for a card that shows both; none unless
/// 0 < discount < 100.
std::optional<double> OriginalPrice(double salePrice, int discount);

}  // namespace ShopSale
