#pragma once

#include <climits>
#include <string>

#include "lobby/features/quests/quest_progress.h"

/// The quest list's row of the running season: first of all, before the flower pass's, never done.
class SeasonProgressVisible final : public IQuestProgress {
 public:
  int Id() const override { return 0; }
  int SortOrder() const override { return INT_MAX; }
  bool IsComplete() const override { return false; }
  std::string Type() const override { return {}; }
};
