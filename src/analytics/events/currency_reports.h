#pragma once

#include <string_view>

#include "analytics/reasons.h"
#include "base/enum.h"

DECLARE_NAMED_ENUM(ItemType);

// Jewels, coins and stars. Each `count` is positive, and is reported after the balance has changed.
namespace AnalyticsController {

NAMED_ENUM(CoinGenerated, Bubble = 1, Bank, Blue_Chest, Gold_Chest, ETC = 99);
NAMED_ENUM(CurrencyUsed, Energy, Object_Bubble_Unlock, Time_Skip, Web_Unlock, Shop, ShopRefresh, Inventory, Flash_Sale,
           Boxes, FlowerGardenFactory_Unlock, SeasonPass, PeriodicalPass, CreateGuild, ETC);

std::string_view GetEarnedByStr(JewelEarnedBy earnedBy);
std::string_view GetEarnedByStr(CoinEarnedBy earnedBy);
std::string_view GetSpentStr(JewelSpent spent);
std::string_view GetSpentStr(EnergySpent spent);
std::string_view GetSpentStr(CoinSpent spent);
std::string_view GetGeneratedStr(CoinGenerated generated);
std::string_view GetCurrencyUsedStr(CurrencyUsed used);

void LogEvent_Currency_JewelEarned(int count, JewelEarnedBy earnedBy, const Details& args = {});
/// For a time skip, the second and third details are the seconds that had run and those that were left.
void LogEvent_Currency_JewelSpent(int count, JewelSpent spent, const Details& args = {});
void LogEvent_Currency_CoinEarned(int count, CoinEarnedBy earnedBy);
void LogEvent_Currency_CoinSpent(int count, CoinSpent spent);
void LogEvent_Currency_CoinGenerated(int count, CoinGenerated generated);
/// Nothing unless the product is a coin.
void TryLogEvent_Currency_CoinGenerated(ItemType fromType, ItemType itemType);

void LogEvent_Currency_JewelEarned_Ta(int count, std::string_view where);
void LogEvent_Currency_JewelSpent_Ta(int count, std::string_view where);
void LogEvent_Currency_StarEarned_Ta(int count, std::string_view where);
void LogEvent_Currency_StarSpent_Ta(int count, std::string_view where);
/// A payment left the balance as it was.
void LogEvent_NoConsume_CoinSpent_Ta(int balance, std::string_view where);
void LogEvent_NoConsume_JewelSpent_Ta(int balance, std::string_view where);
/// These two are about the gold of a cooking city.
void LogEvent_Currency_CoinEarned_Ta(int count, std::string_view where, std::string_view city);
void LogEvent_Currency_CoinSpent_Ta(int count, std::string_view where, std::string_view city);

/// Once for each purchase: what its currency was first spent on.
void LogEvent_CURRENCY_USED_AFTER_PURCHASE(CoinSpent coinSpent, int used);
void LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent jewelSpent, int used);
void LogEvent_CURRENCY_USED_AFTER_PURCHASE(CurrencyUsed currencyUsed, std::string_view useType, int useVar);
/// `amount` is the price that could not be paid; the details are the reason and what it was for.
void LogEvent_CURRENCY_LACK(std::string_view resource, int amount, const Details& args = {});

}  // namespace AnalyticsController
