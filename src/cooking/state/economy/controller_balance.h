#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "ids/price_info.h"

class RegionId;

/// Gold and build points by city, event points, and spoons. The spoons are the lobby's jewels whenever there is a
/// profile. No amount goes below zero, so ask `IsEnough` before spending. `where` is the reason given to analytics.
class Controller_Balance final : public Controller_State<Controller_Balance> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void Describe(Fields& f) override;

  PriceInfo GetBalance(const std::string& cityName) const;
  int GetGold(std::string_view cityName) const { return _gold.GetOr(cityName); }
  int GetReal() const;
  int GetBuildPoints(std::string_view cityName) const { return _buildPoints.GetOr(cityName); }
  int ExtraLevelPoints() const { return _extraLevelPoint; }
  /// Of the running level, or else the open map, or else the open upgrades.
  int GetCurCityGold() const;
  /// Build points are not compared.
  bool IsEnough(const PriceInfo& price) const { return GetBalance(price.CityName).IsEnough(price); }
  /// "(NewYork,1250)(Prague,0)"
  std::string GetAllGoldInfo() const;

  /// Battle pass points go on to the battle pass.
  void AddBalance(const PriceInfo& price, std::string_view where, bool updateUI = false);
  void SubBalance(const PriceInfo& price, std::string_view where);
  void ConvertSpoonsToGold(int spoonsCount, const RegionId& regionId);
  void RemoveExtraLevelPoints(const std::string& cityName, std::string_view where);
  /// Neither announces nor saves.
  void SetExtraLevelPoints(int value) { _extraLevelPoint = value; }
  void SetBuildPoints(int value, const std::string& cityName);
  /// Announces the city's balance again.
  void UpdateBalance(const std::string& cityName) const;

 private:
  /// `change` decides which currency analytics hears of.
  void Apply(const PriceInfo& balance, const PriceInfo& change, bool isAdd, std::string_view where);
  void SetGold(int value, const std::string& cityName);
  void SetReal(int value);
  void StoreBuildPoints(int value, const std::string& cityName);

  /// Only counts without a profile.
  int _real = 0;
  int _extraLevelPoint = 0;
  OrderedMap<std::string, int> _gold;
  OrderedMap<std::string, int> _buildPoints;
};
