#pragma once

#include "base/task.h"
#include "base/unbuilt.h"
#include "lobby/map/placeable_child_facade.h"

/// What the map asks of the lobby's walking characters.
namespace LobbyCharacters {

/// Places the main character, and later the others.
inline Task<> Init() {
  UNBUILT("lobby characters: CharacterManager::Init");
  co_return;
}

/// The main character reacts to a renovation beside it.
inline void React(bool /*appear*/, PlaceableItemType /*item*/) {
  UNBUILT("lobby characters: the main character's reaction to a renovation");
}

}  // namespace LobbyCharacters
