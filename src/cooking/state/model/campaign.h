#pragma once

#include <string_view>

#include "cooking/state/model/provided.h"

class LevelId;
struct CityInfo;
struct LevelInfo;

/// The loaded cities, as the identifiers need them for existence, order and numbering. Without a provider, nothing
/// exists and every number is 0. Each lookup answers null for what it does not know.
class ICampaign : public Provided<ICampaign> {
 public:
  /// Also finds the extra cities of events.
  virtual const CityInfo* GetCityByName(std::string_view cityName) const = 0;
  /// In campaign order.
  virtual const CityInfo* GetCityByIndex(int cityIndex) const = 0;
  /// Also finds the levels of event maps; grind levels have no record.
  virtual const LevelInfo* GetLevel(const LevelId& levelId) const = 0;
  /// True for grind levels, too.
  virtual bool IsLevelExists(const LevelId& levelId) const { return GetLevel(levelId); }

 protected:
  ~ICampaign() = default;
};
