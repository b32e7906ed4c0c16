#pragma once

#include "base/enum.h"

/// What an achievement counts.
NAMED_ENUM(AchievementType, Unknown, Customers, Likes, Tips, Money, GrindLevelWin, MoneySpend, TaskComplete, Combo,
           BoosterWin, BoosterUse, Food, WinRow, WinAtDay, PlayAtDay, CafeUpgrade, LevelTier);

/// The mistake that breaks a `WinRow` achievement's streak.
NAMED_ENUM(WinRowParamType, Unknown, NotAwayVisitors, NotOvercook, DontUseTrash);
