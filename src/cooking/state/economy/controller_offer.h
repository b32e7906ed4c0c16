#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/offers_config.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/economy/offer_state.h"
#include "ids/level_id.h"
#include "ids/product_id.h"

struct Purchase_Success;

/// The personal offers: timed packs, each for one offer segment. One runs at a time for its duration, ends with its
/// time or its purchase, and the next of the segment waits for the cooldown (the run's duration and its delay).
class Controller_Offer final : public Controller_State<Controller_Offer> {
 public:
  static constexpr const char* StarterPack = "StarterPack";

  explicit Controller_Offer(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override { ReloadCurrentConfig(); }
  void TryRefreshConfig() override { ReloadCurrentConfig(); }
  void Update() override;

  /// Past the unlock level, switched on, and configured.
  bool IsOffersAvailable() const;
  LevelId UnlockLevelId() const;
  /// The presented offer while its run is in progress.
  std::optional<std::string> GetCurrentOffer() const;
  bool IsOffersActive() const;
  /// Time left of the presented run; zero when none.
  TimeDelta EventTimer() const;
  /// When the presented run ends; none while no offer is active.
  std::optional<DateTime> EndTime() const;
  const OffersConfig::OfferInfo* CurOffer() const { return _curOffer ? &*_curOffer : nullptr; }
  const PurchasesConfig::PurchaseInfo* PurchaseInfo() const;
  bool EverAppeared() const;
  const OffersConfig::OfferInfo* FindOfferByName(std::string_view name) const;
  const OffersConfig::OfferInfo* FindOfferByProductId(const ProductId& id) const;
  /// For the debug view: the offers of the segment that could run now.
  std::vector<std::string> GetAvailableOffers() const;
  /// The start window has shown the presented offer.
  void ApplyStartWindowAppear();
  void SetupCurrentOffer(std::string_view name) { StartOffer(FindOfferByName(name)); }

  const std::string& CurrentOfferName() const { return _currentOffer; }
  DateTime OfferCooldown() const { return _offerCooldown; }
  const OfferState* FindState(std::string_view name) const { return _offers.Find(std::string(name)); }

 private:
  void ReloadCurrentConfig();
  void CheckOffers();
  void FindOffer();
  bool StartOffer(const OffersConfig::OfferInfo* offer);
  void EndOffer();
  void UpdateOfferTimer();
  void UpdateOffers();
  void UpdateOffer(const OffersConfig::OfferInfo& offer);
  void CompleteOffer(const std::string& name);
  void OnPurchaseSuccess(const Purchase_Success& e);
  OfferState& State(const std::string& name) { return _offers[name]; }
  bool IsSold(const OffersConfig::OfferInfo& offer) const;
  void RequestSave() const;

  std::string _currentOffer;
  DateTime _offerCooldown;
  OrderedMap<std::string, OfferState> _offers;

  std::shared_ptr<const OffersConfig> _config;
  /// A copy, since a refresh may replace the configuration.
  std::optional<OffersConfig::OfferInfo> _curOffer;
  OffTimer _timer = OffTimer::Zero();
  bool _active = false;
  bool _switchedOn = false;
};
