#pragma once

#include "ids/scene_types.h"

/// A scene is about to replace the open ones, whose objects still exist.
struct Scenes_GoToScene {};

/// A scene starter finished its first frame.
struct Scene_PostStarted {
  SceneTypes Type{};  ///< The starter's category, such as `Kitchen`, not the exact scene.
};

/// The loading scene has started.
struct Loading_Open {};

/// The overall progress of a loading sequence moved, from 0 to 1.
struct Loading_SceneProgressChange {
  float Progress = 0;
};

/// More items were added to the cooking object pool.
struct Pool_PoolPartAdded {};

/// The start-up scene has started.
struct StartUp_Open {};

/// The start scene has started.
struct Start_Open {};

/// The start scene finished its first frame.
struct Start_PostOpen {};

/// The simplified start scene has started.
struct Start_Simple_Open {};

/// A start scene enabled or disabled its play controls.
struct Start_ReadyToPlayChanged {
  bool IsReady = false;
};

/// The world map finished its first frame.
struct WorldMap_Open {};

/// The player leaves the kitchen for the lobby or the level's map.
struct GoToMap {};

/// The window queue reached its region-start step after a return to the lobby.
struct OpenRegion {
  SceneTypes Type{};  ///< Where the last loading sequence was headed.
};
