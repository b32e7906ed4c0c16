#include "lobby/map/map_tables.h"

#include "base/unbuilt.h"

const GameData::QuestData* QuestRowOf(int /*id*/) {
  UNBUILT("quests: QuestData::GetData");
  return nullptr;
}

const GameData::QuestData* FirstQuestOfCity(const std::string& /*cityName*/) {
  UNBUILT("quests: the quest table");
  return nullptr;
}

std::string QuestAreaOf(const GameData::QuestData& /*row*/) {
  UNBUILT("quests: CompleteAreaKey");
  return {};
}

std::string QuestAreaGroupOf(const GameData::QuestData& /*row*/) {
  UNBUILT("quests: AreaGroupKey");
  return {};
}

std::vector<int> QuestObjIndexesOf(const GameData::QuestData& /*row*/) {
  UNBUILT("quests: CompleteObjIndexes");
  return {};
}

bool QuestObjStateOf(const GameData::QuestData& /*row*/, size_t /*i*/) {
  UNBUILT("quests: CompleteObjOnOff");
  return false;
}

int QuestIdOf(const GameData::QuestData& /*row*/) {
  UNBUILT("quests: Id");
  return 0;
}

const GameData::CharacterData* CharacterRowOf(const std::string& /*key*/) {
  UNBUILT("lobby characters: the character table");
  return nullptr;
}

std::vector<std::string> CharacterMovableAreas(const GameData::CharacterData& /*row*/) {
  UNBUILT("lobby characters: MovableAreas");
  return {};
}

std::vector<int> CharacterMovableConditions(const GameData::CharacterData& /*row*/) {
  UNBUILT("lobby characters: MovableAreasClearCondition");
  return {};
}

std::string QuestArrowTemplateOf(const GameData::QuestData& /*row*/) {
  UNBUILT("quests: the event arrows by Type, LocalEvent and NeedItem");
  return "QuestArrow";
}

bool QuestIsLevelLocked(const GameData::QuestData& /*row*/) {
  UNBUILT("quests: NeedItem and NeedLevel");
  return false;
}
