#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/app_event_data_local.h"
#include "analytics/hub.h"
#include "base/format.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "utils/lobby/duration_text.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using EventBoardButtonTest = LobbyTest;

// The tests' clock reads 2027-01-04 10:00; the lemon's time runs out at half past.
TEST_F(EventBoardButtonTest, AnEventsBoardButtonCountsDownAndOnceTheTimeIsUpOffersTheEventsEndInsteadOfItsBoard) {
  OpenGameScene(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                    "EndTime": "2027-01-04T10:30:00", "ProgressQuestID": 100000}})");
  RunSeconds(1);
  Spawn(R"(<Object name="LemonButton"><Button/><ButtonMoveToMissionGame Board="LemonTree" RemainTime="@Timer/Label"
      Timer="@Timer"/><Object name="Timer"><Object name="Label" text=""/></Object></Object>)");
  RunSeconds(1.1);
  // A longer event is the news that sets the countdown going.
  User().EventDataLocal->EndTime = DateTime(2027, 1, 4, 10, 31, 0);
  RunSeconds(1.1);
  EXPECT_TRUE(Get("LemonButton")->IsActiveSelf());
  EXPECT_TRUE(Get("LemonButton/Timer")->IsActiveSelf());
  const std::string early = Get<Text>("LemonButton/Timer/Label")->GetText();
  EXPECT_FALSE(early.empty());
  RunScript("skip 20m\nwait 2");
  EXPECT_NE(Get<Text>("LemonButton/Timer/Label")->GetText(), early) << "it counts down";
  RunScript("skip 12m\nwait 2");
  EXPECT_FALSE(Get("LemonButton/Timer")->IsActiveSelf()) << "the time is up";
  Get<Button>("LemonButton")->Click();
  RunSeconds(1);
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::Lobby);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::EventLevel)) << "the lemon's end";
}

// The lemon's end is reported by the countdown's tick that finds it a full second past, once; a tick just past the
// end, or another event's end, reports nothing.
TEST_F(EventBoardButtonTest, TheCountdownReportsOnlyTheLemonsEndAndOnlyAFullSecondPastIt) {
  const struct {
    const char* Key;
    const char* Board;
    double Left;
    std::vector<std::string> Reports;
  } cases[] = {
      {"Lemon", "LemonTree", -1.2, {"3/7"}}, {"Lemon", "LemonTree", -0.4, {}}, {"CityMan", "CityMan", -1.2, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Format("{0} {1}", c.Key, c.Left));
    FakeAnalytics& analytics = FakeAnalytics::Install();
    AnalyticsController::RuntimeInit();
    analytics.FinishFirebaseCheck(AnalyticsKit::Available);
    const auto ends = [&] {
      std::vector<std::string> found;
      for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
        if (call.Name == "restaurant_end") {
          found.push_back(call.Values.Find("event_level")->ToString() + "/" + call.Values.Find("event_id")->ToString());
        }
      }
      return found;
    };
    // The controllers alone: the event column reports the lemon's end too.
    OpenLobby(std::string(R"({"EventDataLocal": {"EventKey": ")") + c.Key +
                  R"(", "OpenTime": "2020-01-01T00:00:00", "EndTime": "2027-01-04T10:30:00",
                  "ProgressQuestID": 100000, "CurrentLemonActivityId": 7}})",
              Format(R"(<Object name="EventButton"><Button/><ButtonMoveToMissionGame Board="{0}"
                  RemainTime="@Timer/Label" Timer="@Timer"/><Object name="Timer"><Object name="Label" text=""/>
                  </Object></Object>)",
                     c.Board));
    User().EventDataLocal->Level = 3;
    RunSeconds(1.1);
    ASSERT_TRUE(Get("EventButton/Timer")->IsActiveSelf());
    // The manager gives no time below zero, so a tick sees the end passed only as its last reading goes stale.
    User().EventDataLocal->EndTime = DateTime(2027, 1, 4, 9, 59, 0);
    Get<ButtonMoveToMissionGame>("EventButton")->SetRemainTime(TimeSpan::FromSeconds(c.Left));
    EXPECT_EQ(ends(), c.Reports);
    EXPECT_EQ(Get<Text>("EventButton/Timer/Label")->GetText(), AppUtils::GetDuration_Sec(c.Left < -1 ? 0 : 1));
    EXPECT_FALSE(Get("EventButton/Timer")->IsActiveSelf()) << "the time is up";
    // A later run's id would be reported, were a tick to pass.
    User().EventDataLocal->CurrentLemonActivityId = 8;
    RunSeconds(3);
    EXPECT_EQ(ends(), std::vector<std::string>{});
  }
}

// A running event's button opens the board of the event's key, whichever board it was made for, and keeps that board
// from then on; the switch counts as a use of the bar's board buttons.
TEST_F(EventBoardButtonTest, AClickOnARunningEventOpensTheBoardOfItsKeyAndTheButtonKeepsIt) {
  OpenGameScene(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                    "EndTime": "2027-01-04T12:00:00", "ProgressQuestID": 100000}})");
  RunSeconds(1);
  Spawn(R"(<Object name="EventButton"><Button/><ButtonMoveToMissionGame Board="LemonTree"/></Object>)");
  RunSeconds(1);
  ASSERT_TRUE(Get("EventButton")->IsActiveSelf());
  // The next run is another event's, met before the button has heard of it.
  User().EventDataLocal->EventKey = "CityMan";
  const auto& clicked = User().AppEventData->LobbyDailyData.LobbyHUDButtonClicked;
  const int before = clicked.GetOr(LobbyHUDButtonCategory::Missiongame, 0);
  Get<Button>("EventButton")->Click();
  RunSeconds(2);
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  EXPECT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::CityMan);
  EXPECT_EQ(Get<ButtonMoveToMissionGame>("EventButton")->GetBoardIdent(), MergeBoardIdent::CityMan);
  EXPECT_EQ(clicked.GetOr(LobbyHUDButtonCategory::Missiongame, 0), before + 1);
}

}  // namespace
