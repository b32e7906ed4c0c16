#pragma once

#include <vector>

#include "framework/xml/xml_node.h"
#include "ids/price_info.h"

/// The cake factory at one upgrade level.
struct FactoryLevel {
  PriceInfo Price;
  int Cakes = 0;
  int Capacity = 0;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The cake factory of the map.
struct FactoryInfo {
  bool IsEnabled = true;
  /// The global index of the level that unlocks it.
  int MinLevel = 0;
  /// Spoons for a refill at once, before the time already waited is taken off.
  int RestorePrice = 0;
  /// A speed-up is offered during this many last minutes of the wait.
  int SpeedUpTime = 0;
  /// How much of a customer's patience a cake restores, from 0 to 1.
  float RecoveryPower = 1;
  /// Lowest first.
  std::vector<FactoryLevel> Levels;

  void Describe(Fields& f);
};
