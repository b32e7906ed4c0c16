#include <gtest/gtest.h>

#include "analytics/hub.h"
#include "cooking/ui/window_events/event_rating_window.h"
#include "lobby/settings/review_popups.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

class RatingPromptTest : public LobbyTest {
 protected:
  void SetUp() override {
    AnalyticsController::RuntimeInit();
    _analytics.FinishFirebaseCheck(AnalyticsKit::Available);
    OpenGameScene(R"({"IsFirstPlay": 1, "Jewel": 10})");
    RunSeconds(2);
    _analytics.Take();
  }
  static Ref<InduceRatingPopup> Prompt() {
    Event_Rating_Window::RatingShow() = true;
    UIViewController::ShowViewWith(ViewDB::InduceRating, {});
    RunSeconds(1);
    return UIViewController::CheckView<InduceRatingPopup>(ViewDB::InduceRating);
  }
  std::string Reports() {
    return _analytics.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG", "valueToSum",
                            "DID_PLAYER_EVER_PAY", "CONNECTED_DAYS"});
  }

  FakeAnalytics& _analytics = FakeAnalytics::Install();
};

TEST_F(RatingPromptTest, YesPaysTheStoreVisitOnceAndAnswersForGood) {
  ASSERT_TRUE(Prompt());
  RunScript("tap Yes\nwait 1");
  EXPECT_EQ(User().InduceRating.Value(), 0);
  EXPECT_EQ(User().Jewel.Value(), 60);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  EXPECT_FALSE(Event_Rating_Window::RatingShow());
  const std::string reports = Reports();
  EXPECT_NE(reports.find("REVIEW_POPUP CATEGORY=Exit AMOUNT=0"), std::string::npos) << reports;
  EXPECT_EQ(reports.find("REVIEW_POPUP"), reports.rfind("REVIEW_POPUP")) << "one report for the popup";
}

TEST_F(RatingPromptTest, LaterAndClosingLeaveTheQuestionOpen) {
  ASSERT_TRUE(Prompt());
  RunScript("tap Later\nwait 1");
  EXPECT_EQ(User().InduceRating.Value(), -1);
  std::string reports = Reports();
  EXPECT_NE(reports.find("CATEGORY=5 Star"), std::string::npos) << reports;
  EXPECT_EQ(reports.find("CATEGORY=Exit"), std::string::npos) << "one report for the popup";

  RunScript("back\nwait 1");
  ASSERT_TRUE(Prompt());
  RunScript("back\nwait 1");
  EXPECT_EQ(User().InduceRating.Value(), -1);
  EXPECT_EQ(User().Jewel.Value(), 10);
  EXPECT_FALSE(Event_Rating_Window::RatingShow());
}

}  // namespace
