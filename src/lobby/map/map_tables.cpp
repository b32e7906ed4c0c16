/*
 * Reads single facts from the quest, character and event tables, so that the map gets by with
 * forward-declared row types. Functions that take a row expect a real one, so check looked-up
 * pointers first.
 */
#include "lobby/map/map_tables.h"

#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/features/quests/quest_data.h"

const GameData::QuestData* QuestRowOf(int id) { return QuestData::GetData(id); }

const GameData::QuestData* FirstQuestOfCity(const std::string& cityName) {
  for (const auto& row : GameData::All<GameData::QuestData>()) {
    // A quest of the city without an area group is passed over, and a later row can win.
    if (row.CityKey == cityName && !row.AreaGroupKey.empty()) return &row;
  }
  return nullptr;
}

std::string QuestAreaOf(const GameData::QuestData& row) { return row.CompleteAreaKey; }

std::string QuestAreaGroupOf(const GameData::QuestData& row) { return row.AreaGroupKey; }

std::vector<int> QuestObjIndexesOf(const GameData::QuestData& row) { return row.CompleteObjIndexes; }

bool QuestObjStateOf(const GameData::QuestData& row, size_t i) { return row.CompleteStateOf(i); }

int QuestIdOf(const GameData::QuestData& row) { return row.Id; }

const GameData::CharacterData* CharacterRowOf(const std::string& key) {
  return GameData::Find<GameData::CharacterData>(key);
}

std::vector<std::string> CharacterMovableAreas(const GameData::CharacterData& row) { return row.MovableAreas; }

std::vector<int> CharacterMovableConditions(const GameData::CharacterData& row) {
  return row.MovableAreasClearCondition;
}

std::string QuestArrowTemplateOf(const GameData::QuestData& row) {
  // A quest without an event, an unknown event and an event without an arrow of its own all end at
  // "QuestArrow".
  const auto* event = row.LocalEvent.empty() ? nullptr : GameData::Find<GameData::LocalEventData>(row.LocalEvent);
  return event && !event->OpenQuestArrow.empty() ? event->OpenQuestArrow : "QuestArrow";
}

// Level 5 without items gives true, level 1 gives false, and a needed item gives false at whatever
// level.
bool QuestIsLevelLocked(const GameData::QuestData& row) { return row.NeedItem.empty() && row.NeedLevel > 1; }
