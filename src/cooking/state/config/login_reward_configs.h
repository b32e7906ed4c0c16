#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "framework/config/config.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"

/// Gifts for playing on certain days of the calendar.
struct HolidaysConfig final : IConfig {
  struct Reward_ImmortalityInfo {
    /// Minutes.
    int Value = 0;

    void Describe(Fields& f);
  };

  struct EventRewardInfo {
    /// The first and the last day.
    DateTime FromDate, ToDate;
    /// The middle of the keys of its texts.
    std::string Title;
    RewardInfo Reward;
    LevelId MinLevel;
    Reward_ImmortalityInfo Immortality;

    int Reward_Immortality() const { return Immortality.Value; }
    void Describe(Fields& f);
  };

  /// Earliest first.
  std::vector<EventRewardInfo> Holidays;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};

/// Gifts for coming back after a while.
struct WelcomeBackConfig final : IConfig {
  struct EventRewardInfo {
    /// Hours away.
    int Delay = 0;
    RewardInfo Reward;
    LevelId MinLevel;
    /// Whether it is for players who have bought something, or for those who have not.
    bool Payer = false;

    void Describe(Fields& f);
  };

  std::vector<EventRewardInfo> WelcomeBackTypes;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
