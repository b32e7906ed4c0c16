#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/fields.h"
#include "base/reactive_collection.h"
#include "base/reactive_dictionary.h"

/// What the story's dialogues have already done, so that a dialogue meant once, or once a while, stays so.
struct DialogueDataLocal {
  void Describe(Fields& f);

  void AddCompletedOneTime(int group);
  bool IsCompletedOneTime(int group) const { return CompletedOneTime.Contains(group); }
  /// Stamps the group with the game time now.
  void AddCompletedCoolTime(int group);
  /// Whether it played less than `coolTimeHours` ago.
  bool IsCompletedCoolTime(int group, double coolTimeHours) const;

  void AddSkippedOpenQuestDialogue(std::string_view areaKey, int group);
  /// 0 when the area has none.
  int GetSkippedOpenQuestDialogue(std::string_view areaKey) const;
  bool HaveSkippedDialogueArea(std::string_view areaKey) const;
  bool HaveSkippedDialogueArea(int group) const;
  /// Only the first area that holds the group forgets it.
  void RemoveSkippedDialogueArea(int group);

  /// A dialogue that is due stays owed until it has been read to its end, so that a game closed before then tells it
  /// at the next start.
  void Owe(int group);
  void Settle(int group) { OwedDialogue.Remove(group); }
  bool IsOwed(int group) const { return OwedDialogue.Contains(group); }

  ReactiveCollection<int> CompletedOneTime;
  ReactiveDictionary<int, DateTime> DialogueCompleteTime;
  ReactiveDictionary<std::string, int> SkippedOpenQuestDialogue;
  /// In the order they fell due.
  ReactiveCollection<int> OwedDialogue;
};
