#include <gtest/gtest.h>

#include "cooking/map/map_starter.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/ui/chef_card/opener_scoring_event.h"
#include "cooking/ui/windows/manager_window.h"
#include "support/campaign_test.h"

namespace {

using ChefCard::ScoringEventType;

/// The carrot drops from four places in all: 9 from tournaments, 2 + 3 + 1 from the streak, 4 from daily tasks and 1
/// from the truck; the leek only from the streak. A name that is no place is skipped.
constexpr const char* Cards = R"xml(<root cfg_ver="2">
  <common unlock_level="(Paris,0,0)"/>
  <cards><card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="Broth">
    <ingredient_reward index="1" real="2"/>
  </card></cards>
  <dishes><dish cfg_ver="2" name="Broth" droprate="1">
    <ingredients>
      <ingredient index="1" name="Leek" count="5" drop_probability="1" min_drop_count="1" max_drop_count="1"/>
      <ingredient index="2" name="Carrot" count="3" drop_probability="1" min_drop_count="1" max_drop_count="1"/>
    </ingredients>
    <events_ingredient_reward>
      <event_ingredient_reward name="FoodTruck"><ingredient_reward value="0|1"/></event_ingredient_reward>
      <event_ingredient_reward name="ServeStreak">
        <ingredient_reward value="1|2"/>
        <ingredient_reward event="Streak" reward_index="2" index="2" value="3"/>
        <ingredient_reward value="0|1"/>
      </event_ingredient_reward>
      <event_ingredient_reward name="Nowhere"><ingredient_reward value="5|5"/></event_ingredient_reward>
      <event_ingredient_reward name="DailyTask"><ingredient_reward value="0|4"/></event_ingredient_reward>
      <event_ingredient_reward name="Tournament"><ingredient_reward value="0|9"/></event_ingredient_reward>
    </events_ingredient_reward>
  </dish></dishes>
</root>)xml";

class OpenerScoringEventTest : public CampaignTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ChefCardConfig.xml", _cards);
    StartCampaign({}, {}, _features);
    DownloadNewestConfigs();
    RunFrames(2);
  }
  std::string _cards = Cards, _features;
};

TEST_F(OpenerScoringEventTest, PlacesComeByWhatTheyDropOfTheIngredient) {
  const auto* card = Controller_Chef_Card::Instance()->CurrentCardConfig();
  ASSERT_TRUE(card);
  EXPECT_EQ(Opener_Scoring_Event::GetPrioritizedEvents(2, *card),
            (std::vector{ScoringEventType::Tournament, ScoringEventType::ServeStreak, ScoringEventType::DailyTask,
                         ScoringEventType::FoodTruck}));
  EXPECT_EQ(Opener_Scoring_Event::GetPrioritizedEvents(1, *card), std::vector{ScoringEventType::ServeStreak});
  EXPECT_TRUE(Opener_Scoring_Event::GetPrioritizedEvents(3, *card).empty());
}

TEST_F(OpenerScoringEventTest, WithNoPlaceToGoToOnlyTheLevelsAreOffered) {
  // Off a map no event can be gone to, and the tournaments and daily tasks never can.
  Config_Chef_Card_Events_Image pictures;
  pictures.ScoringEvents = {{ScoringEventType::ServeStreak, Sprite(), 0}, {ScoringEventType::AnyLevel, Sprite(), 0}};
  const auto entries = Opener_Scoring_Event::GetIngredientEvents(pictures, 2);
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u);

  Controller_Chef_Card::Instance()->ClearCardData();
  EXPECT_FALSE(Opener_Scoring_Event::GetIngredientEvents(pictures, 2)) << "no card, no places";
}

/// On the town's map with the streak, the diner and the food court running: three places that can be gone to.
class OpenerScoringEventLiveTest : public OpenerScoringEventTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/MarathonConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
  <event name="Streak" start="2027-01-03 10-00" duration="72"><steps>
    <step level_count="3"><reward real="2"/></step></steps></event></events></root>)xml");
    AddFile("Configs/Events/DinerConfig.xml", R"xml(<root><events>
  <event cfg_ver="3" name="Diner_Live" region="(Paris,0)" start="2027-01-03 10-00" duration="72"><steps>
    <step level_count="1"><reward real="2"/></step></steps></event>
</events><cities><city name="Paris"><region><level_info><level><sublevel><target type='dishes' count='3'/>
</sublevel></level></level_info></region></city></cities></root>)xml");
    AddFile("Configs/Events/FoodCourtConfig.xml", R"xml(<root><events>
  <event name="Court" start="2027-01-03 10-00" duration="72"><region value="(Paris,0)"/>
    <reward_level value="3"><reward real="1"/></reward_level></event>
</events><cities><city name="Paris"><region><level_info><level><sublevel><target type='dishes' count='3'/>
</sublevel></level></level_info></region></city></cities></root>)xml");
    _cards = Strings::Replace(
        Cards, R"(<event_ingredient_reward name="Nowhere">)",
        R"(<event_ingredient_reward name="Diner"><ingredient_reward value="0|5"/></event_ingredient_reward>
      <event_ingredient_reward name="FoodCourt"><ingredient_reward value="0|2"/></event_ingredient_reward>
      <event_ingredient_reward name="Nowhere">)");
    _features = "diner='true' food_court='true'";
    OpenerScoringEventTest::SetUp();
    Controller_Diner::Instance()->TryRefreshConfig();
    Controller_Food_Court::Instance()->TryRefreshConfig();
    Controller_Map::Instance()->SetCurCityName("Paris");
    Spawn("<Object><MapStarter/></Object>");
    RunFrames(2);
  }
};

// Of the carrot's places the streak, the diner and the court can be gone to; the tournament and the daily tasks
// cannot.
TEST_F(OpenerScoringEventLiveTest, AtMostThreePlacesWithPicturesAreOfferedBeforeTheLevels) {
  const Sprite streak = Sprite::Find("ui/pill"), diner = Sprite::Find("ui/bubble"),
               court = Sprite::Find("citymap/node_0"), levels = Sprite::Find("citymap/node_off");
  Config_Chef_Card_Events_Image config;
  const auto offered = [&config] {
    std::vector<Sprite> pictures;
    const auto entries = Opener_Scoring_Event::GetIngredientEvents(config, 2);
    for (const auto& entry : entries.value()) pictures.push_back(entry.Picture);
    return pictures;
  };
  config.ScoringEvents = {{ScoringEventType::ServeStreak, streak, 0},
                          {ScoringEventType::Diner, diner, 0},
                          {ScoringEventType::FoodCourt, court, 0},
                          {ScoringEventType::AnyLevel, levels, 0},
                          {ScoringEventType::Tournament, levels, 0}};
  EXPECT_EQ(offered(), (std::vector{streak, diner, court})) << "three places leave no room for the levels";

  // A picture of another step is no picture of the place.
  config.ScoringEvents[1].Index = 1;
  EXPECT_EQ(offered(), (std::vector{streak, court, levels}));

  Opener_Scoring_Event::GetIngredientEvents(config, 2)->front().Go();
  RunSeconds(1.5);
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Marathon_Start))
      << "the streak's picture opens the streak";
  TakeErrors();
}

// The best place for the carrot is the first that takes the player: the tournament can't, the streak can, and the
// search ends there, so the diner's map stays down.
TEST_F(OpenerScoringEventLiveTest, TheBestPlaceIsTheFirstThatCanBeGoneTo) {
  Opener_Scoring_Event::TryOpenEventForIngredient(2);
  RunSeconds(1.5);
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Marathon_Start));
  EXPECT_FALSE(Controller_Diner::Instance()->IsMapActive());
  TakeErrors();
}

// An event whose own map is up already is no place to go to; the others still are.
TEST_F(OpenerScoringEventLiveTest, AnEventWhoseMapIsUpIsNoPlaceToGoTo) {
  const ChefCard::ScoringEvent* court = Controller_Chef_Card::GetScoringEvent(ScoringEventType::FoodCourt);
  ASSERT_TRUE(court && court->CanGoToEvent());
  Controller_Food_Court::Instance()->StartMap("Paris");
  EXPECT_FALSE(court->CanGoToEvent());
  EXPECT_FALSE(court->TryGoToEvent());
  EXPECT_TRUE(Controller_Chef_Card::GetScoringEvent(ScoringEventType::Diner)->CanGoToEvent());
  TakeErrors();
}

}  // namespace
