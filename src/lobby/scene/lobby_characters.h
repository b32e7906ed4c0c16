#pragma once

#include "lobby/map/placeable_child_facade.h"

/// What the map asks of the lobby's walking characters.
namespace LobbyCharacters {

/// The main character reacts to a renovation beside it.
void React(bool appear, PlaceableItemType item);
/// The main character is pleased, as by a map object that comes or goes.
void ReactPleased();

}  // namespace LobbyCharacters
