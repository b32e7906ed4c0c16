/*
 * Drives purchases through StoreKit and answers whoever asked for them. SetInfo must come before
 * Init, which registers the catalogue it stored. Purchase holds the caller's callback and starts
 * the store; the store comes back through ProcessPurchase or OnPurchaseFailed, and RouteResult
 * hands the outcome to the held callback. In between, the optional verifier reports to OnVerified,
 * which grants the product and confirms it to the store once the grant is saved.
 */
#include "lobby/shop/billing/billing_official.h"

#include "analytics/events/shop_reports.h"
#include "backend/channel/payment_packets.h"
#include "base/console.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/task.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/localization/localization.h"
#include "framework/context/service_settings.h"

namespace {

constexpr std::string_view Loading = "Loading";

std::string UnavailableText() { return Localization::Find("Store_Unavailable").value_or("Unavailable"); }

// Waits a frame so that the callback never runs inside the caller's own Purchase call. The
// callback is taken by value, so the coroutine owns it during the wait.
Task<> AnswerFalse(IapResult result) {
  co_await Wait::NextFrame();
  result(false);
}

}  // namespace

BillingOfficial::BillingOfficial() : _isInit(false) {}

void BillingOfficial::SetInfo(const IIapInfo& info) {
  const auto* official = dynamic_cast<const BillingInfoOfficial*>(&info);
  // Settings meant for another kind of adapter are ignored, and the earlier ones stay in place.
  if (!official) return;
  _iapSuccess = official->Success;
  _verifyReceipt = official->VerifyReceipt;
  _catalogue = official->Products;
  // Cleared first, so that a second SetInfo does not leave old or doubled subscriptions behind.
  _subscriptions.clear();
  for (const auto& product : _catalogue) {
    if (product.type == StoreProductType::Subscription) _subscriptions.push_back(product);
  }
}

void BillingOfficial::Init() {
  // Does nothing once the store is ready; after a failed start IsInit is still false, so Init can
  // be called again.
  if (IsInit()) return;
  std::vector<StoreProductDefinition> definitions;
  for (const auto& product : _catalogue) {
    definitions.push_back({.Id = product.id,
                           .Type = product.type,
                           .StoreId = product.ids.empty() ? product.id : product.ids.front().second,
                           .PriceUsd = product.priceUsd,
                           .Title = product.title});
  }
  const ServiceSettings& settings = ServiceSettings::Current();
  StoreKit::Current().Configure({.Enabled = settings.GetBool("test_store"),
                                 .SigningKey = settings.GetString("test_store_key"),
                                 .PackageName = std::string(StoreBundleId),
                                 .StartingPlayPoints = settings.GetInt("test_store_play_points")});
  try {
    // weak_from_this gives an empty pointer unless a shared_ptr already owns the adapter, so it
    // must be created through one before Init is called.
    StoreKit::Current().Initialize(weak_from_this(), std::move(definitions));
  } catch (const std::exception& error) {
    Console::Exception(error);
  }
}

// None both before the store is ready and for an id it does not know; callers cannot tell the two
// apart.
std::optional<Product> BillingOfficial::FindProduct(std::string_view productId) const {
  if (!IsInit()) return std::nullopt;
  const StoreProduct* product = StoreKit::Current().Find(productId);
  return product ? std::optional(Product{*product}) : std::nullopt;
}

std::string BillingOfficial::LocalizedPriceStr(std::string_view productId) const {
  // Checked before the lookup, because a store that is switched off finds no product either and
  // would read "Loading" for good.
  if (_isUnavailable) return UnavailableText();
  const auto product = FindProduct(productId);
  return product ? product->LocalizedPriceString : std::string(Loading);
}

double BillingOfficial::LocalizedPrice(std::string_view productId) const {
  // A price of 0 means "not known", not "free".
  const auto product = FindProduct(productId);
  return product ? product->LocalizedPrice : 0;
}

std::string BillingOfficial::GetIsoCurrencyCode(std::string_view productId) const {
  const auto product = FindProduct(productId);
  return product ? product->IsoCurrencyCode : std::string();
}

ReadOnlyReactiveProperty<std::string> BillingOfficial::ObsLocalizedPrice(std::string_view productId) {
  // Works the text out anew whenever the ready state changes, so a label goes from "Loading" to
  // the price by itself. The id is copied because the view may not outlive this call.
  return _isInit.Select([this, id = std::string(productId)](bool) { return LocalizedPriceStr(id); })
      .DistinctUntilChanged()
      .ToReadOnlyReactiveProperty(this);
}

void BillingOfficial::Purchase(std::string_view productId, IapResult result) {
  const auto product = FindProduct(productId);
  if (!product) {
    if (result) AnswerNextFrame(std::move(result));
    return;
  }
  if (_iapResult) {
    // One purchase at a time: the one that waits keeps its answer, and the newcomer is refused.
    if (result) AnswerNextFrame(std::move(result));
    return;
  }
  // Held before the store is called, so that an outcome reported during that call still finds its
  // caller. An empty callback takes the slot too, until RouteResult frees it.
  _iapResult = Held{std::string(productId), std::move(result)};
  if (product->Type != StoreProductType::Subscription) return StoreKit::Current().InitiatePurchase(productId);

  const auto current = GetCurrentSubscription();
  using Type = AnalyticsController::Subscribe_Type;
  const int tier = GetTier(productId);
  // With no active subscription, or with the same one bought again, there is nothing to switch
  // from and it is an ordinary purchase.
  if (!current || current->Id == productId) {
    AnalyticsController::LogEvent_Subscribe(productId, Type::Subscribe);
    return StoreKit::Current().InitiatePurchase(productId);
  }
  // Only a strictly higher tier is an upgrade: from tier 1 to 2 the prorated price is charged at
  // once, while from 2 to 1, or between equal tiers, the change goes through as a downgrade with
  // time proration.
  const bool isUpgrade = GetTier(current->Id) < tier;
  AnalyticsController::LogEvent_Subscribe(productId, isUpgrade ? Type::Upgrade : Type::Downgrade);
  StoreKit::Current().ChangeSubscription(
      current->Id, productId,
      isUpgrade ? ProrationMode::ImmediateAndChargeProratedPrice : ProrationMode::ImmediateWithTimeProration);
}

void BillingOfficial::AnswerNextFrame(IapResult result) { AnswerFalse(std::move(result)).Forget(); }

void BillingOfficial::Restore() {
  StoreKit& store = StoreKit::Current();
  // When restoring is not possible this returns silently, and no BillingMsg is published.
  if (!store.CanRestore() || !IsInit()) return;
  store.RestoreTransactions([](bool result) { MessageBroker::Publish(BillingMsg{result}); });
}

void BillingOfficial::OnInitialized() {
  // Must precede the change of _isInit: that change makes the observed prices recompute, and they
  // would still read the unavailable text.
  _isUnavailable = false;
  _isInit = true;
}

void BillingOfficial::OnInitializeFailed(StoreFailure reason) {
  // Other failures leave this false, so prices go on reading "Loading".
  _isUnavailable = reason == StoreFailure::PurchasingUnavailable;
  _isInit = false;
  Console::Warning("The store is unavailable: " + EnumName(reason));
}

StoreProcessResult BillingOfficial::ProcessPurchase(const StoreProduct& storeProduct) {
  const Product product{storeProduct};
  // Without a verifier the grant happens here. A consumable whose grant is Saved is completed by
  // the return value; one still Waiting returns Pending and is confirmed later by
  // ConfirmWhenSaved.
  if (!_verifyReceipt) {
    const GrantState grant = Grant(product);
    RouteResult(product.Id, true);
    if (product.Type != StoreProductType::Consumable) return StoreProcessResult::Pending;
    if (grant == GrantState::Saved) return StoreProcessResult::Complete;
    ConfirmWhenSaved(product, grant);
    return StoreProcessResult::Pending;
  }
  // Pending keeps the purchase open in the store until OnVerified has the verdict.
  _verifyReceipt({product}, product, VerifyReceiptResultOfficial(this, &BillingOfficial::OnVerified));
  return StoreProcessResult::Pending;
}

void BillingOfficial::OnVerified(const Product& product, ReceiptVerdict verdict) {
  // A refusal neither grants nor confirms; it only answers the waiting caller.
  if (verdict == ReceiptVerdict::Refused) return RouteResult(product.Id, false);
  // Granted and saved before the store hears of it: confirmed first, a crash in between would lose what was paid.
  // Unconfirmed, the store delivers it again at the next start, and the profile's record keeps that from paying twice.
  const bool isNew = verdict == ReceiptVerdict::Verified;
  // Only a Verified purchase runs the grant. One already granted counts as Saved, so a consumable
  // is confirmed again without paying out twice. Any other verdict grants nothing and counts as
  // Waiting or Unsaved, depending on whether a save is open.
  const GrantState grant = isNew                                       ? Grant(product)
                           : verdict == ReceiptVerdict::AlreadyGranted ? GrantState::Saved
                           : UserProfileSaveController::IsWaiting()    ? GrantState::Waiting
                                                                       : GrantState::Unsaved;
  if (IsInit() && product.Type != StoreProductType::NonConsumable) ConfirmWhenSaved(product, grant);
  // One already granted comes from an earlier run and answers no one: whoever waits, waits for one of this run.
  if (isNew) RouteResult(product.Id, true);
}

GrantState BillingOfficial::Grant(const Product& product) {
  // With no success hook set, nothing was granted, so it counts as unsaved.
  const GrantState grant = _iapSuccess ? _iapSuccess(product) : GrantState::Unsaved;
  if (grant == GrantState::Unsaved)
    Console::Warning("The grant of " + product.Id + " was not saved, so the store keeps the purchase.");
  return grant;
}

// An Unsaved grant matches neither case, so nothing is confirmed. The delayed confirmation copies
// the product, since the reference may be gone by then, and does not need the adapter to be alive.
void BillingOfficial::ConfirmWhenSaved(const Product& product, GrantState grant) {
  if (grant == GrantState::Saved) return StoreKit::Current().ConfirmPendingPurchase(product);
  // Made inside a change that is still open (a kitchen starting, say): confirmed now, a kill before that change is
  // written would lose what was paid.
  if (grant == GrantState::Waiting)
    UserProfileSaveController::AfterWait([product] { StoreKit::Current().ConfirmPendingPurchase(product); });
}

void BillingOfficial::OnPurchaseFailed(const StoreProduct& product, StoreFailure reason) {
  Console::Info("A purchase of " + product.Id + " failed: " + EnumName(reason));
  RouteResult(product.Id, false);
}

void BillingOfficial::RouteResult(std::string_view productId, bool result) {
  // An outcome for another product leaves the held caller waiting: if "a" is held and "b" is
  // delivered, nothing is answered.
  if (!_iapResult || _iapResult->ProductId != productId) return;
  // Moved out and the slot freed before the call, so that the callback can start the next
  // purchase; otherwise Purchase would refuse it as a second one.
  IapResult answer = std::move(_iapResult->Result);
  _iapResult.reset();
  if (answer) answer(result);
}

std::optional<Product> BillingOfficial::GetCurrentSubscription() const {
  // The first active one in catalogue order wins if several are active.
  for (const auto& subscription : _subscriptions) {
    const auto product = FindProduct(subscription.id);
    if (product && IsSubscribed(&*product)) return product;
  }
  return std::nullopt;
}

bool BillingOfficial::IsSubscribed(const Product* product) const {
  // A product without a receipt has not been bought, so the store is not asked.
  if (!product || product->Receipt.empty()) return false;
  const auto info = StoreKit::Current().GetSubscriptionInfo(*product);
  if (!info) return false;
  Console::Info(Format("[subscription] {0}: renewing {1}, expires {2}, expired {3}", product->Id, info->IsAutoRenewing,
                       info->ExpireDate, info->IsExpired));
  return info->IsSubscribed;
}

int BillingOfficial::GetTier(std::string_view productId) const {
  for (const auto& subscription : _subscriptions) {
    if (subscription.id == productId) return subscription.tier;
  }
  // An id outside the subscriptions ranks as tier 0, so moving from it to any positive tier counts
  // as an upgrade.
  return 0;
}
