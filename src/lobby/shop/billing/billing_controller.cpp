/*
 * Passes the lobby's purchase, price, restore and receipt calls on to the run-wide
 * BillingAdaptController, so it holds no billing state of its own beyond the busy indicator. The
 * constructor publishes the object for Instance(), and Initialize then has the holder register its
 * products. AsyncPurchase turns the holder's callback into a value a coroutine can await.
 */
#include "lobby/shop/billing/billing_controller.h"

#include "analytics/events/shop_reports.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/shop/base_shop_data.h"
#include "lobby/shop/billing/billing_adapt_controller.h"
#include "lobby/shop/billing/billing_official.h"

namespace {

const LobbyController<BillingController> Bound{LobbySlot::BillingController};

}  // namespace

BillingController::BillingController(Container& container) {
  // May come back empty, which is why AsyncPurchase checks it before taking a lock.
  _indicator = container.TryResolve<IIndicator>();
  Global<Ref<BillingController>>() = this;
}

Ref<BillingController> BillingController::Instance() { return Global<Ref<BillingController>>(); }

void BillingController::Initialize() { BillingAdaptController::Instance().Register(); }

Task<bool> BillingController::AsyncPurchase(std::string productId, const BaseShopData* shopItem) {
  // Held as a local of the coroutine, so the indicator stays busy across the wait below and is
  // released on return.
  const auto busy = _indicator ? _indicator->ScopeLock() : ScopeLockIndicator(nullptr);
  // Shop rows keep their address for the whole run.
  auto answer = std::make_shared<std::optional<bool>>();
  // The optional tells "no answer yet" from "answered false"; with a plain bool, a refusal would
  // look like a purchase still running. The callback and the wait share ownership of it.
  BillingAdaptController::Instance().Purchase(productId, IapResult(this, [answer, shopItem](bool result) {
                                                *answer = result;
                                                if (shopItem) {
                                                  AnalyticsController::LogEvent_PURCHASE_OFFER(shopItem->Key,
                                                                                               shopItem->InAppUSD);
                                                }
                                              }));
  co_await Wait::Until([answer] { return answer->has_value(); });
  // The first star reads the shared pointer, the second the optional, which is filled only once
  // the wait has ended.
  co_return **answer;
}

// Unlike AsyncPurchase, takes no indicator lock and hands the caller's callback straight on.
void BillingController::Purchase(std::string_view productId, IapResult result) {
  BillingAdaptController::Instance().Purchase(productId, std::move(result));
}

std::string BillingController::LocalizedPriceStr(std::string_view productId) const {
  return BillingAdaptController::Instance().LocalizedPriceStr(productId);
}

bool BillingController::IsStoreUnavailable() const {
  // The cast gives null for a missing adapter and for one of another kind, and both count as
  // available.
  const auto* official = dynamic_cast<const BillingOfficial*>(BillingAdaptController::Instance().Adapter().get());
  return official && official->IsUnavailable();
}

bool BillingController::StoreSells() {
  const auto billing = Instance();
  // With no lobby controller the answer is true; only a controller whose store reports itself
  // unavailable gives false.
  return !billing || !billing->IsStoreUnavailable();
}

double BillingController::LocalizedPrice(std::string_view productId) const {
  return BillingAdaptController::Instance().LocalizedPrice(productId);
}

std::string BillingController::GetIsoCurrencyCode(std::string_view productId) const {
  return BillingAdaptController::Instance().GetIsoCurrencyCode(productId);
}

ReadOnlyReactiveProperty<std::string> BillingController::ObsLocalizedPrice(std::string_view productId) const {
  return BillingAdaptController::Instance().ObsLocalizedPrice(productId);
}

void BillingController::Restore() { BillingAdaptController::Instance().Restore(); }

void BillingController::VerifyReceiptServer(const PurchaseEventArgs& args, const Product& product,
                                            VerifyReceiptResultOfficial answer) {
  BillingAdaptController::Instance().VerifyReceiptServer(args, product, std::move(answer));
}

const std::vector<BillingInfoOfficial::Product>& BillingController::LobbyProducts() const {
  return BillingAdaptController::Instance().LobbyProducts();
}

const std::vector<BillingInfoOfficial::Product>& BillingController::CookProducts() const {
  return BillingAdaptController::Instance().CookProducts();
}
