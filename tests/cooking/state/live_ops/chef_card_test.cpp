#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_live_ops_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/tournament_events.h"
#include "framework/events/event_manager.h"
#include "platform/local_notifications.h"
#include "support/campaign_test.h"
#include "support/drop_tables.h"

namespace {

using ChefCard::ChefCardEventState;
using ChefCard::ScoringEventType;

/// The clock starts on 2027-01-04 10:00, a day into the card. Every level drops two leeks; the leek pays 2 spoons.
constexpr const char* Config = R"xml(<root cfg_ver="2">
  <common unlock_level="(Paris,0,0)"/>
  <cards>
    <card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="Broth">
      <ingredient_reward index="1" real="2"/>
      <ingredient_reward index="2"><booster name="Immortality" value="30"/></ingredient_reward>
      <dish_reward real="20"/>
    </card>
  </cards>
  <dishes><dish cfg_ver="2" name="Broth" droprate="1">
    <ingredients>
      <ingredient index="1" name="Leek" count="5" drop_probability="1" min_drop_count="2" max_drop_count="2"/>
      <ingredient index="2" name="Carrot" count="3" drop_probability="0" min_drop_count="1" max_drop_count="1"/>
    </ingredients>
    <events_ingredient_reward>
      <event_ingredient_reward name="ServeStreak">
        <ingredient_reward value="1|2"/>
        <ingredient_reward event="Streak" reward_index="2" index="2" value="3"/>
        <ingredient_reward value="0|1"/>
      </event_ingredient_reward>
      <event_ingredient_reward name="Tournament">
        <ingredient_reward reward_index="1" index="1" value="4"/>
      </event_ingredient_reward>
    </events_ingredient_reward>
  </dish></dishes>
</root>)xml";

class ChefCardTest : public CampaignTest {
 protected:
  /// Without the newest configs, the built-in card config counts as outdated.
  void Start(bool newestConfigs = true) {
    AddFile("Configs/Events/ChefCardConfig.xml", Config);
    StartCampaign();
    if (newestConfigs) DownloadNewestConfigs();
    RunFrames(2);
  }
  static Controller_Chef_Card& Chef() { return *Controller_Chef_Card::Instance(); }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  static const ChefCardConfig::IngredientInfo& Leek() { return Chef().CardDishInfo()->Ingredients().at(0); }
  static const ChefCardConfig::IngredientInfo& Carrot() { return Chef().CardDishInfo()->Ingredients().at(1); }
  /// Opens and wins a city level, as the kitchen and the level flow do.
  static void PlayLevel(bool win) {
    EventManager::Fire(Kitchen_Open{Paris(0, 0)});
    EventManager::Fire(Pre_Level_End{Paris(0, 0), win});
  }
};

TEST_F(ChefCardTest, TheRunningCardAppearsActiveAndNew) {
  Start();
  ASSERT_TRUE(Chef().IsCardActive());
  EXPECT_TRUE(Chef().SavedState().EverAppeared);
  EXPECT_EQ(Chef().SavedState().Card.CurEventState, ChefCardEventState::Active);
  EXPECT_TRUE(Chef().IsNew());
  EXPECT_NEAR(Chef().CardTimer().Span.TotalHours(), 48, 0.01) << "its time runs from the configured start";

  XmlDocument saved = XmlDocument::Parse("<chef_card/>");
  Chef().Save(saved.Node().SelectFirstNode("chef_card"));
  const XmlNode state = saved.Node().SelectFirstNode("chef_card").SelectFirstNode("state");
  EXPECT_EQ(state.GetAttrValue("name", ""), "Soup");
  EXPECT_EQ(state.GetAttrValue("cur_state", ""), "Active");
  EXPECT_EQ(state.GetAttrValue("is_new", false), true);
}

// The reports carry the running card with its dates and, for each ingredient of its dish in turn, what it needs
// and what has come; without a card there is no table.
TEST_F(ChefCardTest, TheReportsCarryTheCardAndEachIngredientsCount) {
  Start();
  PlayLevel(true);
  ASSERT_EQ(Chef().GetIngredientCount("Leek"), 2);
  const auto report = [] { return *Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::ChefCard); };
  EXPECT_EQ(report()["signaturedish"], JsonValue::parse(R"({"event": "Soup", "start_date": "2027-01-03",
    "end_date": "2027-01-06", "ingredient1_name": "Leek", "ingredient1_required": "5", "ingredient1_collected": "2",
    "ingredient2_name": "Carrot", "ingredient2_required": "3", "ingredient2_collected": "0"})"));
  const auto flag = [] {
    return (*Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Flags))["flags"]["signaturedish"];
  };
  EXPECT_EQ(flag(), "1");
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  ASSERT_FALSE(Chef().IsCardActive());
  EXPECT_FALSE(report().contains("signaturedish"));
  EXPECT_EQ(flag(), "0");
}

// A running card reminds at a third, two thirds and nine tenths of its time, not at its past start; a card whose dish
// can be made, or the day's tasks switched off, reminds of nothing.
TEST_F(ChefCardTest, TheRunningCardRemindsAtItsFractionsUntilItsDishCanBeMade) {
  Start();
  Controller_Notifications& notes = *Controller_Notifications::Instance();
  const auto pending = [&notes] {
    notes.ScheduleChallengeCardNotifications();
    std::map<int, std::pair<double, std::string>> posted;
    for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
      if (notice.Channel == "cooking") posted[notice.Id] = {notice.Delay.TotalHours(), notice.Text};
    }
    return posted;
  };
  auto posted = pending();
  EXPECT_FALSE(posted.contains(36000)) << "it has begun";
  // A day into 72 hours.
  const std::map<int, double> expected = {{37000, 0.35 * 72 - 24}, {38000, 0.65 * 72 - 24}, {39000, 0.9 * 72 - 24}};
  for (const auto& [id, hours] : expected) {
    ASSERT_TRUE(posted.contains(id)) << id;
    EXPECT_NEAR(posted.at(id).first, hours, 0.02) << id;
  }
  EXPECT_EQ(posted.at(39000).second, "The chef card ends soon. Make the dish before it goes!");

  notes.SetEnabledState(CommonNotificationType::DailyTask, false);
  EXPECT_FALSE(pending().contains(37000)) << "switched off with the day's tasks";
  notes.SetEnabledState(CommonNotificationType::DailyTask, true);
  ASSERT_TRUE(pending().contains(37000));
  Chef().SetIngredientCount("Leek", 5);
  Chef().ClaimIngredientReward(Leek());
  Chef().SetIngredientCount("Carrot", 3);
  Chef().ClaimIngredientReward(Carrot());
  ASSERT_TRUE(Chef().IsPossibleMakeDish());
  EXPECT_FALSE(pending().contains(37000)) << "nothing left to gather";
}

TEST_F(ChefCardTest, ASavedCardStateIsReadInAnyCaseOrAsANumber) {
  Start();
  Chef().Load(XmlDocument::Parse(R"(<chef_card><state name="Soup" dish_name="Broth" cur_state="completed"/>
    </chef_card>)")
                  .Node()
                  .SelectFirstNode("chef_card"));
  EXPECT_EQ(Chef().SavedState().Card.CurEventState, ChefCardEventState::Completed);

  using ChefCard::Factory_Card_State;
  EXPECT_EQ(Factory_Card_State::Parse("3"), ChefCardEventState::Completed);
  EXPECT_EQ(Factory_Card_State::ConvertToString(Factory_Card_State::Parse("7")), "7");
  EXPECT_EQ(Factory_Card_State::Parse("finished"), ChefCardEventState::Disabled);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("EnumException_Parse: Failed to convert 'finished' to ChefCardEventState"));
  EXPECT_EQ(ChefCard::Factory_Scoring_Event_Type::Parse("anylevel"), ScoringEventType::AnyLevel);
}

TEST_F(ChefCardTest, AnOutdatedConfigStartsNoCardUntilTheNewestArrives) {
  Start(/*newestConfigs=*/false);
  ASSERT_TRUE(Chef().IsConfigOutdated());
  EXPECT_TRUE(Chef().IsCardEmpty());
  EXPECT_FALSE(Chef().SavedState().EverAppeared);
  DownloadNewestConfigs();
  RunFrames(2);
  EXPECT_TRUE(Chef().IsCardActive());
}

TEST_F(ChefCardTest, ALevelWonDropsItsIngredientAndALostOneKeepsItWaiting) {
  Start();
  PlayLevel(false);
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 0);
  ASSERT_TRUE(Chef().PendingLevelDrop());
  EXPECT_EQ(*Chef().PendingLevelDrop(), (Controller_Chef_Card::Ingredient{"Leek", 2}));
  PlayLevel(true);
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 2);
  EXPECT_FALSE(Chef().PendingLevelDrop());

  // A roll that lands on an ingredient held in full drops nothing, and takes away what was waiting.
  PlayLevel(false);
  ASSERT_TRUE(Chef().PendingLevelDrop());
  Chef().SetIngredientCount("Leek", 5);
  EventManager::Fire(Kitchen_Open{Paris(0, 0)});
  EXPECT_FALSE(Chef().PendingLevelDrop());
}

// A drop takes a count from its ingredient's bounds, both of them included.
TEST_F(ChefCardTest, ADropCountsBetweenItsIngredientsBoundsBothIncluded) {
  AddFile("Configs/Events/ChefCardConfig.xml", Strings::Replace(Config, R"(min_drop_count="2" max_drop_count="2")",
                                                                R"(min_drop_count="1" max_drop_count="3")"));
  StartCampaign();
  DownloadNewestConfigs();
  RunFrames(2);
  std::set<int> counts;
  for (int roll = 0; roll < 60; ++roll) {
    EventManager::Fire(Kitchen_Open{Paris(0, 0)});
    ASSERT_TRUE(Chef().PendingLevelDrop());
    counts.insert(Chef().PendingLevelDrop()->second);
  }
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
}

TEST_F(ChefCardTest, ADishWhoseIngredientsAllWeighNothingDropsNone) {
  AddFile("Configs/Events/ChefCardConfig.xml",
          Strings::Replace(Config, R"(count="5" drop_probability="1")", R"(count="5" drop_probability="0")"));
  StartCampaign();
  DownloadNewestConfigs();
  RunFrames(2);
  ASSERT_TRUE(Chef().IsCardActive());
  PlayLevel(true);
  EXPECT_FALSE(Chef().PendingLevelDrop());
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 0);
  EXPECT_EQ(Chef().GetIngredientCount("Carrot"), 0) << "not the last ingredient by default";
}

// An ingredient that weighs nothing never drops, even first in the dish.
TEST_F(ChefCardTest, AnIngredientThatWeighsNothingNeverDrops) {
  AddFile("Configs/Events/ChefCardConfig.xml",
          Strings::Replace(
              Strings::Replace(Config, R"(count="5" drop_probability="1")", R"(count="5" drop_probability="0")"),
              R"(count="3" drop_probability="0")", R"(count="3" drop_probability="1")"));
  StartCampaign();
  DownloadNewestConfigs();
  RunFrames(2);
  for (int i = 0; i < 3; ++i) PlayLevel(true);
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 0);
  EXPECT_EQ(Chef().GetIngredientCount("Carrot"), 3);
}

TEST_F(ChefCardTest, ACardWhoseDishIsMissingSaysWhichAndDropsNothing) {
  AddFile("Configs/Events/ChefCardConfig.xml", Strings::Replace(Config, R"(dish="Broth")", R"(dish="Stew")"));
  StartCampaign();
  DownloadNewestConfigs();
  RunFrames(2);
  ASSERT_TRUE(Chef().IsCardActive());
  EXPECT_EQ(Chef().CardDishInfo(), nullptr);
  PlayLevel(true);
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 0);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Dish 'Stew' not found for card 'Soup'."), std::string::npos) << errors[0];
}

// An event map's level drops while it was never completed, and then whether won or lost; a road's side level
// counts as completed before.
TEST_F(ChefCardTest, AnEventMapsLevelDropsOnlyTheFirstTimeWonOrLost) {
  Start();
  const RegionId paris("Paris", 0);
  const struct {
    LevelId Level;
    bool Win;
    int Leeks;
  } cases[] = {{{paris, 0, LevelType::Diner}, false, 2},
               {{paris, 1, LevelType::FoodCourt}, true, 4},
               {{paris, 1, LevelType::ExtraContent, "Side", 0}, true, 4}};
  for (const auto& play : cases) {
    EventManager::Fire(Kitchen_Open{play.Level});
    EventManager::Fire(Pre_Level_End{play.Level, play.Win});
    EXPECT_EQ(Chef().GetIngredientCount("Leek"), play.Leeks) << EnumName(play.Level.LevelType());
  }
  // A city level's drop waits through a side level, which grants nothing.
  EventManager::Fire(Kitchen_Open{Paris(0, 0)});
  EventManager::Fire(Pre_Level_End{cases[2].Level, true});
  EXPECT_TRUE(Chef().PendingLevelDrop());
}

// An ingredient's prize earns the pass points of its place on the card, and the dish those of the finish.
TEST_F(ChefCardTest, AnIngredientsPrizeAndTheDishEarnTheirOwnPassPoints) {
  AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="ChefCard1" points="6"/>
    <event_drop name="ChefCard2" points="50"/><event_drop name="ChefCardFinish" points="9"/>)"));
  AddFile("Configs/Events/ChefCardConfig.xml", Config);
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  DownloadNewestConfigs();
  RunFrames(2);
  const Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  ASSERT_TRUE(pass.IsEventActive());
  Chef().SetIngredientCount("Leek", 5);
  const auto paid = Chef().ClaimIngredientReward(Leek());
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->Reward.Price.BattlePassPoints, 6);
  EXPECT_EQ(pass.GetCurrentProgress(), 6);
  Chef().SetIngredientCount("Carrot", 3);
  Chef().ClaimIngredientReward(Carrot());
  ASSERT_EQ(pass.GetCurrentProgress(), 56);
  Chef().ClaimDishReward();
  EXPECT_EQ(pass.GetCurrentProgress(), 65);
}

TEST_F(ChefCardTest, AddingAnIngredientPaysItOnceAndTakesItsCountOut) {
  Start();
  Chef().SetIngredientCount("Leek", 7);
  const int before = Spoons();
  const auto paid = Chef().ClaimIngredientReward(Leek());
  ASSERT_TRUE(paid) << "what it paid goes on to the collect flow";
  EXPECT_EQ(paid->Reward.Price.Real, 2);
  EXPECT_EQ(Spoons(), before + 2);
  EXPECT_TRUE(Chef().IsRewardReceived("Leek"));
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 2);

  // Collected again up to its count, a received ingredient pays nothing more.
  Chef().SetIngredientCount("Leek", 5);
  EXPECT_FALSE(Chef().ClaimIngredientReward(Leek()));
  EXPECT_EQ(Spoons(), before + 2);
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 5);

  // Short of its count nothing happens; a reward of unlimited lives alone is still paid.
  Chef().SetIngredientCount("Carrot", 2);
  Chef().ClaimIngredientReward(Carrot());
  EXPECT_FALSE(Chef().IsRewardReceived("Carrot"));
  Chef().SetIngredientCount("Carrot", 3);
  Chef().ClaimIngredientReward(Carrot());
  EXPECT_TRUE(Chef().IsRewardReceived("Carrot"));
  EXPECT_TRUE(Chef().IsPossibleMakeDish());

  const bool waiting = Helper_Collect::Instance().HasHolders();
  Chef().ClaimDishReward();
  EXPECT_EQ(Spoons(), before + 22);
  EXPECT_TRUE(!waiting && Helper_Collect::Instance().HasHolders()) << "the dish's prize waits to fly home";
  EXPECT_EQ(Chef().SavedState().CompletedCards.At("Soup").EventState, "Completed");
  RunFrames(2);
  EXPECT_FALSE(Chef().IsCardActive()) << "a completed card does not run again";
}

TEST_F(ChefCardTest, DropsPrizesAndTheFinishedDishAreReported) {
  Start();
  const auto& stats = *Controller_Statistics::Instance();
  const auto last = [&](size_t back) {
    const auto& events = stats.RecentEvents();
    const auto& e = events.at(events.size() - back);
    return e.Name + " " + e.Details2 + " " + e.Details3;
  };
  PlayLevel(true);
  EXPECT_EQ(last(1), "CityLevel ingredient_collect Leek");
  PlayLevel(true);
  PlayLevel(true);
  EXPECT_EQ(last(2), "CityLevel ingredient_collect Leek");
  EXPECT_EQ(last(1), "unlock prize_unlock Leek") << "once the held leeks reach the prize's five";

  Chef().ClaimIngredientReward(Leek());
  EXPECT_EQ(last(1), "collect premium_currency_collect ChefCard_Soup_Leek");
  Chef().SetIngredientCount("Carrot", 3);
  EXPECT_EQ(last(1), "unlock prize_unlock Carrot");
  Chef().ClaimIngredientReward(Carrot());
  EXPECT_EQ(last(1), "unlock prize_unlock final");
}

TEST_F(ChefCardTest, StepDropsFollowTheirTables) {
  Start();
  // Both general entries add up; the event's own entry for step 2 applies and stops the scan.
  EXPECT_EQ(Chef().GetEventRewardOnStep("Other", ScoringEventType::ServeStreak, 1),
            (std::vector<Controller_Chef_Card::Ingredient>{{"Leek", 1}, {"Carrot", 2}, {"Carrot", 1}}));
  EXPECT_EQ(Chef().GetEventRewardOnStep("Streak", ScoringEventType::ServeStreak, 2),
            (std::vector<Controller_Chef_Card::Ingredient>{{"Leek", 1}, {"Carrot", 2}, {"Carrot", 3}}));
  EXPECT_TRUE(Chef().GetEventRewardOnStep("Streak", ScoringEventType::FoodCourt, 1).empty());

  // The reward shows the last count of each ingredient; the step counts from 1 in the tables.
  RewardInfo reward;
  reward.SetChefCardScore("Old", 9);
  Chef().InitRewardForEvent(reward, "Streak", ScoringEventType::ServeStreak, 1);
  EXPECT_EQ(reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 1}, {"Carrot", 3}}));

  // A full or received ingredient drops no more from the tables.
  Chef().SetIngredientCount("Leek", 5);
  EXPECT_EQ(Chef().GetEventRewardOnStep("Other", ScoringEventType::ServeStreak, 1).size(), 2u);
}

TEST_F(ChefCardTest, AStepGrantsItsIngredientsThroughTheBus) {
  Start();
  PlayLevel(false);
  ASSERT_TRUE(Chef().PendingLevelDrop());
  EventManager::Fire(ChefCardEventStepCompleteReward{"Streak", 1, ScoringEventType::ServeStreak});
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 1);
  EXPECT_EQ(Chef().GetIngredientCount("Carrot"), 5);
  EXPECT_FALSE(Chef().PendingLevelDrop()) << "a step's drop takes the place of a level's still waiting";
}

TEST_F(ChefCardTest, AGrantedStepDropIsReportedWithTheTablesStep) {
  Start();
  // Where the newest collected ingredient came from; a prize it unlocks may be reported after it.
  const auto lastName = [] {
    const auto& events = Controller_Statistics::Instance()->RecentEvents();
    for (size_t i = events.size(); i-- > 0;) {
      if (events[i].Details2 == "ingredient_collect") return events[i].Name;
    }
    return std::string();
  };
  EventManager::Fire(ChefCardEventStepCompleteReward{"Streak", 1, ScoringEventType::ServeStreak});
  EXPECT_EQ(lastName(), "ServeStreak_Step2");
  // The first place reads the tables' step 1 and is reported as place 1.
  EventManager::Fire(Tournament_Completed{"Cup", 1});
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 1 + 4);
  EXPECT_EQ(lastName(), "Tournament_Place1");
}

// Every source's step counts from one in the tables and is reported under the source's own name; the food truck
// drops once, as its step 1, and a kind with no source of its own drops nothing.
TEST_F(ChefCardTest, EachSourcesStepReadsItsTableAndIsReportedByItsName) {
  std::string tables;
  for (const char* type : {"Diner", "ExtraContent", "FoodCourt", "LargeFoodTruck"}) {
    tables += Format(R"(<event_ingredient_reward name="{0}"><ingredient_reward reward_index="2" index="1" value="1"/>
      </event_ingredient_reward>)",
                     type);
  }
  tables += R"(<event_ingredient_reward name="FoodTruck"><ingredient_reward reward_index="1" index="1" value="1"/>
    </event_ingredient_reward><event_ingredient_reward name="LunchRush"><ingredient_reward value="0|1"/>
    </event_ingredient_reward>)";
  AddFile("Configs/Events/ChefCardConfig.xml",
          Strings::Replace(Config, "</events_ingredient_reward>", tables + "</events_ingredient_reward>"));
  StartCampaign();
  DownloadNewestConfigs();
  RunFrames(2);
  const auto location = [] {
    const auto& events = Controller_Statistics::Instance()->RecentEvents();
    for (size_t i = events.size(); i-- > 0;) {
      if (events[i].Details2 == "ingredient_collect") return events[i].Name;
    }
    return std::string();
  };
  const struct {
    ScoringEventType Type;
    int Level;
    const char* Location;
  } steps[] = {{ScoringEventType::Diner, 1, "Diner_Step2"},
               {ScoringEventType::ExtraContent, 1, "ExtraContent_Step2"},
               {ScoringEventType::FoodCourt, 1, "FoodCourt_Step2"},
               {ScoringEventType::LargeFoodTruck, 1, "LargeFoodTruck_Step2"},
               {ScoringEventType::FoodTruck, 0, "FoodTruck"}};
  int leeks = 0;
  for (const auto& step : steps) {
    EventManager::Fire(ChefCardEventStepCompleteReward{"Any", step.Level, step.Type});
    EXPECT_EQ(Chef().GetIngredientCount("Leek"), ++leeks) << EnumName(step.Type);
    EXPECT_EQ(location(), step.Location);
    EventManager::Fire(ChefCardEventStepCompleteReward{"Any", step.Level + 1, step.Type});
    EXPECT_EQ(Chef().GetIngredientCount("Leek"), leeks) << EnumName(step.Type) << " at the next step";
  }
  EventManager::Fire(ChefCardEventStepCompleteReward{"Any", 0, ScoringEventType::LunchRush});
  EXPECT_EQ(Chef().GetIngredientCount("Carrot"), 0);
}

TEST_F(ChefCardTest, AnEndedCardIsRecordedAndANewOneClearsTheIngredients) {
  Start();
  Chef().SetIngredientCount("Leek", 3);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_FALSE(Chef().IsCardActive());
  EXPECT_EQ(Chef().SavedState().CompletedCards.At("Soup").EventState, "Active");
  RestartCooking();
  RunFrames(2);
  EXPECT_TRUE(Chef().IsCardEmpty()) << "a card ended by time never runs again";
}

// The next card's dish is gathered from nothing, whatever was left of the last one's.
TEST_F(ChefCardTest, ANewCardStartsWithNoneOfTheLastCardsIngredients) {
  AddFile("Configs/Events/ChefCardConfig.xml",
          Strings::Replace(Config, "</cards>",
                           R"(<card cfg_ver="2" name="Stew" start="2027-01-06 10-00" duration="72" dish="Broth">
                                <ingredient_reward index="1" real="2"/></card></cards>)"));
  StartCampaign();
  DownloadNewestConfigs();
  RunFrames(2);
  Chef().SetIngredientCount("Leek", 3);
  Skip(TimeSpan::FromHours(49));
  RunFrames(3);
  ASSERT_TRUE(Chef().IsCardActive());
  ASSERT_EQ(Chef().GetCurrentCard()->Name, "Stew");
  EXPECT_EQ(Chef().GetIngredientCount("Leek"), 0);
}

// Without the server's time the card cannot be trusted to run: it hides, and neither ends nor is lost.
TEST_F(ChefCardTest, WithoutServerTimeTheCardHidesButStaysSaved) {
  Start();
  ASSERT_TRUE(Chef().IsCardActive());
  _http.Answer("/time", {.Status = 500});
  RestartCooking(TimeSpan::FromHours(60));
  DownloadNewestConfigs();
  RunFrames(3);
  ASSERT_TRUE(Controller_Time::Instance()->IsUnavailable());
  EXPECT_FALSE(Chef().IsCardActive());
  EXPECT_FALSE(Chef().IsCardValid());
  EXPECT_FALSE(Chef().CardDishInfo()) << "no drops and no prizes";
  ASSERT_TRUE(Chef().GetCurrentCard());
  EXPECT_EQ(Chef().GetCurrentCard()->Name, "Soup");
  EXPECT_FALSE(Chef().SavedState().CompletedCards.Contains("Soup")) << "past its end, but not ended unseen";
}

TEST_F(ChefCardTest, ACardGoneFromTheConfigEndsAndMayRunAgainOnceItIsBack) {
  Start();
  const auto restartWith = [this](const char* saved) {
    Chef().Load(XmlDocument::Parse(saved).Node().SelectFirstNode("chef_card"));
    State().ForceSave();
    RestartCooking();
    DownloadNewestConfigs();
    RunFrames(3);
  };
  // A card that the config no longer lists ends at the next start, and the running one begins.
  restartWith(R"(<chef_card ever_appeared="true"><state name="Gone" dish_name="Broth" cur_state="Active"
    start_time="1798970400" delta_time="259200000"/></chef_card>)");
  EXPECT_EQ(Chef().SavedState().CompletedCards.At("Gone").EventState, "InvalidConfig");
  ASSERT_TRUE(Chef().GetCurrentCard());
  EXPECT_EQ(Chef().GetCurrentCard()->Name, "Soup");

  // Ended so, it is not counted as played: back in the config, it runs again.
  restartWith(R"(<chef_card ever_appeared="true"><completed name="Soup" state="InvalidConfig" dish="Broth"/>
    <state/></chef_card>)");
  ASSERT_TRUE(Chef().GetCurrentCard());
  EXPECT_EQ(Chef().GetCurrentCard()->Name, "Soup");
}

// The map's button, the window and the daily tasks rebuild on each notice: their order and number are the card's.
TEST_F(ChefCardTest, EachChangeOfTheCardIsToldOnceAndInOrder) {
  std::vector<std::string> heard;
  const int listener = 0;
  const auto hear = [&heard](const char* what) { return [&heard, what](const auto&) { heard.emplace_back(what); }; };
  EventManager::Subscribe<ChefCard_Change>(&listener, hear("change"));
  EventManager::Subscribe<ChefCard_ActiveChange>(&listener, hear("active"));
  EventManager::Subscribe<ChefCard_TimerChange>(&listener, hear("timer"));
  EventManager::Subscribe<ChestsTicketEventCompleteReward>(&listener, hear("chests"));
  EventManager::Subscribe<BattlePassEventCompleteReward>(&listener, hear("pass"));
  using Heard = std::vector<std::string>;
  const auto take = [&heard] { return std::exchange(heard, {}); };

  Start();
  Heard started = take();
  std::erase(started, "timer");
  EXPECT_EQ(started, (Heard{"change", "active"})) << "a card starts";
  Chef().SetIsNew(false);
  Chef().SetIsNew(false);
  EXPECT_EQ(take(), (Heard{"change", "change"})) << "the new mark is told even when it stays";

  Chef().SetIngredientCount("Leek", 5);
  Chef().SetIngredientCount("Carrot", 3);
  Chef().ClaimIngredientReward(Leek());
  EXPECT_EQ(take(), (Heard{"chests", "pass"}));
  Chef().ClaimIngredientReward(Carrot());
  take();
  Chef().ClaimDishReward();
  EXPECT_EQ(take(), (Heard{"chests", "pass", "change", "change", "active"})) << "completed, then ended";

  // A game killed as it set a vanished card aside starts with the card marked so: only its end is told.
  Chef().Load(XmlDocument::Parse(R"(<chef_card ever_appeared="true"><state name="Gone" dish_name="Broth"
    cur_state="InvalidConfig" start_time="1798970400" delta_time="259200000"/></chef_card>)")
                  .Node()
                  .SelectFirstNode("chef_card"));
  State().ForceSave();
  RestartCooking();
  DownloadNewestConfigs();
  RunFrames(1);
  Heard restarted = take();
  std::erase(restarted, "timer");
  EXPECT_EQ(restarted, (Heard{"change", "active", "change", "active"})) << "the vanished card ends, the next starts";

  // Its time over, a card ends on the frame's pass, and that pass tells no time.
  RestartCooking();
  DownloadNewestConfigs();
  RunFrames(2);
  ASSERT_TRUE(Chef().IsCardActive());
  Skip(TimeSpan::FromHours(49));
  take();
  RunFrames(1);
  EXPECT_EQ(take(), (Heard{"change", "active"}));
}

// A card waiting on its prize is not ended by its time: it goes on telling the time, none left.
TEST_F(ChefCardTest, ACardWaitingOnItsPrizeOutlivesItsTimeAndTellsNoneLeft) {
  Start();
  Chef().Load(XmlDocument::Parse(R"(<chef_card ever_appeared="true"><state name="Soup" dish_name="Broth"
    cur_state="RewardPending" start_time="1798970400" delta_time="259200000"/></chef_card>)")
                  .Node()
                  .SelectFirstNode("chef_card"));
  State().ForceSave();
  RestartCooking();
  DownloadNewestConfigs();
  RunFrames(2);
  ASSERT_TRUE(Chef().IsCardActive());
  std::vector<TimeDelta> told;
  const int listener = 0;
  EventManager::Subscribe<ChefCard_TimerChange>(&listener,
                                                [&told](const ChefCard_TimerChange& e) { told.push_back(e.Timer); });
  Skip(TimeSpan::FromHours(49));
  RunFrames(3);
  ASSERT_TRUE(Chef().GetCurrentCard());
  EXPECT_EQ(Chef().GetCurrentCard()->CurEventState, ChefCardEventState::RewardPending);
  EXPECT_FALSE(Chef().SavedState().CompletedCards.Contains("Soup"));
  ASSERT_EQ(told.size(), 3u) << "one notice a frame";
  EXPECT_TRUE(told.back().IsZero());
}

TEST_F(ChefCardTest, TheMapPreviewShowsTheIngredientGivenMostThatIsStillWanted) {
  Start();
  using Offer = std::vector<Controller_Chef_Card::Ingredient>;
  EXPECT_EQ(Chef().PickPreviewIngredient(Offer{{"Carrot", 3}, {"Leek", 5}}), "Leek");
  EXPECT_EQ(Chef().PickPreviewIngredient(Offer{{"Leek", 5}, {"Carrot", 3}}), "Leek");
  EXPECT_EQ(Chef().PickPreviewIngredient(Offer{{"Carrot", 3}, {"Leek", 3}}), "Carrot") << "the first of equals";
  EXPECT_EQ(Chef().PickPreviewIngredient({}), std::nullopt);

  // An ingredient already added to the dish is no longer wanted, however much the event gives of it.
  Chef().SetIngredientCount("Leek", 7);
  Chef().ClaimIngredientReward(Leek());
  EXPECT_EQ(Chef().PickPreviewIngredient(Offer{{"Carrot", 3}, {"Leek", 5}}), "Carrot");
  EXPECT_EQ(Chef().PickPreviewIngredient(Offer{{"Leek", 5}}), std::nullopt);
}

// An ingredient held in full is announced on a town's map, once; the next one that fills up once the first is in
// the dish gets its own notice.
TEST_F(ChefCardTest, AnIngredientHeldInFullIsAnnouncedOnATownMapOnceEach) {
  Start();
  Chef().SetIsNew(false);
  Chef().SetIngredientCount("Leek", 5);
  Event_Chef_Card_Completed_Window completed;
  completed.CheckEvent();
  EXPECT_FALSE(completed.HaveToShow) << "no town map is open";
  Chef().SetIngredientCount("Leek", 4);
  Controller_Map::Instance()->SetCurCityName("Paris");
  Spawn("<Object><MapStarter/></Object>");
  RunSeconds(2);
  Manager_Window& windows = Manager_Window::Instance();
  ASSERT_FALSE(windows.HasActiveWindowType(WindowType::Window_Chef_Card_Completed));
  Chef().SetIngredientCount("Leek", 5);
  RunSeconds(3);
  ASSERT_TRUE(windows.HasActiveWindowType(WindowType::Window_Chef_Card_Completed));
  windows.CurrentWindow()->Hide();
  RunSeconds(2);
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Chef_Card_Completed)) << "the leek was told of";
  ASSERT_TRUE(Chef().ClaimIngredientReward(Leek()));
  Chef().SetIngredientCount("Carrot", 3);
  RunSeconds(3);
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Chef_Card_Completed)) << "the carrot was not";
  TakeErrors();
}

}  // namespace
