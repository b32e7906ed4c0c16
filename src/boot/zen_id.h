/*
 * Holds the texts under which bindings are registered and looked up by name, kept as constants so
 * that a misspelt id fails to compile instead of failing to match at run time. All the values are
 * distinct, and a new one must stay so, or two bindings would answer to the same id. Being inline,
 * each constant is one variable shared by all the sources that include this header.
 */
#pragma once

/// The ids of named bindings in the injection containers.
namespace ZenId {

// These are plain character pointers, so == between two of them compares addresses; compare the
// contents where the text matters.
inline constexpr const char* MissionGame = "MissionGame";
inline constexpr const char* Board = "Board";
inline constexpr const char* Facade = "Facade";
inline constexpr const char* BoardEffectParent = "BoardEffectParent";
inline constexpr const char* MergeItemParent = "MergeItemParent";
inline constexpr const char* MergeItemMoveParent = "MergeItemMoveParent";
inline constexpr const char* TestRunnerEditMode = "TestRunnerEditMode";
inline constexpr const char* StackButton = "StackButton";
// The one constant whose text differs from its name: the value carries a RectTransform prefix.
// Code that spells the id out as a string must use the longer form.
inline constexpr const char* WarehouseButton = "RectTransformWarehouseButton";
// No prefix in the value here, unlike the warehouse button above, so the prefix can't be assumed
// for button ids.
inline constexpr const char* ShopButton = "ShopButton";
inline constexpr const char* RectTransformLevel = "RectTransformLevel";
inline constexpr const char* RectTransformGold = "RectTransformGold";
inline constexpr const char* RectTransformCurrency = "RectTransformCurrency";
inline constexpr const char* RectTransformJewel = "RectTransformJewel";
inline constexpr const char* RectTransformLives = "RectTransformLives";
inline constexpr const char* RectTransformEnergy = "RectTransformEnergy";
inline constexpr const char* RectTransformMainBoardButton = "RectTransformMainBoardButton";
inline constexpr const char* RectTransformEventBoardButton = "RectTransformEventBoardButton";
inline constexpr const char* RectTransformFlowerBoardButton = "RectTransformFlowerBoardButton";
// An id of its own beside the Left and Right variants further down; a lookup with this one doesn't
// find those, since the whole text has to match.
inline constexpr const char* RectTransformLobbyHUDButton = "RectTransformLobbyHUDButton";
inline constexpr const char* RectTransformGetEffectParent = "RectTransformGetEffectParent";
inline constexpr const char* RectTransformOpenChest = "RectTransformOpenChest";
inline constexpr const char* RectTransformSpeedChest = "RectTransformSpeedChest";
inline constexpr const char* RectTransformQuestButton = "RectTransformQuestButton";
// The MissionGame suffix keeps this apart from RectTransformQuestButton, so both can be bound in
// one container without a clash.
inline constexpr const char* RectTransformQuestButtonMissionGame = "RectTransformQuestButtonMissionGame";
inline constexpr const char* RectTransformInventoryButton = "RectTransformInventoryButton";
inline constexpr const char* RectTransformQuestRewardCompleteButton = "RectTransformQuestRewardCompleteButton";
inline constexpr const char* TopUI = "TopUI";
inline constexpr const char* RectTransformSettingButton = "RectTransformSettingButton";
inline constexpr const char* RectTransformMailboxButton = "RectTransformMailboxButton";
inline constexpr const char* RectTransformDressUpButton = "RectTransformDressUpButton";
// Pairs with RectTransformEventBoardButton in the same way: the suffix alone tells the two
// bindings apart.
inline constexpr const char* RectTransformEventBoardButtonMissionGame = "RectTransformEventBoardButtonMissionGame";
inline constexpr const char* RectTransformEventCoinMissionGame = "RectTransformEventCoinMissionGame";
inline constexpr const char* RectTransformFriendsButton = "RectTransformFriendsButton";
inline constexpr const char* FriendsSlider = "FriendsSlider";
inline constexpr const char* FriendsMailBox = "FriendsMailBox";
inline constexpr const char* RectTransformFlowerQuestButtonMissionGame = "RectTransformFlowerQuestButtonMissionGame";
inline constexpr const char* RectTransformHalloweenPoint = "RectTransformHalloweenPoint";
inline constexpr const char* RectTransformCityManEventBoardButton = "RectTransformCityManEventBoardButton";
inline constexpr const char* RectTransformFortressEventBoardButton = "RectTransformFortressEventBoardButton";
inline constexpr const char* RectTransformSeasonXPMissionGame = "RectTransformSeasonXPMissionGame";
inline constexpr const char* RectTransformFlowerBoosterLobby = "RectTransformFlowerBoosterLobby";
inline constexpr const char* UICanvasViewPopup = "UICanvasViewPopup";
inline constexpr const char* RectTransformLobbyHUDButtonLeft = "RectTransformLobbyHUDButtonLeft";
inline constexpr const char* RectTransformLobbyHUDButtonRight = "RectTransformLobbyHUDButtonRight";
// The literal sits on its own line for length only; it still repeats the name exactly.
inline constexpr const char* RectTransformFlowerBoardQuestPeriodicalPassPoint =
    "RectTransformFlowerBoardQuestPeriodicalPassPoint";
inline constexpr const char* ShowAppearEffectSummerMansion = "ShowAppearEffectSummerMansion";
inline constexpr const char* RectTransformBookButton = "RectTransformBookButton";
inline constexpr const char* RectTransformRegionalButton = "RectTransformRegionalButton";
inline constexpr const char* RectTransformInboxButton = "RectTransformInboxButton";
inline constexpr const char* RectTransformAdButton = "RectTransformAdButton";
inline constexpr const char* RectTransformCookBattlePass = "RectTransformCookBattlePass";
inline constexpr const char* RectTransformJewelImage = "RectTransformJewelImage";
inline constexpr const char* RectTransformVipPiggyImage = "RectTransformVipPiggyImage";
// Spelt with VIP in capitals, while the piggy image above has Vip. Case counts in these ids.
inline constexpr const char* RectTransformVIPPoint = "RectTransformVIPPoint";

}  // namespace ZenId
