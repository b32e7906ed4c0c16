#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ids/item_type.h"
#include "ids/merge_board_ident.h"
#include "lobby/features/local_events/local_event_tables.h"

struct QuestLocal;
namespace GameData {
struct LocalEventDialogueQuestData;
}

/// The quest tables of the event boards, and the running event's quest lists.
namespace EventQuestData {

/// None for an id without a row. Only the lemon-tree board has a table: any other board is a caller's fault.
const GameData::IEventQuest* GetData(MergeBoardIdent ident, int id);
/// Each need as an item type and its count; empty without a row.
std::vector<std::pair<ItemType, int>> GetNeedItem(MergeBoardIdent ident, int id);
/// The running event's lists; with no event, empty ones that nothing saves.
std::shared_ptr<QuestLocal> EventQuest();

}  // namespace EventQuestData

namespace LocalEventDialogueQuests {

/// Each need of a dialogue quest as an item type and its count; a currency's type is none. Empty for none.
std::vector<std::pair<ItemType, int>> GetNeedItem(const GameData::LocalEventDialogueQuestData* row);

}  // namespace LocalEventDialogueQuests
