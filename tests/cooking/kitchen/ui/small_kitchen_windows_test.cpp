/*
 * Shows kitchen windows through Manager_Window, taps their buttons by script and checks what the
 * player would notice: whether the game is paused, how often the kitchen opened and which lesson
 * runs. The fixture starts a cooking session and counts Kitchen_Open events from then on, so the
 * count begins at zero for each test. Each tap script ends with a one-second wait, so the effects
 * of closing are read only after that second.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

class SmallKitchenWindowsTest : public CookingTest {
 protected:
  SmallKitchenWindowsTest() {
    StartCooking();
    _token = EventManager::Subscribe<Kitchen_Open>(this, [this] { ++_opened; });
  }
  // The handler captures this, so the subscription has to end before the fixture and its counter
  // are gone.
  ~SmallKitchenWindowsTest() override { EventManager::Unsubscribe<Kitchen_Open>(_token); }
  static bool Paused() { return Controller_Pause::Instance()->IsPaused(); }

  int _opened = 0;
  ListenerToken _token = ListenerToken::None;
};

TEST_F(SmallKitchenWindowsTest, TheGrindStartHoldsTheKitchenAndOpensItOnceItIsClosed) {
  Manager_Window::Instance().ShowWindow<Window_Start_Grind>();
  RunSeconds(1);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(_opened, 0);
  // Another window that comes and goes meanwhile opens nothing.
  Manager_Window::Instance().ShowWindow<Window_Like_Tutorial>([](Window_Like_Tutorial& window) { window.Show(""); });
  RunSeconds(1);
  RunScript("tap Window_Like_Tutorial/Page/Panel/Body/Ok\nwait 1");
  EXPECT_EQ(_opened, 0);
  RunScript("tap Window_Start_Grind/Page/Panel/Body/Go\nwait 1");
  EXPECT_FALSE(Paused());
  EXPECT_EQ(_opened, 1);
}

TEST_F(SmallKitchenWindowsTest, TheLikesWindowHoldsTheKitchenAndBeginsItsLessonOnlyOnceItHides) {
  Manager_Window::Instance().ShowWindow<Window_Like_Tutorial>(
      [](Window_Like_Tutorial& window) { window.Show("LevelWithLikes"); });
  RunSeconds(1);
  EXPECT_TRUE(Paused());
  // Read while the window is still up: the name handed to Show is held back until Ok is tapped.
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "");
  RunScript("tap Window_Like_Tutorial/Page/Panel/Body/Ok\nwait 1");
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "LevelWithLikes");
}

TEST_F(SmallKitchenWindowsTest, ATournamentWindowWithoutItsButtonsSaysSoUnderTheTournamentsTag) {
  // The loop variable is a std::string rather than the literal's pointer, because the expected
  // message below is built by joining it with +.
  for (const std::string window : {"Window_Tournament_First_Lose", "Window_Leave_Tournament"}) {
    Spawn(Format("<Object><Controller_Window Type='{0}'/><{0}/></Object>", window));
    RunFrames(2);
    const std::vector<std::string> errors = TakeErrors();
    // Stops the test on a wrong count, as errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << window;
    EXPECT_NE(errors[0].find("Tournaments: " + window + ": Wrong description!"), std::string::npos) << errors[0];
  }
}

}  // namespace
