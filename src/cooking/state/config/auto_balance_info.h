#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/model/intervals.h"
#include "framework/xml/xml_node.h"

/// The band that a city's share of lost levels is steered into.
struct CityBalanceInfo {
  /// Kept only by the extra-content event's bands, which name their city in the record; the defs' bands are keyed.
  std::string CityName;
  float MinLoses = 0;
  float MaxLoses = 0;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
  void Describe(Fields& f);
};

/// Those bands for the cities of the extra-content event.
struct ExtraContentEventCityBalanceInfo {
  OrderedMap<std::string, CityBalanceInfo> CityBalance;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// Offsets for the sub-levels whose first target, or first limit, is of this kind. Only negative ones take effect.
struct BalanceRule {
  std::optional<LevelTarget> Target;
  std::optional<LevelLimit> Limit;
  TimeDelta Spawn;
  TimeDelta Wait;

  void Describe(Fields& f);
};

/// The global settings of the classic auto-balance.
struct AutoBalanceInfo {
  TimeInterval WhiteSpawn, BlackSpawn;
  FloatInterval WhiteDensity, BlackDensity;
  IntInterval PlusGoal;
  /// A tip is worth (tips level + this) / 10.
  int TipsStart = 3;
  IntInterval TipsLevel;
  FloatInterval ComboLevel;
  TimeInterval Wait;
  std::vector<BalanceRule> Rules;
  /// Only the cities listed here are balanced.
  OrderedMap<std::string, CityBalanceInfo> Cities;
  int StartCount = 0;
  /// Results between two checks.
  int CountStep = 0;
  float WalkTime = 0;
  float ProdTimeCoeff = 2;
  /// No customer comes in during this many last seconds of a timed level.
  float BlockedSpawnTime = 0;

  void Describe(Fields& f);
};

/// The global constants of the adaptive auto-balance.
struct AdaptiveAutoBalanceInfo {
  /// The lowest den-sec, and that of a region without history.
  float StartDenSec = 0;
  float StepSize = 0;
  /// How many recent values a history keeps.
  int StepCount = 0;
  // The two anchors of the line from density to spawn interval, and how far chance moves each.
  int DenOrderA = 0, DenOrderB = 0;
  float DenVariation = 0;
  float SpawnA = 0, SpawnB = 0;
  float SpawnVariation = 0;
  // The lowest combo levels for a money and for a combo target.
  float ComboMoneyMin = 0, ComboComboMin = 0;
  float ComboMax = 0;
  float ComboCoeff = 0.6f;
  float ComboTimedMultiplier = 0;

  void Describe(Fields& f);
};
