#pragma once

#include "framework/time/time_delta.h"
#include "ids/reward_info.h"
#include "ids/scoring_event_types.h"

/// A new pass has started.
struct BattlePass_StartEvent {};

/// The controller took up the running pass, after loading or after its start.
struct BattlePass_Active {};

/// The running pass has ended.
struct BattlePass_EndEvent {
  bool Win = false;
};

/// Every frame of a running pass, with the time left.
struct BattlePass_TimerChange {
  bool IsAvailable = false;
  TimeDelta Timer;
};

/// Points were added to the running pass, possibly none.
struct BattlePass_AddProgress {
  int Count = 0;
};

/// Added points reached the next reward point.
struct BattlePass_ReachPoint {
  int Index = 0;  ///< The highest point reached, from 0.
};

/// The premium track was activated.
struct BattlePass_PremiumActivated {};

/// The player tapped a reward that cannot be collected yet.
struct BattlePass_ItemClicked {
  bool Premium = false;
};

/// The player tapped a collectable reward of a reward point.
struct BattlePass_RewardClicked {
  int Index = 0;
};

/// A reward of a reward point was granted.
struct BattlePass_RewardCollected {
  int Index = 0;
  RewardInfo Reward;
};

/// A feature that earns pass points granted the reward of one of its steps.
struct BattlePassEventCompleteReward {
  int RewardLevel = 0;  ///< From 0, or -1 for a reward without a step.
  BattlePass::ScoringEventType Type{};
  RewardInfo Reward;
};
