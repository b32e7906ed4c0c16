/*
 * Adds to and queries the collections in which dialogues count as read, recently played, skipped
 * or owed. Lists are checked before an add, so a group stands in them once; maps hold one value
 * per key.
 */
#include "lobby/story/dialogue_data_local.h"

#include "utils/lobby/game_time.h"

void DialogueDataLocal::Describe(Fields& f) {
  f("CompletedOneTime", CompletedOneTime);
  f("DialogueCompleteTime", DialogueCompleteTime);
  f("SkippedOpenQuestDialogue", SkippedOpenQuestDialogue);
  f("OwedDialogue", OwedDialogue);
}

// A repeated call changes nothing, so the group keeps the place in which it first fell due.
void DialogueDataLocal::Owe(int group) {
  if (!OwedDialogue.Contains(group)) OwedDialogue.Add(group);
}

void DialogueDataLocal::AddCompletedOneTime(int group) {
  if (!CompletedOneTime.Contains(group)) CompletedOneTime.Add(group);
}

void DialogueDataLocal::AddCompletedCoolTime(int group) { DialogueCompleteTime.Set(group, AppUtils::GetGameTime()); }

// A group never stamped is not cooling down. With 24 hours, a stamp 23.5 hours old gives true and
// one exactly 24 hours old gives false.
bool DialogueDataLocal::IsCompletedCoolTime(int group, double coolTimeHours) const {
  const DateTime* stamped = DialogueCompleteTime.Find(group);
  return stamped && (AppUtils::GetGameTime() - *stamped).TotalHours() < coolTimeHours;
}

void DialogueDataLocal::AddSkippedOpenQuestDialogue(std::string_view areaKey, int group) {
  SkippedOpenQuestDialogue.Set(std::string(areaKey), group);
}

int DialogueDataLocal::GetSkippedOpenQuestDialogue(std::string_view areaKey) const {
  return SkippedOpenQuestDialogue.GetOr(std::string(areaKey), 0);
}

bool DialogueDataLocal::HaveSkippedDialogueArea(std::string_view areaKey) const {
  return SkippedOpenQuestDialogue.Contains(std::string(areaKey));
}

bool DialogueDataLocal::HaveSkippedDialogueArea(int group) const {
  for (const auto& [area, skipped] : SkippedOpenQuestDialogue) {
    if (skipped == group) return true;
  }
  return false;
}

void DialogueDataLocal::RemoveSkippedDialogueArea(int group) {
  for (const auto& [area, skipped] : SkippedOpenQuestDialogue) {
    if (skipped == group) {
      const std::string key = area;  // the entry goes away with the removal
      SkippedOpenQuestDialogue.Remove(key);
      // Leaves the loop at once, because the removal changes the map being walked.
      return;
    }
  }
}
