/*
 * Keeps a sliding window of results as ones and zeros, from which wins and losses are counted
 * afresh on each request.
 */
#include "cooking/balance/controller_win_rate.h"

#include <algorithm>

int Controller_Win_Rate::WinsCount() const { return static_cast<int>(std::ranges::count(_winsList, 1)); }

void Controller_Win_Rate::SetSignificantLevelCount(int value) {
  _significantLevelCount = value;
  Trim();
}

void Controller_Win_Rate::AddPlayedStatistic(const std::vector<int>& playedStatistic) {
  _winsList.insert(_winsList.end(), playedStatistic.begin(), playedStatistic.end());
}

void Controller_Win_Rate::Add(int result) {
  _winsList.push_back(result);
  Trim();
}

void Controller_Win_Rate::Trim() {
  // A negative size counts as 0 and empties the window. With a size of 9, 12 results lose the
  // oldest 3.
  const int excess = PlayedLevelsCount() - std::max(_significantLevelCount, 0);
  if (excess > 0) _winsList.erase(_winsList.begin(), _winsList.begin() + excess);
}
