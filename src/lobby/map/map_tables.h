#pragma once

#include <string>
#include <vector>

namespace GameData {
struct QuestData;
struct CharacterData;
}  // namespace GameData

// What the map reads of the quest and character tables.

const GameData::QuestData* QuestRowOf(int id);
/// The first quest of the city, in table order, that names an area group.
const GameData::QuestData* FirstQuestOfCity(const std::string& cityName);
std::string QuestAreaOf(const GameData::QuestData& row);
std::string QuestAreaGroupOf(const GameData::QuestData& row);
std::vector<int> QuestObjIndexesOf(const GameData::QuestData& row);
/// The state of object `i` after completion; a short list repeats its first entry.
bool QuestObjStateOf(const GameData::QuestData& row, size_t i);
int QuestIdOf(const GameData::QuestData& row);

const GameData::CharacterData* CharacterRowOf(const std::string& key);
std::vector<std::string> CharacterMovableAreas(const GameData::CharacterData& row);
std::vector<int> CharacterMovableConditions(const GameData::CharacterData& row);

/// The pool template of the quest's arrow.
std::string QuestArrowTemplateOf(const GameData::QuestData& row);
/// Needs no items, but a player level above 1.
bool QuestIsLevelLocked(const GameData::QuestData& row);
