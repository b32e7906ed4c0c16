#pragma once

/// For the event column's buttons of features that open on a town's map: enters the player's town, as the region
/// popup's map button does. False, doing nothing, while the lobby is not idle (another screen, or one changing).
bool EnterPlayersTownMap();
