#include "cooking/ui/shop/shop_sale.h"

#include "base/format.h"
#include "base/singleton.h"
#include "base/unbuilt.h"

namespace ShopSale {

namespace {

Source& Plugged() { return Global<Source>(); }

}  // namespace

void Plug(Source source) { Plugged() = std::move(source); }

bool IsOnSale(std::string_view purchaseName) { return !ItemOf(purchaseName).SalePurchaseName.empty(); }

Item ItemOf(std::string_view purchaseName) {
  if (Plugged().ItemOf) return Plugged().ItemOf(purchaseName);
  UNBUILT("sales: Controller_Sale::GetSaleItemInfoByName of the running sale");
  return {};
}

Item ItemBySalePurchase(std::string_view salePurchaseName) {
  if (Plugged().ItemBySalePurchase) return Plugged().ItemBySalePurchase(salePurchaseName);
  UNBUILT("sales: Controller_Sale::GetSaleItemInfoBySalePurchaseName of the running sale");
  return {};
}

std::string SaleText(std::string_view purchaseName) {
  const Item item = ItemOf(purchaseName);
  return item.SalePurchaseName.empty() ? std::string() : Format("+{0}%", item.DiscountSize);
}

std::vector<std::string> AvailableBundleSales() {
  if (Plugged().AvailableBundleSales) return Plugged().AvailableBundleSales();
  UNBUILT("sales: Controller_Sale::GetAvailableBundleSales");
  return {};
}

BundleSale BundleSaleOf(std::string_view name) {
  if (Plugged().BundleSaleOf) return Plugged().BundleSaleOf(name);
  UNBUILT("sales: Controller_Sale::GetSaleBundleInfo");
  return {};
}

std::optional<double> OriginalPrice(double salePrice, int discount) {
  // The sale price is what is left after the discount; at 0% or 100% there is nothing to show beside it.
  if (discount <= 0 || discount >= 100) return std::nullopt;
  return salePrice / (1.0 - discount / 100.0);
}

}  // namespace ShopSale
