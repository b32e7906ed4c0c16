#include <gtest/gtest.h>

#include "boot/consent/user_messaging_platform_manager.h"
#include "cooking/state/core/configs.h"
#include "engine/localization/localization.h"
#include "lobby/shop/ads/ads_controller.h"
#include "lobby/shop/ads/ads_manager.h"
#include "lobby/shop/ads/base_ads_manager.h"
#include "platform/advert_kit.h"
#include "platform/device.h"
#include "support/engine_test.h"

namespace {

using Kind = AdvertKit::Kind;
using AnalyticsController::RewardAdsType;

/// The desktop kit, with a card that the test closes, and the toasts it shows.
class AdvertsTest : public EngineTest {
 protected:
  AdvertsTest() {
    Kit().AdvertRequested.Add(this, [this](Kind, const std::function<void(bool)>& closed) { _closeCard = closed; });
    Kit().ConsentFormRequested.Add(this, [this](const std::function<void()>& dismissed) { _dismissForm = dismissed; });
    Device::Current().ToastRequested.Add(this, [this](const std::string& text) { _toasts.push_back(text); });
  }

  static AdvertKit& Kit() { return AdvertKit::Current(); }
  static AdsManager& Manager() { return AdsManager::Instance(); }
  /// Shows a rewarded advert; the result lands in `_result`.
  bool Show() {
    return AdsController::ShowRewardAd({this, [this](bool watched) { _result = watched; }}, RewardAdsType::Gold);
  }

  std::function<void(bool)> _closeCard;
  std::function<void()> _dismissForm;
  std::vector<std::string> _toasts;
  std::optional<bool> _result;
};

TEST_F(AdvertsTest, AWatchedAdvertRewardsOnTheNextFrameAndIsReplaced) {
  AdsController::CheckInit();
  EXPECT_TRUE(AdsController::IsLoadedReward());
  EXPECT_TRUE(AdsController::IsLoadedInterstitial());
  EXPECT_EQ(Manager().PoolSize(Kind::Rewarded), AdsManager::AdsCount);

  ASSERT_TRUE(Show());
  ASSERT_TRUE(_closeCard);
  _closeCard(true);
  EXPECT_FALSE(_result) << "a network answers on the next frame";
  RunFrames(2);
  EXPECT_EQ(_result, true);
  EXPECT_EQ(Manager().PoolSize(Kind::Rewarded), AdsManager::AdsCount);
  EXPECT_TRUE(_toasts.empty());
}

TEST_F(AdvertsTest, WithoutAdvertsTheCallerHearsFalseAtOnceAndThePlayerIsTold) {
  Kit().Configure(false, false);
  AdsController::CheckInit();
  EXPECT_FALSE(AdsController::IsLoadedReward());
  EXPECT_FALSE(Show());
  EXPECT_EQ(_result, false);
  ASSERT_EQ(_toasts.size(), 1u);
  EXPECT_EQ(_toasts[0], Localization::Find("Toast_text_adnotready"));
  EXPECT_FALSE(_closeCard);

  bool shown = true;
  EXPECT_FALSE(AdsController::ShowInterstitialAd({this, [&shown](bool value) { shown = value; }}));
  EXPECT_FALSE(shown);
  EXPECT_EQ(_toasts.size(), 1u) << "an interstitial that is not ready is refused quietly";
}

// Adverts that failed to load used to stay in the pool for good, so three failures ended adverts for the session.
TEST_F(AdvertsTest, AdvertsThatFailedToLoadAreReplacedAtTheNextRequest) {
  Kit().Configure(false, false);
  AdsController::CheckInit();
  EXPECT_FALSE(Show());

  Kit().Configure(true, false);
  _result.reset();
  ASSERT_TRUE(Show());
  _closeCard(true);
  RunFrames(2);
  EXPECT_EQ(_result, true);
}

/// Counts the adverts that the manager asks for.
class CountingKit final : public AdvertKit {
 public:
  void Load(Kind kind, const std::function<void(bool)>& done) override {
    ++Loads;
    AdvertKit::Load(kind, done);
  }
  int Loads = 0;
};

TEST_F(AdvertsTest, AnAdvertLeftUnshownGrowsStaleAndIsReplaced) {
  CountingKit& kit = AdvertKit::Install(std::make_unique<CountingKit>());
  kit.AdvertRequested.Add(this, [this](Kind, const std::function<void(bool)>& closed) { _closeCard = closed; });
  AdsController::CheckInit();
  EXPECT_EQ(kit.Loads, 2 * AdsManager::AdsCount);

  RunScript("skip 49m");
  Manager().CheckAds(Kind::Rewarded);
  EXPECT_EQ(kit.Loads, 2 * AdsManager::AdsCount);
  RunScript("skip 2m");
  Manager().CheckAds(Kind::Rewarded);
  EXPECT_EQ(kit.Loads, 3 * AdsManager::AdsCount);
  EXPECT_TRUE(Show());
}

TEST_F(AdvertsTest, AnAdvertClosedEarlyEarnsNothing) {
  AdsController::CheckInit();
  ASSERT_TRUE(Show());
  _closeCard(false);
  RunFrames(2);
  EXPECT_EQ(_result, false);
}

// The consent information arrives at the start, before the advert manager may ask: the form used to wait for an
// answer that had already come, and never showed.
TEST_F(AdvertsTest, ARequiredConsentShowsItsFormOnceAskingIsAllowedAndStartsTheAdvertsWhenGiven) {
  Kit().Configure(true, true);
  UserMessagingPlatformManager::Start();
  EXPECT_FALSE(_dismissForm) << "not before the advert manager allows it";

  AdsController::CheckInit();
  EXPECT_FALSE(Manager().IsInit());
  EXPECT_FALSE(AdsController::IsLoadedReward());
  ASSERT_TRUE(_dismissForm);

  // Closed without an answer, it shows again.
  std::exchange(_dismissForm, {})();
  ASSERT_TRUE(_dismissForm);

  Kit().SetConsentObtained();
  std::exchange(_dismissForm, {})();
  EXPECT_FALSE(_dismissForm);
  RunSeconds(1.5);
  EXPECT_TRUE(Manager().IsInit());
  EXPECT_TRUE(AdsController::IsLoadedReward());
}

TEST_F(AdvertsTest, WithoutAConsentSettingNoFormShows) {
  UserMessagingPlatformManager::Start();
  AdsController::CheckInit();
  EXPECT_TRUE(Manager().IsInit());
  EXPECT_FALSE(_dismissForm);
}

TEST_F(AdvertsTest, WithoutANetworkEveryAdvertIsWatchedAndTheAnswerComesOnTheNextFrame) {
  AdsController::InstallManager(std::make_unique<FakeAdsManager>());
  AdsController::CheckInit();
  EXPECT_TRUE(AdsController::IsLoadedReward());
  EXPECT_TRUE(AdsController::IsLoadedInterstitial());

  const Task<bool> reward = AdsController::AsyncShowRewardAd(RewardAdsType::Gold);
  EXPECT_FALSE(reward.IsCompleted()) << "the answer waits for the next frame";
  RunFrames(2);
  ASSERT_TRUE(reward.IsCompleted());
  EXPECT_TRUE(reward.Result());
  const Task<bool> interstitial = AdsController::AsyncShowInterstitialAd();
  RunFrames(2);
  ASSERT_TRUE(interstitial.IsCompleted());
  EXPECT_TRUE(interstitial.Result());
  EXPECT_FALSE(_closeCard) << "the device's kit is never asked";
  EXPECT_TRUE(_toasts.empty());
}

TEST_F(AdvertsTest, TheTestersToolsActOnlyBehindTheDebugGate) {
  CountingKit& kit = AdvertKit::Install(std::make_unique<CountingKit>());
  AdsController::CheckInit();
  const int loads = kit.Loads;
  for (const bool gate : {false, true}) {
    Configs::Current().EnableDebugGUI = gate;
    AdsController::ShowAdsDebugView();
    AdsController::ChangeAdsUnitId(false);
    EXPECT_EQ(_toasts.size(), gate ? 1u : 0u) << gate;
    EXPECT_EQ(Manager().IsProdUnits(), !gate) << gate;
    EXPECT_EQ(kit.Loads, loads + (gate ? 2 * AdsManager::AdsCount : 0)) << "test adverts replace the loaded ones";
  }
  EXPECT_EQ(_toasts[0], "Adverts (production): rewarded 3/3, interstitial 3/3 ready");
  Configs::Current().EnableDebugGUI = false;
}

}  // namespace
