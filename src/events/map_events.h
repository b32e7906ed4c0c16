#pragma once

#include <memory>
#include <string>

#include "base/geometry.h"
#include "base/object.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"
#include "ids/road_locker_state.h"

class Effect_Unboxing_Levels_On_Map;
class Locker_Levels_Road;
class PlayWindow;
class RoadBranch;
class View_Road_Branch_Block;

/// A city map is starting and its scene is about to load.
struct Map_StartLoading {
  std::string CityName;
};

/// The map starter ran its post-start callbacks; the level outcome events came before.
struct Map_PostStart {};

/// A city map or the lobby has finished setting up and is open for play.
struct Map_Open {};

/// The map starter is being destroyed with its scene.
struct Map_Close {};

/// The map's level nodes exist.
struct Map_LevelsInitialized {};

/// Input was first seen on this map, or the inactivity time ran out before any.
struct Map_Activity {
  bool HasActivity = false;
};

/// The map came up after a level was won, lost or left.
struct Map_EndLevel {
  ::LevelId LevelId;
};

/// The map came up after the first win of a sub-level.
struct Map_WinLevel {
  ::LevelId LevelId;
  bool Recommendation = false;  ///< The sub-level grants a recommendation that the player lacked.
};

/// The map came up after a loss that cost a life.
struct Map_LoseLive {};

/// The later notice of a first win, after `Map_Open`.
struct Map_WinLevel_PostStart {};

/// A road locker was assigned a lock state, changed or not.
struct Map_RoadLockerStateChange {
  Ref<Locker_Levels_Road> Locker;
  RoadLockerState State{};
};

/// A road branch of the extra-content event was opened.
struct Map_RoadBranchOpen {
  std::string BranchName;
};

/// The player can afford a road branch that is available and still closed.
struct Map_EnoughToBuyRoadBranch {
  std::shared_ptr<RoadBranch> Branch;
};

/// A booster character on the map can now be tapped.
struct Map_BoosterNPC_Clickable {
  BoosterName Booster{};
};

/// A booster character started opening.
struct Map_BoosterNPC_Clicked {
  BoosterName Booster{};
};

/// An icon of the event column was set up or refreshed, so its visibility may have changed.
struct Map_IconLoad {};

/// The map's clans button moved on screen.
struct Map_UI_Update {};

/// The map starter was enabled.
struct MapDebug_Open {};

/// The map's strip of event icons was laid out.
struct UIScroll_Loaded {
  bool Empty = false;
};

/// An unboxing animation ended; at most one of the two sources is set.
struct UnboxingEffect_Finish {
  Ref<Effect_Unboxing_Levels_On_Map> Effect;
  Ref<::View_Road_Branch_Block> View_Road_Branch_Block;
};

/// The level-start window has drawn its content and is shown.
struct PlayWindow_Open {
  ::LevelId LevelId;
  Ref<::PlayWindow> PlayWindow;
};

/// The social login prompt was started from the level-start window.
struct PlayWindow_LoginAttention {};

/// A building action asks the map camera to centre on a world position.
struct Camera_CenteringForce {
  Vector3 Position;
};

/// The main camera's viewport was recomputed for a new screen size.
struct Camera_HasChanged {};
