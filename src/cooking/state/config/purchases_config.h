#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "framework/config/config.h"
#include "ids/product_id.h"
#include "ids/reward_info.h"

/// What the cooking shop sells for money.
struct PurchasesConfig final : IConfig {
  /// How one store's product ids begin.
  struct ProductIdPrefixInfo {
    std::string Store;
    std::string Prefix;

    void Describe(Fields& f);
  };

  struct PurchaseInfo {
    std::string Name;
    std::string ShortProductId;
    /// The store's price tier.
    int Tier = 0;
    std::string Image;
    bool Consumable = false;
    /// `IsBest` is worked out from the prices (`MarkBestValues`); `IsPopular` is the row's.
    bool IsBest = false, IsPopular = false;
    /// Not listed in the shop, like the variant that a sale puts in a purchase's place.
    bool IsHidden = false;
    /// The size of a bundle; at most one is set.
    bool IsSmall = false, IsMedium = false, IsBig = false, IsBiggest = false, IsNewSmall = false, IsNewMedium = false;
    /// The kind of pack; at most one is set.
    bool IsBundlePack = false, IsSpoonsPack = false, IsSuperBundlePack = false;
    bool IsCustomBundlePack = false, IsOfferBundlePack = false;
    bool IsForPlayPoints = false;
    /// The price as a figure, for sorting and targeting.
    float PriceTier = 0;
    RewardInfo Reward;
    bool IsDisabled = false;
    int Order = 0;
    /// Listed only when the shop is forced open.
    bool Forced = false;
    /// `ShortProductId` behind the store's prefix.
    ::ProductId ProductId;

    /// The amount to show: the reward's spoons, unless a running sale says otherwise. Main thread only.
    int Count() const;
    void Describe(Fields& f);
  };

  /// The two packs offered when spoons run short.
  struct RealPurchaseOfferInfo {
    bool IsFixed = false;
    std::string MinPack, MaxPack;

    void Describe(Fields& f);
  };

  std::vector<ProductIdPrefixInfo> ProductIdPrefixes;
  std::vector<PurchaseInfo> Purchases;
  std::optional<RealPurchaseOfferInfo> RealOfferInfo;

  /// Fills in every `ProductId`, with the store's prefix or else the application's identifier. Reading does this.
  void ResolveProductIds(std::string_view storeName, std::string_view applicationIdentifier);
  /// Marks "Best value" on the listed pack of gems, and on the listed bundle, that give the most gems for a dollar,
  /// whatever a row says: a mark written by hand goes stale as soon as a price or a count changes. Reading does this.
  void MarkBestValues();
  /// False when it holds no purchase, or the validation refuses it.
  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};

/// Checks for authoring tools; loading runs none. Each logs the fault and answers true when it finds it.
namespace Validator_Purchases_Config {

using PurchaseInfo = PurchasesConfig::PurchaseInfo;

/// What loading asks, and every config passes: the checks below find faulty rows for the authoring tools.
bool IsValid(const PurchasesConfig& config);

bool IsPurchaseNameInvalid(std::string_view configName, const PurchaseInfo& purchase);
bool IsPurchaseProductIdInvalid(std::string_view configName, const PurchaseInfo& purchase);
bool IsBundleFlagsInvalid(std::string_view configName, const PurchaseInfo& purchase);
bool IsPackTypeInvalid(std::string_view configName, const PurchaseInfo& purchase);
bool IsPurchasePackDuplicate(std::string_view configName, const PurchaseInfo& purchase,
                             const OrderedSet<std::string>& seenNames);
bool IsProductIDDuplicate(std::string_view configName, const PurchaseInfo& purchase,
                          const OrderedSet<ProductId>& seenIds);

}  // namespace Validator_Purchases_Config
