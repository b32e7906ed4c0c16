#pragma once

#include <string>

#include "base/task.h"

// What the map's objects ask of the story's dialogues.

/// A story dialogue is under way.
bool IsDialogueProgress();
/// Starts a dialogue group, queued behind one that runs.
void StartMapDialogue(int group);
/// The same, and waits until the dialogue has been read to its end.
Task<> TellMapDialogue(int group);
/// An opening dialogue of a quest was held back while the area was missing.
bool HaveSkippedDialogueArea(const std::string& areaKey);
/// Its group, or 0.
int GetSkippedOpenQuestDialogue(const std::string& areaKey);
