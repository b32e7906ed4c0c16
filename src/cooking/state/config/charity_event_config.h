#pragma once

#include <map>
#include <vector>

#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"

/// The event in which all players seem to work towards one goal. Their progress follows a fixed curve.
struct CharityEventConfig final : IConfig {
  using StepInfo = EventValueStepInfo;

  /// The common progress this many hours after the start.
  struct Point {
    float Key = 0;
    int Value = 0;

    void Describe(Fields& f);
  };

  /// Straight lines between points, and level before the first and after the last.
  class ProgressLine {
   public:
    /// A second point at the same time is ignored.
    void Add(const Point& point) { _values.emplace(point.Key, point.Value); }
    float Evaluate(float hours) const;

   private:
    std::map<float, int> _values;
  };

  /// A personal rank, reached with `LeastPoint` points.
  struct RankInfo {
    int Percent = 0;
    int LeastPoint = 0;
    RewardInfo Reward;

    void Describe(Fields& f);
  };

  struct EventInfo : ScheduledEvent {
    int Target = 0;
    std::vector<StepInfo> Steps;
    std::vector<Point> Points;
    std::vector<RankInfo> RankInfos;
    /// Through `Points`.
    ProgressLine Line;

    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  std::vector<EventInfo> Events;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
