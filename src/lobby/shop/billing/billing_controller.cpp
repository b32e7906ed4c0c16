#include "lobby/shop/billing/billing_controller.h"

#include "analytics/events/shop_reports.h"
#include "backend/channel/payment_packets.h"
#include "base/console.h"
#include "base/singleton.h"
#include "boot/composition/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_purchases.h"
#include "engine/localization/localization.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/shop/base_shop_data.h"
#include "lobby/shop/billing/billing_adapt_controller.h"
#include "lobby/shop/billing/billing_helper.h"
#include "lobby/shop/billing/in_app_catalogue.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/shop_controller.h"
#include "platform/encoding.h"
#include "utils/lobby/toast_utils.h"

namespace {

const LobbyController<BillingController> Bound{LobbySlot::BillingController};

constexpr const char* GooglePlay = "GooglePlay";
constexpr const char* AppleAppStore = "AppleAppStore";

/// The shop's name of the product when it has a term, else its key in words.
std::string TitleOf(std::string_view nameKey, std::string_view key) {
  if (auto name = nameKey.empty() ? std::nullopt : Localization::Find(nameKey)) return *name;
  std::string title(key);
  std::ranges::replace(title, '_', ' ');
  return title;
}

BillingInfoOfficial::Product Registered(std::string id, StoreProductType type, int tier, double priceUsd,
                                        std::string title) {
  return {.id = id,
          .type = type,
          .ids = {{GooglePlay, id}, {AppleAppStore, id}},
          .tier = tier,
          .priceUsd = priceUsd,
          .title = std::move(title)};
}

}  // namespace

BillingController::BillingController(Container& container) : _shop(container) {
  container.Fill(_user);
  _indicator = container.TryResolve<IIndicator>();
  Global<Ref<BillingController>>() = this;
}

Ref<BillingController> BillingController::Instance() { return Global<Ref<BillingController>>(); }

void BillingController::Initialize() {
  BillingInfoOfficial info;
  info.Success = IapSuccess(this, &BillingController::OnSuccess);
  info.VerifyReceipt = VerifyReceiptOfficial(this, &BillingController::VerifyReceiptServer);

  _lobbyProducts.clear();
  for (const InAppCatalogueRow& row : InAppCatalogue::LobbyRows()) {
    const double price = row.InAppUSD > 0 ? row.InAppUSD : InAppCatalogue::TierPrice(row.Tier);
    _lobbyProducts.push_back(Registered(row.InAppKey, row.ProductType, row.Tier, price, TitleOf(row.NameKey, row.Key)));
  }
  _cookProducts.clear();
  if (const auto& purchases = Controller_Purchases::Instance()) {
    for (const ProductId& id : purchases->GetAllProductIds()) {
      const auto* purchase = purchases->GetPurchaseByProductId(id, false);
      const double price = purchase && purchase->PriceTier > 0
                               ? purchase->PriceTier
                               : InAppCatalogue::TierPrice(purchase ? purchase->Tier : 0);
      _cookProducts.push_back(
          Registered(id.Id, StoreProductType::Consumable, 0, price, TitleOf({}, purchase ? purchase->Name : id.Id)));
    }
  }
  info.Products = _lobbyProducts;
  info.Products.insert(info.Products.end(), _cookProducts.begin(), _cookProducts.end());

  BillingAdaptController& adapter = BillingAdaptController::Instance();
  adapter.SetInfo(info);
  adapter.Init();
}

Task<bool> BillingController::AsyncPurchase(std::string productId, const BaseShopData* shopItem) {
  const auto busy = _indicator ? _indicator->ScopeLock() : ScopeLockIndicator(nullptr);
  // Shop rows keep their address for the whole run.
  auto answer = std::make_shared<std::optional<bool>>();
  BillingAdaptController::Instance().Purchase(productId, IapResult(this, [answer, shopItem](bool result) {
                                                *answer = result;
                                                AnalyticsController::LogEvent_PURCHASE_OFFER(shopItem);
                                              }));
  co_await Wait::Until([answer] { return answer->has_value(); });
  co_return **answer;
}

void BillingController::Purchase(std::string_view productId, IapResult result) {
  BillingAdaptController::Instance().Purchase(productId, std::move(result));
}

std::string BillingController::LocalizedPriceStr(std::string_view productId) const {
  return BillingAdaptController::Instance().LocalizedPriceStr(productId);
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

bool BillingController::IsLobbyProduct(std::string_view productId) const {
  return std::ranges::any_of(_lobbyProducts, [&](const auto& product) { return product.id == productId; });
}

void BillingController::OnSuccess(const Product& product) {
  if (IsLobbyProduct(product.Id)) return _shop.Value()->PruchasedMsgProduct(product);
  EventManager::Fire(Purchase_Success{ProductId{product.Id}});
  _shop.Value()->PruchasedMsgProduct_Cook(product);
}

void BillingController::VerifyReceiptServer(const PurchaseEventArgs&, const Product& product,
                                            VerifyReceiptResultOfficial answer) {
  Verify(product, std::move(answer)).Forget();
}

Task<> BillingController::Verify(Product product, VerifyReceiptResultOfficial answer) {
  const auto receipt = BillingHelper::GetReceiptInfo(product.Receipt);
  const auto revenue = BillingHelper::CreateServerRevenueEvent(&product);
  if (!receipt || !revenue) {
    // Not a receipt of the store's form: nothing to ask about, and nothing may be granted.
    Console::Warning("The receipt of " + product.Id + " cannot be read.");
    AnalyticsController::LogEvent_PAY_RECEIPT("Not Valid", product.Id);
    ToastUtils::Show(Localization::Find("Store_NotVerified").value_or(""));
    answer(product, false);
    co_return;
  }
  const auto& [token, signature] = *receipt;
  const IapVerifyReceiptRequest request(product.Id, token, signature, Base64::Encode(*revenue));
  const auto response = co_await NetWorkController::AsyncPost<IapVerifyReceiptResponse>(request);
  const bool verdict = response.Result();
  answer(product, verdict);
  if (verdict) {
    const bool isSubscription = product.Type == StoreProductType::Subscription;
    if (isSubscription) AnalyticsController::LogEvent_SubscribeSuccess(product.Id);
    _user->PurchaseData->AsyncPurchaseHistory([isSubscription] {
      if (!isSubscription) return;
      if (const auto vip = SubscribeVIPController::Instance()) vip->AsyncSubscriptionInfo().Forget();
    });
    co_return;
  }
  ToastUtils::Show(Localization::Find(response.IsDup ? "Store_Duplicate" : "Store_NotVerified").value_or(""));
  AnalyticsController::LogEvent_PAY_RECEIPT(response.IsDup ? "Duplication" : "Not Valid", product.Id);
  AnalyticsController::LogEvent_Purchase_Fail(product, response.ResponseCode.value_or(-1));
}
