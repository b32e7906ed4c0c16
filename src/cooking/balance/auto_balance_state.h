#pragma once

#include <string>

#include "base/ordered_map.h"
#include "cooking/balance/controller_win_rate.h"
#include "framework/time/time_delta.h"
#include "ids/sub_level_id.h"

struct AutoBalanceInfo;

namespace AutoBalance {

/// The values that the classic auto-balance steps. "White" ones serve the sub-levels that a crowd makes harder, and
/// "black" ones those that a crowd makes easier.
struct State_Params {
  TimeDelta WhiteSpawnTime, BlackSpawnTime;
  float WhiteDensity = 0, BlackDensity = 0;
  /// Spare dishes or customers on top of the target.
  int PlusGoal = 0;
  /// How much of the possible tips and combo money a target counts on.
  int TipsLevel = 0;
  float ComboLevel = 0;
  TimeDelta WaitTime;

  static State_Params Start(const AutoBalanceInfo& info);
  static State_Params Easiest(const AutoBalanceInfo& info);
  static State_Params Hardest(const AutoBalanceInfo& info);

  bool operator==(const State_Params&) const = default;
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// How a city has been played.
struct StatsState {
  /// The results recorded so far, and at the last check.
  int CurrentCount = 0, LastCount = 0;
  SubLevelId LastSubLevel;
  bool LastWin = false;
  /// The steps taken either way.
  int DifficultyUp = 0, DifficultyDown = 0;
  Controller_Win_Rate WinRate;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The classic auto-balance of one city.
struct CommonState {
  State_Params Params;
  StatsState Stats;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// All cities. Its own values are those that the open cities start from after a load without any.
struct State : CommonState {
  OrderedMap<std::string, CommonState> Cities;

  void Load(XmlNode node);
  void Save(XmlNode node);
};

}  // namespace AutoBalance
