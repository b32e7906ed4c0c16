#pragma once

#include <string>
#include <vector>

#include "base/enum.h"

// Why a balance changed. Reasons are reported by name.
namespace AnalyticsController {

NAMED_ENUM(JewelSpent, Energy = 1, Object_Bubble_Unlock, Time_Skip, Web_Unlock, Shop, ShopRefresh,
           FlowerGardenFactory_Unlock, FlowerBoardQuest_Refresh, MysteryIsland_ChestUnlock, SeasonPass, PeriodicalPass,
           CreateGuild, Etc = 99);
NAMED_ENUM(CoinSpent, Inventory = 1, Flash_Sale = 3, Boxes, ETC = 99);
NAMED_ENUM(StarSpent, Quest);
NAMED_ENUM(EnergySpent, ItemReachingProduct = 1, ItemDisposableProduct, MysteryIsland_ChestUnlock, Cheat = 98, Etc);

NAMED_ENUM(JewelEarnedBy, Purchased_with_Money = 1, Object_Collection_Reward, Missiongame_Board, LocalEvent, Friend,
           FlowerBoardQuest, LobbyEvent, Quest, SeasonPass, MailBox, SubscribeBuy, SubscribeRewards, ETC = 99);
NAMED_ENUM(CoinEarnedBy, Purchased_with_Money = 1, Object_Level_Reward, Missiongame_Board, Object_Sell, LobbyAds,
           FlowerBoardQuest_Complete, ItemInfo_Unlock, ETC = 99);
NAMED_ENUM(StarEarnedBy, Level, Mail);
NAMED_ENUM(VipPointEarnedBy, TimedTask = 1, DeilyRewards, PurchaseBuy, Quest, Stage, Etc = 99);
/// Where a reward of any kind came from.
NAMED_ENUM(EarnedBy, QuestReward, LobbyEventShopProgression, SeasonPassQuestReward, SeasonPassStepReward, FriendPresent,
           DeeplinkReward, MailBox, VelkasReward, ETC);

/// What a reason adds about itself, such as the item that was unlocked.
using Details = std::vector<std::string>;

}  // namespace AnalyticsController
