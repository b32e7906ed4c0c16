#include <gtest/gtest.h>

#include "analytics/analytics_controller.h"
#include "base/strings.h"
#include "lobby/features/links/deep_link_reward_controller.h"
#include "lobby/features/links/deep_link_reward_info.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

using DeepLinkRewardControllerTest = LobbyTest;

TEST_F(DeepLinkRewardControllerTest, AGrantedGiftIsReportedWithItsCurrencyAndAUsedOneIsNot) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby();
  analytics.Calls.clear();
  const auto info = DeepLinkRewardInfo::FromUrl("vorabell://reward?id=spring&diamond=50", Clock::Now());
  ASSERT_TRUE(info);
  const auto links = DeepLinkRewardController::Instance();
  links->GetReward(*info);
  const std::string reports = analytics.Take();
  const size_t report = reports.find("DEEPLINK_GET_ITEM device_id=local-device");
  ASSERT_NE(report, std::string::npos) << reports;
  EXPECT_TRUE(Strings::Contains(reports.substr(report), "DEVICE_PLATFORM=android")) << reports;
  EXPECT_TRUE(reports.ends_with("CATEGORY=Diamond AMOUNT=50")) << reports;

  links->GetReward(*info);
  EXPECT_FALSE(Strings::Contains(analytics.Take(), "DEEPLINK_GET_ITEM")) << "a used link grants nothing";
}

}  // namespace
