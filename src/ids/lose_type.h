#pragma once

#include "base/enum.h"

/// Why a kitchen was lost: its targets were not met, or a limit was broken.
NAMED_ENUM(LoseType, Targets, Limits);
