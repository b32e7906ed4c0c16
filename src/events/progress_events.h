#pragma once

#include <string>

#include "framework/time/time_delta.h"
#include "ids/level_id.h"
#include "ids/price_info.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"

/// The furthest level reached moved on by one.
struct Progress_StepChanged {
  ::LevelId LevelId;
};

/// A won level completed one more of its sub-levels.
struct Progress_SubLevelChanged {
  ::LevelId LevelId;
  int SubLevelIndex = 0;  ///< The count of completed sub-levels, so also the index of the next.
};

/// The reward for a region that is not its city's last was granted.
struct Progress_RegionComplete {
  RegionId Id;
  RewardInfo Reward;
};

/// The reward for a city's last region was granted.
struct Progress_CityComplete {
  std::string Name;
  RewardInfo Reward;
};

/// A cheat changed the campaign progress.
struct Cheats_ProgressCheat {};

/// A kitchen upgrade was bought or granted and rose one level.
struct Upgrade_Complete {
  ::RegionId RegionId;
  std::string UpgradeName;
  PriceInfo Price;
};

/// An upgrade changed level; not fired for the child upgrades bought along with it.
struct Upgrade_Change {
  std::string UpgradeName;
};

/// The upgrades scene of a region has started.
struct Upgrade_Open {
  ::RegionId RegionId;
};

/// The state of a region's grind level changed, or is announced again.
struct Grind_StateChange {
  ::RegionId RegionId;
  bool IsLevelUnlocked = false;
  bool IsLevelReady = false;
};

/// Every frame while a city's grind levels wait, with the time left.
struct Grind_TimerChange {
  std::string CityName;
  bool IsTimerAvailable = false;
  TimeDelta Timer;
};

/// The factory's stock of cakes changed, or is announced again.
struct Factory_CakesCountChange {
  int Cakes = 0;
};

/// The factory's refill countdown moved.
struct Factory_TimerChange {
  bool IsAvailable = false;
  TimeDelta Timer;  ///< Zero while the factory holds cakes.
};

/// The factory was upgraded one level.
struct Factory_Upgrade {};
