/*
 * Passes the map's dialogue requests to the story. Starting a dialogue does nothing without a
 * DialogueController, and the questions about skipped dialogues answer false or 0 without user
 * data.
 */
#include "lobby/map/map_story.h"

#include "boot/profile/user_data.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/dialogue_data_local.h"

bool IsDialogueProgress() { return DialogueController::IsProgress(); }

void StartMapDialogue(int group) {
  if (const auto dialogue = DialogueController::Instance()) dialogue->StartDiaglogue(group, false).Forget();
}

Task<> TellMapDialogue(int group) {
  const auto dialogue = DialogueController::Instance();
  // Without a controller the task ends at once, so a caller awaiting it goes on as if the dialogue
  // had been read.
  if (!dialogue) co_return;
  co_await dialogue->StartDiaglogue(group, false);
  // The start ends once the first line is up; what follows the dialogue waits for its last.
  co_await Wait::Until([] { return !DialogueController::IsProgress(); }, SceneGame::CancellationToken());
}

bool HaveSkippedDialogueArea(const std::string& areaKey) {
  const auto& user = UserData::Instance();
  return user && user->DialogueData->HaveSkippedDialogueArea(areaKey);
}

int GetSkippedOpenQuestDialogue(const std::string& areaKey) {
  const auto& user = UserData::Instance();
  return user ? user->DialogueData->GetSkippedOpenQuestDialogue(areaKey) : 0;
}
