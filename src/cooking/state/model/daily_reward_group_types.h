#pragma once

#include "cooking/state/model/factory_codec.h"

/// What a group of daily login rewards hands out.
NAMED_ENUM(DailyRewardGroupTypes, Coins, Cakes, Boosts, Spoons, Immortality, ExtraLevelPoints);
READ_THROUGH_FACTORY(DailyRewardGroupTypes, Coins);
