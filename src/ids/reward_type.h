#pragma once

#include "base/enum.h"

/// Where a reward shown in the collect window came from.
NAMED_ENUM(RewardType, None, Level, NPC, Restaurant, DailyReward, DailyTask, Achievement, Immortality, Billboard, Login,
           StarterPack, ExtraMap, Contest, Purchase, InGameSale, Tournament, ChefCard, Diner, DeeplinkPromo, Inbox,
           WelcomeBack, Chests, ClansTournament, Promotion);
