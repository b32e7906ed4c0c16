#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/xml/xml_node.h"

class Model_Sprite_And_Text_View;

// What reads the kitchens' tables is defined beside them, in cooking/state/model/price_info.cpp.

/// An amount in all the cooking currencies at once: a price, a balance or the money of a reward. Never clamped.
struct PriceInfo {
  /// Whose gold, build points and event points these are; empty for none in particular.
  std::string CityName;
  int Gold = 0;
  /// Spoons, the premium currency.
  int Real = 0;
  int ExtraLevelPoints = 0;
  int BuildPoints = 0;
  int BattlePassPoints = 0;
  bool ContainsBattlePassTicket = false;

  static PriceInfo Zero() { return {}; }
  static PriceInfo FromGold(std::string cityName, int gold);
  static PriceInfo FromReal(int real);
  static PriceInfo FromBuildPoints(std::string cityName, int buildPoints);
  static PriceInfo FromBattlePassPoints(std::string cityName, int battlePassPoints);
  /// In the city of the running extra-content event.
  static PriceInfo FromExtra(int extraLevelPoints);

  /// Gold can only be combined with gold of the same, named city.
  static bool IsOperationValid(const PriceInfo& a, const PriceInfo& b);
  bool IsOperationValid(const PriceInfo& other) const { return IsOperationValid(*this, other); }
  /// The city of a sum or difference.
  static std::string GetCityName(const PriceInfo& a, const PriceInfo& b);

  /// Keeps gold, spoons and event points only.
  PriceInfo ReplaceCity(std::string cityName) const;
  PriceInfo Max(int gold, int real, int extraLevelPoints, int buildPoints, int battlePassPoints) const;
  PriceInfo GetFloorMultiplication(float multiplier) const;
  PriceInfo GetCeilMultiplication(float multiplier) const;

  /// Whether this covers the other's gold, spoons and event points.
  bool IsEnough(const PriceInfo& other) const;
  /// Build points do not count.
  bool IsZero() const;

  /// An invalid combination is logged and gives zero.
  PriceInfo operator+(const PriceInfo& other) const;
  PriceInfo operator-(const PriceInfo& other) const;
  /// Build points and the ticket do not count.
  bool operator==(const PriceInfo& other) const;

  std::string ToString() const;
  std::vector<Model_Sprite_And_Text_View> GetRewardModels() const;

  /// Keeps the city when the node names none.
  void Load(XmlNode node);
  void Save(XmlNode node) const;
  void SaveGoldOnly(XmlNode node) const;
  void Describe(Fields& f);
};
