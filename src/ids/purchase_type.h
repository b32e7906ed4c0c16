#pragma once

#include "base/enum.h"

/// How a shop entry is paid for; the reports name it too.
NAMED_ENUM(PurchaseType, None, Free, Coin, Diamond, InApp, AD);
