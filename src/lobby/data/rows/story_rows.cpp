/*
 * Lists the fields of the dialogue and character tables by name and checks each row against the
 * rows, terms and icons it refers to. LineKey gives the one form of a line's key, and both HasLine
 * and the dialogue check build on it, so the tables and the lookups must change together.
 */
#include "lobby/data/rows/story_rows.h"

#include "base/fields.h"
#include "base/format.h"
#include "lobby/data/row_check.h"
#include "lobby/data/rows/quest_rows.h"

namespace GameData {
namespace {

const Kind<DialogueData> Dialogues;
const Kind<CharacterData> Characters;

}  // namespace

std::string DialogueData::LineKey(int group, int index) { return Format("Talk_{0}_{1}", group, index); }

// A plain line is found as "Talk_3_1". A choice line has no such row, so its first option,
// "Talk_3_1_0", stands for it; options must therefore count from 0.
bool DialogueData::HasLine(int group, int index) {
  const std::string key = LineKey(group, index);
  return Find<DialogueData>(key) || Find<DialogueData>(key + "_0");
}

void DialogueData::Describe(Fields& f) {
  f("CanSkip", CanSkip);
  f("IsSpeechBubble", IsSpeechBubble);
  f("Group", Group);
  f("Index", Index);
  f("SelectableIndex", SelectableIndex);
  f("SelectingGroup", SelectingGroup);
  f("CharacterPos", CharacterPos);
  f("Episode", Episode);
  f("CharacterStartType", CharacterStartType);
  f("CoolTime", CoolTime);
  f("Expression", Expression);
  f("Actor", Actor);
  f("DescriptionKey", DescriptionKey);
  f("VoiceKey", VoiceKey);
  f("BG", BG);
  f("AreaIndex", AreaIndex);
  f("OpenQuest", OpenQuest);
  f("MoveCharacters", MoveCharacters);
  f("AreaName", AreaName);
}

void DialogueData::Check(RowCheck& check) const {
  // Only the beginning is compared, because an option adds its own number to the key.
  check.Require(Key.starts_with(LineKey(Group, Index)), "the key does not match its group and index");
  check.Term(DescriptionKey);
  check.Key<CharacterData>(Actor);
  check.Require(Actor.empty() || CharacterPos == 0 || CharacterPos == 2, "a speaker stands left (0) or right (2)");
  for (const int quest : OpenQuest) check.Key<QuestData>(std::to_string(quest));
  check.Require(SelectingGroup <= 0 || HasLine(SelectingGroup, 1), Format("no dialogue {0}", SelectingGroup));
  for (const std::string& actor : MoveCharacters) {
    // These two are markers and not characters, so they are not looked up.
    if (actor != "0" && actor != "Camera") check.Key<CharacterData>(actor);
  }
}

void CharacterData::Describe(Fields& f) {
  f("SpawnCharacter", SpawnCharacter);
  f("Prefab", Prefab);
  f("NeedCompleteQuets", NeedCompleteQuets);
  f("MovableAreas", MovableAreas);
  f("MovableAreasClearCondition", MovableAreasClearCondition);
  f("Illust", Illust);
  f("ProfileIcon", ProfileIcon);
  f("NameKey", NameKey);
  f("NameCheckQuest", NameCheckQuest);
  f("NameCheckDialogueGroup", NameCheckDialogueGroup);
  f("NameCheckDialogueIndex", NameCheckDialogueIndex);
}

void CharacterData::Check(RowCheck& check) const {
  check.Require(!SpawnCharacter || Prefab == Key, "a character that walks is keyed by its model");
  check.Term(NameKey);
  for (const int quest : NeedCompleteQuets) check.Key<QuestData>(std::to_string(quest));
  // Portrait numbers are one above the expression, so "_1" is the portrait of expression 0.
  check.Icon("AtlasLobby", Illust.empty() ? "" : Illust + "_1");
}

}  // namespace GameData
