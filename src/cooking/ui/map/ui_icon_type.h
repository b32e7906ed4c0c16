#pragma once

#include "base/enum.h"

/// The features that have an icon in the map's side bar.
NAMED_ENUM(UIIconType, Diner, ExtraMap, FoodCourt, Marathon, LargeFT, Tournament, CharityEvent, HappyChef, BattlePass,
           ChefCard, ExtraContent, Chests, Offer, CityBuildPoints, SuperBundle, VanityBundle, ClansTournament,
           DailyTask, Achievements, Clans);
