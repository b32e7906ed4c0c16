#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/currencies.h"
#include "ids/merge_board_ident.h"
#include "lobby/shop/base_shop_data.h"

namespace GameData {
struct Shop_InAppData;
}

/// The shop's tabs, in the order of their numbers.
NAMED_ENUM(ShopTabID, FlashSale, Boxes, Energy, EnergySpecial, LimitedTime, LimitedTimeSpecial, Diamonds, Coins,
           EventSale, EventSale_Lemon, FlowerSeedFlash, FlowerLimitedTime, CityManLimitedTime, Winter21LimitedTime,
           FortressLimitedTime, GuildPack, LobbySummerPiggyBank, LobbySummerPack, LobbySummerPack_Fountain,
           LobbySummerPack_Mansion, LobbySummerPack_Terrarium, Anniv1stPack);

/// The shop's tables: entries by key, what is on sale now, and what the flash sales roll. Every record it gives is a
/// new one that belongs to the caller.
namespace DataShop {

inline constexpr std::string_view FlashSale = "FlashSale";
inline constexpr std::string_view Boxes = "Boxes";
inline constexpr std::string_view Energy = "Energy";
inline constexpr std::string_view LimitedTime = "LimitedTime";
inline constexpr std::string_view LimitedTimeSpecial = "LimitedTimeSpecial";
inline constexpr std::string_view Diamonds = "Diamonds";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view EventSale = "EventSale";
inline constexpr std::string_view EventSpecialSale = "EventSpecialSale";
inline constexpr std::string_view EventSale_Lemon = "EventSale_Lemon";
inline constexpr std::string_view EventSale_CityMan = "EventSale_CityMan";
inline constexpr std::string_view FlowerSeedFlash = "FlowerSeedFlash";
inline constexpr std::string_view FlowerLimitedTime = "FlowerLimitedTime";
inline constexpr std::string_view CityManLimitedTime = "CityManLimitedTime";
inline constexpr std::string_view Winter21Flash = "Winter21Flash";
inline constexpr std::string_view Winter21LimitedTime = "Winter21LimitedTime";
inline constexpr std::string_view FortressLimitedTime = "FortressLimitedTime";
inline constexpr std::string_view SeasonPass = "SeasonPass";
inline constexpr std::string_view SpringPass22 = "SpringPass22";
inline constexpr std::string_view EasterPass22 = "EasterPass22";
inline constexpr std::string_view PeriodicalPass = "PeriodicalPass";
inline constexpr std::string_view EventProlong_Ads = "EventProlong_Ads";
inline constexpr std::string_view Subscribe_Week = "Subscribe_Week_0";
inline constexpr std::string_view Subscribe_Month = "Subscribe_Month_0";
inline constexpr std::string_view Subscribe_Year = "Subscribe_Year_0";
inline constexpr std::string_view Subscribe_FakeData = "Guild_Offer_1";
inline constexpr std::string_view Subscribe_DailyReward = "SubscribeDaiiy";
inline constexpr std::string_view Subscribe_DailyRewardVIP = "SubscribeDaiiyVIP";
inline constexpr std::string_view PeriodicalPassTabKey = PeriodicalPass;

std::vector<std::string> LimitedTimeTabKeys();
/// The limited-time tabs that show the time left.
std::vector<std::string> LimitedTimeTabKeys_WithRemainTime();
std::vector<std::string> FlashSaleTabKeys();
/// The flash tab that ends with the season pass.
std::vector<std::string> SeasonPassFlashSaleTabKeys();
std::vector<std::string> SeasonPassTabKeys();
std::vector<ShopTabID> LimitedTimeTabs();
bool IsLimitedTimeTab(std::string_view tab);
bool IsFlashSaleTab(std::string_view tab);
bool IsSeasonPassTab(std::string_view tab);

/// The "Shop" row first, then the "Shop_InApp" row; none for a key that neither holds.
std::optional<BaseShopData> GetData(std::string_view key);
std::vector<BaseShopData> GetAllDatas();
std::vector<BaseShopData> GetAllShopDatas();
/// The in-app rows in table order, kept until the tables load again.
const std::vector<const GameData::Shop_InAppData*>& GetShopInAppDatas();
/// Fills the row lists that are not kept yet.
void SetAllDatas();
/// Drops the kept row lists.
void CleanUp();
/// Drops them whenever the tables load.
void RuntimeInit();

MergeBoardIdent GetBoardType(std::string_view tab);
/// The tab of the local event that plays on the board; none for a board without one.
std::optional<std::string> GetBoardID(MergeBoardIdent board);
PurchaseType GetPurchaseType(PurchaseType fallback, Currencies currency);
Currencies GetCurrencies(Currencies fallback, PurchaseType type);
/// The shop key of a store product; "Error" when nothing sells it.
std::string InappKeyToKey(std::string_view productId);
/// Only an exact match.
const GameData::Shop_InAppData* GetDataByProductId(std::string_view productId);
/// The view that sells the key in its own popup, if any.
std::optional<std::string> GetShopDetailPopup(std::string_view key);

/// The names of every lower step of the chains that lead to what the open quests still need, nearest first.
std::vector<std::string> GetQuestNeedSubItems();

/// Whether the player may be offered the entry now.
bool CheckCondition(const BaseShopData& data);
/// Every entry of the open tabs.
std::vector<BaseShopData> GetOpenedTabDatas();
/// What the shop shows now.
std::vector<BaseShopData> GetAppearedDatas();
void ApplyTabOpenCondition(std::vector<BaseShopData>& datas);

/// What a flash-sale slot sells, and for how much.
struct RolledItem {
  std::string ItemKey;
  Currencies Currency = Currencies::Diamond;
  int Price = 0;
};
/// What the slots of one refresh already sell.
using PlacedItems = std::map<std::string, Currencies>;

/// None when no candidate admits the player.
std::optional<RolledItem> GetRandomItemKey(std::string_view tab, const PlacedItems& placed);
std::optional<RolledItem> GetNextGroupItemKey(std::string_view tab, std::string_view currentItem, int group,
                                              const PlacedItems& placed);
/// The entry as it is bought now: a flash-sale slot with what was rolled for it, a limited-time tab's offer.
/// Throws `KeyNotFoundException` for a key that no shop table holds.
BaseShopData GetConvertedData(std::string_view key);

}  // namespace DataShop
