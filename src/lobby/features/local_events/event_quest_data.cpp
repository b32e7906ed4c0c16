/*
 * Turns the quest rows of the event boards and of dialogue quests into lists of needs, and hands
 * out the running event's quest lists. Both GetNeedItem functions resolve names through TypeOf,
 * while EventQuest works on the user's event record.
 */
#include "lobby/features/local_events/event_quest_data.h"

#include <stdexcept>

#include "boot/profile/user_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/quest_local.h"

namespace {

// The name is looked up first, so one that is no item yields None and never reaches GetItemType.
ItemType TypeOf(const std::string& name) {
  return DataItem::FindDataByName(name) ? DataItem::GetItemType(name) : ItemType::None;
}

}  // namespace

namespace EventQuestData {

const GameData::IEventQuest* GetData(MergeBoardIdent ident, int id) {
  if (ident != MergeBoardIdent::LemonTree) throw std::out_of_range("ident");
  return GameData::Find<GameData::EventQuestLemonTreeData>(id);
}

std::vector<std::pair<ItemType, int>> GetNeedItem(MergeBoardIdent ident, int id) {
  std::vector<std::pair<ItemType, int>> needs;
  const auto* row = GetData(ident, id);
  if (!row) return needs;
  // Names and counts are parallel columns, read up to the shorter one: three names with two counts
  // give two pairs.
  for (size_t i = 0; i < row->NeedItem.size() && i < row->NeedItemCount.size(); ++i)
    needs.emplace_back(TypeOf(row->NeedItem[i]), row->NeedItemCount[i]);
  return needs;
}

std::shared_ptr<QuestLocal> EventQuest() {
  const auto user = UserData::Instance();
  if (!user || user->EventDataLocal->EventKey.Value().empty()) return std::make_shared<QuestLocal>();
  auto& record = *user->EventDataLocal;
  // Created on first use and kept in the record, so later calls get the same lists.
  if (!record.Quest) record.Quest = std::make_shared<QuestLocal>();
  return record.Quest;
}

}  // namespace EventQuestData

namespace LocalEventDialogueQuests {

std::vector<std::pair<ItemType, int>> GetNeedItem(const GameData::LocalEventDialogueQuestData* row) {
  std::vector<std::pair<ItemType, int>> needs;
  if (!row) return needs;
  for (size_t i = 0; i < row->NeedItem.size() && i < row->NeedItemCount.size(); ++i)
    needs.emplace_back(TypeOf(row->NeedItem[i]), row->NeedItemCount[i]);
  return needs;
}

}  // namespace LocalEventDialogueQuests
