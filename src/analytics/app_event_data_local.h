/*
 * Declares the saved counters that analytics events are made from, together with the button kinds
 * they are keyed by. `AppEventDataLocal` owns the daily records and the batches: features call its
 * `Add` methods, which gather counts and send them when due. The `TrySend` methods apply a
 * condition first, and the `Force` methods skip the wait. Every part has a `Describe` that ties
 * its fields to the saved data.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/ordered_map.h"
#include "ids/merge_board_ident.h"
#include "utils/period_counters.h"

// Only declared, so that this header does not need the long list of items.
DECLARE_NAMED_ENUM(ItemType);

// The values run on from 1, so `Zoom_In` is 16. `ETC` stands apart at 99, which leaves room to add
// buttons before it without moving any value.
NAMED_ENUM(LobbyHUDButtonCategory, Level = 1, Energy, Coin, Jewel, Option, Missiongame, Quest, Effect_On, Effect_Off,
           BGM_On, BGM_Off, Push, Question, Find, Zoom_Out, Zoom_In, ETC = 99);
// Numbered separately from the lobby's buttons: `Coin` is 3 in both, but `Level` is 1 there and 5
// here.
NAMED_ENUM(MissiongameButtonCategory, Inventory = 1, Shop, Coin, Jewel, Level, Energy, Quest, Exit, Information,
           JewelCollection, CoinCollection, PopupInformation, Sell, AlertPopupYes, AlertPopupNo, FlowerInventory, Dump,
           FlowerQuest, Bingo, ETC = 99);

/// The button clicks since they were last reported.
struct LobbyDailyDataLocal : DailyData {
  void Describe(Fields& f);

  OrderedMap<LobbyHUDButtonCategory, int> LobbyHUDButtonClicked;
  OrderedMap<MissiongameButtonCategory, int> MissionGameButtonClicked;
  /// Never reset.
  int InventoryClicked = 0;
};

/// How often one kind of item was merged, or produced, on one board.
struct MissionGameObjectData {
  void Describe(Fields& f);

  std::string ObjectName;
  std::string BoardType;
  int Count = 0;
};
using MissionGameObjectMergedData = MissionGameObjectData;
using MissionGameObjectGeneratedData = MissionGameObjectData;

// How often items were moved on one board, counted separately for moves to an empty cell and for
// the others.
struct MissionGameObjectMovedData {
  void Describe(Fields& f);

  std::string BoardType;
  bool ToEmpty = false;
  int Count = 0;
};

/// One day's activity on the boards.
struct MissionGameDailyDataLocal : DailyData {
  void Describe(Fields& f);

  // Keyed by object name and board, as is `GeneratedDatas`. The entry repeats both, so an event
  // needs no splitting of the key.
  OrderedMap<std::string, MissionGameObjectMergedData> MergedDatas;
  // Keyed by the board and then `_Empty` or `_Change`.
  OrderedMap<std::string, MissionGameObjectMovedData> MovedDatas;
  OrderedMap<std::string, MissionGameObjectGeneratedData> GeneratedDatas;
};

/// The saved counters behind the analytics events. Frequent actions are summed here and reported in batches.
struct AppEventDataLocal {
  void Describe(Fields& f);

  /// Counts one more, and gives the new count.
  int64_t GetCount(const std::string& key) { return ++AppEventSumValues[key]; }
  // Reads without counting, and gives 0 for a key that was never counted.
  int64_t GetCountOnly(const std::string& key) const { return AppEventSumValues.GetOr(key, 0); }
  void ClearCountOnly(const std::string& key);
  bool ContainsFirstProgress(int step) const;
  // A step is kept once, however often it is added, in the order in which steps were first
  // reached.
  void AddFirstProgress(int step);

  void LobbyRewardAds_AddExposeCount();
  void LobbyRewardAds_AddClickCount() { ++LobbyRewardAds_ClickCount; }
  void AddEnergyConsumeCount(MergeBoardIdent board, int amount);
  void SendEnergyConsumeCountForce();
  /// Gives today's count.
  int AddConnectDailyCount();

  void AddObjectMerged(const std::string& objectName, MergeBoardIdent board);
  void AddObjectGenerated(const std::string& objectName, MergeBoardIdent board);
  void AddObjectMoved(MergeBoardIdent board, bool toEmpty);
  // Sends nothing until the day has changed. The three methods above call it before they count.
  void TrySendMissionGameDailyData();

  void AddLobbyDailyData(LobbyHUDButtonCategory button);
  // Also counts presses of the inventory button towards two one-time events.
  void AddMissionGameDailyData(MissiongameButtonCategory button);
  void TrySendLobbyDailyData();

  void AddShopVisitCount();
  // Not const, as is the weekly one: asking creates the counter if there was no visit yet.
  int GetShopVisitDailyCount();
  int GetShopVisitWeeklyCount();
  // The total stops at 6,000,000 seconds, so `GetPlayTime` gives at most 100,000 minutes.
  void AddPlayTime(int seconds);
  /// In minutes.
  int GetPlayTime() const { return PlayTimeSec / 60; }

  // These count only in a player's first days.
  void AddItemGeneratedCount(ItemType type, int amount);
  // `amount` is kept per category, while `webCount` goes into one sum over all categories.
  void AddItemMergedCount(ItemType type, int amount, int webCount);
  void TrySendItemGeneratedCount();
  void TrySendItemMergedCount();
  void SendItemGeneratedCountForce();
  void SendItemMergedCountForce();

  int GetInterstitialAdsCount();
  void LogInterstitialAdsPlayed();

  std::vector<int> FirstProgress;
  // Running totals under free keys. They change only through `GetCount`, which adds one, and
  // `ClearCountOnly`, as far as the methods here go.
  OrderedMap<std::string, int64_t> AppEventSumValues;
  // When the two counts below were last started anew, which tells whether they belong to today.
  DateTime LobbyRewardAdsTime;
  int LobbyRewardAds_ExposeCount = 0;
  int LobbyRewardAds_ClickCount = 0;
  // When the last batch was sent, not when energy was last spent. `ItemGeneratedTime` and
  // `ItemMergedTime` work the same way.
  DateTime EnergyConsumeTime;
  OrderedMap<MergeBoardIdent, int> EnergyConsumeCount;
  DailyDataLocal ConnectCountData;
  // Taken from `ConnectCountData` at the first connection of a new day, just before that count
  // starts over.
  int YesterdayConnectCount = 0;
  MissionGameDailyDataLocal MissionGameDailyData;
  LobbyDailyDataLocal LobbyDailyData;
  // Empty until the first visit or the first query, like the other optional counters.
  std::optional<DailyDataLocal> ShopVisitDailyCount;
  std::optional<WeeklyDataLocal> ShopVisitWeeklyCount;
  int PlayTimeSec = 0;
  DateTime ItemGeneratedTime;
  /// By the name of the item category, as is `ItemMergedCount`.
  OrderedMap<std::string, int> ItemGeneratedCount;
  DateTime ItemMergedTime;
  // Sent and cleared together with `ItemMergedCount`.
  int ItemMergedWebCount = 0;
  OrderedMap<std::string, int> ItemMergedCount;
  std::optional<DailyDataLocal> InterstitialAdsCountData;
  DateTime InterstitialAdsPlayedDate;
};
