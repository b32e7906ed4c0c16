/*
 * Runs the achievements list, its entry effect and the collect window inside a live game scene and
 * reads the results back from the scene objects. Windows are asked for through MapStarter and need
 * frames to pass before Manager_Window reports them, so a request is followed by RunFrames.
 * Progress and rewards live in the Controller_Achievements singleton, which the windows and the
 * entry's badge both reflect. Several checks follow a call with no frame between, which pins that
 * the effect is immediate.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/ui/achievements/notification_achievement.h"
#include "cooking/ui/achievements/window_achievements.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

// The scene opens in the constructor, and gtest builds a new fixture object for each test, so
// every body starts with the map already running.
class ItemAchievementTest : public CookingTest {
 protected:
  ItemAchievementTest() {
    // The save holds only the finished Story tutorial, so the list counts as never opened; the
    // entry's test asserts that before it begins.
    OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunSeconds(3);
  }
};

TEST_F(ItemAchievementTest, ARowShowsItsCountBarCupAndStarsByLevel) {
  MapStarter::Instance()->ShowWindow_Achievements({});
  RunFrames(90);
  const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(window && window->GetComponent<Window_Achievements>());
  const Ref<Item_Achievement> row = window->GetComponentInChildren<Item_Achievement>();
  ASSERT_TRUE(row);
  // Paths are relative to the row and must exist, because the result of Find is used without a
  // check.
  const auto part = [&](std::string_view path) -> SceneObject& { return row->GetTransform().Find(path)->GetObject(); };
  const auto lit = [&] {
    int stars = 0;
    // Stars are numbered from 1, and each enabled flag adds 0 or 1, so the sum is the number lit.
    // It is the Lit image's own flag that counts, not whether its object is active.
    for (int i = 1; i <= 3; ++i) stars += part(Format("Stars/Star{0}/Lit", i)).GetComponent<Image>()->IsEnabled();
    return stars;
  };
  struct Case {
    int progress, maximum, level;
    bool ready;
    const char* count;
    float bar;
    const char* cup;
    int stars;
  };
  // Progress of 3 out of 10 fills the bar to 0.3. A ready row still has its bar filled to 1,
  // though hidden. Level 7 runs past the art and stops at cup_3 with three stars.
  for (const Case& c : {Case{3, 10, 0, false, "3 / 10", 0.3f, "cooking_icons/cup_0", 0},
                        Case{10, 10, 1, true, "10 / 10", 1, "cooking_icons/cup_1", 1},
                        Case{50, 50, 7, false, "50 / 50", 1, "cooking_icons/cup_3", 3}}) {
    // One row serves all the cases, so each update must undo the last: the third case has to bring
    // back the bar that the second one hid.
    row->UpdateState("Name", "Words", c.progress, c.maximum, c.level, c.ready);
    EXPECT_EQ(part("Bar/Label").GetComponent<Text>()->GetText(), c.count);
    EXPECT_FLOAT_EQ(part("Bar").GetComponent<Slider>()->NormalizedValue(), c.bar);
    EXPECT_EQ(part("Bar").IsActiveSelf(), !c.ready) << "the collect button takes the bar's place";
    EXPECT_EQ(part("Collect").IsActiveSelf(), c.ready);
    EXPECT_EQ(part("Cup").GetComponent<Image>()->GetSprite().Name(), c.cup) << "a level past the cups keeps the last";
    EXPECT_EQ(lit(), c.stars);
  }
}

TEST_F(ItemAchievementTest, TheEntryTurnsAndShakesUntilTheListIsFirstOpenedAndItsBadgeFollowsTheRewards) {
  auto& achievements = *Controller_Achievements::Instance();
  ASSERT_FALSE(achievements.IsWindowOpened());
  // Each '@' value names a child of the entry. Rays and Mark start inactive, so finding Rays
  // active later proves that the effect switched it on.
  const Ref<SceneObject> entry = Spawn(R"(<Object name='Entry'>
    <Effect_Achievement ActiveItems='@Rays' Mark='@Mark' RotateTarget='@Rays' ResizeTarget='@Cup'/>
    <Object name='Rays' active='false'/><Object name='Cup'/><Object name='Mark' active='false'/>
  </Object>)");
  Transform& rays = entry->GetTransform().Find("Rays")->GetTransform();
  Transform& cup = entry->GetTransform().Find("Cup")->GetTransform();
  RunSeconds(1);
  EXPECT_TRUE(rays.GetObject().IsActiveSelf());
  // One second of a five-second turn is 360 / 5 = 72 degrees, negative for the direction; the
  // tolerance of 2 allows for whole frames.
  EXPECT_NEAR(rays.LocalAngle(), -72, 2) << "a fifth of the five-second turn";
  EXPECT_NE(cup.LocalScale().x, 1) << "inside the second shake";
  RunSeconds(0.45f);
  EXPECT_FLOAT_EQ(cup.LocalScale().x, 1) << "each shake ends on the plain size";
  EXPECT_EQ(entry->GetTransform().Find("Mark")->GetObject().IsActiveSelf(), achievements.HasUnrewardedAchievements());

  MapStarter::Instance()->ShowWindow_Achievements({});
  RunFrames(90);
  EXPECT_TRUE(achievements.IsWindowOpened()) << "saved, so the entry stays calm from now on";
  EXPECT_FALSE(rays.GetObject().IsActiveSelf());
  // Where the rays stop is left open; what matters is that another second does not move them.
  const float angle = rays.LocalAngle();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(rays.LocalAngle(), angle);

  // Calm for good, but the badge still follows what waits to be collected.
  const SceneObject& mark = entry->GetTransform().Find("Mark")->GetObject();
  // The badge has to light within this call, since no frame runs before it is checked.
  achievements.Progress("TipJar", 500);
  ASSERT_TRUE(achievements.HasUnrewardedAchievements());
  EXPECT_TRUE(mark.IsActiveSelf());
  // Collects by name until nothing waits, so the test need not know how many rewards the 500
  // brought. It ends only because each ApplyReward uses one up.
  while (achievements.HasUnrewardedAchievements())
    achievements.ApplyReward(achievements.FindUnrewardedAchievementName());
  EXPECT_FALSE(mark.IsActiveSelf());
  EXPECT_FALSE(rays.GetObject().IsActiveSelf());
}

// A collection while the collect window shows puts that window away first and follows a moment later; one with
// nothing waiting does nothing.
TEST_F(ItemAchievementTest, CollectingWhileTheCollectWindowShowsPutsItAwayAndCollectsAMomentLater) {
  auto& achievements = *Controller_Achievements::Instance();
  achievements.Progress("TipJar", 500);
  MapStarter::Instance()->ShowWindow_Achievements({});
  RunFrames(90);
  const Ref<Window_Achievements> window =
      Manager_Window::Instance().CurrentWindow()->GetComponent<Window_Achievements>();
  ASSERT_TRUE(window);
  ASSERT_FALSE(achievements.IsRewarded("TipJar"));
  const std::optional<RewardInfo> reward = achievements.FindReward("TipJar");
  ASSERT_TRUE(reward);
  // The reward is captured by value, so the callback owns its copy however late the window calls
  // it.
  MapStarter::Instance()->ShowWindow_Collect(
      [reward](Window_Collect& collect) { collect.Show(*reward, RewardType::Achievement, {}, true, {}); });
  // Being active is not enough: the window must also be visible to count as showing.
  const auto collector = [] {
    const Ref<Controller_Window> shown = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Collect);
    return shown && shown->IsVisible();
  };
  // Waits at most 120 frames and stops at the first one that shows the window; the assertion below
  // catches a wait that ran out.
  for (int i = 0; i < 120 && !collector(); ++i) RunFrames(1);
  ASSERT_TRUE(collector());

  window->Collect("TipJar");
  EXPECT_FALSE(achievements.IsRewarded("TipJar")) << "not yet";
  RunSeconds(0.1);
  EXPECT_TRUE(achievements.IsRewarded("TipJar"));
  EXPECT_FALSE(collector());

  // The collect window is gone by now, so this call has nothing to wait for and is checked at
  // once. IsRewarded is true although the test never collected Likeable, so it also covers an
  // achievement with nothing waiting; the unchanged progress shows that nothing happened.
  const int before = achievements.FindProgress("Likeable");
  window->Collect("Likeable");
  EXPECT_TRUE(achievements.IsRewarded("Likeable"));
  EXPECT_EQ(achievements.FindProgress("Likeable"), before);
}

// The list opens at the named achievement, the last row at the bottom; an unknown one at the bottom too, and with no
// name and nothing to collect at the window's own start.
TEST_F(ItemAchievementTest, TheListOpensAtTheNamedRowAndWordsAMaximumOfOneInTheSingular) {
  auto& starter = *MapStarter::Instance();
  starter.ShowWindow_Achievements("TipJar");
  RunFrames(90);
  const Ref<Window_Achievements> window =
      Manager_Window::Instance().CurrentWindow()->GetComponent<Window_Achievements>();
  ASSERT_TRUE(window);
  ASSERT_EQ(window->Items().size(), 9u);
  struct Case {
    const char* name;
    float position;
  };
  // Position runs from 1 at the top to 0 at the bottom. The empty name must be tried here, before
  // any progress is made, because a waiting reward would change where it leads.
  for (const Case& c :
       {Case{"HappyCustomers", 1}, Case{"TipJar", 0.75f}, Case{"NYsFinestChef", 0}, Case{"Nobody", 0}, Case{"", 1}}) {
    // Init is called again on the open window, and the scroll position is read only after two
    // frames.
    window->Init(c.name);
    RunFrames(2);
    EXPECT_FLOAT_EQ(window->Position(), c.position) << c.name;
  }
  // With a TipJar reward waiting, the empty name now leads to 0.75, the same place as naming
  // TipJar did above.
  Controller_Achievements::Instance()->Progress("TipJar", 500);
  window->Init("");
  RunFrames(2);
  EXPECT_FLOAT_EQ(window->Position(), 0.75f) << "with no name, at the first reward waiting";
  const auto words = [&](size_t row) {
    return window->Items()[row]->GetTransform().Find("Description")->GetObject().GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(words(0), "Serve 500 customers, in any kitchen.");
  EXPECT_EQ(words(7), "Upgrade a kitchen to the full.") << "its first level asks for one";
  EXPECT_EQ(window->Items()[7]->GetTransform().Find("Title")->GetObject().GetComponent<Text>()->GetText(),
            "Dream Kitchen");
}

// Any window that goes takes the collect window with it, so that a reward never flies over the map alone; a list or a
// notice built without its parts says so.
TEST_F(ItemAchievementTest, AWindowThatGoesPutsTheCollectWindowAwayAndABadlyBuiltListSaysSo) {
  MapStarter::Instance()->ShowWindow_Achievements({});
  RunFrames(90);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Achievements));
  // The reward is made up and belongs to no achievement; it only gives the collect window
  // something to show.
  MapStarter::Instance()->ShowWindow_Collect([](Window_Collect& collect) {
    collect.Show(RewardInfo::FromPrice("NewYork", 0, 3, 0, 0, 0), RewardType::Achievement, {}, true, {});
  });
  const auto collector = [] {
    const Ref<Controller_Window> shown = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Collect);
    return shown && shown->IsVisible();
  };
  for (int i = 0; i < 120 && !collector(); ++i) RunFrames(1);
  ASSERT_TRUE(collector());
  // The event is fired by hand while the list stays open, and the collect window must be gone
  // before another frame runs.
  EventManager::Fire(Window_Disapper{});
  EXPECT_FALSE(collector());

  // Empties the log first, so that the errors taken below come from the bare object alone.
  TakeErrors();
  Spawn("<Object><Window_Achievements/><Notification_Achievement/></Object>");
  const std::vector<std::string> errors = TakeErrors();
  for (const char* expected :
       {"Window_Achievements: Wrong description!", "Notification_Achievement: Wrong description!"}) {
    // Matches part of a message, so text around the expected words does not matter.
    EXPECT_TRUE(std::ranges::any_of(errors, [&](const std::string& e) { return e.find(expected) != e.npos; }))
        << expected;
  }
}

// The list waits for no other window: asked for while one is open, it does not open over it.
TEST_F(ItemAchievementTest, TheListDoesNotOpenOverAnotherWindow) {
  MapStarter& starter = *MapStarter::Instance();
  starter.OpenWindow_Lives();
  RunFrames(90);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Lives));
  starter.ShowWindow_Achievements({});
  // The same 90 frames are enough for the list to open in the other tests, so its absence here is
  // a refusal and not a delay.
  RunFrames(90);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Achievements));
}

}  // namespace
