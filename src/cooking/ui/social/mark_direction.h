#pragma once

#include "base/enum.h"

/// Where a friend's mark sits around what it marks.
NAMED_ENUM(MarkDirection, TopLeft, TopRight, BottomLeft, BottomRight, Left, Right, Custom, Top, Bottom, TopTopLeft,
           TopTopRight);
