#pragma once

#include <memory>

#include "ids/level_id.h"
#include "ids/lose_type.h"
#include "ids/region_id.h"
#include "ids/sub_level_id.h"

struct LevelStats;

/// The kitchen was just lost; a second chance may still let the level go on.
struct Kitchen_LoseLevel {
  ::LevelId LevelId;
  LoseType Reason{};
};

/// A level is being finished; progress, tasks and replays are not updated yet.
struct Pre_Level_End {
  ::LevelId LevelId;
  bool Win = false;
  std::shared_ptr<LevelStats> Stats;  ///< Null when the level ends without a kitchen.
  int SubLevelIndex = 0;
};

/// A level's finish has been recorded; `Level_Win` or `Level_Lose` follows.
struct Level_End {
  ::LevelId LevelId;
  bool Win = false;
  std::shared_ptr<LevelStats> Stats;  ///< Null when the level ends without a kitchen.
};

/// The finished level was won.
struct Level_Win {
  SubLevelId SubLevel;
  std::shared_ptr<LevelStats> Stats;  ///< Null when the level ends without a kitchen.
};

/// The finished level was lost or left.
struct Level_Lose {
  SubLevelId SubLevel;
  bool Abandon = false;
  bool LimitFail = false;
};

/// The leaderboard scores of a level were refreshed.
struct Scores_Change {
  ::LevelId LevelId;
};

/// The player starts a level again from the replay window.
struct Replay_InstantReplay {
  LevelId Level;
};

/// Replay levels were chosen for a region (`Show`), or one of them was taken out.
struct Replay_StateChanged {
  ::RegionId RegionId;
  bool Show = false;
};

/// A pause request was added or withdrawn.
struct Pause_OnPauseChanged {
  bool IsPaused = false;
};
