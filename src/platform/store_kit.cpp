#include "platform/store_kit.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/console.h"
#include "base/format.h"
#include "base/json.h"
#include "base/task.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/encoding.h"
#include "platform/key_value_store.h"

namespace {

constexpr std::string_view StoreName = "GooglePlay";
constexpr std::string_view CurrencyCode = "USD";
constexpr std::string_view PendingKey = "Pending";
constexpr std::string_view PlayPointsKey = "PlayPoints";
constexpr double PlayPointsPerDollar = 100;
/// Test subscriptions run a week from their purchase and then lapse.
constexpr int SubscriptionDays = 7;

std::string PriceText(double usd) { return Format("${0:F2}", usd); }

std::string Sign(std::string_view key, std::string_view bytes) {
  return Base64::Encode(Crypto::HmacSha256(key, bytes));
}

}  // namespace

struct StoreKit::Pending {
  std::string ProductId;
  std::string Receipt;
  std::string TransactionId;
};

std::unique_ptr<StoreKit> StoreKit::CreateDefault() {
  return std::make_unique<StoreKit>(DataFolder::PathOf("store.db"));
}

StoreKit::StoreKit(std::string statePath) : _state(std::make_unique<KeyValueStore>(std::move(statePath))) {
  LoadPending();
}

StoreKit::~StoreKit() = default;

void StoreKit::Configure(TestStoreSettings settings) { _settings = std::move(settings); }

void StoreKit::Initialize(std::weak_ptr<StoreListener> listener, std::vector<StoreProductDefinition> catalogue) {
  _listener = std::move(listener);
  _isOpen = false;
  ++_generation;
  _products.clear();
  for (const StoreProductDefinition& definition : catalogue) {
    _products.push_back({.Id = definition.Id,
                         .Title = definition.Title.empty() ? definition.Id : definition.Title,
                         .StoreId = definition.StoreId.empty() ? definition.Id : definition.StoreId,
                         .Type = definition.Type,
                         .LocalizedPriceString = PriceText(definition.PriceUsd),
                         .LocalizedPrice = definition.PriceUsd,
                         .IsoCurrencyCode = std::string(CurrencyCode)});
  }
  const auto target = _listener.lock();
  if (!target) return;
  _isReady = _settings.Enabled;
  if (!_isReady) return target->OnInitializeFailed(StoreFailure::PurchasingUnavailable);
  target->OnInitialized();
  // What the last run bought and never confirmed comes again, once per registration, each purchase with its own
  // receipt. A copy: a purchase confirmed at once leaves the list.
  for (const Pending& pending : std::vector(_pending)) {
    Console::Info("The store delivers again an unconfirmed purchase of " + pending.ProductId);
    Deliver(pending);
  }
  for (const std::string& id : std::exchange(_redeemAtStart, {})) {
    if (!RedeemPlayPoints(id)) Console::Warning("The store could not redeem play points for " + id);
  }
}

int StoreKit::PlayPoints() const {
  return static_cast<int>(_state->GetInt(PlayPointsKey, _settings.StartingPlayPoints));
}

void StoreKit::AddPlayPoints(int points) {
  _state->SetInt(PlayPointsKey, PlayPoints() + points);
  _state->Flush();
}

int StoreKit::PlayPointsPrice(const StoreProduct& product) {
  return static_cast<int>(std::ceil(product.LocalizedPrice * PlayPointsPerDollar - 1e-6));
}

bool StoreKit::RedeemPlayPoints(std::string_view id) {
  const StoreProduct* product = Find(id);
  if (!_isReady || !product || _isOpen || PlayPoints() < PlayPointsPrice(*product)) return false;
  // Spent before the purchase is kept, so that no crash between the two buys anything twice.
  AddPlayPoints(-PlayPointsPrice(*product));
  return DeliverUnstarted(id, TestStoreToken::PaidWithPlayPoints);
}

bool StoreKit::DeliverOfferReward(std::string_view id) {
  if (!_isReady || !Find(id) || _isOpen) return false;
  return DeliverUnstarted(id, TestStoreToken::PaidWithOffer);
}

bool StoreKit::DeliverUnstarted(std::string_view id, std::string_view paidWith) {
  StoreProduct* product = FindMutable(id);
  if (!product) return false;
  std::string token;
  std::string transactionId;
  product->Receipt = MakeReceipt(*product, token, transactionId, paidWith);
  product->TransactionId = transactionId;
  _pending.push_back({product->Id, product->Receipt, transactionId});
  SavePending();
  Deliver(_pending.back());
  return true;
}

const StoreProduct* StoreKit::Find(std::string_view id) const {
  for (const StoreProduct& product : _products) {
    if (product.Id == id) return &product;
  }
  return nullptr;
}

StoreProduct* StoreKit::FindMutable(std::string_view id) { return const_cast<StoreProduct*>(Find(id)); }

void StoreKit::InitiatePurchase(std::string_view id) {
  const auto target = _listener.lock();
  if (!target) return;
  const StoreProduct* product = Find(id);
  const StoreProduct unknown{.Id = std::string(id)};
  if (!_isReady) return target->OnPurchaseFailed(product ? *product : unknown, StoreFailure::PurchasingUnavailable);
  if (!product) return target->OnPurchaseFailed(unknown, StoreFailure::ProductUnavailable);
  if (_isOpen) return target->OnPurchaseFailed(*product, StoreFailure::ExistingPurchasePending);
  if (!_sheet) return target->OnPurchaseFailed(*product, StoreFailure::UserCancelled);
  _isOpen = true;
  const int generation = _generation;
  _sheet({.ProductId = product->Id,
          .Title = product->Title,
          .PriceText = product->LocalizedPriceString,
          .Type = product->Type},
         [this, generation, productId = product->Id](bool buy) {
           if (generation == _generation) OnSheetAnswered(productId, buy);
         });
}

void StoreKit::OnSheetAnswered(std::string id, bool buy) {
  if (!_isOpen) return;
  _isOpen = false;
  const auto target = _listener.lock();
  StoreProduct* product = FindMutable(id);
  if (!target || !product) return;
  if (!buy) return target->OnPurchaseFailed(*product, StoreFailure::UserCancelled);
  std::string token;
  std::string transactionId;
  product->Receipt = MakeReceipt(*product, token, transactionId);
  product->TransactionId = transactionId;
  // On disk before anyone hears of it, so that a purchase outlives a crash in what follows.
  _pending.push_back({product->Id, product->Receipt, transactionId});
  SavePending();
  Deliver(_pending.back());
}

void StoreKit::Deliver(const Pending& pending) {
  const auto target = _listener.lock();
  StoreProduct* product = FindMutable(pending.ProductId);
  if (!target || !product) return;
  product->Receipt = pending.Receipt;
  product->TransactionId = pending.TransactionId;
  // The listener gets a copy: what it confirms later is this purchase, whatever the product shows by then.
  const StoreProduct delivered = *product;
  if (target->ProcessPurchase(delivered) == StoreProcessResult::Complete) ConfirmPendingPurchase(delivered);
}

void StoreKit::ConfirmPendingPurchase(const StoreProduct& delivered) {
  const auto pending = std::ranges::find_if(_pending, [&](const Pending& entry) {
    return entry.ProductId == delivered.Id && entry.TransactionId == delivered.TransactionId;
  });
  if (delivered.TransactionId.empty()) return ConfirmPendingPurchase(delivered.Id);
  // Already confirmed: no other purchase of the product may go in its place.
  if (pending == _pending.end()) return;
  _pending.erase(pending);
  SavePending();
}

void StoreKit::ConfirmPendingPurchase(std::string_view id) {
  // The purchase the product was last delivered with, should an older one of it wait as well.
  const StoreProduct* product = Find(id);
  auto pending = std::ranges::find_if(_pending, [&](const Pending& entry) {
    return entry.ProductId == id && product && entry.Receipt == product->Receipt;
  });
  if (pending == _pending.end()) pending = std::ranges::find(_pending, id, &Pending::ProductId);
  if (pending == _pending.end()) return;
  _pending.erase(pending);
  SavePending();
}

std::optional<StoreSubscriptionInfo> StoreKit::GetSubscriptionInfo(const StoreProduct& product) const {
  if (product.Type != StoreProductType::Subscription || product.Receipt.empty()) return std::nullopt;
  const auto token = TestStoreToken::Read(product.Receipt, _settings.SigningKey);
  if (!token) return std::nullopt;
  const DateTime expires = token->PurchaseTime.AddDays(SubscriptionDays);
  const bool isExpired = expires <= Clock::UtcNow();
  return StoreSubscriptionInfo{
      .IsSubscribed = !isExpired, .IsAutoRenewing = false, .IsExpired = isExpired, .ExpireDate = expires};
}

void StoreKit::ChangeSubscription(std::string_view /*from*/, std::string_view to, ProrationMode /*mode*/) {
  // A test store has no plan to move between: the new plan is simply bought.
  InitiatePurchase(to);
}

void StoreKit::RestoreTransactions(std::function<void(bool)> /*done*/) {}

int StoreKit::PendingCount() const { return static_cast<int>(_pending.size()); }

void StoreKit::LoadPending() {
  _pending.clear();
  try {
    const JsonValue list = ParseJson(_state->GetString(PendingKey, "[]"));
    for (const JsonValue& entry : list) {
      _pending.push_back({entry.value("productId", ""), entry.value("receipt", ""), entry.value("transactionId", "")});
    }
  } catch (const std::exception&) {
    _pending.clear();
  }
}

void StoreKit::SavePending() {
  JsonValue list = JsonValue::array();
  for (const Pending& pending : _pending) {
    list.push_back(
        {{"productId", pending.ProductId}, {"receipt", pending.Receipt}, {"transactionId", pending.TransactionId}});
  }
  _state->SetString(PendingKey, DumpJson(list));
  _state->Flush();
}

std::string StoreKit::MakeReceipt(const StoreProduct& product, std::string& token, std::string& transactionId,
                                  std::string_view paidWith) {
  const DateTime now = Clock::UtcNow();
  const std::string nonce = Hex::Encode(Crypto::RandomBytes(8));
  transactionId = "GPA.TEST-" + nonce;
  token = TestStoreToken::Mint(
      {.ProductId = product.Id, .OrderId = transactionId, .PurchaseTime = now, .PaidWith = std::string(paidWith)},
      _settings.SigningKey);
  const bool isSubscription = product.Type == StoreProductType::Subscription;
  const JsonValue purchase{{"orderId", transactionId},     {"packageName", _settings.PackageName},
                           {"productId", product.StoreId}, {"purchaseTime", now.ToUnixMilliseconds()},
                           {"purchaseState", 0},           {"developerPayload", ""},
                           {"purchaseToken", token},       {"acknowledged", false},
                           {"autoRenewing", false}};
  const std::string purchaseJson = DumpJson(purchase);
  const JsonValue sku{{"skuDetailsToken", Hex::Encode(Crypto::RandomBytes(8))},
                      {"productId", product.StoreId},
                      {"type", isSubscription ? "subs" : "inapp"},
                      {"price", product.LocalizedPriceString},
                      {"price_amount_micros", static_cast<int64_t>(product.LocalizedPrice * 1'000'000 + 0.5)},
                      {"price_currency_code", product.IsoCurrencyCode},
                      {"title", product.Title},
                      {"description", "Test purchase"}};
  const JsonValue payload{{"json", purchaseJson},
                          {"signature", Sign(_settings.SigningKey, purchaseJson)},
                          {"skuDetails", JsonValue::array({DumpJson(sku)})},
                          {"isPurchaseHistorySupported", true}};
  return DumpJson({{"Store", StoreName}, {"TransactionID", transactionId}, {"Payload", DumpJson(payload)}});
}

std::string TestStoreToken::Mint(const TestStoreToken& token, std::string_view key) {
  JsonValue fields{{"p", token.ProductId}, {"o", token.OrderId}, {"t", token.PurchaseTime.ToUnixMilliseconds()}};
  if (!token.PaidWith.empty()) fields["w"] = token.PaidWith;
  const std::string body = Base64Url::Encode(DumpJson(fields));
  return body + "." + Base64Url::Encode(Crypto::HmacSha256(key, body));
}

std::optional<TestStoreToken> TestStoreToken::Read(std::string_view text, std::string_view key) {
  // A whole receipt is searched for its token, so that the store can read its own receipts too.
  std::string token(text);
  if (text.starts_with('{')) {
    try {
      const JsonValue receipt = ParseJson(text);
      const JsonValue payload = ParseJson(receipt.at("Payload").get<std::string>());
      token = ParseJson(payload.at("json").get<std::string>()).at("purchaseToken").get<std::string>();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  const size_t dot = token.find('.');
  if (dot == std::string::npos || key.empty()) return std::nullopt;
  const std::string body = token.substr(0, dot);
  const auto mac = Base64Url::TryDecode(std::string_view(token).substr(dot + 1));
  if (!mac || !Crypto::SecretsEqual(*mac, Crypto::HmacSha256(key, body))) return std::nullopt;
  try {
    const auto decoded = Base64Url::TryDecode(body);
    if (!decoded) return std::nullopt;
    const JsonValue fields = ParseJson(*decoded);
    return TestStoreToken{.ProductId = fields.at("p").get<std::string>(),
                          .OrderId = fields.at("o").get<std::string>(),
                          .PurchaseTime = DateTime::FromUnixMilliseconds(fields.at("t").get<int64_t>()),
                          .PaidWith = fields.value("w", "")};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
