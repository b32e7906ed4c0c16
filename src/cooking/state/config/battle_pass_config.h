#pragma once

#include <string>
#include <vector>

#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"
#include "ids/scoring_event_types.h"

/// A track of points with a free and a premium row of rewards, fed by the other activities.
struct BattlePassConfig final : IConfig {
  /// The points that one activity drops.
  struct EventDropInfo {
    std::string NameRaw;
    int Points = 0;
    /// `NameRaw`, parsed; `DailyReward` for an unknown one.
    BattlePass::ScoringEventType Name = BattlePass::ScoringEventType::DailyReward;

    void Describe(Fields& f);
  };

  struct DropTypesInfo {
    std::vector<EventDropInfo> EventDrops;

    void Describe(Fields& f);
  };

  /// The reward of one row at a stop.
  struct EventRewardPointType {
    bool Premium = false;
    ::RewardInfo RewardInfo;

    void Describe(Fields& f);
  };

  /// A stop of the track.
  struct EventRewardPoint {
    int TargetValue = 0;
    std::vector<EventRewardPointType> RewardPointRewards;

    void Describe(Fields& f);
  };

  struct EventInfo : ScheduledEvent {
    std::string Decorations;
    /// Replaces the default bundle of the pass's windows.
    std::string MainBundle;
    bool UseSpecialNotification = false;
    std::vector<EventRewardPoint> RewardPoints;

    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  DropTypesInfo DropType;
  std::vector<EventInfo> Events;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
