#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/currencies.h"
#include "engine/render/sprite.h"

/// The currencies' names, and their icons, which grow with the amount.
namespace CurrenciesData {

inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Diamond = "Diamond";
inline constexpr std::string_view Energy = "Energy";
/// Minutes of unlimited energy.
inline constexpr std::string_view huoli_wuqiong = "huoli_wuqiong";
inline constexpr std::string_view XP = "XP";
inline constexpr std::string_view EventCoin = "EventCoin";
inline constexpr std::string_view CookEnergy = "CookEnergy";
inline constexpr std::string_view CookCityGold = "CookCityGold";

/// Empty for a currency that is never named.
std::string GetLocalizeKey(Currencies currency);
std::string GetLocalize(Currencies currency);

Sprite GetCurrencyIcon(Currencies currency, int amount);
Sprite GetCoinShopIcon(int amount);
Sprite GetDiamondShopIcon(int amount);
Sprite GetEventCoinShopIcon(int amount = 0);
Sprite Gethuoli_wuqiongIcon();
Sprite GetCoinIcon(int amount);
Sprite GetDiamondIcon(int amount);
Sprite GetXPIcon(int amount);
Sprite GetEnergyIcon(int amount);
Sprite GetHalloweenXPIcon(int amount);

inline bool CheckCurrency(std::string_view name) { return name == Diamond || name == Coin || name == Energy; }
/// Pairs the lists, and drops the names that are no currency's in any case.
std::vector<std::pair<Currencies, int>> Parser(const std::vector<std::string>& names, const std::vector<int>& counts);

}  // namespace CurrenciesData
