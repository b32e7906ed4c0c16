#pragma once

#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace GameData {
struct LocalEventDialogueQuestData;
}

/// The speaker's face for that expression, or the first when the atlas lacks it.
Sprite EventDialoguePortrait(const std::string& actor, const std::string& expression);
/// Pays the story's quest as the open popup of that event's story would, from a customer on its board.
void CompleteDialogueQuestFromBoard(std::string_view eventKey, const GameData::LocalEventDialogueQuestData* quest);
