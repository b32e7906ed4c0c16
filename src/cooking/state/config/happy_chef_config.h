#pragma once

#include <optional>
#include <vector>

#include "base/enum.h"
#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"

namespace HappyChef {
/// What a winning streak grants at the start of a level.
NAMED_ENUM(BonusType, Unknown, ReadyDish, TimedChefHelping, TimedNotOvercook, TimedWaiter, TimedEcoFood,
           TimedSuperCombo, GoldVisitor, ChefHelping, NotOvercook, Waiter, EcoFood, SuperCombo);
}  // namespace HappyChef

/// The event in which a winning streak brings bonuses into the kitchen.
struct HappyChefConfig final : IConfig {
  struct BonusInfo {
    HappyChef::BonusType BonusType = HappyChef::BonusType::Unknown;
    /// Seconds, for a timed bonus.
    float Duration = 0;

    void Describe(Fields& f);
  };

  struct StepInfo {
    /// The streak that reaches it.
    int Progress = 0;
    std::vector<BonusInfo> Bonuses;
    /// Its place among the event's steps.
    int Index = 0;

    void Describe(Fields& f);
  };

  /// How the gold customer differs from the others.
  struct GoldVisitorInfo {
    bool PauseLevelTimer = false;
    /// Holds back every seat while he comes, not just the next one.
    bool LockVisitors = false;
    float WaitTimerCoef = 1;
    float TipCoef = 1;
    int OrderCount = 6;

    void Describe(Fields& f);
  };

  struct EventInfo : ScheduledEvent {
    /// Limits the event to the player's furthest city.
    bool IgnoreCustomLevel = false;
    /// From older files only.
    float BoosterTime = 0;
    /// By rising progress.
    std::vector<StepInfo> Steps;
    std::optional<HappyChefConfig::GoldVisitorInfo> GoldVisitorInfo;

    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  std::vector<EventInfo> Events;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
