/*
 * Runs a test store whose purchases are signed locally and kept in a state file until the listener
 * confirms them. A purchase starts with the sheet, play points, an offer or a restored token; it
 * gets a receipt, joins _pending, is saved, and only then goes to the listener through Deliver.
 * Confirming removes it from the list, and Initialize delivers again whatever is still there. The
 * constructor also gathers purchases from damaged copies of the state file. Configure must come
 * before Initialize, which reads from the settings whether the store is enabled.
 */
#include "platform/store_kit.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/console.h"
#include "base/format.h"
#include "base/json.h"
#include "base/task.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"

namespace {

constexpr std::string_view StoreName = "GooglePlay";
constexpr std::string_view CurrencyCode = "USD";
// The keys are part of the file format: under another spelling, purchases and points saved earlier
// would not be found.
constexpr std::string_view PendingKey = "Pending";
constexpr std::string_view PlayPointsKey = "PlayPoints";
/// The damaged copies of the file already read, so that each is read once.
constexpr std::string_view ReadCopiesKey = "ReadDamagedCopies";
constexpr std::string_view AskForReceiptsKey = "AskForReceipts";
constexpr double PlayPointsPerDollar = 100;
/// Test subscriptions run a week from their purchase and then lapse.
constexpr int SubscriptionDays = 7;

std::string PriceText(double usd) { return Format("${0:F2}", usd); }

std::string Sign(std::string_view key, std::string_view bytes) {
  return Base64::Encode(Crypto::HmacSha256(key, bytes));
}

}  // namespace

// A purchase the listener has not confirmed yet. The same product may wait several times; the
// transaction id tells its purchases apart.
struct StoreKit::Pending {
  std::string ProductId;
  std::string Receipt;
  std::string TransactionId;
};

namespace {

/// Read, and without a single record; not so when it is out of reach or already set aside.
bool HoldsNothing(const std::string& path) {
  if (!FileSystem::Current().FileExists(path)) return false;
  try {
    Database database(path);
    const auto count = database.QueryRow("SELECT COUNT(*) FROM entries");
    return count && (*count)[0].Integer() == 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::unique_ptr<StoreKit> StoreKit::CreateDefault() {
  return std::make_unique<StoreKit>(DataFolder::PathOf("store.db"));
}

StoreKit::StoreKit(std::string statePath) {
  // Asked before the store is opened, so that a file made by opening it cannot pass for one that
  // was there.
  const bool existed = !statePath.empty() && FileSystem::Current().FileExists(statePath);
  _state = std::make_unique<KeyValueStore>(statePath);
  // A store is written first with a purchase or with points, so one that has neither was emptied or replaced by
  // another file: it is set aside as a damaged one is, and what it lost is recovered alike.
  if (existed && !_state->HasKey(PendingKey) && !_state->HasKey(PlayPointsKey) && !_state->HasKey(ReadCopiesKey) &&
      HoldsNothing(statePath)) {
    // Lets go of the file before it is set aside; a fresh store then opens under the same path.
    _state.reset();
    Console::Warning("Set aside a store that held none of its records: " + statePath);
    Database::SetAside(statePath);
    _state = std::make_unique<KeyValueStore>(statePath);
  }
  // Must run before the recovery: it clears the list first, and the recovery compares the copies'
  // purchases with those loaded here.
  LoadPending();
  RecoverFromDamagedCopies();
}

StoreKit::~StoreKit() = default;

void StoreKit::Configure(TestStoreSettings settings) { _settings = std::move(settings); }

void StoreKit::Initialize(std::weak_ptr<StoreListener> listener, std::vector<StoreProductDefinition> catalogue) {
  _listener = std::move(listener);
  _isOpen = false;
  // Makes answers from sheets opened before this call stale; see the check in InitiatePurchase.
  ++_generation;
  // Find returns pointers into this list, so none may be held across a call of Initialize.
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
  // Set before the listener hears of it, so that it can already buy from within OnInitialized.
  _isReady = _settings.Enabled;
  if (!_isReady) return target->OnInitializeFailed(StoreFailure::PurchasingUnavailable);
  target->OnInitialized();
  // What the last run bought and never confirmed comes again, once per registration, each purchase with its own
  // receipt. A copy: a purchase confirmed at once leaves the list.
  for (const Pending& pending : std::vector(_pending)) {
    Console::Info("The store delivers again an unconfirmed purchase of " + pending.ProductId);
    Deliver(pending);
  }
  // The list is emptied before the first id is redeemed, so each queued id is tried once, even if
  // a callback initializes the store again. A disabled store returns earlier and leaves the queue
  // as it is.
  for (const std::string& id : std::exchange(_redeemAtStart, {})) {
    if (!RedeemPlayPoints(id)) Console::Warning("The store could not redeem play points for " + id);
  }
}

// The starting balance counts only until the first change is written: with 500 to start, adding
// 100 stores 600, and from then on the setting has no effect.
int StoreKit::PlayPoints() const {
  return static_cast<int>(_state->GetInt(PlayPointsKey, _settings.StartingPlayPoints));
}

// A negative number spends points. The balance is not checked here; RedeemPlayPoints does that
// first.
void StoreKit::AddPlayPoints(int points) {
  _state->SetInt(PlayPointsKey, PlayPoints() + points);
  _state->Flush();
}

// Rounds up to whole points, so 1.995 dollars cost 200. The small subtraction absorbs
// floating-point noise: 1.1 * 100 comes out slightly above 110 and would otherwise cost 111.
int StoreKit::PlayPointsPrice(const StoreProduct& product) {
  return static_cast<int>(std::ceil(product.LocalizedPrice * PlayPointsPerDollar - 1e-6));
}

bool StoreKit::RedeemPlayPoints(std::string_view id) {
  const StoreProduct* product = Find(id);
  // Everything that could refuse the purchase is checked before points are spent, so a refusal
  // costs nothing.
  if (!_isReady || !product || _isOpen || PlayPoints() < PlayPointsPrice(*product)) return false;
  // Spent before the purchase is kept, so that no crash between the two buys anything twice.
  AddPlayPoints(-PlayPointsPrice(*product));
  return DeliverUnstarted(id, TestStoreToken::PaidWithPlayPoints);
}

bool StoreKit::DeliverOfferReward(std::string_view id) {
  if (!_isReady || !Find(id) || _isOpen) return false;
  return DeliverUnstarted(id, TestStoreToken::PaidWithOffer);
}

// Takes the steps of an answered sheet without showing one. True means that the purchase is
// recorded, whether or not the listener has completed it.
bool StoreKit::DeliverUnstarted(std::string_view id, std::string_view paidWith) {
  StoreProduct* product = FindMutable(id);
  if (!product) return false;
  std::string token;
  std::string transactionId;
  product->Receipt = MakeReceipt(*product, token, transactionId, paidWith);
  product->TransactionId = transactionId;
  _pending.push_back({product->Id, product->Receipt, transactionId});
  // Saved before the delivery, so that a crash in the listener leaves a purchase to deliver again.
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
  // A failure report needs a product, so an id outside the catalogue is reported with one that
  // holds only that id.
  const StoreProduct unknown{.Id = std::string(id)};
  if (!_isReady) return target->OnPurchaseFailed(product ? *product : unknown, StoreFailure::PurchasingUnavailable);
  if (!product) return target->OnPurchaseFailed(unknown, StoreFailure::ProductUnavailable);
  if (_isOpen) return target->OnPurchaseFailed(*product, StoreFailure::ExistingPurchasePending);
  // With no sheet to show, nobody can agree to buy, so it counts as cancelled.
  if (!_sheet) return target->OnPurchaseFailed(*product, StoreFailure::UserCancelled);
  // Set before the sheet is shown, because it may answer within the call. Set afterwards, such an
  // answer would be ignored and the store would stay blocked for further purchases.
  _isOpen = true;
  const int generation = _generation;
  _sheet({.ProductId = product->Id,
          .Title = product->Title,
          .PriceText = product->LocalizedPriceString,
          .Type = product->Type},
         [this, generation, productId = product->Id](bool buy) {
           // A sheet opened in generation 1 that answers after Initialize has moved on to 2 is
           // dropped. The id is captured rather than the product, whose address does not outlive a
           // new catalogue.
           if (generation == _generation) OnSheetAnswered(productId, buy);
         });
}

void StoreKit::OnSheetAnswered(std::string id, bool buy) {
  // Only the first answer of a sheet counts.
  if (!_isOpen) return;
  // Cleared before the listener is called, so that it can start the next purchase from its
  // callback.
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

// Without a listener, or with a product no longer in the catalogue, the purchase simply stays on
// the list for a later Initialize.
void StoreKit::Deliver(const Pending& pending) {
  const auto target = _listener.lock();
  StoreProduct* product = FindMutable(pending.ProductId);
  if (!target || !product) return;
  // Everything needed from the entry is read here, before the listener runs: confirming from the
  // callback erases the entry, and a new purchase may move the list's memory. Confirming by id
  // relies on the product showing its latest receipt.
  product->Receipt = pending.Receipt;
  product->TransactionId = pending.TransactionId;
  // The listener gets a copy: what it confirms later is this purchase, whatever the product shows by then.
  const StoreProduct delivered = *product;
  // Without Complete, the purchase waits until the listener confirms it itself.
  if (target->ProcessPurchase(delivered) == StoreProcessResult::Complete) ConfirmPendingPurchase(delivered);
}

// Confirms exactly one purchase: if two of the same product wait, only the one with the delivered
// transaction id goes.
void StoreKit::ConfirmPendingPurchase(const StoreProduct& delivered) {
  const auto pending = std::ranges::find_if(_pending, [&](const Pending& entry) {
    return entry.ProductId == delivered.Id && entry.TransactionId == delivered.TransactionId;
  });
  // A product without a transaction id names no particular purchase, so the search goes by product
  // id instead.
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
  // If no entry matches the product's current receipt, the first one in the list for that id is
  // taken.
  if (pending == _pending.end()) pending = std::ranges::find(_pending, id, &Pending::ProductId);
  if (pending == _pending.end()) return;
  _pending.erase(pending);
  SavePending();
}

std::optional<StoreSubscriptionInfo> StoreKit::GetSubscriptionInfo(const StoreProduct& product) const {
  if (product.Type != StoreProductType::Subscription || product.Receipt.empty()) return std::nullopt;
  // The period is counted from the signed token, so a receipt signed with a key other than the
  // current one gives no information.
  const auto token = TestStoreToken::Read(product.Receipt, _settings.SigningKey);
  if (!token) return std::nullopt;
  const DateTime expires = token->PurchaseTime.AddDays(SubscriptionDays);
  // The moment of expiry itself counts as expired: a subscription bought on a Monday at noon has
  // lapsed from noon the next Monday.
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

// The recovery sets this flag in the state file, so it outlasts restarts until ReceiptsAsked
// clears it.
bool StoreKit::MustAskForReceipts() const { return _state->GetInt(AskForReceiptsKey) != 0; }

void StoreKit::ReceiptsAsked() {
  _state->DeleteKey(AskForReceiptsKey);
  _state->Flush();
}

// Takes back a purchase from its signed token. It returns false if the signature does not match,
// the product is not in the catalogue, or the order id is already waiting; only waiting purchases
// are compared.
bool StoreKit::RestorePurchase(std::string_view token) {
  const auto signedToken = TestStoreToken::Read(token, _settings.SigningKey);
  StoreProduct* product = signedToken ? FindMutable(signedToken->ProductId) : nullptr;
  if (!product || std::ranges::find(_pending, signedToken->OrderId, &Pending::TransactionId) != _pending.end()) {
    return false;
  }
  Console::Info("The store restores a purchase it lost: " + product->Id + " " + signedToken->OrderId);
  product->Receipt = ReceiptOf(*product, *signedToken, std::string(token));
  product->TransactionId = signedToken->OrderId;
  _pending.push_back({product->Id, product->Receipt, product->TransactionId});
  SavePending();
  // If the store is not ready, the saved purchase is delivered by the next Initialize that
  // succeeds.
  if (_isReady) Deliver(_pending.back());
  return true;
}

namespace {

/// What a damaged copy still gives of two keys, read from a copy of the copy: opening it may write to it.
std::optional<std::pair<std::string, std::optional<int64_t>>> ReadDamaged(const std::string& path) {
  FileSystem& files = FileSystem::Current();
  const std::string reading = path + ".reading";
  // The write-ahead log is copied too, because the latest writes may be in it and not yet in the
  // main file.
  for (const char* suffix : {"", "-wal"}) {
    // A log left by an interrupted reading would otherwise be paired with the new copy.
    files.Delete(reading + suffix);
    if (const auto bytes = files.TryRead(path + suffix)) files.Write(reading + suffix, *bytes);
  }
  std::optional<std::pair<std::string, std::optional<int64_t>>> found;
  try {
    Database database(reading);
    const auto pending = database.QueryRow("SELECT value FROM entries WHERE key = ?", {std::string(PendingKey)});
    const auto points = database.QueryRow("SELECT value FROM entries WHERE key = ?", {std::string(PlayPointsKey)});
    // A readable copy without the keys gives an empty list and no points, whereas an unreadable
    // one gives no result at all.
    found.emplace(pending ? (*pending)[0].Text() : std::string("[]"),
                  points ? std::optional((*points)[0].Integer()) : std::nullopt);
  } catch (const std::exception& error) {
    Console::Warning("Nothing can be read from " + Path::FileName(path) + ": " + error.what());
  }
  // The database is closed by now, as it lived inside the try block, so its files can go.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) files.Delete(reading + suffix);
  return found;
}

// For store.db, a name like store.db.damaged counts, but store.db.damaged-wal does not: side files
// and leftover readings are no copies of their own.
bool IsDamagedCopyOf(std::string_view name, std::string_view file) {
  if (!name.starts_with(std::string(file) + ".damaged")) return false;
  for (const char* suffix : {"-wal", "-shm", "-journal", ".reading"}) {
    if (name.find(suffix) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

// Merges what unread damaged copies hold into the current state. Purchases are added unless their
// transaction id is already known, so one found in two copies comes in once.
void StoreKit::RecoverFromDamagedCopies() {
  const std::string& path = _state->FilePath();
  if (path.empty()) return;
  const std::string folder = Path::Folder(path);
  const std::string file = Path::FileName(path);
  JsonValue read = JsonValue::array();
  try {
    // If the list of read copies cannot be parsed, it counts as empty and the copies are read
    // again.
    read = ParseJson(_state->GetString(ReadCopiesKey, "[]"));
  } catch (const std::exception&) {
  }
  bool found = false;
  for (const std::string& name : FileSystem::Current().ListFiles(folder)) {
    if (!IsDamagedCopyOf(name, file) || std::ranges::find(read, JsonValue(name)) != read.end()) continue;
    found = true;
    // Marked even if the reading below fails, so that a hopeless copy is not tried at every start.
    read.push_back(name);
    const auto kept = ReadDamaged(Path::Combine(folder, name));
    if (!kept) continue;
    try {
      for (const JsonValue& entry : ParseJson(kept->first)) {
        // An entry of the wrong shape throws and ends this copy's list, but entries added before
        // it stay: if the third is broken, the first two are kept.
        Pending pending{entry.value("productId", ""), entry.value("receipt", ""), entry.value("transactionId", "")};
        if (pending.ProductId.empty() ||
            std::ranges::find(_pending, pending.TransactionId, &Pending::TransactionId) != _pending.end()) {
          continue;
        }
        Console::Info("The store recovers an unconfirmed purchase of " + pending.ProductId + " from " + name);
        _pending.push_back(std::move(pending));
      }
    } catch (const std::exception&) {
      Console::Warning("The pending purchases in " + name + " are not readable.");
    }
    // Points already in the store win over those of a copy. Among several copies, the first listed
    // that has any decides, since its value creates the key.
    if (kept->second && !_state->HasKey(PlayPointsKey)) _state->SetInt(PlayPointsKey, static_cast<int>(*kept->second));
  }
  if (!found) return;
  // Whatever a copy gave, the payment service may know of more: a purchase made since the copy's last write.
  _state->SetInt(AskForReceiptsKey, 1);
  _state->SetString(ReadCopiesKey, DumpJson(read));
  // Comes last because its flush also covers the two values set above, so the copies are marked as
  // read together with the purchases taken from them.
  SavePending();
}

void StoreKit::LoadPending() {
  _pending.clear();
  try {
    const JsonValue list = ParseJson(_state->GetString(PendingKey, "[]"));
    for (const JsonValue& entry : list) {
      _pending.push_back({entry.value("productId", ""), entry.value("receipt", ""), entry.value("transactionId", "")});
    }
  } catch (const std::exception&) {
    // A list that breaks off halfway is dropped whole, including the entries already read.
    _pending.clear();
  }
}

// Rewrites the whole list and flushes it, so every change to _pending must be followed by this
// call to last beyond the run.
void StoreKit::SavePending() {
  JsonValue list = JsonValue::array();
  for (const Pending& pending : _pending) {
    list.push_back(
        {{"productId", pending.ProductId}, {"receipt", pending.Receipt}, {"transactionId", pending.TransactionId}});
  }
  _state->SetString(PendingKey, DumpJson(list));
  _state->Flush();
}

// Mints a new purchase and returns its receipt; token and transactionId are outputs only. The
// random 8 bytes become 16 hex digits, which keep the ids of repeated purchases apart.
std::string StoreKit::MakeReceipt(const StoreProduct& product, std::string& token, std::string& transactionId,
                                  std::string_view paidWith) {
  const std::string nonce = Hex::Encode(Crypto::RandomBytes(8));
  transactionId = "GPA.TEST-" + nonce;
  const TestStoreToken signedToken{.ProductId = product.Id,
                                   .OrderId = transactionId,
                                   .PurchaseTime = Clock::UtcNow(),
                                   .PaidWith = std::string(paidWith)};
  token = TestStoreToken::Mint(signedToken, _settings.SigningKey);
  return ReceiptOf(product, signedToken, token);
}

// Builds a receipt of nested JSON texts: the payload is a string holding JSON, and its json field
// is again a string holding the purchase, with the token inside. TestStoreToken::Read unpacks the
// same layers, so both must change together.
std::string StoreKit::ReceiptOf(const StoreProduct& product, const TestStoreToken& signedToken,
                                const std::string& token) const {
  const std::string& transactionId = signedToken.OrderId;
  // The time comes from the token, so a restored purchase keeps its original date, and a
  // subscription is not extended by restoring it.
  const DateTime now = signedToken.PurchaseTime;
  const bool isSubscription = product.Type == StoreProductType::Subscription;
  const JsonValue purchase{{"orderId", transactionId},     {"packageName", _settings.PackageName},
                           {"productId", product.StoreId}, {"purchaseTime", now.ToUnixMilliseconds()},
                           {"purchaseState", 0},           {"developerPayload", ""},
                           {"purchaseToken", token},       {"acknowledged", false},
                           {"autoRenewing", false}};
  const std::string purchaseJson = DumpJson(purchase);
  // The price in micros gets a half added because the cast cuts off: 1.99 becomes 1990000 even if
  // the product falls a hair short.
  const JsonValue sku{{"skuDetailsToken", Hex::Encode(Crypto::RandomBytes(8))},
                      {"productId", product.StoreId},
                      {"type", isSubscription ? "subs" : "inapp"},
                      {"price", product.LocalizedPriceString},
                      {"price_amount_micros", static_cast<int64_t>(product.LocalizedPrice * 1'000'000 + 0.5)},
                      {"price_currency_code", product.IsoCurrencyCode},
                      {"title", product.Title},
                      {"description", "Test purchase"}};
  // The signature covers the very string stored beside it. Writing the JSON anew could change its
  // bytes and break the match.
  const JsonValue payload{{"json", purchaseJson},
                          {"signature", Sign(_settings.SigningKey, purchaseJson)},
                          {"skuDetails", JsonValue::array({DumpJson(sku)})},
                          {"isPurchaseHistorySupported", true}};
  return DumpJson({{"Store", StoreName}, {"TransactionID", transactionId}, {"Payload", DumpJson(payload)}});
}

// The token is the encoded fields, a dot, and the MAC of the encoded text rather than of the JSON.
// The payment kind is left out when empty, which Read turns back into an empty string.
std::string TestStoreToken::Mint(const TestStoreToken& token, std::string_view key) {
  JsonValue fields{{"p", token.ProductId}, {"o", token.OrderId}, {"t", token.PurchaseTime.ToUnixMilliseconds()}};
  if (!token.PaidWith.empty()) fields["w"] = token.PaidWith;
  const std::string body = Base64Url::Encode(DumpJson(fields));
  return body + "." + Base64Url::Encode(Crypto::HmacSha256(key, body));
}

std::optional<TestStoreToken> TestStoreToken::Read(std::string_view text, std::string_view key) {
  // A whole receipt is searched for its token, so that the store can read its own receipts too.
  std::string token(text);
  // A bare token cannot begin with a brace, which the Base64Url alphabet lacks, so this tells the
  // two forms apart.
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
  // The alphabet has no dot either, so the first one separates body and MAC. An empty key verifies
  // nothing, so every token is refused.
  if (dot == std::string::npos || key.empty()) return std::nullopt;
  const std::string body = token.substr(0, dot);
  const auto mac = Base64Url::TryDecode(std::string_view(token).substr(dot + 1));
  // Checked before the body is decoded, so fields are parsed only from text signed with this key.
  if (!mac || !Crypto::SecretsEqual(*mac, Crypto::HmacSha256(key, body))) return std::nullopt;
  try {
    const auto decoded = Base64Url::TryDecode(body);
    if (!decoded) return std::nullopt;
    const JsonValue fields = ParseJson(*decoded);
    // The product, order and time are required: without one of them at() throws, and the token
    // counts as unreadable. Only the payment kind has a default.
    return TestStoreToken{.ProductId = fields.at("p").get<std::string>(),
                          .OrderId = fields.at("o").get<std::string>(),
                          .PurchaseTime = DateTime::FromUnixMilliseconds(fields.at("t").get<int64_t>()),
                          .PaidWith = fields.value("w", "")};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
