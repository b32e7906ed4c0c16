#pragma once

#include "base/enum.h"

/// Where a level stands for the player.
NAMED_ENUM(LevelProgressState, Locked, UnLocked, Completed);
