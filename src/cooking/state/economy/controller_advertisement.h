#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "cooking/state/config/segment_configs.h"
#include "cooking/state/core/controller_state.h"

/// The cooking side's advert placements: the player's advert segment, its daily limits, and whether a rewarded
/// advert is ready. The cooking side plays no advert of its own; its windows play the lobby's rewarded adverts.
struct BrainCloudLoginSuccess;
struct GoToMap;
struct IronSourceInitialize;
struct Replay_InstantReplay;

class Controller_Advertisement final : public Controller_State<Controller_Advertisement> {
 public:
  static constexpr std::string_view RestoreLiveAd = "restore_life";
  static constexpr std::string_view DoubleWinAd = "double_win";
  static constexpr std::string_view CupcakeCooldownAd = "cupcake_cooldown";
  static constexpr std::string_view GrindLevelCooldownAd = "bonus_cooldown";
  static constexpr std::string_view OfferwallStoreWindowSpoonsTab = "TestOfferwallStoreWindowSpoonsTab";
  static constexpr std::string_view OfferwallStoreWindowCurrencyTab = "TestOfferwallStoreWindowCurrencyTab";
  static constexpr std::string_view OfferwallWindow_Buy_Spoons = "TestOfferwallWindow_Buy_Spoons";
  static constexpr std::string_view Coins = "store_tab";
  static constexpr std::string_view Spoons = "spoons_for_video";
  static constexpr std::string_view RVSecondChance = "RV_dier_jihui";
  static constexpr std::string_view InterstitialEoL = "Interstitial_end_of_level";
  static constexpr std::string_view ChestTickets = "store_tickets";

  /// Adverts of one placement counted on one day.
  struct Limit {
    int Day = 0;
    int Count = 0;
  };

  using Controller_State::Controller_State;

  void Init() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void TryRefreshConfig() override;
  void Reset() override;

  /// The cooking side's own adverts are never shown.
  bool CanShowAd(std::string_view /*placement*/) const { return false; }
  bool CanShowInterstitial(std::string_view /*placement*/) const { return false; }
  /// Whether the lobby's advert controller has a rewarded advert loaded.
  bool CanShowRewardAd() const;
  bool CanShowOfferwall(std::string_view placement) const;
  /// Opens the device's offer wall. A completed offer pays for the offer wall's product, which the store delivers like
  /// one bought with points; `Tapjoy_RewardReceived` follows once it waits for its window.
  void ShowOfferwall();
  /// Whether the purchase that just arrived is an offer's reward; asking clears it.
  bool TakeOfferwallReward() { return std::exchange(_offerwallRewardExpected, false); }
  /// The placement is listed for the player's segment and within today's limit.
  bool CheckPlacement(std::string_view placement) const;
  std::optional<PlayerSegmentsConfig::PlacingInfo> TryGetPlacementInfo(std::string_view placement) const;
  /// Below 0 is unlimited, 0 is never.
  bool CheckLimit(std::string_view placement, int limit) const;
  /// Counts one advert of the placement for today.
  void UpdateLimits(std::string_view placement);

  /// Pauses the game and keeps the attempt; nothing reaches it, since `CanShowAd` refuses every placement.
  void PlayVideoAd(std::string_view placement, Action<bool> onFinish);
  void PlayInterstitialAd(std::string_view placement, Action<bool> onFinish);
  /// Kept for the crash reports of this run.
  const std::vector<std::string>& AdShowAttemptsInCurrentSession() const { return _attempts; }
  const PlayerSegmentsConfig::SegmentInfo* GetCurSegmentInfo() const;
  /// Measures the player again: the segment otherwise moves only with a refresh of the configs or a login.
  void GetSegmentsInfo() { _curSegment = GetCurSegment(); }

 private:
  int Today() const;
  void InitSegments();
  void OnLogin(const BrainCloudLoginSuccess& e);
  void OnGoToMap(const GoToMap&) { TryShowEndOfLevelInterstitial(); }
  void OnInstantReplay(const Replay_InstantReplay&) { TryShowEndOfLevelInterstitial(); }
  /// The cooking side shows no advert of its own, so a ready network changes nothing here.
  void OnIronSourceInitialize(const IronSourceInitialize&) {}
  /// A level left or played again is where an interstitial would go; `CanShowInterstitial` refuses every one.
  void TryShowEndOfLevelInterstitial();
  std::optional<size_t> GetCurSegment() const;

  OrderedMap<std::string, Limit> _limits;
  std::shared_ptr<const PlayerSegmentsConfig> _config;
  std::optional<size_t> _curSegment;
  std::vector<std::string> _attempts;
  /// Empty until a login tells it.
  std::string _countryCode;
  bool _listening = false;
  bool _isOfferwallOpen = false;
  bool _offerwallRewardExpected = false;
};
