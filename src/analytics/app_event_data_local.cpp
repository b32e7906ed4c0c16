/*
 * Gathers counts of player actions in the saved data and turns them into analytics events. The
 * `Add` methods also decide when to send: board activity goes out once the day changes, button
 * clicks on a new day or after two minutes, energy and item counts after two minutes. Board and
 * button counters send the old batch before counting the new action, while energy and item
 * counters count first and send the action with its batch. Sending clears the maps, so nothing is
 * reported twice.
 */
#include "analytics/app_event_data_local.h"

#include <algorithm>

#include "analytics/analytics_controller.h"
#include "base/fields.h"
#include "ids/item_category.h"
#include "utils/lobby/game_time.h"

namespace {

constexpr int BatchMinutes = 2;
// The cap on the saved play time, equal to 100,000 minutes.
constexpr int64_t MaxPlaySeconds = 6'000'000;
constexpr int FirstInventoryMilestone = 38;
constexpr int LastInventoryMilestone = 55;

// The limit itself is due: a batch stamped 10:00:00 can go at 10:02:00 of game time.
bool IsBatchDue(DateTime stamp) { return (AppUtils::GetGameTime() - stamp).TotalMinutes() >= BatchMinutes; }

std::string CategoryNameOf(ItemType type) { return EnumName(CategoryOf(type)); }

// Gives the counter, making it on first use. That is why even the getters built on it are not
// const.
template <class T>
T& Created(std::optional<T>& counter) {
  return counter ? *counter : counter.emplace();
}

// The key joins name and board, so the same item on two boards has two entries. A new entry starts
// at zero, and its old count is read before the whole entry is overwritten.
void CountObject(OrderedMap<std::string, MissionGameObjectData>& entries, const std::string& name,
                 MergeBoardIdent board) {
  MissionGameObjectData& entry = entries[name + "_" + EnumName(board)];
  entry = {name, EnumName(board), entry.Count + 1};
}

}  // namespace

// The strings here and in the other `Describe` methods are the keys of the saved data: with a
// changed key, counts saved under the old one are no longer found.
void LobbyDailyDataLocal::Describe(Fields& f) {
  DailyData::Describe(f);
  f("LobbyHUDButtonClicked", LobbyHUDButtonClicked);
  f("MissionGameButtonClicked", MissionGameButtonClicked);
  f("InventoryClicked", InventoryClicked);
}

void MissionGameObjectData::Describe(Fields& f) {
  f("ObjectName", ObjectName);
  f("BoardType", BoardType);
  f("Count", Count);
}

void MissionGameObjectMovedData::Describe(Fields& f) {
  f("BoardType", BoardType);
  f("ToEmpty", ToEmpty);
  f("Count", Count);
}

void MissionGameDailyDataLocal::Describe(Fields& f) {
  DailyData::Describe(f);
  f("MergedDatas", MergedDatas);
  f("MovedDatas", MovedDatas);
  f("GeneratedDatas", GeneratedDatas);
}

void AppEventDataLocal::Describe(Fields& f) {
  f("FirstProgress", FirstProgress);
  f("AppEventSumValues", AppEventSumValues);
  f("LobbyRewardAdsTime", LobbyRewardAdsTime);
  f("LobbyRewardAds_ExposeCount", LobbyRewardAds_ExposeCount);
  f("LobbyRewardAds_ClickCount", LobbyRewardAds_ClickCount);
  f("EnergyConsumeTime", EnergyConsumeTime);
  f("EnergyConsumeCount", EnergyConsumeCount);
  f("ConnectCountData", ConnectCountData);
  f("YesterdayConnectCount", YesterdayConnectCount);
  f("MissionGameDailyData", MissionGameDailyData);
  f("LobbyDailyData", LobbyDailyData);
  f("ShopVisitDailyCount", ShopVisitDailyCount);
  f("ShopVisitWeeklyCount", ShopVisitWeeklyCount);
  f("PlayTimeSec", PlayTimeSec);
  f("ItemGeneratedTime", ItemGeneratedTime);
  f("ItemGeneratedCount", ItemGeneratedCount);
  f("ItemMergedTime", ItemMergedTime);
  f("ItemMergedWebCount", ItemMergedWebCount);
  f("ItemMergedCount", ItemMergedCount);
  f("InterstitialAdsCountData", InterstitialAdsCountData);
  f("InterstitialAdsPlayedDate", InterstitialAdsPlayedDate);
}

// Looks the key up instead of indexing, so a key that was never counted is not added.
void AppEventDataLocal::ClearCountOnly(const std::string& key) {
  if (int64_t* count = AppEventSumValues.Find(key)) *count = 0;
}

bool AppEventDataLocal::ContainsFirstProgress(int step) const { return std::ranges::count(FirstProgress, step) > 0; }

void AppEventDataLocal::AddFirstProgress(int step) {
  if (!ContainsFirstProgress(step)) FirstProgress.push_back(step);
}

// The first exposure of a day clears both counts. Clicks do not check the day themselves, so an
// exposure has to be counted ahead of its click.
void AppEventDataLocal::LobbyRewardAds_AddExposeCount() {
  if (HasDayChanged(LobbyRewardAdsTime)) {
    LobbyRewardAds_ExposeCount = LobbyRewardAds_ClickCount = 0;
    LobbyRewardAdsTime = AppUtils::GetGameTime();
  }
  ++LobbyRewardAds_ExposeCount;
}

// Adds before the check, so the amount that finds the batch due is sent with it.
void AppEventDataLocal::AddEnergyConsumeCount(MergeBoardIdent board, int amount) {
  EnergyConsumeCount[board] += amount;
  if (IsBatchDue(EnergyConsumeTime)) SendEnergyConsumeCountForce();
}

// Sends one event per board, however young the batch is, and starts the next two minutes even if
// there was nothing to send.
void AppEventDataLocal::SendEnergyConsumeCountForce() {
  EnergyConsumeTime = AppUtils::GetGameTime();
  for (const auto& [board, amount] : EnergyConsumeCount) AnalyticsController::LogEvent_ENERGY_CONSUME(board, amount);
  EnergyConsumeCount.Clear();
}

int AppEventDataLocal::AddConnectDailyCount() {
  // Must come before the new connection is added: until then `DailyCount` still holds the total of
  // the day counted last.
  if (ConnectCountData.IsNeedToChange()) YesterdayConnectCount = ConnectCountData.DailyCount;
  return ConnectCountData.AddDailyCount();
}

void AppEventDataLocal::AddObjectMerged(const std::string& objectName, MergeBoardIdent board) {
  // Closes the old day first. Otherwise the first merge after midnight would be reported with the
  // day before.
  TrySendMissionGameDailyData();
  CountObject(MissionGameDailyData.MergedDatas, objectName, board);
}

void AppEventDataLocal::AddObjectGenerated(const std::string& objectName, MergeBoardIdent board) {
  TrySendMissionGameDailyData();
  CountObject(MissionGameDailyData.GeneratedDatas, objectName, board);
}

void AppEventDataLocal::AddObjectMoved(MergeBoardIdent board, bool toEmpty) {
  TrySendMissionGameDailyData();
  // At most two entries per board, one for moves to an empty cell and one for the rest.
  auto& entry = MissionGameDailyData.MovedDatas[EnumName(board) + (toEmpty ? "_Empty" : "_Change")];
  entry = {EnumName(board), toEmpty, entry.Count + 1};
}

void AppEventDataLocal::TrySendMissionGameDailyData() {
  using namespace AnalyticsController;
  MissionGameDailyDataLocal& day = MissionGameDailyData;
  DateTime date;
  // Within the same day this returns with the maps untouched. When the day has changed, it also
  // fills in the date that goes with every event below.
  if (!day.TryChangeDay(date)) return;
  for (const auto& [key, merged] : day.MergedDatas) LogEvent_MissionGame_MergedDay(merged, date);
  for (const auto& [key, moved] : day.MovedDatas) LogEvent_MissionGame_MovedDay(moved, date);
  for (const auto& [key, generated] : day.GeneratedDatas) LogEvent_MissionGame_ProductDay(generated, date);
  day.MergedDatas.Clear();
  day.MovedDatas.Clear();
  day.GeneratedDatas.Clear();
}

void AppEventDataLocal::AddLobbyDailyData(LobbyHUDButtonCategory button) {
  TrySendLobbyDailyData();
  ++LobbyDailyData.LobbyHUDButtonClicked[button];
}

void AppEventDataLocal::AddMissionGameDailyData(MissiongameButtonCategory button) {
  using namespace AnalyticsController;
  TrySendLobbyDailyData();
  ++LobbyDailyData.MissionGameButtonClicked[button];
  int& clicks = LobbyDailyData.InventoryClicked;
  // Counting stops at the last milestone, so each of the two events is sent once: press 38 sends
  // the first, press 55 the second, and press 56 returns here.
  if (button != MissiongameButtonCategory::Inventory || clicks >= LastInventoryMilestone) return;
  ++clicks;
  if (clicks == FirstInventoryMilestone) LogAdjustEvent(AdjustToken(AdjustMoment::InventoryPress38));
  if (clicks == LastInventoryMilestone) LogAdjustEvent(AdjustToken(AdjustMoment::InventoryPress55));
}

void AppEventDataLocal::TrySendLobbyDailyData() {
  LobbyDailyDataLocal& clicks = LobbyDailyData;
  DateTime date;
  // Either a new day or two minutes is enough. The minutes are not asked for when the day has
  // already changed.
  if (!clicks.TryChangeDay(date) && !clicks.TryChangeMin(BatchMinutes, date)) return;
  for (const auto& [button, count] : clicks.LobbyHUDButtonClicked) {
    AnalyticsController::LogEvent_Lobby_ButtonClickedMin(button, count, date);
  }
  for (const auto& [button, count] : clicks.MissionGameButtonClicked) {
    AnalyticsController::LogEvent_Missiongame_ButtonClickedMin(button, count, date);
  }
  // `InventoryClicked` stays, since its milestones count presses over the whole life of the
  // profile.
  clicks.LobbyHUDButtonClicked.Clear();
  clicks.MissionGameButtonClicked.Clear();
}

void AppEventDataLocal::AddShopVisitCount() {
  Created(ShopVisitDailyCount).AddDailyCount();
  Created(ShopVisitWeeklyCount).AddWeeklyCount();
}

int AppEventDataLocal::GetShopVisitDailyCount() { return Created(ShopVisitDailyCount).GetDailyCount(); }

int AppEventDataLocal::GetShopVisitWeeklyCount() { return Created(ShopVisitWeeklyCount).GetWeeklyCount(); }

void AppEventDataLocal::AddPlayTime(int seconds) {
  // Adds in 64 bits and then caps, so the sum cannot overflow an int: 5,999,990 + 30 becomes
  // 6,000,000.
  PlayTimeSec = static_cast<int>(std::min(int64_t{PlayTimeSec} + seconds, MaxPlaySeconds));
}

void AppEventDataLocal::AddItemGeneratedCount(ItemType type, int amount) {
  // After the early window the new amount is dropped, but what was gathered within it is still
  // sent. From then on the map is empty and the call does nothing.
  if (!AnalyticsController::IsInEarlyWindow()) return TrySendItemGeneratedCount();
  ItemGeneratedCount[CategoryNameOf(type)] += amount;
  if (IsBatchDue(ItemGeneratedTime)) SendItemGeneratedCountForce();
}

void AppEventDataLocal::AddItemMergedCount(ItemType type, int amount, int webCount) {
  if (!AnalyticsController::IsInEarlyWindow()) return TrySendItemMergedCount();
  ItemMergedCount[CategoryNameOf(type)] += amount;
  ItemMergedWebCount += webCount;
  if (IsBatchDue(ItemMergedTime)) SendItemMergedCountForce();
}

void AppEventDataLocal::TrySendItemGeneratedCount() {
  // Within the early window this does not wait for the two minutes; outside it, only a leftover
  // batch is sent.
  if (AnalyticsController::IsInEarlyWindow() || !ItemGeneratedCount.empty()) SendItemGeneratedCountForce();
}

void AppEventDataLocal::TrySendItemMergedCount() {
  if (AnalyticsController::IsInEarlyWindow() || !ItemMergedCount.empty()) SendItemMergedCountForce();
}

void AppEventDataLocal::SendItemGeneratedCountForce() {
  // Renewed even when the map is empty, so the next batch gets its full two minutes.
  ItemGeneratedTime = AppUtils::GetGameTime();
  if (ItemGeneratedCount.empty()) return;
  AnalyticsController::LogEvent_OBJ_GENERATED_EARLY(ItemGeneratedCount);
  ItemGeneratedCount.Clear();
}

void AppEventDataLocal::SendItemMergedCountForce() {
  ItemMergedTime = AppUtils::GetGameTime();
  // Testing the map is enough: `AddItemMergedCount` raises the web count only together with an
  // entry in the map, and both are cleared together.
  if (ItemMergedCount.empty()) return;
  AnalyticsController::LogEvent_OBJ_MERGED_EARLY(ItemMergedCount, ItemMergedWebCount);
  ItemMergedCount.Clear();
  ItemMergedWebCount = 0;
}

int AppEventDataLocal::GetInterstitialAdsCount() { return Created(InterstitialAdsCountData).GetDailyCount(); }

void AppEventDataLocal::LogInterstitialAdsPlayed() {
  Created(InterstitialAdsCountData).AddDailyCount();
  InterstitialAdsPlayedDate = AppUtils::GetGameTime();
}
