#pragma once

#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/booster_name.h"

class LevelId;
class RegionId;
struct RewardInfo;
struct TaskInfo;
class SubLevelId;

/// Counts and reports what the player does in the cooking mode.
class Controller_Statistics final : public Controller_Unbuilt<Controller_Statistics> {
 public:
  UNBUILT("cooking statistics");
  using Controller_Unbuilt::Controller_Unbuilt;

  /// The product's id; empty before the first.
  std::string LastPurchase() const { return {}; }
  DateTime LastPurchaseDate() const { return {}; }
  DateTime LastRewardedVideoView() const { return {}; }
  /// The product's id of the last purchase that failed; empty for none.
  std::string LastFailedPurchase() const { return {}; }
  DateTime LastFailedPurchaseDate() const { return {}; }
  int SpoonUsage() const { return 0; }
  int GetTotalBoostUsage() const { return 0; }
  float SecondsInGame() const { return 0; }
  /// A global level index.
  int MostRecentLevelStart() const { return -1; }
  void SetMostRecentLevelStart(int /*globalLevelIndex*/) {}

  void OpenWindow_Billboard(int /*count*/, int /*needed*/, const LevelId&) {}
  void OpenWindow_Restaurant(int /*have*/, int /*need*/, const RegionId&) {}
  void RequireUpdate(bool /*isDeprecated*/, bool /*withNotice*/) {}
  void AddToABTest(std::string_view /*test*/, std::string_view /*group*/) {}
  void RemoveFromABTest(std::string_view /*test*/, std::string_view /*group*/) {}
  void SwitchBundles(std::string_view /*eventName*/, bool /*isOn*/) {}

  void RestoreAllLives(int /*spoons*/) {}
  void RewardVideoLivesSelectBuy() {}
  void RewardVideoLivesSelectVideo() {}
  void RewardVideoLivesSelectClose() {}
  void RewardVideoLiveCollect(int /*lives*/) {}
  void LogRewardVideoSeen(std::string_view /*purpose*/) {}
  void GetSinglePackBoosts(std::string_view /*booster*/, int /*count*/) {}
  void GetTutorialBoosts(BoosterName, int /*count*/) {}
  void BuyBoosterSalePack(std::string_view /*pack*/, int /*spoons*/, const RewardInfo&) {}
  void InGameSaleBoostersPackReward(const RewardInfo&) {}
  void DailyReward(const RewardInfo&) {}
  void TaskReward(const RewardInfo&) {}
  void DailyTaskWin(const TaskInfo&, int /*taskLevel*/, const RewardInfo&) {}
  void AchievementProgression(std::string_view /*name*/, int /*value*/, int /*level*/) {}
  void AchievementReward(std::string_view /*name*/, int /*level*/, const RewardInfo&) {}
  void DailyRewardProgression(int /*cycleDay*/, const std::vector<RewardInfo>&) {}
  void GetNewBoosts(BoosterName, int /*count*/) {}
  void GetOneBoost(std::string_view /*booster*/) {}
  void BuyOneBooster(std::string_view /*booster*/, int /*spoons*/) {}
  void BuyBoosterPack(std::string_view /*pack*/, std::string_view /*booster*/, int /*spoons*/) {}

  void GrindLevelSpeedup(std::string_view /*cityName*/, int /*spoons*/) {}
  void RewardVideoForceRestoreCake(int /*minutesLeft*/) {}
  void RewardVideoSpeedUpCake(int /*minutesLeft*/) {}
  void SubLevelStart(const SubLevelId&) {}
  void SubLevelFinish(bool /*win*/, bool /*abandon*/, int /*gold*/, const SubLevelId&, int /*levelTime*/,
                      bool /*extraShift*/) {}
  void LevelRewardSoft(bool /*win*/, bool /*abandon*/, const SubLevelId&, int /*gold*/, int /*levelTime*/) {}
  void LevelRewardReal(const SubLevelId&, int /*spoons*/) {}
  void LevelProgress(const SubLevelId&) {}
  void UseBooster(BoosterName) {}
  void ActivateTimedBooster(BoosterName, int /*seconds*/) {}
  void ProgressStepCustomEvent(int /*globalLevelIndex*/) {}
  void EventWinReal(std::string_view /*eventName*/, int /*spoons*/) {}
  void EventWinBooster(std::string_view /*eventName*/, BoosterName, int /*amount*/) {}
  void UpgradeItem(std::string_view /*name*/, int /*level*/, int /*gold*/, const RegionId&) {}
  void KitchenUpgradeForReal(std::string_view /*name*/, const RegionId&, int /*spoons*/) {}
  void UpgradeFactory(std::string_view /*cityName*/, int /*level*/, int /*spoons*/) {}
  void GetCakes(std::string_view /*cityName*/, int /*factoryLevel*/, int /*cakes*/) {}
  void CakesSpeedup(int /*spoons*/) {}
  void Step_Tutorial(std::string_view /*name*/, int /*step*/) {}
  void EmitPlacement(std::string_view /*placement*/) {}
  void ConcludeTournament(std::string_view /*eventName*/, std::string_view /*groupId*/, std::string_view /*rankGroup*/,
                          int /*rank*/, int /*score*/, const RewardInfo& /*reward*/) {}
  void TournamentMovePlayer(bool /*promoted*/, std::string_view /*oldLeague*/, std::string_view /*newLeague*/) {}
  void TournamentChangeSubleague(bool /*promoted*/, std::string_view /*oldSubleague*/,
                                 std::string_view /*newSubleague*/) {}
  void UpgradableMapEventTokenReceived(std::string_view /*eventName*/, int /*points*/) {}
  void UpgradableMapEventRenovation(std::string_view /*eventName*/, std::string_view /*item*/, int /*points*/) {}
  void UpgradableMapEventRenovationPremium(std::string_view /*eventName*/, std::string_view /*item*/, int /*spoons*/) {}
  void OpenBranch(std::string_view /*cityName*/, int /*startIndex*/, int /*cost*/) {}
  void ScreenshotOpen() {}
  void ShopWindowCloseEvent(std::string_view /*tab*/, std::string_view /*from*/, std::string_view /*purchase*/) {}
  void CloseBankWindow(bool /*madePurchase*/) {}
  void CloseShopWindow(bool /*madePurchase*/) {}
  void CloseBundlesWindow(bool /*madePurchase*/) {}
  void GetStoreBoosts(std::string_view /*pack*/, int /*count*/) {}
  void ContextOfferNotEnoughSpoons(std::string_view /*context*/, std::string_view /*purchase*/) {}
  void ContextOfferWindowHide(std::string_view /*context*/, std::string_view /*result*/) {}
  void EmitSpecificPlacement(std::string_view /*placement*/) {}
  void BillboardRewardReal(const LevelId&, int /*spoons*/) {}
  void HudRefreshConfig() {}
};
REGISTER_STATE_CONTROLLER(Controller_Statistics);
