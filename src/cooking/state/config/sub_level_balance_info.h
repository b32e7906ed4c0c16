#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "cooking/state/config/visitor_info.h"
#include "framework/time/time_delta.h"
#include "framework/xml/xml_node.h"

/// The designer's settings for the pace of one sub-level. All zero until loaded; loading fills in the defaults.
struct SubLevelBalanceInfo {
  NAMED_MEMBER_ENUM(Type, Unknown, Default, Hard, Easy);

  static constexpr float DefaultMinWait = 14, DefaultMaxWait = 50;
  static constexpr float DefaultMinSpawn = 1, DefaultMaxSpawn = 10;
  static constexpr float DefaultMaxDensity = 3, DefaultMaxComboLvl = 1;
  /// For a bound of the plus goal or the tips level: the region's applies, or else the global one.
  static constexpr int Inherited = -1;
  static constexpr int TotalMaxPlusGoal = 10, TotalMaxTipsLevel = 5;

  Type BalanceType = Type::Unknown;
  bool IsBalanceLoaded = false;
  /// Customers never lose patience.
  bool ForeverWait = false;
  TimeDelta Wait, MinWait, MaxWait;
  /// The level's time limit; zero for none.
  TimeDelta Timer;
  /// Zero takes the common delay of the definitions.
  TimeDelta FirstSpawn;
  TimeDelta RegularSpawn, MinSpawn, MaxSpawn;
  float MinDensity = 0, MaxDensity = 0;
  float MinComboLvl = 0, MaxComboLvl = 0;
  /// A fixed number of combos; 0 for none.
  int Combo = 0;
  int MinPlusGoal = 0, MaxPlusGoal = 0;
  int MinTipsLevel = 0, MaxTipsLevel = 0;
  /// Fixed orders, which switch the classic auto-balance off.
  std::vector<OrderInfo> Orders;

  bool HasTimer() const { return !Timer.IsZero(); }
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// One sub-level's settings for the adaptive auto-balance.
struct SubLevelAutoBalanceInfo {
  bool IsBalanceLoaded = false;
  bool HasTimer = false;
  int Steps = 1;
  float DenOrder = 0;
  float Spawn = 0;
  float Wait = 0;
  float MinComboLevel = 0;
  float MaxComboLevel = 1;
  std::string BranchBegin;

  void Load(XmlNode node);
};
