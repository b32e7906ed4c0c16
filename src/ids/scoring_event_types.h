#pragma once

#include "base/enum.h"
#include "framework/enums/enum_factory.h"

namespace BattlePass {
/// The activities that earn battle-pass points.
NAMED_ENUM(ScoringEventType, Default = -1, DailyReward, FinishRestaurant, FinishCity, FoodTruck, LargeFoodTruck,
           LargeFoodTruck1, LargeFoodTruck2, LargeFoodTruck3, DinerIntermediate, DinerFinish, FoodCourt, FoodCourt1,
           FoodCourt2, FoodCourt3, TournamentTop10, TournamentTop3, TournamentTop1, ExtraContent, ExtraContent1,
           ExtraContent2, ExtraContent3, ExtraContent4, ExtraContentSide, ExtraContentSide1, ExtraContentSide2,
           ExtraContentSide3, ServeStreak, ServeStreak1, ServeStreak2, ServeStreak3, DailyTask, DailyTask1, DailyTask2,
           DailyTask3, TournamentIndividual, TournamentIndividual1, TournamentIndividual2, TournamentIndividual3,
           ChefCard, ChefCard1, ChefCard2, ChefCard3, ChefCard4, ChefCardFinish, AdventCalendar, FinishLinearLevelTier,
           FinishLinearLevelTier1, FinishLinearLevelTier2, FinishLinearLevelTier3);
}  // namespace BattlePass

namespace ChefCard {
/// The activities that drop chef-card ingredients.
NAMED_ENUM(ScoringEventType, DailyTask, FoodTruck, LargeFoodTruck, ServeStreak, FoodCourt, LunchRush, ExtraContent,
           Tournament, Diner, AnyLevel);
/// Dish tables name their drops by these texts.
using Factory_Scoring_Event_Type = EnumFactory<ScoringEventType, ScoringEventType::DailyTask>;
}  // namespace ChefCard

namespace Chests {
/// The activities that earn chest tickets.
NAMED_ENUM(ScoringEventType, Default = -1, DailyReward, FinishRestaurant, FinishCity, FoodTruck, LargeFoodTruck,
           DinerFinish, FoodCourt1, FoodCourt2, FoodCourt3, TournamentTop10, TournamentTop3, TournamentTop1,
           ChefCardFinish, ExtraContentFinish, ExtraContentSide, ServeStreak, FoodCourt, DailyTask1, DailyTask2,
           DailyTask3, DailyTask, TournamentIndividual, TournamentIndividual1, TournamentIndividual2,
           TournamentIndividual3, LargeFoodTruckIntermediate, DinerIntermediate, ChefCard, ChefCard1, ChefCard2,
           ChefCard3, ChefCard4, AdventCalendar, FinishLinearLevelTier, FinishLinearLevelTier1, FinishLinearLevelTier2,
           FinishLinearLevelTier3);
}  // namespace Chests
