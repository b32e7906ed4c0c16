#include <gtest/gtest.h>

#include <tuple>

#include "analytics/hub.h"
#include "base/date_time.h"
#include "base/format.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr const char* Prolongs[] = {"EventProlong_Ads", "EventProlong_0", "EventProlong_1"};

class EventFailedPopupTest : public LobbyTest {
 protected:
  /// The city's story, three hours in, with an hour to go.
  void OpenRun() {
    Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
    OpenLobby(R"({"Gold": 0, "Jewel": 500, "EventDataLocal": {"EventKey": "CityMan",
                  "OpenTime": "2027-01-04T07:00:00", "EndTime": "2027-01-04T11:00:00"}})");
  }
  static ShopController& Shop() { return *ShopController::Instance(); }
  static ShopItemDailyCollection& Tab() { return User().Shop->GetDailyItems("EventProlong"); }
  /// The run's time has run out.
  static void RunOut() {
    User().EventDataLocal->EndTime = DateTime(2027, 1, 4, 9, 0, 0);
    UIViewController::ShowView(ViewDB::EventCityManFailed);
    RunSeconds(1);
  }
  static void Close() { Get<Button>("EventCityManFailed/Panel/Body/GiveUp")->Click(); }
  static bool Open(const char* view) { return UIViewController::CheckView(view); }
};

// The offers bought in a run stay bought for the rest of it; a later run, whose end lies past the tab's, finds them
// on sale again.
TEST_F(EventFailedPopupTest, EachRunFindsItsOffersOnSaleAgainAndARunKeepsWhatItBought) {
  OpenRun();
  Shop().PurchasedMsg_Force("EventProlong_0");
  EXPECT_EQ(Shop().GetPurchasableCount("EventProlong_0"), 0);
  User().EventDataLocal->EndTime = Tab().End;
  UIViewController::ShowView(ViewDB::EventCityManFailed);
  RunSeconds(1);
  EXPECT_EQ(Shop().GetPurchasableCount("EventProlong_0"), 0) << "the same run";
  UIViewController::HideView(ViewDB::EventCityManFailed);
  RunSeconds(1);

  User().EventDataLocal->EndTime = Tab().End + TimeSpan::FromDays(7);
  UIViewController::ShowView(ViewDB::EventCityManFailed);
  RunSeconds(1);
  EXPECT_EQ(Shop().GetPurchasableCount("EventProlong_0"), 1) << "a new run";
  EXPECT_EQ(Tab().End, User().EventDataLocal->EndTime.Value());
}

// The offers wake half a second after the popup. One bought after the end lengthens the run from now, closes the
// popup, reaches the disk at once and is reported with the offer chosen.
TEST_F(EventFailedPopupTest, AnOfferBoughtAfterTheEndLengthensTheRunFromNowAndClosesThePopup) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenRun();
  User().EventDataLocal->EndTime = DateTime(2027, 1, 4, 9, 0, 0);
  UIViewController::ShowView(ViewDB::EventCityManFailed);
  RunFrames(2);
  const auto cells = Get<BasePopup>("EventCityManFailed")->GetComponentsInChildren<ShopItemView>(Inactive::Include);
  ASSERT_EQ(cells.size(), 3u);
  const Ref<Button> oneDay = cells[1]->GetPurchaseButton();
  ASSERT_TRUE(oneDay);
  EXPECT_FALSE(oneDay->Interactable()) << "not under a tap that closed what came before";
  RunSeconds(1);
  ASSERT_TRUE(oneDay->Interactable());

  oneDay->Click();
  RunSeconds(1);
  EXPECT_EQ(User().Jewel.Value(), 470);
  const DateTime dayOn = DateTime(2027, 1, 5, 10, 0, 0);
  EXPECT_NEAR((User().EventDataLocal->EndTime.Value() - dayOn).TotalSeconds(), 1, 2) << "a day from now";
  EXPECT_FALSE(Open(ViewDB::EventCityManFailed));
  EXPECT_EQ(UserProfileSaveController::Load(false)->EventDataLocal->EndTime.Value(),
            User().EventDataLocal->EndTime.Value())
      << "on disk at once";
  std::vector<std::string> choices;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name == "CITYEVENT_ENDPOPUP") choices.push_back(call.Values.At("CATEGORY").ToString());
  }
  EXPECT_EQ(choices, std::vector<std::string>{"1day"});
}

// An offer that cannot be paid leaves the run ended and the popup up; only the city's popup adds that it is sold out.
TEST_F(EventFailedPopupTest, AnOfferNotPaidForLeavesThePopupUpAndOnlyTheCitysSaysItIsSoldOut) {
  for (const char* event : {"CityMan", "Fortress"}) {
    SCOPED_TRACE(event);
    Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
    OpenGameScene(Format(R"({{"IsFirstPlay": 1, "Jewel": 0, "EventDataLocal": {{"EventKey": "{0}",
                        "OpenTime": "2027-01-04T07:00:00", "EndTime": "2027-01-04T09:00:00"}}}})",
                         event));
    const std::string view = Format("Event{0}Failed", event);
    UIViewController::ShowView(view);
    RunSeconds(1);
    const auto cells = Get<BasePopup>(view)->GetComponentsInChildren<ShopItemView>(Inactive::Include);
    ASSERT_EQ(cells.size(), 3u);
    cells[1]->GetPurchaseButton()->Click();
    RunSeconds(0.5);
    std::string toasted;
    for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
      toasted += text->PlainText();
    }
    EXPECT_EQ(toasted.find(AppUtils::TermFormat("StoreTips_Itemsoldout")) != std::string::npos,
              std::string_view(event) == "CityMan")
        << toasted;
    EXPECT_TRUE(Open(view.c_str()));
    EXPECT_EQ(User().EventDataLocal->EndTime.Value(), DateTime(2027, 1, 4, 9, 0, 0));
    TakeErrors();
  }
}

// With an offer left, closing asks once more and going back keeps the run; giving up, or closing with every offer
// bought, ends the run and pays the first level's consolation once.
class EventGiveUpTest : public EventFailedPopupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EventGiveUpTest, ClosingAsksOnceMoreWhileAnOfferIsLeftAndGivingUpPaysTheConsolation) {
  const bool boughtOut = GetParam();
  {
    FakeAnalytics& analytics = FakeAnalytics::Install();
    AnalyticsController::RuntimeInit();
    analytics.FinishFirebaseCheck(AnalyticsKit::Available);
    OpenRun();
    if (boughtOut) {
      for (const char* key : Prolongs) Shop().PurchasedMsg_Force(key);
    }
    RunOut();
    Close();
    RunSeconds(1);
    if (!boughtOut) {
      ASSERT_TRUE(Open(ViewDB::Request));
      for (const char* answer : {"OK", "No"}) {
        const std::string label = Get<Text>(Format("Request/Panel/Body/Answers/{0}/Label", answer))->GetText();
        EXPECT_EQ(label.find("Not Found"), std::string::npos) << answer << " says " << label;
      }
      Get<Button>("Request/Panel/Body/Answers/OK")->Click();
      RunSeconds(1);
      EXPECT_TRUE(Open(ViewDB::EventCityManFailed)) << "back to the offers";
      EXPECT_EQ(User().EventDataLocal->EventKey.Value(), "CityMan");
      Close();
      RunSeconds(1);
      Get<Button>("Request/Panel/Body/Answers/No")->Click();
      RunSeconds(1);
    }
    std::vector<std::string> answers;
    for (const AnalyticsCall& call : analytics.Calls) {
      if (call.Name == "CITYEVEMT_ONCEPOPUP") answers.push_back(call.Values.At("CATEGORY").ToString());
    }
    const std::vector<std::string> expected =
        boughtOut ? std::vector<std::string>{} : std::vector<std::string>{"GREEN", "RED"};
    EXPECT_EQ(answers, expected) << "back to the game, then giving up";
    EXPECT_FALSE(Open(ViewDB::EventCityManFailed));
    EXPECT_EQ(User().EventDataLocal->EventKey.Value(), "") << "the run is over";
    ASSERT_TRUE(Open(ViewDB::EventCityManFailReward));
    // The consolation shown is the first level's: its one reward, 50 coins.
    std::vector<std::string> shown;
    for (const Ref<Transform>& slot : Get<Transform>("EventCityManFailReward/Panel/Body/Well/Slots")->Children()) {
      if (slot->GetObject().IsActiveSelf()) shown.push_back(slot->GetComponentInChildren<Text>()->GetText());
    }
    EXPECT_EQ(shown, std::vector<std::string>{"x50"});
    Get<Button>("EventCityManFailReward/Panel/Body/Take")->Click();
    RunSeconds(1);
    UIViewController::GetView<BasePopup>(ViewDB::EventCityManFailReward, false)->Hide();
    RunSeconds(1);
    EXPECT_EQ(User().Gold.Value(), 50) << "the first level's coins, once";
  }
}

INSTANTIATE_TEST_SUITE_P(Offers, EventGiveUpTest, ::testing::Bool());

// The question asked over either failed popup leaves it shown beneath, its offers as they were.
TEST_F(EventFailedPopupTest, TheSecondChanceQuestionLeavesEitherFailedPopupShownBeneathIt) {
  for (const char* event : {"CityMan", "Fortress"}) {
    SCOPED_TRACE(event);
    Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
    OpenLobby(Format(R"({{"EventDataLocal": {{"EventKey": "{0}", "OpenTime": "2027-01-04T07:00:00",
                        "EndTime": "2027-01-04T09:00:00"}}}})",
                     event));
    const std::string view = Format("Event{0}Failed", event);
    UIViewController::ShowView(view);
    RunSeconds(1);
    Get<Button>(view + "/Panel/Body/GiveUp")->Click();
    RunSeconds(1);
    ASSERT_TRUE(Open(ViewDB::Request));
    EXPECT_TRUE(Get(view + "/Panel")->IsActiveInHierarchy());
  }
}

// Giving up ends the run and wins the consolation in one write: a save while its popup stands, then a kill, must not
// leave the run ended and the consolation lost.
TEST_F(EventFailedPopupTest, AKillWhileTheConsolationStandsLosesNeitherTheEndNorItsRewards) {
  OpenRun();
  for (const char* key : Prolongs) Shop().PurchasedMsg_Force(key);
  RunOut();
  UserProfileSaveController::Instance()->Save(true);
  const auto read = [] { return std::tuple(User().EventDataLocal->EventKey.Value(), User().Gold.Value()); };
  const auto before = read();
  const std::vector<std::string> states = KillStates([] {
    Close();
    RunSeconds(1);
    UserProfileSaveController::Instance()->Save(true);  // the autosave, or the player leaving the app
    Get<Button>("EventCityManFailReward/Panel/Body/Take")->Click();
    RunSeconds(1);
  });
  const auto after = read();
  ASSERT_EQ(after, std::tuple(std::string(), 50));
  for (size_t k = 0; k < states.size(); ++k) {
    OpenLobby(states[k]);
    const auto now = read();
    EXPECT_TRUE(now == before || now == after)
        << "after write " << k << ": run '" << std::get<0>(now) << "', gold " << std::get<1>(now);
  }
}

}  // namespace
