#pragma once

#include <string>

/// An achievement reached a level; fired once for each level.
struct Achievement_NewLevel {
  std::string AchievementName;
};

/// The reward of an achievement's next level was granted.
struct Achievement_Rewarded {
  std::string AchievementName;
};
