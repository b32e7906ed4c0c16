#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/unbuilt.h"
#include "lobby/board/records/merge_board_ident.h"
#include "lobby/data/item_type.h"

struct QuestLocal;

namespace GameData {

/// A customer's quest of the lemon-tree board.
struct IEventQuest {
  std::string Key;
  int Id = 0;
  std::vector<int> CompleteOpenQuest;
  int RewardEventCoin = 0;
  int RewardEventXP = 0;
  std::vector<std::string> NeedItem;
  std::vector<int> NeedItemCount;
  std::string CompleteDialogue;
  std::string Actor;
};

/// A dialogue quest of a city or fortress board.
struct LocalEventDialogueQuestData {
  std::vector<std::pair<ItemType, int>> GetNeedItem() const { return Needs; }
  std::vector<std::pair<ItemType, int>> Needs;
};

}  // namespace GameData

/// The quest tables of the event boards, and the running event's quest lists.
namespace EventQuestData {

/// None for a board without a table, or an id without a row.
inline const GameData::IEventQuest* GetData(MergeBoardIdent /*ident*/, int /*id*/) {
  UNBUILT("local events: the lemon-tree board's quest table");
  return nullptr;
}

/// The running event's lists; with no event, empty ones that nothing saves.
inline std::shared_ptr<QuestLocal> EventQuest() {
  UNBUILT("local events: EventDataLocal's Quest");
  return nullptr;
}

}  // namespace EventQuestData
