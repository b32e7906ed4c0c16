/*
 * Reads the shop's purchases and completes them with what their rows do not hold: full product ids
 * and the best-value marks. Both are worked out after reading, as they need the whole list of
 * purchases or prefixes. The amount shown for a purchase is instead looked up on each call,
 * because a running sale can change it. The checks at the end stand apart from loading and share
 * one helper that logs a fault and returns it.
 */
#include "cooking/state/config/purchases_config.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/utils/utils_platform.h"
#include "framework/log/log.h"

void PurchasesConfig::ProductIdPrefixInfo::Describe(Fields& f) {
  f.Record("product_id_prefix");
  f("store", Store);
  f("prefix", Prefix);
}

int PurchasesConfig::PurchaseInfo::Count() const {
  // A sale may promise more spoons than the hidden purchase's own reward says.
  if (const auto& sale = Controller_Sale::Instance(); IsHidden && sale && sale->IsSaleActive()) {
    // The sale may not know this purchase, and an item count of 0 or less promises nothing; both
    // fall through to the reward.
    const auto* item = sale->GetSaleItemInfoBySalePurchaseName(Name);
    if (item && item->ItemCount > 0) return item->ItemCount;
  }
  return Reward.Price.Real;
}

void PurchasesConfig::PurchaseInfo::Describe(Fields& f) {
  f.Record("purchase", 4);
  f("name", Name);
  f("product_id", ShortProductId);
  f("tier", Tier);
  f("image", Image);
  f("consumable", Consumable);
  f("is_best", IsBest);
  f("is_popular", IsPopular);
  f("hidden", IsHidden);
  f("small", IsSmall);
  f("medium", IsMedium);
  f("big", IsBig);
  f("biggest", IsBiggest);
  f("new_small", IsNewSmall);
  f("new_medium", IsNewMedium);
  f("bundle_pack", IsBundlePack);
  f("spoons_pack", IsSpoonsPack);
  f("super_bundle_pack", IsSuperBundlePack);
  f("custom_bundle_pack", IsCustomBundlePack).IntroducedIn(3);
  f("offer_bundle_pack", IsOfferBundlePack).IntroducedIn(4);
  f("for_play_points", IsForPlayPoints);
  f("price_tier", PriceTier);
  f("reward", Reward);
  f("disabled", IsDisabled);
  f("order", Order);
  f("forced", Forced);
}

void PurchasesConfig::RealPurchaseOfferInfo::Describe(Fields& f) {
  f.Record("real_purchase_offer");
  f("is_fixed", IsFixed);
  f("min_pack", MinPack);
  f("max_pack", MaxPack);
}

void PurchasesConfig::ResolveProductIds(std::string_view storeName, std::string_view applicationIdentifier) {
  const auto store = std::ranges::find(ProductIdPrefixes, storeName, &ProductIdPrefixInfo::Store);
  // An empty store name goes straight to the application identifier, even if a prefix row has an
  // empty store too. With the prefix "my.app", the short id "pack1" becomes "my.app.pack1".
  const std::string_view prefix =
      storeName.empty() || store == ProductIdPrefixes.end() ? applicationIdentifier : store->Prefix;
  for (PurchaseInfo& purchase : Purchases) purchase.ProductId = {Format("{0}.{1}", prefix, purchase.ShortProductId)};
}

void PurchasesConfig::MarkBestValues() {
  // Runs one contest among the purchases with the given flag. `best` points into `Purchases`,
  // which must not grow or shrink meanwhile.
  const auto markBest = [this](bool PurchaseInfo::* kind) {
    PurchaseInfo* best = nullptr;
    // Spoons per unit of price: 120 for 6 gives 20 and beats 50 for 5, which gives 10.
    const auto value = [](const PurchaseInfo& p) { return static_cast<float>(p.Reward.Price.Real) / p.PriceTier; };
    for (PurchaseInfo& purchase : Purchases) {
      if (!(purchase.*kind)) continue;
      // Cleared before the filter below, so that a hidden or disabled pack also loses a mark set
      // in its row.
      purchase.IsBest = false;
      // Leaving out prices of 0 or less also keeps `value` from dividing by zero.
      if (purchase.IsHidden || purchase.IsDisabled || purchase.PriceTier <= 0) continue;
      // The strict comparison lets the earlier of two equal packs win.
      if (!best || value(purchase) > value(*best)) best = &purchase;
    }
    // With no eligible pack, the whole kind goes unmarked.
    if (best) best->IsBest = true;
  };
  // Spoon packs and bundles each get their own winner. Purchases of neither kind keep the `IsBest`
  // read from their row. The kinds must not overlap, or the second pass could clear the first
  // one's mark.
  markBest(&PurchaseInfo::IsSpoonsPack);
  markBest(&PurchaseInfo::IsBundlePack);
}

bool PurchasesConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  // `IsValid` accepts every config, so what decides here is whether there are any purchases.
  return Validator_Purchases_Config::IsValid(*this) && !Purchases.empty();
}

void PurchasesConfig::Describe(Fields& f) {
  f.Record("root");
  f("product_id_prefix", ProductIdPrefixes);
  f("purchase", Purchases);
  f("real_purchase_offer", RealOfferInfo);
  f.AfterRead([this] {
    ResolveProductIds(Utils_Platform::AppStoreName, Utils_Platform::ApplicationIdentifier);
    MarkBestValues();
  });
}

namespace Validator_Purchases_Config {
namespace {

// Hands the condition back unchanged, so a check can log and answer in a single expression; the
// arguments are used only when there is a fault.
template <class... Args>
bool ReportIf(bool isFault, std::string_view message, const Args&... args) {
  if (isFault) Log::TraceErrorFormat(LogTag::Configs, message, args...);
  return isFault;
}

}  // namespace

bool IsValid(const PurchasesConfig&) { return true; }

bool IsPurchaseNameInvalid(std::string_view configName, const PurchaseInfo& purchase) {
  return ReportIf(purchase.Name.empty(), "{0} error. Found purchase with empty name.", configName);
}

// Looks at the full id, so it means something only after `ResolveProductIds` has run.
bool IsPurchaseProductIdInvalid(std::string_view configName, const PurchaseInfo& purchase) {
  return ReportIf(!purchase.ProductId.IsValid(), "{0} error. Found purchase with empty product id: '{1}'.", configName,
                  purchase.Name);
}

bool IsBundleFlagsInvalid(std::string_view configName, const PurchaseInfo& p) {
  // The flags add up as 0 or 1 each: small with big makes 2 and is a fault, while one flag or none
  // passes.
  return ReportIf(p.IsSmall + p.IsMedium + p.IsBig + p.IsBiggest + p.IsNewSmall + p.IsNewMedium > 1,
                  "{0} error. Purchase {1} contain several bundle flags: small = '{2}, medium = '{3}, big = '{4}, "
                  "biggest = '{5}', newSmall = '{6}', newMedium = '{7}'.",
                  configName, p.Name, p.IsSmall, p.IsMedium, p.IsBig, p.IsBiggest, p.IsNewSmall, p.IsNewMedium);
}

bool IsPackTypeInvalid(std::string_view configName, const PurchaseInfo& p) {
  // The custom and offer bundle flags are not counted, so they may accompany any of these three.
  return ReportIf(p.IsBundlePack + p.IsSpoonsPack + p.IsSuperBundlePack > 1,
                  "{0} error. Purchase {1} contain several pack type flags: bundle_pack = '{2}, spoons_pack = '{3}, "
                  "super_bundle_pack = '{4}'.",
                  configName, p.Name, p.IsBundlePack, p.IsSpoonsPack, p.IsSuperBundlePack);
}

// Only compares: the caller fills `seenNames` and must add a name after checking it, or the
// purchase would count as its own duplicate. `IsDisabled` is not looked at here, so leaving
// disabled rows out is up to the caller as well.
bool IsPurchasePackDuplicate(std::string_view configName, const PurchaseInfo& purchase,
                             const OrderedSet<std::string>& seenNames) {
  return ReportIf(seenNames.Contains(purchase.Name), "{0} error. Config contain not disabled duplicate purchase: {1}.",
                  configName, purchase.Name);
}

// Takes `seenIds` on the same terms as the name check, and compares resolved ids, prefix included.
bool IsProductIDDuplicate(std::string_view configName, const PurchaseInfo& purchase,
                          const OrderedSet<ProductId>& seenIds) {
  return ReportIf(seenIds.Contains(purchase.ProductId), "{0} error. Config contain duplicate product ID: {1}.",
                  configName, purchase.ProductId);
}

}  // namespace Validator_Purchases_Config
