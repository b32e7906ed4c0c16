#include "lobby/shop/billing/billing_adapt_controller.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/events/shop_reports.h"
#include "backend/channel/network_controller.h"
#include "backend/channel/payment_packets.h"
#include "backend/environment.h"
#include "base/console.h"
#include "base/format.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_purchases.h"
#include "economy/store_front.h"
#include "engine/localization/localization.h"
#include "events/purchase_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/shop/billing/billing_helper.h"
#include "lobby/shop/billing/billing_official.h"
#include "lobby/shop/billing/in_app_catalogue.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "platform/encoding.h"
#include "platform/store_kit.h"
#include "utils/lobby/toast_utils.h"

namespace {

constexpr std::string_view Loading = "Loading";
constexpr const char* GooglePlay = "GooglePlay";
constexpr const char* AppleAppStore = "AppleAppStore";
constexpr std::string_view SaleSuffix = "_sale";

/// The shop's name of the product when it has a term, else its key in words.
std::string TitleOf(std::string_view nameKey, std::string_view key) {
  if (auto name = nameKey.empty() ? std::nullopt : Localization::Find(nameKey)) return *name;
  std::string title(key);
  std::ranges::replace(title, '_', ' ');
  return title;
}

/// What the kitchens' shops call a product: a pack by its own name (a sale's stand-in by the name of the pack it
/// stands in for), a pack of gems alone by its count. The store's sheet says the same, never the product's id.
std::string CookTitleOf(const PurchasesConfig::PurchaseInfo* purchase, std::string_view id) {
  if (!purchase) return TitleOf({}, id);
  std::string_view name = purchase->Name;
  if (name.ends_with(SaleSuffix)) name.remove_suffix(SaleSuffix.size());
  if (auto term = Localization::Find(name)) return *term;
  const RewardInfo& reward = purchase->Reward;
  if (reward.Price.Real > 0 && reward.Boosters.empty()) {
    return Format(Localization::Find("CookShop_GemsPack").value_or("{0} gems"), reward.Price.Real);
  }
  return TitleOf({}, name);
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

/// A receipt that the payment service has seen, but that this profile never got: the run that asked was cut off
/// before its grant was saved. A lasting product that the shop already counts came with an older save, which kept no
/// transactions.
bool IsGrantLost(const Product& product, const std::string& transaction) {
  const auto& user = UserData::Instance();
  if (!user || transaction.empty() || user->PurchaseData->IsGranted(transaction)) return false;
  return product.Type != StoreProductType::NonConsumable ||
         user->Shop->GetPurchaseCount(DataShop::InappKeyToKey(product.Id)) == 0;
}

Task<> AnswerNotNow(Product product, VerifyReceiptResultOfficial answer) {
  co_await Wait::NextFrame();
  answer(product, ReceiptVerdict::Refused);
}

/// Points and the offer wall pay no money, so they stay out of the history that sets the money spent, as the
/// payment service's own list leaves them out.
bool IsPaidWithMoney(const Product& product) {
  const auto receipt = BillingHelper::GetReceiptInfo(product.Receipt);
  const auto token = receipt
                         ? TestStoreToken::Read(receipt->first, ServiceSettings::Current().GetString("test_store_key"))
                         : std::nullopt;
  return !token || token->PaidWith.empty();
}

bool IsListed(const std::vector<std::string>& transactions, std::string_view transaction) {
  return std::ranges::find(transactions, transaction) != transactions.end();
}

/// Grants of this run whose write had not reached the disk when they were made (it waited for an outer group, or
/// failed), by the profile's write count then: any later write holds their marks.
struct UnwrittenGrants {
  std::map<std::string, int64_t, std::less<>> Marks;
  /// Grants whose cooking save failed, by the state's load that holds them: in memory only, their marks kept out of
  /// the profile, since a mark on the disk without its grant would have the next replay confirm a purchase that is
  /// lost. The first cooking save that writes puts them back, in the same write.
  struct Held {
    Product Purchase;
    int64_t Load = 0;
  };
  std::map<std::string, Held, std::less<>> CookingUnsaved;
  /// Marks put back by a cooking save, confirmed once a profile write after it is on the disk.
  std::map<std::string, Product, std::less<>> Carried;
};

/// A cooking save that writes carries the grants held for it (unless a load has replaced the state that held them),
/// so their marks join the profile's write that follows, and the store hears of them once that write is on the disk.
bool CarryHeldGrants(FunctionRef<bool()> write) {
  auto& grants = Global<UnwrittenGrants>();
  const auto& user = UserData::Instance();
  if (user) {
    for (auto held = grants.CookingUnsaved.begin(); held != grants.CookingUnsaved.end();) {
      if (held->second.Load != GameState::Loads()) {
        ++held;
        continue;
      }
      user->PurchaseData->MarkGranted(held->first);
      std::erase(user->PurchaseData->CookingUnsavedTransactions, held->first);
      grants.Marks[held->first] = UserProfileSaveController::WriteCount();
      grants.Carried.insert_or_assign(held->first, std::move(held->second.Purchase));
      held = grants.CookingUnsaved.erase(held);
    }
  }
  const int64_t writes = UserProfileSaveController::WriteCount();
  const bool isWritten = write();
  // Held by an enclosing change (or failed), the marks wait in memory for its write or the next cooking save's.
  if (UserProfileSaveController::WriteCount() == writes) return isWritten;
  for (auto& [transaction, purchase] : std::exchange(grants.Carried, {})) {
    grants.Marks.erase(transaction);
    StoreKit::Current().ConfirmPendingPurchase(purchase);
  }
  return isWritten;
}

const bool HeldGrantsCarried = [] {
  GameState::AroundProfileWrite() = CarryHeldGrants;
  return true;
}();

/// Whether the profile holds the transaction's mark, and whether that mark is on the disk. Saved again here, since a
/// replay is also what comes of a grant whose save failed.
std::optional<ReceiptVerdict> GrantedVerdict(const std::string& transaction) {
  const auto& user = UserData::Instance();
  if (!user || transaction.empty()) return std::nullopt;
  auto& grants = Global<UnwrittenGrants>();
  auto& marks = grants.Marks;
  if (const auto unsaved = grants.CookingUnsaved.find(transaction); unsaved != grants.CookingUnsaved.end()) {
    // Granted in memory already, so never again; confirmed only once the cooking save and the mark go out together.
    const auto& state = GameState::Instance();
    if (!state) return ReceiptVerdict::GrantedUnwritten;
    if (unsaved->second.Load != GameState::Loads()) {
      // A state loaded since then has lost its part of the grant, as a start would: it is granted again.
      grants.CookingUnsaved.erase(unsaved);
      return std::nullopt;
    }
    UserProfileSaveController::OneWrite write;
    // The cooking save puts the mark back as it writes.
    if (!state->SaveGrant() || !user->PurchaseData->IsGranted(transaction)) return ReceiptVerdict::GrantedUnwritten;
    if (!write.Commit(*user)) return ReceiptVerdict::GrantedUnwritten;
    grants.Carried.erase(transaction);
    marks.erase(transaction);
    return ReceiptVerdict::AlreadyGranted;
  }
  if (!user->PurchaseData->IsGranted(transaction)) return std::nullopt;
  const auto unwritten = marks.find(transaction);
  if (UserProfileSaveController::Save(*user, true) ||
      (unwritten != marks.end() && UserProfileSaveController::WriteCount() > unwritten->second)) {
    if (unwritten != marks.end()) marks.erase(unwritten);
    grants.Carried.erase(transaction);
    return ReceiptVerdict::AlreadyGranted;
  }
  // Loaded with the profile, it is on the disk, though a claim's outer group holds the save just asked for.
  return unwritten == marks.end() ? ReceiptVerdict::AlreadyGranted : ReceiptVerdict::GrantedUnwritten;
}

/// The receipts the payment service has verified for this player, with their tokens.
struct ReceiptsRequest final : IRequest {
  ReceiptsRequest() : IRequest(Url()), BundleId(StoreBundleId) {}
  void Describe(Fields& f) override {
    f("bundleId", BundleId);
    IRequest::Describe(f);
  }
  static std::string Url() {
    std::string base = Defines::Environment().PaymentUrl;
    while (base.ends_with('/')) base.pop_back();
    return base + "/receipts";
  }
  std::string BundleId;
};

struct ReceiptsResponse : Recv {
  struct Receipt {
    void Describe(Fields& f) {
      f("token", Token);
      f("transaction_id", TransactionId);
      f("product_id", ProductId);
      f("created_at", CreatedAt);
    }
    std::string Token, TransactionId, ProductId;
    DateTime CreatedAt;
  };
  void Describe(Fields& f) {
    f("receipts", Receipts);
    Recv::Describe(f);
  }
  std::optional<std::vector<Receipt>> Receipts;
};

/// Granted, or in the history from before the profile kept its transactions.
bool IsKnown(const PurchaseDataLocal& data, const ReceiptsResponse::Receipt& receipt) {
  if (data.IsGranted(receipt.TransactionId)) return true;
  // Its history entry is there, but the cooking part of its grant is still owed.
  if (IsListed(data.CookingUnsavedTransactions, receipt.TransactionId)) return false;
  return std::ranges::any_of(data.Datas, [&](const PurchaseDataLocal::Data& held) {
    return held.TransactionID == receipt.TransactionId ||
           (held.ProductID == receipt.ProductId && held.Date == receipt.CreatedAt);
  });
}

const bool StoreFrontRegistered = [] {
  StoreFront::Answers& answers = StoreFront::Registered();
  answers.PriceText = [](std::string_view id) { return BillingAdaptController::Instance().LocalizedPriceStr(id); };
  answers.Price = [](std::string_view id) { return BillingAdaptController::Instance().LocalizedPrice(id); };
  answers.Purchase = [](std::string_view id, Action<bool> result) {
    BillingAdaptController::Instance().Purchase(id, std::move(result));
  };
  return true;
}();

}  // namespace

BillingAdaptController& BillingAdaptController::Instance() { return Global<BillingAdaptController>(); }

void BillingAdaptController::Register() {
  BillingInfoOfficial info;
  info.Success = IapSuccess(this, &BillingAdaptController::OnSuccess);
  info.VerifyReceipt = VerifyReceiptOfficial(this, &BillingAdaptController::VerifyReceiptServer);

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
      _cookProducts.push_back(Registered(id.Id, StoreProductType::Consumable, 0, price, CookTitleOf(purchase, id.Id)));
    }
  }
  info.Products = _lobbyProducts;
  info.Products.insert(info.Products.end(), _cookProducts.begin(), _cookProducts.end());
  SetInfo(info);
  Init();
  if (StoreKit::Current().MustAskForReceipts() && IsInit()) RecoverLostPurchases().Forget();
}

Task<> BillingAdaptController::RecoverLostPurchases() {
  const auto response = co_await NetWorkController::AsyncPost<ReceiptsResponse>(ReceiptsRequest());
  const auto& user = UserData::Instance();
  // Asked again at the next start until the service answers.
  if (!response.Result() || !response.Receipts || !user) co_return;
  StoreKit& store = StoreKit::Current();
  for (const auto& receipt : *response.Receipts) {
    if (!IsKnown(*user->PurchaseData, receipt)) store.RestorePurchase(receipt.Token);
  }
  store.ReceiptsAsked();
}

void BillingAdaptController::SetInfo(const IIapInfo& info) {
  if (info.Type() != IapType::Official) return;
  _iapImpl = std::make_shared<BillingOfficial>();
  _iapImpl->SetInfo(info);
}

void BillingAdaptController::Init() {
  if (_iapImpl) _iapImpl->Init();
}

bool BillingAdaptController::IsInit() const { return _iapImpl && _iapImpl->IsInit(); }

void BillingAdaptController::Purchase(std::string_view productId, IapResult result) {
  if (_iapImpl) return _iapImpl->Purchase(productId, std::move(result));
  // Without an adapter nothing can be bought, and the caller still hears so.
  BillingOfficial().Purchase(productId, std::move(result));
}

std::string BillingAdaptController::LocalizedPriceStr(std::string_view productId) const {
  return _iapImpl ? _iapImpl->LocalizedPriceStr(productId) : std::string(Loading);
}

double BillingAdaptController::LocalizedPrice(std::string_view productId) const {
  return _iapImpl ? _iapImpl->LocalizedPrice(productId) : 0;
}

std::string BillingAdaptController::GetIsoCurrencyCode(std::string_view productId) const {
  return _iapImpl ? _iapImpl->GetIsoCurrencyCode(productId) : std::string();
}

ReadOnlyReactiveProperty<std::string> BillingAdaptController::ObsLocalizedPrice(std::string_view productId) {
  if (_iapImpl) return _iapImpl->ObsLocalizedPrice(productId);
  return ReadOnlyReactiveProperty<std::string>(ReactiveProperty<std::string>(std::string(Loading)));
}

void BillingAdaptController::Restore() {
  if (_iapImpl) _iapImpl->Restore();
}

bool BillingAdaptController::IsLobbyProduct(std::string_view productId) const {
  return std::ranges::any_of(_lobbyProducts, [&](const auto& product) { return product.id == productId; });
}

GrantState BillingAdaptController::OnSuccess(const Product& product) {
  const auto user = UserData::Instance();
  // Marked granted with nothing granted, it would be lost: unconfirmed, it waits for a lobby.
  if (IsLobbyProduct(product.Id) && !ShopController::Instance()) return GrantState::Unsaved;
  const std::string transaction = BillingHelper::TryGetOrderId(product.Receipt);
  // Its cooking save failed before a kill, or a load since took the state's part away: the profile has the rest.
  const bool isStateOnly = user && !transaction.empty() && !IsLobbyProduct(product.Id) &&
                           IsListed(user->PurchaseData->CookingUnsavedTransactions, transaction);
  // Each step of a grant saves as it goes; held here, the grant, the mark that it was granted, the payer's count,
  // the history and the VIP points reach the disk in one write, so that no crash keeps a part of them.
  UserProfileSaveController::OneWrite write;
  if (user) {
    user->PurchaseData->MarkGranted(transaction);
    if (!isStateOnly && IsPaidWithMoney(product))
      user->PurchaseData->AddGranted(product.Id, transaction, Clock::UtcNow());
    user->PurchaseData->CalcVip();
  }
  bool isCookingSaved = true;
  if (IsLobbyProduct(product.Id)) {
    ShopController::Instance()->PruchasedMsgProduct(product);
  } else {
    isCookingSaved = Controller_Purchases::DeliverStorePurchase(
        ProductId{product.Id},
        [&] {
          if (!isStateOnly) ShopController::PruchasedMsgProduct_Cook(product);
        },
        isStateOnly);
  }
  if (!user) return GrantState::Unsaved;
  std::vector<std::string>& unsaved = user->PurchaseData->CookingUnsavedTransactions;
  if (!isCookingSaved) {
    // Off the mark until a cooking save holds the state's part; the rest is the profile's, and says so.
    if (transaction.empty()) return GrantState::Unsaved;
    user->PurchaseData->UnmarkGranted(transaction);
    if (!IsListed(unsaved, transaction)) unsaved.push_back(transaction);
    Global<UnwrittenGrants>().CookingUnsaved.insert_or_assign(transaction,
                                                              UnwrittenGrants::Held{product, GameState::Loads()});
    return GrantState::Unsaved;
  }
  std::erase(unsaved, transaction);
  const int64_t writes = UserProfileSaveController::WriteCount();
  const bool isWritten = write.Commit(*user);
  if (!isWritten && !transaction.empty()) Global<UnwrittenGrants>().Marks[transaction] = writes;
  if (!isWritten && !UserProfileSaveController::IsWaiting()) return GrantState::Unsaved;
  // From a kitchen or a town's map too, where no lobby uploads on its own.
  UserProfileSaveController::AfterWait([] { UserProfileSaveServerController::RequestUpload(); });
  return isWritten ? GrantState::Saved : GrantState::Waiting;
}

void BillingAdaptController::VerifyReceiptServer(const PurchaseEventArgs&, const Product& product,
                                                 VerifyReceiptResultOfficial answer) {
  if (IsLobbyProduct(product.Id) && !ShopController::Instance()) {
    // A lobby product is granted by the lobby's shop: unconfirmed, the store offers it again at the next lobby.
    AnswerNotNow(product, std::move(answer)).Forget();
    return;
  }
  Verify(product, std::move(answer)).Forget();
}

Task<> BillingAdaptController::Verify(Product product, VerifyReceiptResultOfficial answer) {
  const auto receipt = BillingHelper::GetReceiptInfo(product.Receipt);
  const auto revenue = BillingHelper::CreateServerRevenueEvent(&product);
  if (!receipt || !revenue) {
    // Not a receipt of the store's form: nothing to ask about, and nothing may be granted.
    Console::Warning("The receipt of " + product.Id + " cannot be read.");
    AnalyticsController::LogEvent_PAY_RECEIPT("Not Valid", product.Id);
    ToastUtils::Show(Localization::Find("Store_NotVerified").value_or(""));
    answer(product, ReceiptVerdict::Refused);
    co_return;
  }
  const auto& [token, signature] = *receipt;
  const IapVerifyReceiptRequest request(product.Id, token, signature, Base64::Encode(*revenue));
  const auto response = co_await NetWorkController::AsyncPost<IapVerifyReceiptResponse>(request);
  // The profile's record has the last word: the payment service may have lost its memory of the receipt and take it
  // for new, and one granted before a crash kept it from its confirmation needs nobody's word to be confirmed.
  const std::string transaction = BillingHelper::TryGetOrderId(product.Receipt);
  if (const auto granted = GrantedVerdict(transaction)) {
    Console::Info("Delivered again and already granted: " + product.Id + " " + transaction);
    answer(product, *granted);
    co_return;
  }
  const bool verdict = response.Result() || (response.IsDup && IsGrantLost(product, transaction));
  if (verdict && IsLobbyProduct(product.Id) && !ShopController::Instance()) {
    // The lobby closed while the service answered: its shop grants it at the next lobby, as the service has seen it.
    answer(product, ReceiptVerdict::Refused);
    co_return;
  }
  answer(product, verdict ? ReceiptVerdict::Verified : ReceiptVerdict::Refused);
  if (verdict) {
    const bool isSubscription = product.Type == StoreProductType::Subscription;
    if (isSubscription) AnalyticsController::LogEvent_SubscribeSuccess(product.Id);
    if (const auto& user = UserData::Instance()) {
      user->PurchaseData->AsyncPurchaseHistory([isSubscription] {
        if (!isSubscription) return;
        if (const auto vip = SubscribeVIPController::Instance()) vip->AsyncSubscriptionInfo().Forget();
      });
    }
    co_return;
  }
  ToastUtils::Show(Localization::Find(response.IsDup ? "Store_Duplicate" : "Store_NotVerified").value_or(""));
  AnalyticsController::LogEvent_PAY_RECEIPT(response.IsDup ? "Duplication" : "Not Valid", product.Id);
  AnalyticsController::LogEvent_Purchase_Fail(product.ForReport(), response.ResponseCode.value_or(-1));
}
