#pragma once

#include "base/enum.h"

/// What a content pack can change.
NAMED_ENUM(OverrideType, Unknown, Decor, MapEffect, Chef, Visitor, All);
