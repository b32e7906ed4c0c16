#include "debug/autoplay/auto_play.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/win_window.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/window_events/window_event_start.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

/// A state that stays until one of the play's checks finds where to go next.
struct Waiting final : AutoPlay::State {
  enum class Check { Task, Achievement };
  explicit Waiting(Check check) : check(check) {}
  std::shared_ptr<State> Update(const std::shared_ptr<State>& self) override {
    const auto next = check == Check::Task ? CheckTaskState() : CheckNotification_Achievement();
    return next ? next : self;
  }
  const char* Name() const override { return "Waiting"; }
  Check check;
};

class AutoPlayTest : public CookingTest {
 protected:
  ~AutoPlayTest() override { Configs::Current().EnableDebugGUI = false; }
  void Play(bool gate) {
    Configs::Current().EnableDebugGUI = gate;
    StartCooking(R"({"Jewel":10})");
    OpenScene("<Scene><Object name='[AutoPlay]'><AutoPlay/></Object></Scene>");
    RunFrames(3);
  }
  // Behind the gate, with New York's first seven levels won.
  void StartBeforeTheEighthLevel() {
    Configs::Current().EnableDebugGUI = true;
    StartCooking(
        R"({"CookSaveData":"<root><progress city=\"NewYork\" region=\"0\" level=\"7\" finish_city=\"NewYork\" )"
        R"(finish_region=\"0\" finish_level=\"6\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" )"
        R"(unlocked_max_region=\"0\" unlocked_max_level=\"7\" started_max_city=\"NewYork\" )"
        R"(started_max_region=\"0\" started_max_level=\"7\"/></root>"})");
  }
};

TEST_F(AutoPlayTest, WithoutTheGateItDoesNothing) {
  Play(false);
  const int spoons = Controller_Balance::Instance()->GetReal();
  RunFrames(10);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons);
  EXPECT_TRUE(Controller_Settings::Instance()->IsTutorialsEnabled());
}

// Its first state gives plenty of spoons, switches the lessons off and waits for the start screen's button.
TEST_F(AutoPlayTest, ItsFirstStateReadiesThePlayerAndWaitsForTheStartButton) {
  Play(true);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), 1073741823);
  EXPECT_FALSE(Controller_Settings::Instance()->IsTutorialsEnabled());
  EXPECT_EQ(AutoPlay::LevelCount(), 0);
}

// On the map it clears what the map throws up before it walks on: an event's start window would hold it for good.
TEST_F(AutoPlayTest, OnTheMapItPutsAwayAnEventsStartWindow) {
  StartBeforeTheEighthLevel();
  Scenes::Load("Start");
  RunSeconds(3);
  ASSERT_TRUE(Starter_Start::Instance());
  Starter_Start::Instance()->EnableAutoplay();
  for (int frame = 0; frame < 1200 && !(MapStarter::Instance() && Controller_Map::Instance()->IsMapActive()); ++frame) {
    RunFrames();
  }
  ASSERT_TRUE(MapStarter::Instance()) << Scenes::Active().Name();
  MapStarter::Instance()->OpenWindow_Event_Start(LevelType::FoodCourt);
  Ref<Window_Event_Start> window;
  for (int frame = 0; frame < 120 && !window; ++frame) {
    RunFrames();
    window = FindComponent<Window_Event_Start>();
  }
  ASSERT_TRUE(window);
  RunFrames(120);
  EXPECT_FALSE(window && window->Controller().IsVisible());
  TakeErrors();
}

// Between two levels the map tops up the gold and shows the settings and the shop once each before the next level.
TEST_F(AutoPlayTest, BetweenTwoLevelsItVisitsTheSettingsAndTheShopOnceEach) {
  StartBeforeTheEighthLevel();
  std::vector<WindowType> opened;
  const ListenerToken token = EventManager::Subscribe<Window_Appear>(this, [&opened](const Window_Appear& e) {
    if (e.Window) opened.push_back(e.Window->Type);
  });
  Scenes::Load("Start");
  RunSeconds(3);
  ASSERT_TRUE(Starter_Start::Instance());
  const int levels = AutoPlay::LevelCount();
  Starter_Start::Instance()->EnableAutoplay();
  for (int frame = 0; frame < 20000 && AutoPlay::LevelCount() < levels + 1; ++frame) RunFrames();
  EventManager::Unsubscribe<Window_Appear>(token);
  ASSERT_EQ(AutoPlay::LevelCount(), levels + 1) << Scenes::Active().Name();
  std::string seen;
  for (const WindowType type : opened) seen += std::string(EnumName(type)) + " ";
  EXPECT_EQ(std::ranges::count(opened, WindowType::Window_Settings), 1) << seen;
  EXPECT_EQ(std::ranges::count(opened, WindowType::ShopWindow), 1) << seen;
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("NewYork"), 1073741823);
  TakeErrors();
}

// A loading scene holds it back: not even its first state is made there.
TEST_F(AutoPlayTest, ALoadingSceneHoldsItBack) {
  Configs::Current().EnableDebugGUI = true;
  StartCooking(R"({"Jewel":10})");
  const int spoons = Controller_Balance::Instance()->GetReal();
  AddFile("LoadingAutoPlay.scene.xml", "<Scene><Object name='[AutoPlay]'><AutoPlay/></Object></Scene>");
  Scenes::LoadNow("LoadingAutoPlay");
  RunFrames(10);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons);
  EXPECT_TRUE(Controller_Settings::Instance()->IsTutorialsEnabled());
}

// A new player's start button leads straight into the first level, and the player follows it there.
TEST_F(AutoPlayTest, ANewPlayerGoesFromTheStartStraightIntoTheFirstLevel) {
  Configs::Current().EnableDebugGUI = true;
  StartCooking();
  Scenes::Load("Start");
  RunSeconds(3);
  ASSERT_TRUE(Starter_Start::Instance());
  const int levels = AutoPlay::LevelCount();
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  for (const BoosterName booster : {BoosterName::Freeze, BoosterName::Cakes}) {
    boosters.AddBooster(booster, 3);
    boosters.TryOpenBooster(booster);
  }
  Starter_Start::Instance()->EnableAutoplay();
  bool mapSeen = false;
  for (int frame = 0; frame < 1200 && AutoPlay::LevelCount() == levels; ++frame) {
    RunFrames();
    mapSeen = mapSeen || MapStarter::Instance();
  }
  EXPECT_EQ(AutoPlay::LevelCount(), levels + 1) << Scenes::Active().Name();
  EXPECT_FALSE(mapSeen);
  ASSERT_TRUE(Starter_Kitchen::Instance());

  // It serves the level to its end, starting freeze once from the pause window, and closes the win window once it has
  // stood a second and a half.
  const auto winShown = [] {
    const Ref<WinWindow> win = FindComponent<WinWindow>();
    return win && win->Controller().IsVisible();
  };
  for (int frame = 0; frame < 6000 && !winShown(); ++frame) RunFrames();
  ASSERT_TRUE(winShown());
  EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Freeze), 2) << "the pause window sets freeze going once";
  RunSeconds(1.4);
  EXPECT_TRUE(winShown());
  RunSeconds(0.3);
  EXPECT_FALSE(winShown());
  TakeErrors();
}

// A state that finds nothing to do gives up after five seconds and goes back to the map.
TEST_F(AutoPlayTest, AStalledStateGoesBackToTheMapAfterFiveSeconds) {
  struct Stalled final : AutoPlay::State {
    std::shared_ptr<State> Update(const std::shared_ptr<State>& self) override { return TryBackToMap(self); }
    const char* Name() const override { return "Stalled"; }
  };
  const auto stalled = std::make_shared<Stalled>();
  int frames = 0;
  std::shared_ptr<AutoPlay::State> next = stalled;
  for (; frames < 600 && next == stalled; ++frames) {
    RunFrames(1);
    next = stalled->Update(stalled);
  }
  ASSERT_NE(next, stalled);
  EXPECT_STREQ(next->Name(), "AutoPlay+MapState");
  EXPECT_NEAR(frames / 60.0, 5.0, 0.05);
}

// A small reward left open is put away, and the play goes back to the map.
TEST_F(AutoPlayTest, ASmallRewardLeftOpenIsPutAwayForTheMap) {
  OpenGameScene();
  RunFrames(30);
  const auto waiting = std::make_shared<Waiting>(Waiting::Check::Task);
  EXPECT_EQ(waiting->Update(waiting), waiting) << "nothing open";
  RewardInfo reward;
  reward.Price = PriceInfo::FromReal(3);
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
      [&](Window_Small_Reward& window) { window.Show(reward, {}); });
  RunFrames(90);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Small_Reward));
  const auto next = waiting->Update(waiting);
  ASSERT_NE(next, waiting);
  EXPECT_STREQ(next->Name(), "AutoPlay+MapState");
  RunSeconds(2);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Small_Reward));
}

// An achievement's notice is followed to the achievements, which are put away once nothing there can be collected,
// and the play goes back to the map.
TEST_F(AutoPlayTest, AnAchievementsNoticeIsFollowedAndTheAchievementsPutAway) {
  OpenGameScene();
  RunFrames(30);
  const auto waiting = std::make_shared<Waiting>(Waiting::Check::Achievement);
  EXPECT_EQ(waiting->Update(waiting), waiting) << "no notice";
  MapStarter::Instance()->ShowNotification_Achievement("HappyCustomers");
  RunFrames(60);
  std::shared_ptr<AutoPlay::State> state = waiting->Update(waiting);
  ASSERT_NE(state, waiting);
  EXPECT_STREQ(state->Name(), "AutoPlay+State_Collect_Achivement");
  for (int frame = 0; frame < 600 && std::string(state->Name()) == "AutoPlay+State_Collect_Achivement"; ++frame) {
    RunFrames(1);
    state = state->Update(state);
  }
  EXPECT_STREQ(state->Name(), "AutoPlay+MapState");
  RunSeconds(2);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Achievements));
}

}  // namespace
