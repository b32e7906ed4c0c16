#include <gtest/gtest.h>

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "events/happy_chef_events.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"

namespace {

using HappyChef::BonusType;

/// The clock starts on 2027-01-04 10:00, inside the first event. Steps at streaks 0, 2 and 5.
constexpr const char* Config = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <events>
    <event cfg_ver="2" name="Chef" start="2027-01-04 00-00" duration="24">
      <steps>
        <step progress="2"><bonus cfg_ver="1" name="TimedWaiter" duration="20"/></step>
        <step progress="0"><bonus cfg_ver="1" name="ReadyDish"/></step>
        <step progress="5"><bonus cfg_ver="1" name="GoldVisitor"/><bonus cfg_ver="1" name="TimedWaiter" duration="40"/></step>
      </steps>
    </event>
    <event cfg_ver="2" name="Next" start="2027-01-05 00-00" duration="24"><steps><step progress="1"/></steps></event>
  </events>
</root>)xml";

class HappyChefTest : public CampaignTest {
 protected:
  void Start() {
    AddFile("Configs/Events/HappyChefConfig.xml", Config);
    StartCampaign({}, {}, "happy_chef='true'");
    State().TryRefreshConfigs();
    RunFrames(2);
    _token = EventManager::Subscribe<HappyChef_ProgressChanged>(
        this, [this](const HappyChef_ProgressChanged& e) { _changes.push_back(e.WinLevel); });
  }
  void TearDown() override {
    EventManager::Unsubscribe<HappyChef_ProgressChanged>(_token);
    CampaignTest::TearDown();
  }
  static Controller_Happy_Chef& Chef() { return *Controller_Happy_Chef::Instance(); }
  /// Starts and ends a level as the kitchen does.
  static void Play(bool win, const LevelId& level = {"Paris", 0, 0}) {
    Starter_Kitchen::HaveExistedTutorial() = false;
    Chef().OnLevelStarted(level);
    EventManager::Fire(Level_End{level, win});
  }

  std::vector<bool> _changes;
  ListenerToken _token;
};

TEST_F(HappyChefTest, WinsClimbTheStepsAndALossDropsTheStreak) {
  Start();
  ASSERT_TRUE(Chef().IsEventActive());
  EXPECT_TRUE(Chef().CanFirstWindowShow());
  EXPECT_EQ(Chef().MaxProgress(), 5);
  // The threshold-0 step applies from the start.
  ASSERT_EQ(Chef().CurrentLevelBonuses().size(), 1u);
  EXPECT_EQ(Chef().CurrentLevelBonuses()[0].BonusType, BonusType::ReadyDish);

  Play(true);
  EXPECT_EQ(Chef().CurrentProgress(), 1);
  EXPECT_TRUE(Chef().CanProgressWindowShow());
  Play(true);
  EXPECT_EQ(Chef().GetBoosterDuration(BonusType::TimedWaiter), 20);
  for (int i = 0; i < 4; ++i) Play(true);
  // The top step holds; a win there is no change.
  EXPECT_EQ(Chef().CurrentProgress(), 5);
  EXPECT_EQ(Chef().GetBonusVisitorName(), "happy_chef");
  EXPECT_EQ(Chef().GetBoosterDuration(BonusType::TimedWaiter), 40);
  EXPECT_EQ(_changes, (std::vector<bool>{true, true, true, true, true}));

  Play(false);
  EXPECT_EQ(Chef().CurrentProgress(), 0);
  EXPECT_EQ(Chef().LastProgressValue(), 5);
  EXPECT_EQ(_changes.back(), false);
  Play(false);  // nothing to lose at 0
  EXPECT_EQ(_changes.size(), 6u);
}

TEST_F(HappyChefTest, OnlyCampaignLevelsCount) {
  Start();
  Play(true);
  for (const LevelId& level :
       {LevelId(RegionId("Paris", 0), -1), LevelId(RegionId("Paris", 0), 0, LevelType::ExtraMap)}) {
    EXPECT_FALSE(Chef().IsEnabledForLevelId(level));
    Play(false, level);
  }
  EXPECT_EQ(Chef().CurrentProgress(), 1);
}

TEST_F(HappyChefTest, AStreakLeftInAClosedLevelIsLost) {
  Start();
  Play(true);
  Play(true);
  Chef().OnLevelStarted({"Paris", 0, 0});
  RestartCooking();
  State().TryRefreshConfigs();
  RunFrames(2);
  EXPECT_EQ(Chef().CurrentProgress(), 0);
}

TEST_F(HappyChefTest, TheEventEndsByTimeAndTheNextWaitsForARefresh) {
  Start();
  EXPECT_FALSE(Chef().CanEndWindowShow());  // nothing has ended for a new player
  Skip(TimeSpan::FromHours(15));
  RunFrames(2);
  EXPECT_FALSE(Chef().IsEventActive());
  EXPECT_TRUE(Chef().CanEndWindowShow());
  EXPECT_FALSE(Chef().SavedState().CompletedEvents.At("Chef"));
  RunFrames(2);
  EXPECT_FALSE(Chef().IsEventActive());
  State().TryRefreshConfigs();
  RunFrames(2);
  EXPECT_EQ(Chef().CurrentEventName(), "Next");
}

}  // namespace
