#pragma once

#include <string>
#include <vector>

/// Figures of the sub-level being played, whether its orders are generated or fixed. One for each kitchen scene.
class Helper_Auto_Balance_Level {
 public:
  // These two describe the sub-level that ran when they were first asked.
  const std::vector<std::string>& CachedDifficultyValues();
  float GetCachedDifficulty();

  /// The combo money of serving every order without a break.
  static float GetCurMaxPossibleCombo();
  static float GetCurDensity();

 private:
  std::vector<std::string> _cachedDifficultyValues;
  float _cachedDifficulty = -1;
};
