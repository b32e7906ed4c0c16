#pragma once

#include "base/enum.h"

/// What a cooking process is doing to its food.
NAMED_ENUM(CookingStage, Off, Cooking, Overcooked);
