#pragma once

#include "base/enum.h"

/// The kinds of booster.
NAMED_ENUM(BoosterName, Cakes, AdvComp, Overtime, EcoFood, Freeze, NotOvercook, ChefHelping, Friend, Immortality,
           SecondChance, Waiter, SuperCombo, Inf_NotOvercook);
