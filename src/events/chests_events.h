#pragma once

#include "ids/chest_name.h"
#include "ids/reward_info.h"
#include "ids/scoring_event_types.h"

/// A feature that earns chest tickets granted a reward.
struct ChestsTicketEventCompleteReward {
  int RewardLevel = 0;  ///< From 0, or -1 for a source without steps.
  Chests::ScoringEventType Type{};
  RewardInfo Reward;
};

/// This many tickets were added to one chest.
struct Chests_AddTicket {
  float Count = 0;
};

/// Ticket counts changed.
struct Chests_UIChange {
  bool IsDelivery = false;  ///< The chest's reward was just handed over.
  ::ChestName ChestName{};  ///< Meaningful for a delivery only.
};
