#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/economy/controller_fake_purchases.h"
#include "events/purchase_events.h"

struct Connection_Change;
struct Map_Open;

/// What the store says of one cooking product.
struct CookStoreProduct {
  std::string PriceText;
  double Price = 0;
  /// Empty while the store has no price for it.
  ::ProductId ProductId;
};

/// Sells the cooking mode's products through the store.
class Controller_Purchases final : public Controller_State<Controller_Purchases> {
 public:
  explicit Controller_Purchases(Ref<IGameState> owner);

  /// A full price refresh at most this often on opening a map, in seconds.
  static constexpr float PurchasesRefreshTimeout = 180.0f;

  void Init() override;
  void Reset() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override { ReloadCurrentConfig(); }
  void Update() override;

  /// Asks the store for the price; `Purchase_InfoChange` tells when it is known. One request goes out a frame.
  void AcquireProductInformation(const ProductId& id);

  /// No price is being asked for.
  bool IsEmptyAcquireQueue() const { return _acquiringQueue.empty(); }
  /// Asks again for every enabled product's price.
  void RequestAllProductsInformation();
  /// Asks for the enabled products not asked for since the last full refresh; returns how many.
  int TryRequestNewProductsInformation();
  /// Every configured purchase, disabled ones too.
  std::vector<PurchasesConfig::PurchaseInfo> GetPurchases() const;
  /// The product ids of the enabled purchases.
  std::vector<ProductId> GetAllProductIds() const;
  /// With `checkIfDisabled`, only an enabled one.
  const PurchasesConfig::PurchaseInfo* GetPurchaseByProductId(const ProductId& id, bool checkIfDisabled) const;
  /// With `skipDisabled`, the first enabled one of that name.
  const PurchasesConfig::PurchaseInfo* GetPurchaseByName(std::string_view name, bool skipDisabled) const;
  /// The id of the enabled purchase whose full product id is `idText`; an empty id for none.
  ProductId GetProductIdByName(std::string_view idText) const;
  CookStoreProduct GetProductById(const ProductId& id) const;
  bool CanStartPurchase(const ProductId& id) const { return id.IsValid() && _impl->CanStartPurchase(id); }
  /// Buys through the run's billing, in any scene; a refusal fires `Purchase_Fail`, a grant follows `Purchase_Success`.
  void StartPurchase(const ProductId& id);
  /// A product the store hands over outside a started purchase (a deferred or promoted one) is granted as bought.
  void FinishDeliverablePurchase(const ProductId& id);
  /// Delivers a purchase that the store reports as paid: `Purchase_Success` grants it here and wherever else it is
  /// sold, `record` adds the lobby's record of the payment, and all of it, with the cooking save, reaches the device
  /// in one write before this returns. False when that write failed, so that the store is not told it is done.
  /// `isStateOnly` grants only what the cooking save holds (`Purchase_Success::IsStateOnly`).
  static bool DeliverStorePurchase(const ProductId& id, FunctionRef<void()> record, bool isStateOnly = false);
  bool ShouldShowRestoreNotice() const { return _impl->ShouldShowRestoreNotice(); }
  void RestorePurchases() { _impl->RestorePurchases(); }
  void OnRestoreNoticeShown() { _impl->OnRestoreNoticeShown(); }

  /// The spoons that the enabled purchase of that product gives; 0 for none.
  int GetPurchaseCountByProductId(const ProductId& id) const;
  const PurchasesConfig::RealPurchaseOfferInfo* RealOfferInfo() const;
  /// Some window or controller will deliver a success; this one always does once it is started.
  static bool IsPurchaseSucceedEngaged() { return EventManager::HasWatchers<Purchase_Success>(); }

  /// Times bought, by purchase name; 0 for one never bought.
  int PurchaseAmount(std::string_view name) const;
  bool IsExistPurchase(std::string_view name) const { return _purchases.Contains(std::string(name)); }
  int TotalPurchases() const;
  /// Price tier times count over what was bought, in US dollars; purchases no longer configured count nothing.
  float TotalSpent() const;
  bool HasAnyMadePurchasesInHistory() const { return TotalPurchases() > 0; }
  /// Something bought is no longer sold, or is switched off.
  bool HasInvalidDonePurchases() const;
  /// The purchase bought most often, the dearer on a tie; empty before the first.
  std::string GetFavoritePurchase() const;
  /// Whether a purchase bought `newAmount` times at `newPrice` beats the favourite so far: more often, or as often
  /// and clearly dearer.
  static bool IsNewPurchaseMoreFavorite(int amount, float price, int newAmount, float newPrice);
  const std::string& LastSpoonsPackPurchase() const { return _lastSpoonsPackPurchase; }
  const std::string& LastBundlePackPurchase() const { return _lastBundlePackPurchase; }
  std::vector<std::string> PurchasesInCurrentSession() const { return _sessionPurchases; }
  float ExpectedMoneySpentInCurrentSession() const { return _expectedSpent; }
  float ActualMoneySpentInCurrentSession() const { return _actualSpent; }

  /// A purchase paid with the store's points (or by an offer) waits for its reward window, which delivers it.
  bool IsPlayPointsRewardPending() const { return _pendingPlayPointsReward.has_value(); }
  const PurchasesConfig::PurchaseInfo* PendingPlayPointsReward() const {
    return _pendingPlayPointsReward ? &*_pendingPlayPointsReward : nullptr;
  }
  /// Credits the waiting purchase's spoons, boosters and lives and records it. False, crediting nothing, when none
  /// waits or the cooking save cannot be written: it then waits for a later window.
  bool FinishPlayPointsPurchase();

  /// Records the purchase as owned once more, without its reward: the testers' tool for disabled purchases.
  void AddPurchase(const std::string& name) { ++_purchases[name]; }
  /// Grants the boosters and the unlimited lives of a purchase's reward.
  static void CollectPurchaseReward_Boosters(const PurchasesConfig::PurchaseInfo& purchase);

 private:
  void OnPurchaseSucceeded(const Purchase_Success& e);
  void Grant(const ProductId& id, bool isStateOnly = false);
  void GrantVipPoints(const PurchasesConfig::PurchaseInfo& purchase);
  void OnConnectionChange(const Connection_Change& e);
  void OnMapOpen(const Map_Open&);
  void OnProductInformationChanged(const std::string& idText);
  void OnPurchaseFail(const ProductId& id);
  void FinishPurchase(const ProductId& id);

  /// Takes the newest configuration of the player's A/B variant.
  void ReloadCurrentConfig();
  std::shared_ptr<const PurchasesConfig> Config() const { return _config; }
  const PurchasesConfig::PurchaseInfo* Find(const std::function<bool(const PurchasesConfig::PurchaseInfo&)>& matches,
                                            bool enabledOnly) const;

  std::shared_ptr<const PurchasesConfig> _config;
  /// Every configuration taken in this run: the records handed out stay good after a newer one arrives.
  std::vector<std::shared_ptr<const PurchasesConfig>> _served;
  std::string _lastSpoonsPackPurchase;
  std::string _lastBundlePackPurchase;
  /// Times bought, by purchase name.
  OrderedMap<std::string, int> _purchases;
  /// Products whose price is wanted; true once asked.
  OrderedMap<ProductId, bool> _acquiringQueue;
  /// Asked for since the last full refresh.
  std::vector<ProductId> _acquiredProductIds;
  float _lastPurchasesUpdateTime = 0;
  Ref<IController_Purchases> _impl;
  std::vector<std::string> _sessionPurchases;
  std::optional<PurchasesConfig::PurchaseInfo> _pendingPlayPointsReward;
  float _expectedSpent = 0;
  float _actualSpent = 0;
};
