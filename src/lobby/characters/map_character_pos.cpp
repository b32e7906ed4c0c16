/*
 * Answers where a character walks and stands, whether it may use this place, and which expressions
 * it plays there. The path is stored backwards, so GetPosition turns a walking step into a list
 * index.
 */
#include "lobby/characters/map_character_pos.h"

#include <algorithm>

#include "boot/profile/user_data.h"
#include "engine/scene/transform.h"
#include "lobby/features/quests/quest_local.h"
#include "utils/lobby/app_utils.h"

REGISTER_COMPONENT(MapCharacterPos);

void MapCharacterPos::Describe(Fields& f) {
  f("targetCharacterList", targetCharacterList);
  f("fromPositionList", fromPositionList);
  f("_needToCompleteQuests", _needToCompleteQuests);
  f("CharacterDoAnims", _characterDoAnims);
  f("index", index);
}

// With 3 points, step 0 reads element 2, step 2 reads element 0, and step 3 is the place itself.
Vector3 MapCharacterPos::GetPosition(int index) const {
  const int n = static_cast<int>(fromPositionList.size());
  if (index == n) return GetPos();
  if (index > n) {
    AppUtils::Error("fromPositionList Count 翻倒");
    index = 0;
  }
  // A step that was too large has just become 0, which an empty list cannot serve either.
  if (n == 0) return GetPos();
  const Ref<Transform>& point = fromPositionList[static_cast<size_t>(n - 1 - index)];
  return point ? point->Position() : GetPos();
}

bool MapCharacterPos::IsCharPos(const std::string& key) const {
  const bool allowed = targetCharacterList.empty() || std::ranges::count(targetCharacterList, key) > 0;
  return allowed && IsCompletedQuestCondition();
}

bool MapCharacterPos::IsCompletedQuestCondition() const {
  if (_needToCompleteQuests.empty()) return true;
  const auto& user = UserData::Instance();
  // Without a user the listed quests count as not done.
  if (!user) return false;
  return std::ranges::all_of(_needToCompleteQuests, [&](int id) { return user->Quest->Completed.Contains(id); });
}

void CharacterDoAnim::Describe(Fields& f) {
  f("CharacterKey", CharacterKey);
  f("TriggerKey", TriggerKey);
}

std::optional<std::vector<DialogueExpressionType>> MapCharacterPos::GetExpressions(
    const std::string& characterKey) const {
  std::vector<DialogueExpressionType> found;
  // Several entries may name the same character; their list order is kept.
  for (const CharacterDoAnim& anim : _characterDoAnims) {
    if (anim.CharacterKey == characterKey) found.push_back(anim.TriggerKey);
  }
  if (found.empty()) return std::nullopt;
  return found;
}

int MapCharacterPos::GetIndex() const { return GetTransform().SiblingIndex(); }
