#pragma once

#include "base/enum.h"

/// Where a window stands between opening and closing.
NAMED_ENUM(WindowState, Hidden, Appear, Shown, Disappear, Suspended);
