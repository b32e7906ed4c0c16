#pragma once

#include "base/enum.h"

/// Whether the levels behind a barrier of the map's road can be played.
NAMED_ENUM(RoadLockerState, Opened, Available, Closed, ReadyToOpen);
