#pragma once

#include <optional>

#include "cooking/state/config/offers_config.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/economy/offer_state.h"

struct Purchase_Success;

/// The starter pack: a pack that runs once, for the duration of the offers' "StarterPack" entry, from the first
/// moment the player counts as a new player, and ends for good with its time or its purchase.
class Controller_Rookie final : public Controller_State<Controller_Rookie> {
 public:
  explicit Controller_Rookie(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override { ReloadRookieConfig(); }
  void TryRefreshConfig() override { ReloadRookieConfig(); }
  void Update() override;

  /// Configured, and the player counts as new now.
  bool IsAvailable() const;
  /// What the views ask: available, and the pack runs.
  bool IsAvailableRookie() const;
  const PurchasesConfig::PurchaseInfo* PurchaseInfo() const;
  /// Negative once its time has passed.
  TimeDelta RemainTime() const { return _state.Timer.NextTickDelta(); }
  std::optional<DateTime> EndTime() const;
  const OffersConfig::OfferInfo* Offer() const { return _offer ? &*_offer : nullptr; }
  const OfferState& RookieState() const { return _state; }

 private:
  void ReloadRookieConfig();
  void StartRookieOffer();
  void UpdateRookieOffer();
  void OnPurchaseSuccess(const Purchase_Success& e);

  OfferState _state;
  std::optional<OffersConfig::OfferInfo> _offer;
  bool _switchedOn = false;
};
