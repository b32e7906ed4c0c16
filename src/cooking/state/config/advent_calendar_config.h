#pragma once

#include <string>
#include <vector>

#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"

/// The event with one fixed gift for each day.
struct AdventCalendarConfig final : IConfig {
  struct FixedRewardsInfo {
    /// The number of its day.
    int Count = 0;
    RewardInfo Reward;

    void Describe(Fields& f);
  };

  struct FixedRewardsDayInfo {
    std::vector<FixedRewardsInfo> Days;

    void Describe(Fields& f);
  };

  struct EventInfo : ScheduledEvent {
    std::string Decorations;
    FixedRewardsDayInfo Rewards;

    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  std::vector<EventInfo> Events;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
