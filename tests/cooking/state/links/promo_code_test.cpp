#include <gtest/gtest.h>

#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/links/controller_deep_link.h"
#include "cooking/state/links/deeplink_manager.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/window_events/event_deeplink_promo_window.h"
#include "framework/context/service_settings.h"
#include "platform/device.h"
#include "support/cooking_test.h"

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
};

TEST_F(PromoCodes, AnIncomingLinkRedeemsItsCodeOnceAndTheNextTryMeetsTheUserLimit) {
  const int spoons = Spoons();
  Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/users/Fake_"), 1);
  EXPECT_EQ(Spoons(), spoons + 50);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  EXPECT_EQ(Links().State.ProcessedDeeplinkPromoCodes, std::vector<std::string>{"WELCOME"});

  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/WELCOME"));
  RunSeconds(1);
  EXPECT_EQ(Spoons(), spoons + 50);
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Promo Response failed. (403 - UserMax)"), std::string::npos);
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

  // A signature made with another secret is refused by the service.
  ServiceSettings::Current().Override(R"({"promo_code_secret": "00000000000000000000000000000000"})");
  DeeplinkManager::OnPayloadDeepLink(R"({"deepLink":"promo\/WELCOME"})");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/"), 1);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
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

// The prize has no window of its own yet: its popup never claims a waiting reward, which is granted at once instead.
TEST_F(PromoCodes, AWaitingRewardIsGrantedWhileItsPopupCannotOpen) {
  Event_Deeplink_Promo_Reward_Window popup;
  EXPECT_EQ(popup.Priority, 13);
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("QUEUED", RedemptionRewardJson(R"({"Spoons": 7})"));
  ASSERT_TRUE(Links().HaveDeeplinkPromoReward());
  popup.CheckEvent();
  EXPECT_FALSE(popup.HaveToShow);
  const int spoons = Spoons();
  RunFrames(2);
  EXPECT_EQ(Spoons(), spoons + 7);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
}

}  // namespace
