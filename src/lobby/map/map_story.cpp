#include "lobby/map/map_story.h"

#include "base/unbuilt.h"

bool IsDialogueProgress() {
  UNBUILT("story dialogues: DialogueController::IsProgress");
  return false;
}

void StartMapDialogue(int /*group*/) { UNBUILT("story dialogues: DialogueController::StartDiaglogue, not forced"); }

bool HaveSkippedDialogueArea(const std::string& /*areaKey*/) {
  UNBUILT("story dialogues: DialogueDataLocal::HaveSkippedDialogueArea");
  return false;
}

int GetSkippedOpenQuestDialogue(const std::string& /*areaKey*/) {
  UNBUILT("story dialogues: DialogueDataLocal::GetSkippedOpenQuestDialogue");
  return 0;
}
