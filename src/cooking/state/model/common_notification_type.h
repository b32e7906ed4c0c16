#pragma once

#include "base/enum.h"

/// The groups of local notifications, each with its own switch in the settings.
NAMED_ENUM(CommonNotificationType, Unknown, Lives, DailyTask, DailyReward, GrindLevel, Cupcakes, ReturnToGame,
           ExtraMapEvent, HappyHour, Maraphon, Tournament, ExtraContentEvent, LunchRush, Diner, CharityEvent, HappyChef,
           BattlePass, Clans);
