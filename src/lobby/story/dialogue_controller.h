#pragma once

#include "base/task.h"
#include "base/unbuilt.h"

/// Plays the story's dialogues in the lobby.
class DialogueController {
 public:
  /// None until the lobby has its map.
  static DialogueController* Instance() {
    UNBUILT("story dialogues");
    return nullptr;
  }

  /// Whether the full-screen view shows just that one line.
  bool ShowsOnly(int /*group*/, int /*index*/) const {
    UNBUILT("story dialogues");
    return false;
  }
  Task<> StartDialogue(int /*group*/, int /*index*/) {
    UNBUILT("story dialogues");
    co_return;
  }
  void FinishDialogue() { UNBUILT("story dialogues"); }

  bool isProgress = false;
};
