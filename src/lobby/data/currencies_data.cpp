/*
 * Turns a currency and an amount into a name or an icon. The amount is first sorted into a tier by
 * a list of bounds; the tier then becomes either part of a shop sprite's name or the level of an
 * item whose icon is borrowed. GetCurrencyIcon chooses between the two kinds by currency.
 */
#include "lobby/data/currencies_data.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "lobby/data/data_item.h"
#include "lobby/delivery/atlas_config.h"
#include "utils/lobby/term_format.h"

void CostData::Describe(Fields& f) {
  f("currency", currency);
  f("cost", cost);
}

namespace CurrenciesData {
namespace {

/// From 1; each bound is the first amount of the next tier.
int TierOf(int amount, std::initializer_list<int> bounds) {
  // Counts the bounds reached. With the coin shop's bounds, 1590 gives tier 1, 1591 gives 2, and
  // 10626 or more gives 6.
  return 1 + std::ranges::count_if(bounds, [amount](int bound) { return amount >= bound; });
}

Sprite ShopIcon(std::string_view family, int tier) {
  // A coin amount of 2000 is tier 2 and asks for "yingbi_dengji_2".
  return AtlasConfig::Instance().GetShopIcon(Format("{0}_dengji_{1}", family, tier));
}

// The tier is used as a level, so a chain needs one level more than its list has bounds.
Sprite ItemIcon(ItemCategory chain, int level) {
  return AtlasConfig::Instance().GetItemIcon(DataItem::OfLevel(chain, level));
}

}  // namespace

std::string GetLocalizeKey(Currencies currency) {
  switch (currency) {
    case Currencies::Coin: return "CurrencyName_Gold";
    case Currencies::Diamond: return "CurrencyName_Jewel";
    case Currencies::XP: return "CurrencyName_XP";
    case Currencies::Energy: return "CurrencyName_Energy";
    case Currencies::EventCoin: return "CurrencyName_EventCoin";
    // Some currencies, such as Star, have an icon below but no name here.
    default: return {};
  }
}

std::string GetLocalize(Currencies currency) {
  const std::string key = GetLocalizeKey(currency);
  // An empty key is returned as it is, so that no term is looked up for it.
  return key.empty() ? key : AppUtils::TermFormat(key);
}

// Coins and diamonds use the shop's sprites, while XP and energy borrow item icons. A currency
// without a case gets an empty sprite.
Sprite GetCurrencyIcon(Currencies currency, int amount) {
  switch (currency) {
    case Currencies::Coin: return GetCoinShopIcon(amount);
    case Currencies::Diamond: return GetDiamondShopIcon(amount);
    case Currencies::XP: return GetXPIcon(amount);
    case Currencies::Energy: return GetEnergyIcon(amount);
    case Currencies::EventCoin: return GetEventCoinShopIcon();
    case Currencies::VipPoint: return AtlasConfig::Instance().GetOnUIAtlas("teammerge_colletion");
    case Currencies::CookEnergy: return AtlasConfig::Instance().GetOnUIAtlas("icon_heart");
    case Currencies::Star: return AtlasConfig::Instance().GetOnUIAtlas("icon_token_star");
    default: return {};
  }
}

Sprite GetCoinShopIcon(int amount) { return ShopIcon("yingbi", TierOf(amount, {1591, 3251, 5341, 7821, 10626})); }

Sprite GetDiamondShopIcon(int amount) { return ShopIcon("zuanshi", TierOf(amount, {126, 331, 801, 1661, 3101})); }

// The amount is ignored: this picture stays at tier 1.
Sprite GetEventCoinShopIcon(int) { return ShopIcon("shijian_yingbi", 1); }

Sprite Gethuoli_wuqiongIcon() { return AtlasConfig::Instance().GetShopIcon(huoli_wuqiong); }

Sprite GetCoinIcon(int amount) { return ItemIcon(ItemCategory::Gold, TierOf(amount, {4, 9, 21, 51, 121})); }

// An amount of 3 shows the level 2 jewel, 4 shows level 3, and 9 or more shows level 4.
Sprite GetDiamondIcon(int amount) { return ItemIcon(ItemCategory::Jewel, TierOf(amount, {2, 4, 9})); }

Sprite GetXPIcon(int amount) { return ItemIcon(ItemCategory::XP, TierOf(amount, {2, 4, 9, 21})); }

Sprite GetEnergyIcon(int amount) { return ItemIcon(ItemCategory::huoli, TierOf(amount, {2, 6, 16, 41})); }

Sprite GetHalloweenXPIcon(int amount) {
  return ItemIcon(ItemCategory::wanshengjie_jingyanzhi, TierOf(amount, {2, 4, 9, 21}));
}

std::vector<std::pair<Currencies, int>> Parser(const std::vector<std::string>& names, const std::vector<int>& counts) {
  std::vector<std::pair<Currencies, int>> amounts;
  // Entries past the end of the shorter list are ignored. Order and repeated currencies are kept,
  // and nothing is summed.
  for (size_t i = 0; i < std::min(names.size(), counts.size()); ++i) {
    if (const auto currency = ParseEnum<Currencies>(names[i], true)) amounts.emplace_back(*currency, counts[i]);
  }
  return amounts;
}

}  // namespace CurrenciesData
