#pragma once

#include <string_view>

#include "base/enum.h"

namespace GameData {
struct Shop_AdvancedConditionData;
struct Shop_AdvancedData;
}  // namespace GameData

/// What a condition row of a personal offer can ask of the player's situation.
NAMED_ENUM(ShopAdvancedCondition, None, QuestOpen, QuestComplete, QuestCanComplete, EnergyOver, EnergyLess, LevelHigher,
           LevelLower, ShopVisitDaily, ShopVisitWeekly, SpendDollarDaily, SpendJewelDaily, SpendDollarWeekly,
           SpendJewelWeekly, ConnectedDaysOver, VIPLevelOver, VIPLevelLess, HeldItemList, UnheldItemList,
           ConnectedDaysLess, BeforeQuestOpen, PurchaseKeyList, LocalEventKey, LobbyEventKeyList, ShowAdvancedKeyList,
           LobbyObjectList, GroupsMaxPurchasedPriceDaily, StepProgress, NotShowAdvancedKeyList);

/// The kinds of advanced offer, by the popup that presents them.
NAMED_ENUM(ShopAdvancedPopup, TimeLimit, Once, Multiple, Simple, PiggyBank);
NAMED_ENUM(ShopAdvancedAppearType, CanAppear, Appeared, WaitingForNextAppear, CantAppear);

namespace ShopDataUtils {

/// The condition row numbered n of an offer, keyed "{offer's shop key}_{n}"; none when the table lacks it.
const GameData::Shop_AdvancedConditionData* GetConditionData(const GameData::Shop_AdvancedData& offer, int n);
const GameData::Shop_AdvancedConditionData* GetConditionData(std::string_view offerKey, int n);
/// The row that decides whether the offer's popup shows; none for 0.
const GameData::Shop_AdvancedConditionData* GetShowPopupConditionData(const GameData::Shop_AdvancedData& offer);
/// Whether the row's condition of that kind holds now. A step progress that has run out moves on a step.
bool CheckCondition(const GameData::Shop_AdvancedConditionData& row, ShopAdvancedCondition kind);

}  // namespace ShopDataUtils
