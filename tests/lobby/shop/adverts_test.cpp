/*
 * Drives adverts from the request in AdsController, through the manager and its loaded pool or a
 * single network slot, to the device's AdvertKit and back to the caller. In most tests no card is
 * drawn: the fixture keeps the close callback that the kit hands out, the test calls it, and the
 * answer arrives once frames have run. CheckInit has to come before a request, as it fills the
 * pool. Analytics calls are recorded by a fake and compared as text, order included. The last
 * fixture leaves the kit's request event alone, so the real card appears and its effect on the
 * sound can be measured.
 */
#include <gtest/gtest.h>

#include <optional>

#include "analytics/analytics_controller.h"
#include "analytics/hub.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "economy/adverts/ads_controller.h"
#include "economy/adverts/ads_data.h"
#include "economy/adverts/ads_manager.h"
#include "economy/adverts/base_ads_manager.h"
#include "economy/adverts/user_messaging_platform_manager.h"
#include "engine/audio/audio.h"
#include "engine/localization/localization.h"
#include "engine/scene/application.h"
#include "events/app_events.h"
#include "framework/events/event_manager.h"
#include "platform/advert_kit.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "support/engine_test.h"
#include "support/fake_analytics.h"

namespace {

using Kind = AdvertKit::Kind;
using AnalyticsController::RewardAdsType;

/// The desktop kit, with a card that the test closes, and the toasts it shows.
class AdvertsTest : public EngineTest {
 protected:
  // The handlers ignore the kind, so one member serves rewarded and interstitial adverts alike.
  // They belong to the kit that is current now: a test that installs another kit must subscribe
  // again.
  AdvertsTest() {
    Kit().AdvertRequested.Add(this, [this](Kind, const std::function<void(bool)>& closed) { _closeCard = closed; });
    Kit().ConsentFormRequested.Add(this, [this](const std::function<void()>& dismissed) { _dismissForm = dismissed; });
    Device::Current().ToastRequested.Add(this, [this](const std::string& text) { _toasts.push_back(text); });
  }

  static AdvertKit& Kit() { return AdvertKit::Current(); }
  static AdsManager& Manager() { return AdsManager::Instance(); }
  /// Shows a rewarded advert; the result lands in `_result`.
  bool Show() {
    // The return value says whether an advert was started; whether it was watched arrives
    // separately through the callback.
    return AdsController::ShowRewardAd({this, [this](bool watched) { _result = watched; }}, RewardAdsType::Gold);
  }

  // Overwritten by each request that reaches the kit, and empty until one does, so tests clear it
  // to prove that no further card was asked for.
  std::function<void(bool)> _closeCard;
  std::function<void()> _dismissForm;
  std::vector<std::string> _toasts;
  // Empty means that the caller has not been answered, which is different from being answered
  // false.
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
  // On an optional this checks that no value is there yet, not that the value is false.
  EXPECT_FALSE(_result) << "a network answers on the next frame";
  RunFrames(2);
  EXPECT_EQ(_result, true);
  // The advert just shown has left the pool, so a full pool means that another took its place.
  EXPECT_EQ(Manager().PoolSize(Kind::Rewarded), AdsManager::AdsCount);
  EXPECT_TRUE(_toasts.empty());
}

TEST_F(AdvertsTest, WithoutAdvertsTheCallerHearsFalseAtOnceAndThePlayerIsTold) {
  // The first flag says whether the kit has adverts to give, the second whether consent must be
  // asked for.
  Kit().Configure(false, false);
  AdsController::CheckInit();
  EXPECT_FALSE(AdsController::IsLoadedReward());
  EXPECT_FALSE(Show());
  EXPECT_EQ(_result, false);
  ASSERT_EQ(_toasts.size(), 1u);
  EXPECT_EQ(_toasts[0], Localization::Find("Toast_text_adnotready"));
  EXPECT_FALSE(_closeCard);

  // Starts as true so that the false below can only come from the callback, which must therefore
  // run before the call returns.
  bool shown = true;
  EXPECT_FALSE(AdsController::ShowInterstitialAd({this, [&shown](bool value) { shown = value; }}));
  EXPECT_FALSE(shown);
  EXPECT_EQ(_toasts.size(), 1u) << "an interstitial that is not ready is refused quietly";
}

// Adverts that failed to load used to stay in the pool for good, so three failures ended adverts for the session.
TEST_F(AdvertsTest, AdvertsThatFailedToLoadAreReplacedAtTheNextRequest) {
  std::make_shared<UserData>()->Init();
  // The fake goes in before the controller starts, and the check is then finished as available, so
  // that the failed loads further down are recorded.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  Kit().Configure(false, false);
  AdsController::CheckInit();
  EXPECT_FALSE(Show());
  const auto failed =
      std::ranges::find_if(analytics.Calls, [](const auto& c) { return c.Name == "ad_failed_to_load"; });
  ASSERT_NE(failed, analytics.Calls.end()) << "each failed load is logged";
  EXPECT_EQ(failed->Values.At("className").ToString(), "InHouseAdapter");
  EXPECT_EQ(failed->Values.At("errMsg").ToString(), "no advert available");

  // The pool still holds the failed adverts here. CheckInit is not called again, so the request
  // itself has to replace them and find one ready.
  Kit().Configure(true, false);
  // The refused request left false here; clearing it makes the later true a fresh answer.
  _result.reset();
  ASSERT_TRUE(Show());
  _closeCard(true);
  RunFrames(2);
  EXPECT_EQ(_result, true);
}

/// Counts the adverts that the manager asks for.
class CountingKit final : public AdvertKit {
 public:
  // Counted before it is passed on, so a load that fails counts as well.
  void Load(Kind kind, const std::function<void(bool)>& done) override {
    ++Loads;
    AdvertKit::Load(kind, done);
  }
  int Loads = 0;
};

TEST_F(AdvertsTest, AnAdvertLeftUnshownGrowsStaleAndIsReplaced) {
  CountingKit& kit = AdvertKit::Install(std::make_unique<CountingKit>());
  // The fixture's handler is attached to the kit that was just replaced; without this one
  // _closeCard would stay empty.
  kit.AdvertRequested.Add(this, [this](Kind, const std::function<void(bool)>& closed) { _closeCard = closed; });
  AdsController::CheckInit();
  // One full pool for each of the two kinds.
  EXPECT_EQ(kit.Loads, 2 * AdsManager::AdsCount);

  // The age limit is bracketed: at 49 minutes nothing is loaded again, at 51 the pool is. Only the
  // rewarded kind is checked, so the count grows by one AdsCount, from two to three, and not by
  // two.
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
  // The caller is still answered: false is expected, not an empty value.
  EXPECT_EQ(_result, false);
}

// Each caller hears exactly once: a second request while an advert of its kind is on show is refused at once, and
// the first still hears its own answer.
// An advert that cannot start is reported as not ready after its caller has heard; a watched one in its order: the
// request, the advert shown, the step, the reward and its completion.
TEST_F(AdvertsTest, AnAdvertIsReportedInItsOrderAndOneNotReadyAsSuch) {
  std::make_shared<UserData>()->Init();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Turns the calls recorded since its last use into one line. Taking the list out with exchange
  // empties it for the next use, and the loop keeps the taken list alive until it ends. The
  // service is tested apart from the name, so a call to Adjust adds its word whatever it is
  // called.
  const auto names = [&] {
    std::string found;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "advertisement" || call.Name == "complete_ad")
        found += call.Name + " " + call.Values.At("adsType").ToString() + "; ";
      if (call.Name == "REWARD_AD_WATCHING_STARTED") found += call.Values.At("STEP").ToString() + "; ";
      if (call.Service == AnalyticsService::Adjust) found += "adjust; ";
    }
    return found;
  };
  // Throws away what the start-up recorded, so that the next line holds the request alone.
  names();
  EXPECT_FALSE(Show()) << "nothing is loaded yet";
  EXPECT_EQ(_result, false);
  // Nothing goes to Adjust for an advert that never started.
  EXPECT_EQ(names(), "advertisement Gold; AD Start; AD Not Ready; ");

  AdsController::CheckInit();
  _result.reset();
  ASSERT_TRUE(Show());
  _closeCard(true);
  RunFrames(2);
  EXPECT_EQ(_result, true);
  EXPECT_EQ(names(), "advertisement Gold; adjust; AD Start; adjust; complete_ad Gold; ");
}

// Each advert's close is told to the attribution service by its kind; an interstitial's close is also logged with the
// network that served it.
TEST_F(AdvertsTest, AnAdvertsCloseIsToldByItsKind) {
  std::make_shared<UserData>()->Init();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  AdsController::CheckInit();
  // Keeps only the three close reports and empties the record, so each expectation covers one
  // advert.
  const auto closes = [&] {
    std::string found;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "rv_finish" || call.Name == "it_finish") found += call.Name + "; ";
      if (call.Name == "ad_closed") found += "ad_closed " + call.Values.At("adapterClsName").ToString() + "; ";
    }
    return found;
  };
  closes();
  ASSERT_TRUE(Show());
  _closeCard(true);
  RunFrames(2);
  // A rewarded close leaves no ad_closed entry; only the interstitial below does.
  EXPECT_EQ(closes(), "rv_finish; ");
  ASSERT_TRUE(AdsController::ShowInterstitialAd({this, [](bool) {}}));
  // The interstitial's request has replaced the rewarded advert's callback in this member.
  _closeCard(true);
  RunFrames(2);
  EXPECT_EQ(closes(), "ad_closed InHouseAdapter; it_finish; ");
}

TEST_F(AdvertsTest, ASecondRequestWhileOneIsOnShowIsRefusedAndTheFirstStillHears) {
  AdsController::CheckInit();
  ASSERT_TRUE(Show());
  // The first card's callback is kept aside and the member cleared, so that a second card would
  // show itself by filling it again.
  const std::function<void(bool)> closeFirst = _closeCard;
  _closeCard = nullptr;
  int secondAnswers = 0;
  std::optional<bool> second;
  // Asks for Gem while a Gold advert is showing: the refusal goes by the kind of advert, not by
  // what it pays.
  EXPECT_FALSE(AdsController::ShowRewardAd({this,
                                            [&](bool watched) {
                                              ++secondAnswers;
                                              second = watched;
                                            }},
                                           RewardAdsType::Gem));
  EXPECT_EQ(second, false);
  EXPECT_FALSE(_closeCard) << "no second card was drawn";
  closeFirst(true);
  RunFrames(2);
  EXPECT_EQ(_result, true);
  // Checked after the first advert has closed, so the refused caller must not hear that advert's
  // result as a second answer.
  EXPECT_EQ(secondAnswers, 1);

  _result.reset();
  ASSERT_TRUE(Show()) << "once answered, the next request is shown";
  _closeCard(false);
  RunFrames(2);
  EXPECT_EQ(_result, false);

  const Task<bool> first = AdsController::AsyncShowInterstitialAd();
  const Task<bool> refused = AdsController::AsyncShowInterstitialAd();
  // A refused request gives back a task that is already finished, while the first task stays open
  // until its card closes.
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_FALSE(refused.Result());
  _closeCard(true);
  RunFrames(2);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_TRUE(first.Result());
}

TEST_F(AdvertsTest, AnAdvertThatCanNoLongerBeShownIsReportedAndEarnsNothing) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AdsController::CheckInit();
  ASSERT_TRUE(AdsController::IsLoadedReward());
  ASSERT_TRUE(Show());
  _closeCard(true);
  RunFrames(2);
  analytics.Calls.clear();

  // Switched off only after the pool was filled again, so the adverts count as loaded but the kit
  // can no longer show them.
  Kit().Configure(false, false);
  _closeCard = nullptr;
  Show();
  RunFrames(2);
  // The first advert left true here and nothing reset it, so false proves that the second request
  // was answered.
  EXPECT_EQ(_result, false);
  EXPECT_FALSE(_closeCard) << "no card was drawn";
  std::vector<std::string> failures;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name == "ad_failed_to_show") failures.push_back(call.Values.At("errMsg").ToString());
  }
  // Comparing the whole list also catches a failure that is reported twice.
  EXPECT_EQ(failures, std::vector<std::string>{"the advert cannot be shown"});
}

// The consent information arrives at the start, before the advert manager may ask: the form used to wait for an
// answer that had already come, and never showed.
TEST_F(AdvertsTest, ARequiredConsentShowsItsFormOnceAskingIsAllowedAndStartsTheAdvertsWhenGiven) {
  Kit().Configure(true, true);
  UserMessagingPlatformManager::Start();
  EXPECT_FALSE(_dismissForm) << "not before the advert manager allows it";

  AdsController::CheckInit();
  // CheckInit allows the form to be asked for, but the manager does not start while consent is
  // missing.
  EXPECT_FALSE(Manager().IsInit());
  EXPECT_FALSE(AdsController::IsLoadedReward());
  ASSERT_TRUE(_dismissForm);

  // Closed without an answer, it shows again.
  std::exchange(_dismissForm, {})();
  // The callback was moved out before it ran, so a value here comes from a new form requested
  // during that call and not from the old one.
  ASSERT_TRUE(_dismissForm);

  // Consent is recorded before the form is dismissed, because the dismissal decides whether the
  // form has to come back.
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
  // Installed before CheckInit, so that this manager is the one that is started and asked.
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
  // The closed gate comes first, since the open one changes the units and the loads for good. With
  // the gate closed both calls leave no trace; with it open there is one toast, test units, and a
  // fresh pool for each kind.
  for (const bool gate : {false, true}) {
    Configs::Current().EnableDebugGUI = gate;
    AdsController::ShowAdsDebugView();
    AdsController::ChangeAdsUnitId(false);
    EXPECT_EQ(_toasts.size(), gate ? 1u : 0u) << gate;
    EXPECT_EQ(Manager().IsProdUnits(), !gate) << gate;
    EXPECT_EQ(kit.Loads, loads + (gate ? 2 * AdsManager::AdsCount : 0)) << "test adverts replace the loaded ones";
  }
  // It still says production because the view was shown before the units were switched.
  EXPECT_EQ(_toasts[0], "Adverts (production): rewarded 3/3, interstitial 3/3 ready");
  Configs::Current().EnableDebugGUI = false;
}

/// A network slot whose loads the test answers.
class ScriptedSlot final : public AdsData {
 public:
  // Sets the bound on failures in a row after which the slot stops loading.
  explicit ScriptedSlot(int retryCount) { _retryCount = retryCount; }

  using AdsData::Init;
  using AdsData::OnCloseReward;
  using AdsData::OnFailedLoadReward;
  using AdsData::OnLoadReward;
  using AdsData::OnOpenReward;
  using AdsData::OnSuccessReward;
  int Loads = 0;
  int Shows = 0;

 protected:
  // Declaring this overload would hide the base's Init with the two callbacks, which is why the
  // class names it in a using declaration.
  void Init() override { AdLoadReward(); }
  void AdShowReward() override { ++Shows; }
  // Only counts: a load stays open until the test calls OnLoadReward or OnFailedLoadReward.
  void AdLoadReward() override { ++Loads; }
};

class AdvertSlotTest : public AdvertsTest {
 protected:
  // The fake is installed by the initialiser of _analytics, which runs before this body, so the
  // controller already finds it when it starts.
  AdvertSlotTest() {
    std::make_shared<UserData>()->Init();
    AnalyticsController::RuntimeInit();
    _analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  }
  /// The steps of the watching reports since the last call.
  std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    for (const AnalyticsCall& call : std::exchange(_analytics.Calls, {})) {
      if (call.Name == "REWARD_AD_WATCHING_STARTED") {
        steps.push_back(call.Values.At("STEP").ToString() + " " + call.Values.At("ACCESSED_BY").ToString());
      }
    }
    return steps;
  }

  FakeAnalytics& _analytics = FakeAnalytics::Install();
};

TEST_F(AdvertSlotTest, AFailingSlotReloadsAfterItsPauseUntilItsRetryBound) {
  ScriptedSlot slot(3);
  slot.Init({}, {});
  ASSERT_EQ(slot.Loads, 1);
  // The first load counts towards the bound of 3: failures one and two bring the loads to 2 and 3,
  // and the third brings no more. Each lap looks at 1.9 and then 2.1 seconds, on either side of
  // the pause.
  for (const int expected : {2, 3, 3}) {
    const int before = slot.Loads;
    slot.OnFailedLoadReward("no fill");
    RunSeconds(1.9);
    EXPECT_EQ(slot.Loads, before) << "no reload before two seconds";
    RunSeconds(0.2);
    EXPECT_EQ(slot.Loads, expected) << "after failure " << slot.RetryReward();
  }
  EXPECT_FALSE(slot.IsLoadedReward().Value());
  EXPECT_TRUE(Steps().empty()) << "no request was in progress";
}

TEST_F(AdvertSlotTest, ASlotHandsItsResultOverOnTheNextFrameReportsItAndReloads) {
  // A bound this high keeps the retry limit out of this test.
  ScriptedSlot slot(INT_MAX);
  int opened = 0;
  int closed = 0;
  slot.Init([&] { ++opened; }, [&] { ++closed; });
  std::vector<bool> results;
  const Action<bool> hear = [&](bool earned) { results.push_back(earned); };

  slot.ShowRewardAd(hear, "Gold");
  EXPECT_EQ(results, std::vector<bool>{false}) << "nothing loaded: the caller hears false at once";
  EXPECT_EQ(slot.Shows, 0);

  // The first lap earns the reward, the second closes without it. The refused request above
  // already left one result, so before its frame the first lap finds 1 and the second 2.
  for (const bool earned : {true, false}) {
    slot.OnLoadReward("");
    slot.ShowRewardAd(hear, "Gold");
    EXPECT_EQ(slot.Shows, earned ? 1 : 2);
    EXPECT_FALSE(slot.IsLoadedReward().Value()) << "a shown advert is used up";
    slot.OnOpenReward("net");
    // Only this call earns the reward; opening and closing alone give false.
    if (earned) slot.OnSuccessReward("");
    slot.OnCloseReward("net");
    EXPECT_EQ(results.size(), earned ? 1u : 2u) << "the answer waits for the next frame";
    const int loads = slot.Loads;
    RunFrames(2);
    EXPECT_EQ(results.back(), earned);
    EXPECT_EQ(slot.Loads, loads) << "the reload waits a moment after the close";
    RunSeconds(0.2);
    EXPECT_EQ(slot.Loads, loads + 1);
  }
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(closed, 2);
  // The start and a loaded slot are not reported; an unearned close is, once.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"AD to game etc", "AD to game etc"}));
  EXPECT_TRUE(AdsController::listAdsDatas().empty()) << "our manager asks one network";
}

// Every impression the network pays for is reported at once, and its revenue gathers across impressions until it
// reaches a cent.
TEST_F(AdvertSlotTest, AnAdvertsRevenueIsReportedAsTheNetworkTellsIt) {
  AdsController::CheckInit();
  // Drops what the start recorded, so that only the two payments are left to compare.
  _analytics.Calls.clear();
  // Amounts are given in millionths: 4000 is reported as 0.004. That is below a cent, so no total
  // follows it; the next 0.007 brings the sum to 0.011, and the total goes out.
  Kit().Paid(Kind::Rewarded, 4000, 3);
  Kit().Paid(Kind::Interstitial, 7000, 9);
  std::vector<std::string> sent;
  for (const AnalyticsCall& call : _analytics.Calls) {
    std::string line = call.Name;
    for (const char* key : {"value", "precisionType", "adNetwork"}) {
      // The total carries neither a precision nor a network, so a key that is absent is skipped.
      if (call.Values.Contains(key)) line += " " + call.Values.At(key).ToString();
    }
    sent.push_back(line);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"Ad_Impression_Revenue 0.004 Precise InHouseAdapter",
                                            "Ad_Impression_Revenue 0.007 Unknown InHouseAdapter",
                                            "Total_Ads_Revenue_001 0.011"}));
  // The stored sum is still there after the total was sent: reporting does not set it back to
  // zero.
  EXPECT_FLOAT_EQ(KeyValueStore::Preferences().GetFloat("AdCashEarnings"), 0.011f);
}

/// The desktop's own card, drawn as in the game.
class AdvertCardTest : public EngineTest {
 protected:
  AdvertCardTest() {
    Application::RunBootHooks(BootStage::BeforeFirstScene);
    Spawn(R"(<Object><Settings_Audio/></Object>)");
    RunFrames(1);
  }
  // Both groups must be muted, so a false answer only says that at least one of them can be heard.
  static bool IsSilent() {
    return Audio::GroupDecibels(AudioGroup::Music) == Audio::MutedDecibels &&
           Audio::GroupDecibels(AudioGroup::Sound) == Audio::MutedDecibels;
  }
};

// Out of focus the game is silent; back in focus it sounds as its settings say.
TEST_F(AdvertCardTest, TheGameFallsSilentWhileItIsOutOfFocus) {
  // Without sound to begin with, the silence below would prove nothing.
  ASSERT_FALSE(IsSilent());
  EventManager::Fire(State_AppFocus{false});
  EXPECT_TRUE(IsSilent());
  EventManager::Fire(State_AppFocus{true});
  EXPECT_FALSE(IsSilent());
}

TEST_F(AdvertCardTest, TheGameFallsSilentWhileTheCardPlaysAndNotAfterItIsGone) {
  std::optional<bool> watched;
  // Asks the kit directly, without the manager, so neither a pool nor analytics takes part.
  AdvertKit::Current().Show(Kind::Rewarded, [&](bool result) { watched = result; });
  EXPECT_TRUE(IsSilent());
  RunSeconds(6);
  RunScript("tap AdvertCard/Panel/Close");
  RunFrames(2);
  EXPECT_EQ(watched, true);
  EXPECT_FALSE(SceneObject::Find("AdvertCard"));
  // Each group is checked by itself, as IsSilent would turn false with only one of them restored.
  EXPECT_EQ(Audio::GroupDecibels(AudioGroup::Music), Audio::FullDecibels);
  EXPECT_EQ(Audio::GroupDecibels(AudioGroup::Sound), Audio::FullDecibels);

  AdvertKit::Current().Show(Kind::Interstitial, [](bool) {});
  EXPECT_TRUE(IsSilent());
  // Destroyed without a tap on its close button, so the sound has to come back with the card's
  // removal and not only with its answer.
  SceneObject::Find("AdvertCard")->Destroy();
  RunFrames(2);
  EXPECT_FALSE(IsSilent()) << "taken away unclosed";
}

}  // namespace
