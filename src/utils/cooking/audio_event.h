/*
 * Gives sounds fixed numbers, so GoldScoreLoop follows SpoonsScoreLoop as 11.
 */
#pragma once

#include "base/enum.h"
#include "base/unbuilt.h"

UNBUILT("cooking audio: the rest of the event catalogue");

/// The cooking mode's sounds.
NAMED_ENUM(AudioEvent, Unknown, SpoonsScoreLoop = 10, GoldScoreLoop, Button_ToggleClick = 81);
