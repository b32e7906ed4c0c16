#pragma once

#include "base/unbuilt.h"

/// Leads the player to the next level whose key is still to be won.
namespace Searcher_Recommendation {

inline void ShowLevelWithRecommendation() { UNBUILT("recommendation search"); }

}  // namespace Searcher_Recommendation
