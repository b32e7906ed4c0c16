#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lobby/map/map_position.h"
#include "lobby/story/characters/expressions.h"

/// What a character plays on arriving at a position.
struct CharacterDoAnim {
  void Describe(Fields& f);

  std::string CharacterKey;
  DialogueExpressionType TriggerKey = DialogueExpressionType::IDLE;
};

/// A place where characters stand in an area, and the path that leads there.
class MapCharacterPos final : public MapPosition {
 public:
  void Describe(Fields& f) override;

  /// The path's points and the place itself.
  int GetTotalCount() const { return static_cast<int>(fromPositionList.size()) + 1; }
  /// 0 is where the walk starts; the last is the place itself.
  Vector3 GetPosition(int index) const;
  /// Allowed for that character, once its quests are done.
  bool IsCharPos(const std::string& key) const;
  /// None when nothing is listed for that character.
  std::optional<std::vector<DialogueExpressionType>> GetExpressions(const std::string& characterKey) const;
  /// Among its siblings.
  int GetIndex() const;

  /// Empty allows everyone.
  std::vector<std::string> targetCharacterList;
  /// The path, from the place back to where the walk starts.
  std::vector<Ref<Transform>> fromPositionList;
  int index = 0;

 private:
  bool IsCompletedQuestCondition() const;

  std::vector<int> _needToCompleteQuests;
  std::vector<CharacterDoAnim> _characterDoAnims;
};
