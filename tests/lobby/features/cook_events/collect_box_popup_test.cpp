#include <gtest/gtest.h>

#include <string>

#include "engine/render/text.h"
#include "events/login_reward_events.h"
#include "framework/events/event_manager.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class CollectBoxPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene(R"({"IsFirstPlay":1})");
    RunSeconds(2);
  }
};

// The calendar ticks every frame; its time left is written only as its minute changes, in days and hours from the
// fifth day on and in hours and minutes before that.
TEST_F(CollectBoxPopupTest, TheTimeLeftIsRewrittenOnlyWhenItsMinuteChanges) {
  UIViewController::ShowView(ViewDB::CollectBox);
  RunSeconds(1);
  Text& label = *Get<Text>("CollectBox/Panel/Body/Timer/Label");
  const auto tick = [](float days, float hours, float minutes, float seconds) {
    EventManager::Fire(AdventCalendar_TimerChanged{TimeDelta::FromValues(days, hours, minutes, seconds)});
  };
  tick(0, 1, 5, 0);
  EXPECT_EQ(label.PlainText(), TimeDelta::FromValues(0, 1, 5, 0).PrettyShortInBattlePass());
  tick(0, 1, 4, 59);
  const std::string fourMinutes = label.PlainText();
  EXPECT_EQ(fourMinutes, TimeDelta::FromValues(0, 1, 4, 59).PrettyShortInBattlePass());
  label.SetText("unchanged");
  tick(0, 1, 4, 10);
  EXPECT_EQ(label.PlainText(), "unchanged") << "the same minute is not written again";
  tick(5, 3, 0, 0);
  EXPECT_EQ(label.PlainText(), TimeDelta::FromValues(5, 3, 0, 0).PrettyShortInBattlePass());
  tick(4, 23, 1, 0);
  EXPECT_NE(label.PlainText().find("119"), std::string::npos) << "under five days, in hours: " << label.PlainText();
}

}  // namespace
