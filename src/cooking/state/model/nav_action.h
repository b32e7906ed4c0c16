#pragma once

#include <string>
#include <string_view>

#include "base/enum.h"
#include "ids/level_id.h"

/// Where a tapped notification takes the player. As text: "city:Paris", "region:(Paris,2)" or "level:((Paris,2),5)".
struct NavAction {
  NAMED_MEMBER_ENUM(ActionType, None, City, Region, Level);

  ActionType Type = ActionType::None;
  // The type tells which of these is the target.
  std::string CityName;
  ::RegionId RegionId;
  ::LevelId LevelId;

  static NavAction Empty() { return {}; }
  static NavAction ToCity(std::string cityName);
  static NavAction ToRegion(::RegionId regionId);
  static NavAction ToLevel(::LevelId levelId);
  /// A text that does not fit is logged and gives the empty action.
  static NavAction FromString(std::string_view text);
  std::string ToString() const;
  /// The target as text.
  std::string GetCurParameter() const;

  bool HasCity() const { return !CityName.empty(); }
  bool HasRegionId() const { return RegionId != ::RegionId::Empty(); }
  bool HasLevelId() const { return LevelId != ::LevelId::Empty(); }
};
