#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/injection/service.h"
#include "ids/booster_name.h"

class SceneObject;

/// What the kitchens sell, for the lobby-style views that sell it. It keeps nothing: every answer is read from the
/// cooking controllers when asked.
class CookShopController final : public Service {
 public:
  using PurchaseInfo = PurchasesConfig::PurchaseInfo;

  /// Bundles on offer, highest `Order` first; forced ones only with `force`.
  std::vector<PurchaseInfo> GetBundlesInfo(bool force) const;
  std::vector<PurchaseInfo> GetSpoonsInfo() const;
  /// Available boosters first, by shop order; then the others by the level that opens them.
  std::vector<std::pair<std::string, BoosterInfo>> GetBoostersInfo() const;
  /// "+20%" while a running sale discounts the purchase; else empty.
  std::string GetSaleInfo(std::string_view purchaseName) const;
  bool HasADCurrencyPack() const;
  bool HasImmortalLives(std::string_view purchaseName) const;
  int GetImmortalLives(std::string_view purchaseName) const;
  bool IsUnlockBooster(BoosterName booster) const;
  /// The level shown as the one that opens it; 0 for none.
  int BoosterUnlockLevel(BoosterName booster) const;

  /// Starts a real-money purchase, and says whether it did: not for an unknown name, a product without a price or one
  /// the kitchens refuse; offline, the kitchens' notice shows instead.
  bool Buy(std::string_view purchaseName);
  /// Buys a booster pack with spoons, the fly starting at `from`; too few spoons open "GemNotEnough".
  void Buy(BoosterName booster, std::string_view packName, const Ref<SceneObject>& from);

  static std::vector<IRewardComponent> GetRewards(const PurchaseInfo* purchase);
  static std::vector<IRewardComponent::Row> GetRewards(const RewardInfo& reward);
};
