#include <gtest/gtest.h>

#include <functional>

#include "base/strings.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/links/controller_deep_link.h"
#include "cooking/state/links/deeplink_manager.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/rewards/deeplink_promo_prize_window.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_deeplink_promo_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "framework/context/service_settings.h"
#include "platform/device.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"

namespace {

class PromoCodes : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    StartCooking();
    Controller_Social::Instance()->TryLogin({});
    RunFrames(5);
  }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  static Controller_Deep_Link& Links() { return *Controller_Deep_Link::Instance(); }
  /// Opens the prize's window as its popup does, and closes it with `close`.
  void ShowAndClose(const std::function<void(Window_Deeplinking_Promo_Prize&)>& close) {
    Manager_Window::Instance().ShowWindow<Window_Deeplinking_Promo_Prize>(
        [](Window_Deeplinking_Promo_Prize& window) { window.Show(); });
    RunFrames(60);
    const Ref<Window_Deeplinking_Promo_Prize> window = FindComponent<Window_Deeplinking_Promo_Prize>();
    ASSERT_TRUE(window);
    close(*window);
    RunFrames(90);
  }
};

TEST_F(PromoCodes, AnIncomingLinkRedeemsItsCodeOnceAndTheNextTryMeetsTheUserLimit) {
  const int spoons = Spoons();
  Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/users/Fake_"), 1);
  // Its gift waits for its window, which opens on a map only.
  EXPECT_EQ(Spoons(), spoons);
  EXPECT_EQ(Links().RewardsQueueCount(), 1);
  EXPECT_EQ(Links().State.ProcessedDeeplinkPromoCodes, std::vector<std::string>{"WELCOME"});
  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
  EXPECT_EQ(Spoons(), spoons + 50);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);

  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/WELCOME"));
  RunSeconds(1);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Promo Response failed. (403 - UserMax)"), std::string::npos);
}

// The service redeems a code once for each player. An answer lost with the game is asked for again at the next
// start under the request that redeemed it, which the service answers as it did, and the code then pays once.
TEST_F(PromoCodes, AnAnswerLostWithTheGameIsAskedForAgainAndPaysOnce) {
  const int spoons = Spoons();
  _http.Answer("/promotions/", HttpResponse::Failed(HttpFailure::Timeout, "lost on the way back"));
  Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
  RunSeconds(1);
  ASSERT_EQ(Links().State.PendingPromoCodes.size(), 1u);
  ASSERT_EQ(_http.Services.Handle(_http.Requests.back()).Status, 200) << "the request itself reached the service";
  _http.ClearAnswers();

  RestartCooking();
  RunSeconds(1);
  EXPECT_TRUE(Links().State.PendingPromoCodes.empty());
  ASSERT_EQ(Links().RewardsQueueCount(), 1);
  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
  EXPECT_EQ(Spoons(), spoons + 50);
  RestartCooking();
  RunSeconds(1);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  EXPECT_EQ(Spoons(), spoons + 50) << "the credit and its claim were kept together";

  // Handed over again, the link is a new redemption, which the service refuses.
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/WELCOME"));
  RunSeconds(1);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  EXPECT_TRUE(Links().State.PendingPromoCodes.empty());
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("UserMax"), std::string::npos);
}

TEST_F(PromoCodes, LinksAreCutToTheirCodeAndOtherCharactersNeverReachTheService) {
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/CHEFSTART-77?from=mail"));
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/CHEFSTART/users/"), 1);
  EXPECT_FALSE(DeeplinkManager::HandleDeepLink("https://example.com/reward/WELCOME"));
  EXPECT_FALSE(DeeplinkManager::HandleDeepLink(""));
  TakeErrors();

  const int before = _http.Count("/promotions/");
  for (const std::string code : {"A/B", "A\"B", "A B", "../users", ""}) {
    EXPECT_FALSE(DeeplinkManager::PromoCodeRequest(code, {})) << code;
  }
  DeeplinkManager::OnPayloadDeepLink(R"({"deepLink":"promo\/WEL COME"})");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/"), before);
  // A deferred link is looked at only, even while links count and with a good code in it.
  Links().SetForceEnableDeeplinking(true);
  const int queued = DeeplinkManager::DeeplinksInQueue();
  DeeplinkManager::HandledDeferredDeeplink(R"({"deepLink":"promo\/WELCOME"})");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/"), before);
  EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), queued);

  // A signature made with another secret is refused by the service.
  ServiceSettings::Current().Override(R"({"promo_code_secret": "00000000000000000000000000000000"})");
  DeeplinkManager::OnPayloadDeepLink(R"({"deepLink":"promo\/WELCOME"})");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/"), 1);
  EXPECT_EQ(Links().RewardsQueueCount(), 1);  // the first code's gift, which waits for its window
  TakeErrors();
}

TEST_F(PromoCodes, WaitingRewardsAndProcessedCodesAreSavedAndReadBack) {
  Controller_Deep_Link::Info_Deep_Link_Reward reward("SAVED", RedemptionRewardJson(R"({"Spoons": 7})"));
  Links().State.DeeplinkPromoRewardsQueue.push_back(reward);
  Links().State.ProcessedDeeplinkPromoCodes.push_back("SAVED");
  const XmlDocument document = XmlDocument::Parse("<root/>");
  Links().Save(document.Root());
  Links().State = {};
  Links().Load(document.Root());
  ASSERT_EQ(Links().RewardsQueueCount(), 1);
  EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].PromoCode, "SAVED");
  EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].Reward.SpoonsReward, 7);
  EXPECT_EQ(Links().State.ProcessedDeeplinkPromoCodes, std::vector<std::string>{"SAVED"});
}

// The service alone decides whether a code pays again; what it pays twice waits twice.
TEST(PromoErrorsTest, OnlyTheServicesOwnCodeNamesTheReasonARedemptionFailed) {
  using enum DeeplinkManager::PromoErrors;
  const std::pair<const char*, DeeplinkManager::PromoErrors> cases[] = {
      {R"({"errorCode": "GP7008", "errorMessage": "REDEMPTIONINTERVAL not reached"})", Wait},
      {R"({"errorCode": "GP7008", "errorMessage": "MAXREDEMPTIONS for the group"})", GroupMax},
      {R"({"errorCode": "GP7008", "errorMessage": "USERLIMIT: redeemed"})", UserMax},
      {R"({"errorCode": "GP7008", "errorMessage": "promotion is past end"})", Expired},
      {R"({"errorCode": "GP7008", "errorMessage": "promotion not started"})", NotStarted},
      {R"({"errorCode": "GP7008", "errorMessage": "something else"})", Unknown},
      {R"({"errorCode": "GP7001", "errorMessage": "USERLIMIT"})", Unknown},
      {R"({"errorCode": "GP7008"})", Unknown},
      {"not json", Unknown}};
  for (const auto& [reply, kind] : cases) EXPECT_EQ(DeeplinkManager::HandlePromoError(reply), kind) << reply;
}

TEST_F(PromoCodes, ACodeRedeemedTwiceWaitsTwice) {
  const Controller_Deep_Link::Info_Deep_Link_Reward reward("TWICE", RedemptionRewardJson(R"({"Spoons": 2})"));
  Links().TryEnqueueDeeplinkPromoReward(reward);
  Links().TryEnqueueDeeplinkPromoReward(reward);
  EXPECT_EQ(Links().RewardsQueueCount(), 2);
  EXPECT_EQ(Links().State.ProcessedDeeplinkPromoCodes, (std::vector<std::string>{"TWICE", "TWICE"}));
}

// Each showing peeks the first gift and each close claims the one it showed, however the window closes; endless
// hearts are credited as minutes and leave the copy that the collect window shows.
TEST_F(PromoCodes, WaitingGiftsAreCreditedOneByOneAsTheirWindowCloses) {
  Event_Deeplink_Promo_Reward_Window popup;
  EXPECT_EQ(popup.Priority, 13);
  Links().State.DeeplinkPromoRewardsQueue.emplace_back(
      "HEARTS", RedemptionRewardJson(R"({"Spoons": 7, "Rewards": [{"type": "Immortality", "amount": 60}]})"));
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("SECOND", RedemptionRewardJson(R"({"Spoons": 3})"));
  const int spoons = Spoons();
  RunFrames(5);
  EXPECT_EQ(Spoons(), spoons);  // nothing is granted before its window closes
  EXPECT_FALSE(popup.HaveToShow);

  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.Controller().Kill(); });
  EXPECT_EQ(Spoons(), spoons + 7);
  EXPECT_GE(Controller_Immortality::Instance()->ImmortalTimer().Minutes(), 59);
  ASSERT_EQ(Links().RewardsQueueCount(), 1);
  EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].PromoCode, "SECOND");
  ASSERT_TRUE(Helper_Collect::Instance().HasHolders());
  // The queue shows the minutes as its own heart, not as the booster the gift came with.
  const Holder_Reward& shown = Helper_Collect::Instance().Holders().back();
  EXPECT_TRUE(shown.HasImmortality);
  EXPECT_TRUE(shown.Info.Boosters.empty());

  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
  EXPECT_EQ(Spoons(), spoons + 10);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);

  // Shown with nothing waiting, it credits nothing.
  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
  EXPECT_EQ(Spoons(), spoons + 10);
}

TEST_F(PromoCodes, AKillAfterAnyWriteOfACollectedGiftLeavesItCreditedOnceOrStillWaiting) {
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("ONCE", RedemptionRewardJson(R"({"Spoons": 7})"));
  State().ForceSave();
  const int spoons = Spoons();
  const std::vector<std::string> states =
      KillStates([&] { ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); }); });
  ASSERT_EQ(Spoons(), spoons + 7);
  ASSERT_GT(states.size(), 1u) << "the gift reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    if (Links().RewardsQueueCount() > 0)
      ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
    EXPECT_EQ(Spoons(), spoons + 7) << "after write " << k << " of " << states.size() - 1;
    EXPECT_EQ(Links().RewardsQueueCount(), 0) << k;
  }
}

// Switched off, waiting gifts stay saved but are not offered; switched on, they are offered again.
TEST_F(PromoCodes, WhileDeepLinksAreOffWaitingGiftsAreKeptButNotOffered) {
  bool& enabled = const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Deeplinking.Enabled;
  ASSERT_TRUE(enabled);
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("LATER", RedemptionRewardJson(R"({"Spoons": 4})"));
  enabled = false;
  State().ForceSave();
  EXPECT_FALSE(Links().HaveDeeplinkPromoReward());
  EXPECT_EQ(Links().PeekDeepLinkPromoReward(), nullptr);
  RunSeconds(1);
  EXPECT_TRUE(Strings::Contains(User().CookSaveData + User().CookLocalSaveData, "LATER"));

  enabled = true;
  ASSERT_NE(Links().PeekDeepLinkPromoReward(), nullptr);
  EXPECT_EQ(Links().PeekDeepLinkPromoReward()->PromoCode, "LATER");
}

TEST_F(PromoCodes, WhileDeepLinksAreOffAnIncomingLinkWaitsUnasked) {
  bool& enabled = const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Deeplinking.Enabled;
  enabled = false;
  Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/"), 0);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);

  enabled = true;
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/"), 1);
  EXPECT_EQ(Links().RewardsQueueCount(), 1);
}

// The force switch is a tester's: it turns deep links on only behind the debug gate.
TEST_F(PromoCodes, TheForceSwitchCountsOnlyBehindTheDebugGate) {
  const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Deeplinking.Enabled = false;
  Links().SetForceEnableDeeplinking(true);
  Configs::Current().EnableDebugGUI = false;
  EXPECT_FALSE(Links().IsDeepLinkingEnable());
  Configs::Current().EnableDebugGUI = true;
  EXPECT_TRUE(Links().IsDeepLinkingEnable());
  Configs::Current().EnableDebugGUI = false;
}

// A claim saves the registry even when it finds nothing to take, so a queue changed since the last save is kept.
TEST_F(PromoCodes, AClaimSavesTheRegistryEvenWhenItsGiftIsNoLongerWaiting) {
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("KEPT", RedemptionRewardJson(R"({"Spoons": 3})"));
  const auto saved = [] { return User().CookSaveData + User().CookLocalSaveData; };
  ASSERT_FALSE(Strings::Contains(saved(), "KEPT"));
  Links().ClaimDeeplinkPromoReward({"GONE", RedemptionRewardJson(R"({"Spoons": 1})")});
  EXPECT_EQ(Links().RewardsQueueCount(), 1);
  EXPECT_TRUE(Strings::Contains(saved(), "KEPT"));
}

// A link that comes before the server's time is known waits in the queue, once however often it comes, until the
// time is known.
TEST_F(CookingTest, ALinkFromBeforeTheServersTimeWaitsInTheQueueOnce) {
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/EARLY"));
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/EARLY"));
  EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), 1);
  StartCooking();
  EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), 0);
}

}  // namespace
