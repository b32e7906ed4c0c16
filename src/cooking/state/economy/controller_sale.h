#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/sale_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"

struct Purchase_Success;

/// What one player has seen and bought of a bundle sale.
struct State_Sale_Bundle {
  int BuyCount = 0;
  bool Started = false;
  bool Finished = false;
  OffTimer Timer = OffTimer::Zero();
};

/// The shop's timed sales and the bundle sales. A sale changes no price itself: the shop asks `IsOnSale` and sells
/// the hidden purchase of `TryGetSalePurchase` in its place. Only the bundle sales are saved; the running sale is
/// found again from the configuration after every start.
class Controller_Sale final : public Controller_State<Controller_Sale> {
 public:
  /// Listens from its making, ahead of the purchases' own `Init`: a bundle is counted before the purchase that
  /// makes the player a payer is recorded.
  explicit Controller_Sale(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override { ReloadCurrentConfig(); }
  void TryRefreshConfig() override { ReloadCurrentConfig(); }
  void Update() override;

  /// The player has reached the unlock level, the feature is on and a configuration is loaded.
  bool IsSalesAvailable() const;
  /// A sale with enabled items runs now.
  bool IsSaleActive() const;
  int EnabledSaleItemsCount() const;
  LevelId UnlockLevelId() const;
  /// An enabled item of the running sale discounts this purchase.
  bool IsOnSale(std::string_view purchaseName) const;
  /// The running sale's item of that name, enabled or not.
  const SaleConfig::ItemInfo* GetSaleItemInfoByName(std::string_view name) const;
  /// Of the last started sale, even after it ended.
  const SaleConfig::ItemInfo* GetSaleItemInfoBySalePurchaseName(std::string_view salePurchaseName) const;
  /// The hidden purchase to sell in place of this one while it is on sale.
  const PurchasesConfig::PurchaseInfo* TryGetSalePurchase(std::string_view name) const;
  const SaleConfig::ItemInfo* GetFirstSalePackInfo() const;
  /// Time left of the running sale; zero when none runs.
  TimeDelta SaleRemainingTime() const;
  /// When the running sale ends; none while no sale runs.
  std::optional<DateTime> SaleEndTime() const;

  /// The names of the bundle sales that this player may see now, in the configuration's order.
  std::vector<std::string> GetAvailableBundleSales() const;
  bool IsAvailableBundleSale(std::string_view name) const;
  TimeDelta BundleSaleRemainingTime(std::string_view name);
  const SaleConfig::BundleSaleInfo* GetSaleBundleInfo(std::string_view name) const;
  /// A started bundle sale that sells this purchase, whoever may see it.
  const SaleConfig::BundleSaleInfo* GetCustomBundleInfo(std::string_view purchaseName) const;
  const SaleConfig::BundleSaleInfo* GetTopPriceBundleByScrollType(ScrollType type) const;
  bool IsTopPriceBundleByScrollType(ScrollType type) const { return GetTopPriceBundleByScrollType(type) != nullptr; }
  /// The available `Vanity` bundles.
  std::vector<const SaleConfig::BundleSaleInfo*> GetActivelySubjectBundle() const;

  const OrderedMap<std::string, State_Sale_Bundle>& SaleBundles() const { return _bundles; }

 private:
  void ReloadCurrentConfig();
  void CheckSales();
  bool FindSale(DateTime now);
  bool StartSale(const SaleConfig::EventInfo& sale);
  void UpdateSaleTimer();
  void EndSale();
  void UpdateBundleSales();
  void OnPurchaseSuccess(const Purchase_Success& e);
  State_Sale_Bundle& BundleState(std::string_view name);
  const State_Sale_Bundle* FindBundleState(std::string_view name) const;

  OrderedMap<std::string, State_Sale_Bundle> _bundles;
  std::shared_ptr<const SaleConfig> _config;
  /// The sale started last; a copy, since a refresh may replace the configuration.
  std::optional<SaleConfig::EventInfo> _curSale;
  OffTimer _timer = OffTimer::Zero();
  bool _active = false;
  /// The switch may turn on after the load, when the definitions of a test group arrive.
  bool _switchedOn = false;
};
