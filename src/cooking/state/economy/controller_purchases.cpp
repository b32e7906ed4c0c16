#include "cooking/state/economy/controller_purchases.h"

#include "cooking/state/core/context_cooking.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/billing/billing_controller.h"

std::shared_ptr<const PurchasesConfig> Controller_Purchases::Config() const {
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  auto latest = loader ? loader->GetLatest<PurchasesConfig>() : nullptr;
  // Records handed out stay good for the run, even after a newer configuration arrives.
  if (latest && (_served.empty() || _served.back() != latest)) _served.push_back(latest);
  return latest;
}

std::vector<PurchasesConfig::PurchaseInfo> Controller_Purchases::GetPurchases() const {
  const auto config = Config();
  return config ? config->Purchases : std::vector<PurchasesConfig::PurchaseInfo>();
}

std::vector<ProductId> Controller_Purchases::GetAllProductIds() const {
  std::vector<ProductId> ids;
  for (const auto& purchase : GetPurchases()) {
    if (!purchase.IsDisabled && purchase.ProductId.IsValid()) ids.push_back(purchase.ProductId);
  }
  return ids;
}

const PurchasesConfig::PurchaseInfo* Controller_Purchases::Find(
    const std::function<bool(const PurchasesConfig::PurchaseInfo&)>& matches, bool enabledOnly) const {
  const auto config = Config();
  if (!config) return nullptr;
  for (const auto& purchase : config->Purchases) {
    if (matches(purchase) && !(enabledOnly && purchase.IsDisabled)) return &purchase;
  }
  return nullptr;
}

const PurchasesConfig::PurchaseInfo* Controller_Purchases::GetPurchaseByProductId(const ProductId& id,
                                                                                  bool checkIfDisabled) const {
  return Find([&](const auto& purchase) { return purchase.ProductId == id; }, checkIfDisabled);
}

const PurchasesConfig::PurchaseInfo* Controller_Purchases::GetPurchaseByName(std::string_view name,
                                                                             bool skipDisabled) const {
  return Find([&](const auto& purchase) { return purchase.Name == name; }, skipDisabled);
}

ProductId Controller_Purchases::GetProductIdByName(std::string_view name) const {
  const auto* purchase = GetPurchaseByName(name, false);
  return purchase ? purchase->ProductId : ProductId();
}

CookStoreProduct Controller_Purchases::GetProductById(const ProductId& id) const {
  const auto& billing = BillingController::Instance();
  CookStoreProduct product;
  product.PriceText = billing ? billing->LocalizedPriceStr(id.Id) : "Loading";
  product.Price = billing ? billing->LocalizedPrice(id.Id) : 0;
  if (!product.PriceText.empty()) product.ProductId = id;
  return product;
}

void Controller_Purchases::StartPurchase(const ProductId& id) {
  const auto& billing = BillingController::Instance();
  const auto fail = [id] { EventManager::Fire(Purchase_Fail{id}); };
  if (!billing) return fail();
  billing->Purchase(id.Id, IapResult(this, [fail](bool result) {
                      if (!result) fail();
                    }));
}
