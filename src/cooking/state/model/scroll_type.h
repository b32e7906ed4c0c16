#pragma once

#include "cooking/state/model/factory_codec.h"

/// The style of a bundle sale's scroll on the map.
NAMED_ENUM(ScrollType, None, Vanity, Super);
READ_THROUGH_FACTORY(ScrollType, None);
