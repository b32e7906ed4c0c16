#pragma once

#include <vector>

#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"

/// The event of winning levels in a row before time runs out.
struct MarathonConfig final : IConfig {
  using StepInfo = EventStepInfo;

  /// The consolation when time runs out.
  struct LoseRewardInfo : EventPrize {
    /// The progress that earns it, if above 0.
    int MinLevel = 0;

    bool IsEmpty() const { return !HasReward(); }
    void Describe(Fields& f);
  };

  struct EventInfo : ScheduledEvent {
    std::vector<StepInfo> Steps;
    MarathonConfig::LoseRewardInfo LoseRewardInfo;

    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  std::vector<EventInfo> Events;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
