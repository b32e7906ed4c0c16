/*
 * Binds the level and lemon-tree quest rows to their field names, states the rules their data must
 * meet, and answers lookups over the loaded tables. The lookups keep no state: each call reads the
 * tables afresh and hands out pointers to the table's own rows, not copies. Single levels are
 * found by a composed key, while the other level queries filter the whole table by event and lean
 * on its row order.
 */
#include "lobby/features/local_events/local_event_tables.h"

#include "base/enum.h"
#include "base/fields.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/row_check.h"
#include "lobby/data/rows/event_rows.h"

namespace GameData {
namespace {

const Kind<LocalEventLevelData> Levels;
const Kind<EventQuestLemonTreeData> LemonTreeQuests;

/// A need or a reward names an item or a currency.
void CheckItemOrCurrency(RowCheck& check, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    // Currencies are tried first, so a name that parses as one is never checked as an item.
    if (!ParseEnum<Currencies>(name)) check.Item(name);
  }
}

}  // namespace

void LocalEventLevelData::Describe(Fields& f) {
  f("Level", Level);
  f("Exp", Exp);
  f("EventKey", EventKey);
  f("Reward", Reward);
  f("RewardCount", RewardCount);
}

void LocalEventLevelData::Check(RowCheck& check) const {
  check.Require(Reward.size() == RewardCount.size(), "Reward and RewardCount differ in length");
  // GetData builds this same key to find a level, so a row keyed otherwise would be missed: event
  // "Fortress" at level 3 must be "Fortress_3".
  check.Require(Key == Format("{0}_{1}", EventKey, Level), "the key is not the event and the level");
  CheckItemOrCurrency(check, Reward);
}

void EventQuestLemonTreeData::Describe(Fields& f) {
  f("Id", Id);
  f("CompleteOpenQuest", CompleteOpenQuest);
  f("RewardEventCoin", RewardEventCoin);
  f("RewardEventXP", RewardEventXP);
  f("NeedItem", NeedItem);
  f("NeedItemCount", NeedItemCount);
  f("CompleteDialogue", CompleteDialogue);
  f("Actor", Actor);
}

void EventQuestLemonTreeData::Check(RowCheck& check) const {
  check.Require(NeedItem.size() == NeedItemCount.size(), "NeedItem and NeedItemCount differ in length");
  check.Items(NeedItem);
  for (const int next : CompleteOpenQuest) check.Key<EventQuestLemonTreeData>(std::to_string(next));
  check.Term(CompleteDialogue);
}

}  // namespace GameData

namespace LocalEventData {

std::vector<const GameData::LocalEventData*> LocalEventDatas() {
  std::vector<const GameData::LocalEventData*> rows;
  for (const auto& row : GameData::All<GameData::LocalEventData>()) rows.push_back(&row);
  return rows;
}

std::vector<const GameData::LocalEventData*> GetAllOpenedList() {
  const auto user = UserData::Instance();
  // Without a user the player counts as level 1, so events opening at level 1 or below are still
  // listed.
  const int level = user ? user->Level.Value() : 1;
  auto rows = LocalEventDatas();
  std::erase_if(rows, [level](const GameData::LocalEventData* row) { return row->OpenedLevel > level; });
  return rows;
}

}  // namespace LocalEventData

namespace EventLevelData {

using GameData::LocalEventLevelData;

const LocalEventLevelData* GetData(std::string_view eventKey, int level) {
  return GameData::Find<LocalEventLevelData>(Format("{0}_{1}", eventKey, level));
}

std::vector<const LocalEventLevelData*> GetAllItems(std::string_view eventKey) {
  std::vector<const LocalEventLevelData*> rows;
  if (eventKey.empty()) return rows;
  for (const auto& row : GameData::All<LocalEventLevelData>()) {
    if (row.EventKey == eventKey) rows.push_back(&row);
  }
  return rows;
}

int GetMaxLevel(std::string_view eventKey) {
  int top = 0;
  for (const auto* row : GetAllItems(eventKey)) top = std::max(top, row->Level);
  return top > 0 ? top : 1;
}

const LocalEventLevelData* GetDataNextLevel(std::string_view eventKey, int level) {
  // A gap in the levels also ends in the fallback. With levels 1, 2 and 3, asking from 2 gives 3,
  // and asking from 3 gives 3 again.
  if (const auto* next = GetData(eventKey, level + 1)) return next;
  const auto rows = GetAllItems(eventKey);
  return rows.empty() ? nullptr : rows.back();
}

const LocalEventLevelData* GetDataByExp(std::string_view eventKey, int exp) {
  const auto rows = GetAllItems(eventKey);
  if (rows.empty()) return nullptr;
  const LocalEventLevelData* reached = nullptr;
  // No early exit: a later match replaces an earlier one, so rows must stand in rising Exp. With
  // 0, 100 and 250, an exp of 120 stops at the 100 row.
  for (const auto* row : rows) {
    if (row->Exp <= exp) reached = row;
  }
  return reached ? reached : rows.back();
}

}  // namespace EventLevelData
