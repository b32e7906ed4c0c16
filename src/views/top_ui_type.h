#pragma once

#include "base/enum.h"

/// The elements of the top HUD, as flags. `All` is what the lobby's map shows, not every flag.
NAMED_ENUM(TopUIType, Empty = 0, Level = 2, Energy = 4, Coin = 8, Jewel = 16, Lives = 32, Gits = 64, Currency = 128,
           Star = 256, All = Jewel | Lives | Star);

constexpr TopUIType operator|(TopUIType a, TopUIType b) { return TopUIType(int(a) | int(b)); }
constexpr TopUIType Without(TopUIType mask, TopUIType flag) { return TopUIType(int(mask) & ~int(flag)); }
constexpr bool HasFlag(TopUIType mask, TopUIType flag) { return (int(mask) & int(flag)) != 0; }
