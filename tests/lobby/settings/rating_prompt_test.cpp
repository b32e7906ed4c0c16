/*
 * Drives the rating prompt, its follow-up popup and the star button through scripted taps. The
 * prompt tests share a fake analytics service and a game scene, and read the outcome from the
 * user's record, the opened views and the reports taken since the last reading. In the record,
 * InduceRating stays at -1 while the question is open and becomes 0 once Yes is tapped. The star
 * test needs no analytics and uses a plain lobby scene.
 */
#include <gtest/gtest.h>

#include "analytics/hub.h"
#include "backend/environment.h"
#include "cooking/ui/window_events/event_rating_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/settings/review_popups.h"
#include "platform/device.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class RatingPromptTest : public LobbyTest {
 protected:
  // Analytics is started and its Firebase check finished before the scene opens. The closing
  // Take() discards what start-up reported, so the tests see only reports made after it.
  void SetUp() override {
    AnalyticsController::RuntimeInit();
    _analytics.FinishFirebaseCheck(AnalyticsKit::Available);
    OpenGameScene(R"({"IsFirstPlay": 1, "Jewel": 10})");
    RunSeconds(2);
    _analytics.Take();
  }
  static Ref<InduceRatingPopup> Prompt() {
    // Raised by hand because the prompt is shown directly here; the tests expect it to be lowered
    // again once the prompt is gone.
    Event_Rating_Window::RatingShow() = true;
    UIViewController::ShowViewWith(ViewDB::InduceRating, {});
    RunSeconds(1);
    return UIViewController::CheckView<InduceRatingPopup>(ViewDB::InduceRating);
  }
  std::string Reports() {
    return _analytics.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG", "valueToSum",
                            "DID_PLAYER_EVER_PAY", "CONNECTED_DAYS"});
  }

  // The initializer runs when the fixture is constructed, before SetUp(), so the fake is already
  // installed when analytics starts.
  FakeAnalytics& _analytics = FakeAnalytics::Install();
};

TEST_F(RatingPromptTest, YesPaysTheStoreVisitOnceAndAnswersForGood) {
  ASSERT_TRUE(Prompt());
  struct Browser : Device {
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  // Ownership passes to Device, so the opened addresses are read through the returned reference.
  // It has to be in place before the tap on Yes.
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  RunScript("tap Yes\nwait 1");
  EXPECT_EQ(browser.Opened, std::vector{GameStoreUtils::StoreUrl()});
  EXPECT_EQ(User().InduceRating.Value(), 0);
  // The scene started with 10 jewels, so the visit paid 50.
  EXPECT_EQ(User().Jewel.Value(), 60);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  EXPECT_FALSE(Event_Rating_Window::RatingShow());
  const std::string reports = Reports();
  EXPECT_NE(reports.find("REVIEW_POPUP CATEGORY=Exit AMOUNT=0"), std::string::npos) << reports;
  // The first and last occurrence coincide only if there is a single one. Both searches would also
  // agree on no match, which the expectation above rules out.
  EXPECT_EQ(reports.find("REVIEW_POPUP"), reports.rfind("REVIEW_POPUP")) << "one report for the popup";
}

TEST_F(RatingPromptTest, LaterAndClosingLeaveTheQuestionOpen) {
  ASSERT_TRUE(Prompt());
  RunScript("tap Later\nwait 1");
  // Later leaves the value as it was, and the prompt can be opened again further down.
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

TEST_F(RatingPromptTest, ClosedUnansweredItReportsAnExitOnceAndKeepsTheQuestionOpen) {
  ASSERT_TRUE(Prompt());
  RunScript("back\nwait 1");
  const std::string reports = Reports();
  EXPECT_NE(reports.find("REVIEW_POPUP CATEGORY=Exit AMOUNT=0"), std::string::npos) << reports;
  // Equal positions mean one occurrence, since the line before has proved there is at least one.
  EXPECT_EQ(reports.find("REVIEW_POPUP"), reports.rfind("REVIEW_POPUP"));
  EXPECT_EQ(User().InduceRating.Value(), -1);
}

TEST_F(RatingPromptTest, TheFollowUpInvitesAReviewOrAMailAndWithNoKindStaysAsItIs) {
  const auto review = UIViewController::GetView<InduceReviewPopup>(ViewDB::InduceReview, false);
  ASSERT_TRUE(review);
  // The view is looked up afresh on each call, and a missing popup counts as not shown, so the
  // check also works after closing.
  const auto shown = [] {
    const auto popup = UIViewController::CheckView<InduceReviewPopup>(ViewDB::InduceReview);
    return popup && popup->IsShown();
  };
  const auto text = [] { return std::string(Get<Text>("InduceReview/Panel/Body/Well/Message")->GetText()); };
  review->SetView(ReviewType::CSMail);
  RunSeconds(1);
  EXPECT_EQ(text(), "Something we could do better? Write to us, and we will read every word.");
  // Set after CSMail on purpose: the mail text must survive, which shows that None leaves the
  // message untouched.
  review->SetView(ReviewType::None);
  RunSeconds(1);
  EXPECT_EQ(text(), "Something we could do better? Write to us, and we will read every word.")
      << "no kind, no new text";
  RunScript("tap Review\nwait 1");
  EXPECT_TRUE(shown()) << "and its button does nothing";
  review->SetView(ReviewType::ToStore);
  RunSeconds(1);
  EXPECT_EQ(text(), "Would you write a few words about Vorabell in the store?");
  RunScript("tap Review\nwait 1");
  EXPECT_FALSE(shown());
}

class RatingStarTest : public LobbyTest {};

TEST_F(RatingStarTest, AStarShowsOneOfItsTwoLooksAndEitherRunsItsAction) {
  // The two attributes refer to the child buttons by object name, so the names in the markup must
  // match.
  OpenLobby("{}", R"(<Object name="Star"><RatingStarButton starOn="@On:Button" starOff="@Off:Button"/>
    <Object name="On"><Button/></Object><Object name="Off"><Button/></Object></Object>)");
  RunFrames(1);
  const auto star = Get<RatingStarButton>("Star");
  int pressed = 0;
  // The action captures the counter by reference, so the counter must outlive every click. One
  // action is set once and serves both looks.
  star->SetStarAction({star.Get(), [&pressed] { ++pressed; }});
  star->StarOnOff(true);
  EXPECT_TRUE(Get<Button>("On")->IsActiveSelf());
  EXPECT_FALSE(Get<Button>("Off")->IsActiveSelf());
  Get<Button>("On")->Click();
  star->StarOnOff(false);
  EXPECT_EQ(std::pair(Get<Button>("On")->IsActiveSelf(), Get<Button>("Off")->IsActiveSelf()), std::pair(false, true));
  Get<Button>("Off")->Click();
  // One click on each look, 1 + 1, proves that both buttons run the same action.
  EXPECT_EQ(pressed, 2);
}

}  // namespace
