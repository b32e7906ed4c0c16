#pragma once

#include <string>
#include <vector>

#include "base/unbuilt.h"

namespace GameData {

/// A task of the lobby's story.
struct QuestData {
  UNBUILT("quests: the table's row, with the rest of its columns");

  int Id = 0;
  std::string Desc = {};
  std::string AreaGroupKey = {};
  std::string CityKey = {};
  std::vector<std::string> NeedItem = {};
  std::vector<int> NeedItemCount = {};
  /// 0 for a quest that is done once.
  int RepeatType = 0;
};

}  // namespace GameData
