#pragma once

#include <string>

#include "lobby/features/quests/quest_progress.h"

namespace GameData {
struct LocalEventData;
}

/// The running local event as the first card of the quest list: while it runs, and while its result waits.
class QuestLocalEvent final : public IQuestProgress {
 public:
  QuestLocalEvent(int id, const GameData::LocalEventData& row, bool isReward);

  int Id() const override { return _id; }
  int SortOrder() const override { return 99; }
  bool IsComplete() const override { return false; }
  std::string Type() const override { return "OpenedEvent"; }
  /// The result waits to be collected, rather than the run going on.
  bool IsReward() const { return _isReward; }

  std::string EventKey;
  std::string NameKey;
  std::string DescKey;
  std::string AreaKey;
  int ObjIndex = 0;

 private:
  int _id = 0;
  bool _isReward = false;
};

/// The divider between the running event's card and the tasks under it.
class EventBorderVisible final : public IQuestProgress {
 public:
  int Id() const override { return 0; }
  int SortOrder() const override { return 90; }
  bool IsComplete() const override { return false; }
  std::string Type() const override { return "EventBorder"; }
};
