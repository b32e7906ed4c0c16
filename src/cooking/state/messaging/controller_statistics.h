#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "ids/booster_name.h"
#include "ids/chest_name.h"
#include "ids/scoring_event_types.h"

class LevelId;
struct ProductId;
class RegionId;
struct RewardInfo;
struct TaskInfo;
class SubLevelId;
namespace ChefCard {
struct IngredientRewardState;
}

/// Counts what the player does in the cooking mode, for the segments, offers and support report that read the
/// counts. Its events, with their group data, are checked and built and then go nowhere: the game has no place
/// that receives them.
class Controller_Statistics final : public Controller_State<Controller_Statistics> {
 public:
  static constexpr const char* ContextOfferDeclinedEventName = "context_offer_declined";
  /// Time in game grows in whole steps of this many seconds.
  static constexpr float TimeStepSeconds = 10;

  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void Update() override;
  void Reset() override;

  /// The product's id; empty before the first.
  const std::string& LastPurchase() const { return _state.LastPurchase; }
  void SetLastPurchase(std::string productId) { _state.LastPurchase = std::move(productId); }
  DateTime LastPurchaseDate() const { return _state.LastPurchaseDate; }
  void SetLastPurchaseDate(DateTime date) { _state.LastPurchaseDate = date; }
  DateTime LastRewardedVideoView() const { return _state.LastRewardedVideoView; }
  void SetLastRewardedVideoView(DateTime date) { _state.LastRewardedVideoView = date; }
  /// The product's id of the last purchase that failed; empty for none.
  const std::string& LastFailedPurchase() const { return _state.LastFailedPurchase; }
  DateTime LastFailedPurchaseDate() const { return _state.LastFailedPurchaseDate; }
  void AddLastFailedPurchase(std::string_view productId);
  int SpoonUsage() const { return _state.SpoonUsage; }
  void AddSpoonUsage(int value);
  int GetTotalBoostUsage() const;
  int BoostUsage(BoosterName booster) const;
  uint64_t SecondsInGame() const { return _state.TimeInGame; }
  int TotalAttempts() const { return _state.TotalAttempts; }
  /// By the sub-level's text; a won sub-level has no entry.
  const OrderedMap<std::string, int>& LevelAttempts() const { return _state.LevelAttempts; }
  int PremiumSpentOnUpgrades(const RegionId& region) const;
  int SoftSpentOnUpgrades(const RegionId& region) const;
  /// The levels up to the furthest one that have a recommendation, as text; empty before any progress.
  const std::string& CardsNumber();
  bool IsCheatMode() const;

  // Group data (flags of `StatisticsGroups`). Nothing in cheat mode.
  std::optional<JsonValue> CreateJsonData(uint32_t groups);
  std::optional<JsonValue> CreateEconomyGroupsData(std::string_view spend, std::string_view collect, bool iap);
  std::optional<JsonValue> CreateAbTestGroupsData(std::string_view test, std::string_view group);
  static void AddTransactionData(JsonValue& data, std::string_view spend, std::string_view collect, bool iap);
  static void AddAbTestData(JsonValue& data, std::string_view test, std::string_view group);
  /// The same table under "collect" and "reward".
  static void AddRewardToData(JsonValue& data, const RewardInfo& reward);
  static JsonValue ConvertRewardToJsonData(const RewardInfo& reward);
  void AddSubLevelFinishData(JsonValue& data);
  static void AddBalancesData(JsonValue& data);
  static void AddKitchenData(JsonValue& data);
  static void AddKitchenData(JsonValue& data, const RegionId& region);
  static void AddFlagsData(JsonValue& data);
  static void AddQuestData(JsonValue& data);
  static void AddFoodCourtData(JsonValue& data);
  static void AddExtraContentEventData(JsonValue& data);
  static void AddMarathonData(JsonValue& data);
  static void AddTournamentData(JsonValue& data);
  static void AddBattlePassData(JsonValue& data);
  /// A tournament server's number as the reports give it.
  static std::string ServerNumber(std::string_view serverName);

  /// A global level index.
  int MostRecentLevelStart() const { return _state.MostRecentLevelStart; }
  void SetMostRecentLevelStart(int globalLevelIndex) { _state.MostRecentLevelStart = globalLevelIndex; }

  /// False, and nothing done, while cheats are on. Spaces are allowed through and full stops become underscores;
  /// `value` and `level` are not read.
  bool EmitEvent(std::string_view name, int value, int level, std::string_view details1, std::string_view details2,
                 std::string_view details3, const JsonValue* jsonData = nullptr);
  /// The same with the group data that a `Create...GroupsData` gave; nothing in cheat mode.
  bool EmitEvent(std::string_view name, int value, int level, std::string_view details1, std::string_view details2,
                 std::string_view details3, const std::optional<JsonValue>& jsonData);
  /// An event as it ended: normalised texts and its group data as JSON.
  struct EmittedEvent {
    std::string Name, Details1, Details2, Details3, Json;
  };
  /// The last events that got through, oldest first; kept only so that a test can see what one action reported.
  const std::vector<EmittedEvent>& RecentEvents() const { return _recentEvents; }
  const EmittedEvent& LastEvent() const;
  const std::string& LastEventJson() const { return LastEvent().Json; }
  static bool ValidateParam(std::string_view text);
  static bool ValidateParams(std::string_view name, std::string_view details1, std::string_view details2,
                             std::string_view details3);
  static std::string ConvertParam(std::string_view text);

  // Placements: a specific one holds the common ones back until it is released.
  void EmitPlacement(std::string_view basePlacement);
  std::string TryReplacePlacement(std::string_view originPlacement);
  /// One shot: the next emission of `originPlacement` is `replacePlacement` instead.
  void ReplacePlacementNextTime(std::string_view originPlacement, std::string_view replacePlacement);
  std::function<void()> ScheduleSpecificPlacement(std::string_view placement);
  void EmitSpecificPlacement(std::string_view placement);
  void EmitSpecificPlacementNow(std::string_view placement);
  void SetSuppressPlacement(bool suppress);
  bool IgnoreCommonPlacements() const { return _ignoreCommonPlacements; }
  const std::string& NextSpecificPlacement() const { return _nextSpecPlacement; }
  /// The last placements emitted, oldest first, as they went out; kept, as the events are, for a test to read.
  const std::vector<std::string>& RecentPlacements() const { return _recentPlacements; }

  void OpenWindow_Billboard(int count, int needed, const LevelId&);
  void OpenWindow_Restaurant(int have, int need, const RegionId&);
  void RequireUpdate(bool isDeprecated, bool withNotice);
  void TournamentChangeAvatar(std::string_view from, std::string_view to);
  void AddToABTest(std::string_view test, std::string_view group);
  void RemoveFromABTest(std::string_view test, std::string_view group);
  void SwitchBundles(std::string_view eventName, bool isOn);

  void RestoreAllLives(int spoons);
  void RequestLive(bool fromFriend, int count);
  void SocialRequestLive();
  void SendLive(bool fromFriend);
  void SocialSendLive();
  void CollectLive(bool fromFriend);
  void SocialReceiveLive();
  void RewardVideoLivesSelectBuy();
  void RewardVideoLivesSelectVideo();
  void RewardVideoLivesSelectClose();
  void RewardVideoLiveCollect(int lives);
  void LogRewardVideoSeen(std::string_view /*purpose*/) {}
  void GetSinglePackBoosts(std::string_view booster, int count);
  void GetTutorialBoosts(BoosterName, int count);
  void BuyBoosterSalePack(std::string_view pack, int spoons, const RewardInfo&);
  /// A reward reported as its spoons, its coins and each of its boosters, at `location`.
  void PremiumCurrencyCollectReward(const RewardInfo& reward, std::string_view location, bool iap);
  void TaskReward(const RewardInfo& reward) { PremiumCurrencyCollectReward(reward, "daily_quest", false); }
  void DailyReward(const RewardInfo& reward) { PremiumCurrencyCollectReward(reward, "daily_reward", false); }
  void QuarnetReward(const RewardInfo& reward) { PremiumCurrencyCollectReward(reward, "quarnet", false); }
  void WelcomeBackReward(const RewardInfo& reward) {
    PremiumCurrencyCollectReward(reward, "welcome_back_reward", false);
  }
  void AdventCalendarReward(const RewardInfo& reward) {
    PremiumCurrencyCollectReward(reward, "advent_calendar_reward", false);
  }
  void InGameSaleBoostersPackReward(const RewardInfo& reward) {
    PremiumCurrencyCollectReward(reward, "in_game_sale_pack", false);
  }
  void AdventCalendarRewardProgression(int day, const RewardInfo& reward);
  void MarathonReal(std::string_view eventName, bool win, int spoons);
  void MarathonBooster(std::string_view eventName, bool win, BoosterName booster, int count);
  void CharityEventReal(std::string_view eventName, int spoons);
  void CharityEventBooster(std::string_view eventName, BoosterName booster, int count);
  void StoreSpoonCollect(int spoons);
  /// A store purchase went through; nothing for a product that no purchase describes.
  void PurchaseReal(const ProductId& productId);
  void PurchaseBoosts(std::string_view booster, int count, std::string_view purchaseName);
  void RewardVideoWinSelectVideo();
  void RewardVideoWinSelectContinue();
  void RewardVideoWinSoft(const SubLevelId& subLevel, int gold);
  void RvSecondChancePossibleCollect(const SubLevelId& subLevel);
  void RvSecondChanceSpend(const SubLevelId& subLevel);
  /// All four texts come from the lose window's offer.
  void LoseSelectBooster(std::string_view type, std::string_view selection, std::string_view left,
                         std::string_view right);
  /// `selected` is `ContextOfferDeclinedEventName` when nothing was bought.
  void ContextOfferWindowHide(std::string_view offerType, std::string_view selected);
  void CloseWindow_Pause();
  void DailyTaskWin(const TaskInfo&, int taskLevel, const RewardInfo&);
  void AchievementProgression(std::string_view name, int value, int level);
  void AchievementReward(std::string_view name, int level, const RewardInfo&);
  void DailyRewardProgression(int cycleDay, const std::vector<RewardInfo>&);
  void GetNewBoosts(BoosterName, int count);
  void GetOneBoost(std::string_view booster);
  void BuyOneBooster(std::string_view booster, int spoons);
  void BuyBoosterPack(std::string_view pack, std::string_view booster, int spoons);

  void GrindLevelSpeedup(std::string_view cityName, int spoons);
  void RewardVideoForceRestoreCake(int minutesLeft);
  void RewardVideoSpeedUpCake(int minutesLeft);
  /// One more attempt, saved at once.
  void SubLevelStart(const SubLevelId& subLevelId);
  /// A win clears the sub-level's attempts.
  void SubLevelFinish(bool win, bool abandon, int gold, const SubLevelId& subLevelId, int levelTime, bool extraShift);
  void LevelRewardSoft(bool win, bool abandon, const SubLevelId&, int gold, int levelTime);
  void LevelRewardReal(const SubLevelId&, int spoons);
  void LevelProgress(const SubLevelId&);
  /// Counted and saved at once, so a quit straight after still has it.
  void UseBooster(BoosterName booster);
  void ActivateTimedBooster(BoosterName, int seconds);
  void ProgressStepCustomEvent(int /*globalLevelIndex*/) {}
  void EventWinReal(std::string_view eventName, int spoons);
  void EventWinBooster(std::string_view eventName, BoosterName, int amount);
  void UpgradeItem(std::string_view name, int level, int gold, const RegionId& region);
  void KitchenUpgradeForReal(std::string_view name, const RegionId& region, int spoons);
  void UpgradeFactory(std::string_view cityName, int level, int spoons);
  void GetCakes(std::string_view cityName, int factoryLevel, int cakes);
  void CakesSpeedup(int spoons);
  void Step_Tutorial(std::string_view name, int step);
  void ConcludeTournament(std::string_view eventName, std::string_view groupId, std::string_view rankGroup, int rank,
                          int score, const RewardInfo& reward);
  void TournamentMovePlayer(bool promoted, std::string_view oldLeague, std::string_view newLeague);
  // The clan's reports name the player's clan.
  void ClansCreateRemove(std::string_view clanId);
  void ClansJoinLeave(std::string_view clanId);
  void ClansKickPlayer(std::string_view clanId);
  void ClansHelpRequest(std::string_view clanId);
  void ClansHelpFill(std::string_view clanId);
  void ClansHelpCollect(std::string_view clanId);
  void TournamentChangeSubleague(bool promoted, std::string_view oldSubleague, std::string_view newSubleague);
  void UpgradableMapEventTokenReceived(std::string_view eventName, int points);
  void UpgradableMapEventRenovation(std::string_view eventName, std::string_view item, int points);
  void UpgradableMapEventRenovationPremium(std::string_view eventName, std::string_view item, int spoons);
  void OpenBranch(std::string_view cityName, int startIndex, int cost);
  void ScreenshotOpen();
  void ShopWindowCloseEvent(std::string_view tab, std::string_view from, std::string_view purchase);
  void CloseBankWindow(bool madePurchase);
  void CloseShopWindow(bool madePurchase);
  void CloseBundlesWindow(bool madePurchase);
  void GetStoreBoosts(std::string_view pack, int count);
  void ContextOfferNotEnoughSpoons(std::string_view context, std::string_view purchase);
  void BillboardRewardReal(const LevelId&, int spoons);
  void UseCake();
  void BuyBattlePass();
  void ObtainReward_Battle_Pass(const RewardInfo& reward);
  void UnlockReward_Battle_Passs();
  void ChestsApplyShards(ChestName chest, std::string_view eventName, float amount);
  void ChestsSpendShards(ChestName chest, int target);
  void ChestsSpendReward(ChestName chest, const RewardInfo& reward) {
    PremiumCurrencyCollectReward(reward, EnumName(chest), false);
  }
  void HudRefreshConfig();

  /// The friend's help after a loss: more time on a timed sub-level, else one more customer.
  void UseFriendBooster(bool hasTimer);
  void OfferwallRewardReal(int spoons);
  void RegionCompleteReal(const RegionId& region, int spoons);
  void RegionCompleteBooster(const RegionId& region, std::string_view booster, int count);
  void ObtainBattlePassToken(BattlePass::ScoringEventType type, int amount);
  void ChefCardReal(std::string_view card, int spoons, std::string_view ingredient);
  void ChefCardBooster(std::string_view card, std::string_view booster, int amount, std::string_view ingredient);
  void ChefCardScoreCollect(const ChefCard::IngredientRewardState& drop);
  /// `ingredient` is "final" once the whole dish is unlocked.
  void ChefCardPrizeUnlock(int number, std::string_view ingredient);
  void ClansTournamentPostScores();
  void ClansTournamentEnd(std::string_view tournamentName);
  /// `type` is the letter of the event's level kind, empty for the road's own levels.
  void SocialShareEvent(std::string_view type, std::string_view eventName);
  void SocialShareCafe(std::string_view cityName, int regionIndex);
  void FbLikeButtonEvent();
  void ScreenshotSave();

 private:
  struct State {
    uint64_t TimeInGame = 0;
    int TotalAttempts = 0;
    int MostRecentLevelStart = -1;
    std::string LastPurchase;
    DateTime LastPurchaseDate;
    std::string LastFailedPurchase;
    DateTime LastFailedPurchaseDate;
    DateTime LastRewardedVideoView;
    OrderedMap<std::string, int> PremiumSpentOnUpgrades;
    OrderedMap<std::string, int> SoftSpentOnUpgrades;
    OrderedMap<std::string, int> LevelAttempts;
    int SpoonUsage = 0;
    OrderedMap<std::string, int> BoostUsage;
  };

  void SaveNow();
  /// A daily task's kind as the reports name it; the quest table adds its city, visitor or food.
  static std::string TaskTypeText(const TaskInfo& task, bool withDetails);
  void EmitClanEvent(std::string_view details1, std::string_view details2, std::string_view details3, uint32_t groups,
                     std::string_view name = {});
  void EmitSpecificPlacementWhenReady(const std::string& placement);
  void RememberPlacement(std::string placement);
  void CheckPlacementSuppression();
  void SetSuppressPlacementInternal(bool suppress);
  void TryEmitAwaitingPlacement();

  float _secondsTimer = 0;
  State _state;
  bool _suppressPlacements = false;
  bool _ignoreCommonPlacements = false;
  std::string _nextSpecPlacement;
  std::map<std::string, std::string, std::less<>> _placementReplaces;
  int _cardsNum = 0;
  std::string _cardsNumStr;
  std::vector<EmittedEvent> _recentEvents;
  std::vector<std::string> _recentPlacements;
};
