#pragma once

#include <climits>
#include <string>
#include <utility>

#include "lobby/features/quests/quest_progress.h"

/// The quest list's row of the spring pass while it takes points: after the season's and the flower pass's rows, before
/// the quests, never done.
class LobbyEventPassProgressVisible final : public IQuestProgress {
 public:
  LobbyEventPassProgressVisible() = default;
  explicit LobbyEventPassProgressVisible(std::string eventKey) : EventKey(std::move(eventKey)) {}

  int Id() const override { return 0; }
  int SortOrder() const override { return INT_MAX - 1; }
  bool IsComplete() const override { return false; }
  std::string Type() const override { return {}; }

  std::string EventKey;
};
