#pragma once

#include "base/enum.h"

/// Which merge board is meant; `None` is the lobby's map.
NAMED_ENUM(MergeBoardIdent, None, Main, LemonTree, FlowerGarden, CityMan, Season, Fortress, Test = 101, Editor1 = 1001);
