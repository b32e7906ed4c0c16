#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/flow/screen_controller.h"
#include "support/lobby_test.h"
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

}  // namespace
