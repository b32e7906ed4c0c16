#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/game_data.h"

namespace GameData {

/// One line of a story dialogue, or one option of a choice line. Keyed "Talk_{group}_{index}", an option with "_{k}".
struct DialogueData final : Row {
  static constexpr std::string_view Schema = "Dialogue";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  static std::string LineKey(int group, int index);
  /// As a single record or as options.
  static bool HasLine(int group, int index);

  bool CanSkip = false;
  bool IsSpeechBubble = false;
  int Group = 0;
  int Index = 0;
  int SelectableIndex = 0;
  /// On an option: the group that choosing it starts; 0 or -1 go on with the next line.
  int SelectingGroup = 0;
  /// 0 left, 1 centre, 2 right.
  int CharacterPos = 0;
  int Episode = 0;
  int CharacterStartType = 0;
  /// -1 once per profile, above 0 hours between plays, 0 no limit. Read from line 1 only.
  int CoolTime = 0;
  std::string Expression = {};
  std::string Actor = {};
  std::string DescriptionKey = {};
  std::string VoiceKey = {};
  std::string BG = {};
  std::vector<int> AreaIndex = {};
  std::vector<int> OpenQuest = {};
  /// Character keys, or "Camera"; "0" first means that nothing moves.
  std::vector<std::string> MoveCharacters = {};
  /// "0" keeps the area of the entry before.
  std::vector<std::string> AreaName = {};
};

/// Someone of the story.
struct CharacterData final : Row {
  static constexpr std::string_view Schema = "Character";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  /// Walks on the map once its quests are done.
  bool SpawnCharacter = false;
  /// The model, and the key under which it walks.
  std::string Prefab = {};
  std::vector<int> NeedCompleteQuets = {};
  /// Areas where it may stand; empty is everywhere. A condition of 1 waits until the area has been changed.
  std::vector<std::string> MovableAreas = {};
  std::vector<int> MovableAreasClearCondition = {};
  /// Portraits are "{Illust}_{expression + 1}" in the lobby's atlas.
  std::string Illust = {};
  /// Small faces beside an event story's lines are "{ProfileIcon}_{expression + 1}" in the same atlas.
  std::string ProfileIcon = {};
  std::string NameKey = {};
  /// Until these, the name shows as unknown.
  int NameCheckQuest = 0;
  int NameCheckDialogueGroup = 0;
  int NameCheckDialogueIndex = 0;
};

}  // namespace GameData
