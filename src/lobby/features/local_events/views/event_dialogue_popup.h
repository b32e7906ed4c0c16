#pragma once

#include <string>
#include <string_view>

#include "base/task.h"

namespace GameData {
struct LocalEventDialogueQuestData;
}

/// The heights of the story popup's cell templates; an absent template counts 0.
struct EventDialogueCellSizes {
  float Left = 0;
  float Right = 0;
  float Separator = 0;
  float Description = 0;
  float Custom = 0;
};
/// A row's cell height, from its kind and place: a pending choice grows by its answers, a line of the speaker
/// before it shrinks, the quest that is due and the fort's finished painting take room for what they show.
float EventDialogueCellHeight(const GameData::LocalEventDialogueQuestData& row, const EventDialogueCellSizes& sizes);
/// Pays the story's quest as the open popup of that event's story would, from a customer on its board.
Task<> CompleteDialogueQuestFromBoard(std::string eventKey, const GameData::LocalEventDialogueQuestData* quest);
