/*
 * Answers what the shop cards ask about running sales, from a plugged-in source first and from the
 * sales controller otherwise. Each of the four lookups tests its own function in the source, so a
 * source that fills only some of them leaves the rest to the controller. A missing controller or
 * an unknown name gives an empty value, not a failure. IsOnSale and SaleText go through ItemOf and
 * so follow the same choice.
 */
#include "cooking/ui/shop/shop_sale.h"

#include <cmath>

#include "base/format.h"
#include "base/singleton.h"
#include "cooking/state/config/sale_config.h"
#include "cooking/state/economy/controller_sale.h"

namespace ShopSale {

namespace {

// One source shared by the whole program: it stays in force until the next Plug, and plugging an
// empty Source brings the controller back.
Source& Plugged() { return Global<Source>(); }

Item ItemFrom(const SaleConfig::ItemInfo* info) {
  if (!info) return {};
  return {.SalePurchaseName = info->SalePurchaseName(),
          .DiscountSize = info->DiscountSize,
          .ItemCount = info->ItemCount,
          .Enabled = info->Enabled};
}

}  // namespace

void Plug(Source source) { Plugged() = std::move(source); }

bool IsOnSale(std::string_view purchaseName) { return !ItemOf(purchaseName).SalePurchaseName.empty(); }

Item ItemOf(std::string_view purchaseName) {
  if (Plugged().ItemOf) return Plugged().ItemOf(purchaseName);
  const auto& sale = Controller_Sale::Instance();
  return sale && sale->IsOnSale(purchaseName) ? ItemFrom(sale->GetSaleItemInfoByName(purchaseName)) : Item();
}

Item ItemBySalePurchase(std::string_view salePurchaseName) {
  if (Plugged().ItemBySalePurchase) return Plugged().ItemBySalePurchase(salePurchaseName);
  const auto& sale = Controller_Sale::Instance();
  return sale ? ItemFrom(sale->GetSaleItemInfoBySalePurchaseName(salePurchaseName)) : Item();
}

std::string SaleText(std::string_view purchaseName) {
  const Item item = ItemOf(purchaseName);
  return item.SalePurchaseName.empty() ? std::string() : Format("+{0}%", item.DiscountSize);
}

std::vector<std::string> AvailableBundleSales() {
  if (Plugged().AvailableBundleSales) return Plugged().AvailableBundleSales();
  const auto& sale = Controller_Sale::Instance();
  return sale ? sale->GetAvailableBundleSales() : std::vector<std::string>();
}

BundleSale BundleSaleOf(std::string_view name) {
  if (Plugged().BundleSaleOf) return Plugged().BundleSaleOf(name);
  const auto& sale = Controller_Sale::Instance();
  const SaleConfig::BundleSaleInfo* info = sale ? sale->GetSaleBundleInfo(name) : nullptr;
  if (!info) return {};
  return {.Name = std::string(name),
          .Purchase = info->Purchase,
          .Template = info->Template,
          .DiscountSize = info->DiscountSize};
}

// Divides by the share that is left after the discount: 7.99 at 20% gives 7.99 / 0.8 = 9.9875,
// which rounds to 9.99.
std::optional<double> OriginalPrice(double salePrice, int discount) {
  // The sale price is what is left after the discount; at 0% or 100% there is nothing to show beside it.
  if (discount <= 0 || discount >= 100) return std::nullopt;
  // To the cent: a price kept as a float would otherwise show as 9.979999542236328.
  return std::round(salePrice / (1.0 - discount / 100.0) * 100.0) / 100.0;
}

}  // namespace ShopSale
