#pragma once

#include "base/enum.h"

/// The tabs of the cooking shop.
NAMED_ENUM(ShopTabs, SpoonsTab, BoostersTab, BundlesTab, FreeTab);
