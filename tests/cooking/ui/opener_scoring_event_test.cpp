#include <gtest/gtest.h>

#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/ui/chef_card/opener_scoring_event.h"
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
    AddFile("Configs/Events/ChefCardConfig.xml", Cards);
    StartCampaign();
    DownloadNewestConfigs();
    RunFrames(2);
  }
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

}  // namespace
