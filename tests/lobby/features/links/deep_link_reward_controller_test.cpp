#include <gtest/gtest.h>

#include "analytics/analytics_controller.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "lobby/features/links/deep_link_reward_controller.h"
#include "lobby/features/links/deep_link_reward_info.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

using DeepLinkRewardControllerTest = LobbyTest;

/// A link as the services hand it out, signed with the shipped key.
DeepLinkRewardInfo Signed(const std::string& query) {
  const std::string key = ServiceSettings::Current().GetString("reward_link_key");
  return *DeepLinkRewardInfo::FromUrl("vorabell://reward?" + query + "&sig=" + DeepLinkRewardInfo::Sign(query, key),
                                      Clock::Now());
}

TEST_F(DeepLinkRewardControllerTest, OnlyALinkTheServicesSignedPaysAndEachOnlyOnce) {
  OpenLobby();
  const auto links = DeepLinkRewardController::Instance();
  const int jewels = User().Jewel.Value();
  for (int i = 0; i < 20; ++i) {
    links->GetReward(*DeepLinkRewardInfo::FromUrl(Format("vorabell://reward?id=gift{0}&diamond=500", i), Clock::Now()));
  }
  links->GetReward(*DeepLinkRewardInfo::FromUrl("vorabell://reward?id=forged&diamond=500&sig=" + std::string(64, '0'),
                                                Clock::Now()));
  links->GetReward(*DeepLinkRewardInfo::FromUrl("vorabell://reward?id=" + std::string(5'000'000, 'a') + "&diamond=500",
                                                Clock::Now()));
  links->GetReward(Signed("id=" + std::string(65, 'a') + "&diamond=500"));  // signed, but an id too long to keep
  links->GetReward(Signed("id=takes&diamond=-500"));
  EXPECT_EQ(User().Jewel.Value(), jewels);
  EXPECT_EQ(User().DeepLinkReward.Count(), 0);

  links->GetReward(Signed("id=spring&diamond=50"));
  links->GetReward(Signed("id=spring&diamond=50"));
  EXPECT_EQ(User().Jewel.Value(), jewels + 50);
  EXPECT_TRUE(User().DeepLinkReward.Contains("spring"));
  EXPECT_EQ(User().DeepLinkReward.Count(), 1);
}

TEST_F(DeepLinkRewardControllerTest, AGrantedGiftIsReportedWithItsCurrencyAndAUsedOneIsNot) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby();
  analytics.Calls.clear();
  const auto info = Signed("id=spring&diamond=50");
  const auto links = DeepLinkRewardController::Instance();
  links->GetReward(info);
  const std::string reports = analytics.Take();
  const size_t report = reports.find("DEEPLINK_GET_ITEM device_id=local-device");
  ASSERT_NE(report, std::string::npos) << reports;
  EXPECT_TRUE(Strings::Contains(reports.substr(report), "DEVICE_PLATFORM=android")) << reports;
  EXPECT_TRUE(reports.ends_with("CATEGORY=Diamond AMOUNT=50")) << reports;

  links->GetReward(info);
  EXPECT_FALSE(Strings::Contains(analytics.Take(), "DEEPLINK_GET_ITEM")) << "a used link grants nothing";
}

}  // namespace
