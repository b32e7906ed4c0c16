#pragma once

#include <string>

#include "ids/level_id.h"
#include "views/base_popup.h"

/// The lobby's door to the cooking levels, as the kitchens open and steer it: the lobby's region popup is the one
/// that derives from it.
class RegionalView : public BasePopup {
 public:
  /// Opens on the player's city at its active level. The lobby's popup registers how.
  static void ShowOnCurrentCity();
  static void (*&ShowOnCurrentCityWith())();
  /// Opens on a city at the level the player is at there, with the click's sound, as an event's popup does.
  static void JumpTo(const std::string& city);
  static void (*&JumpToWith())(const std::string& city);

  virtual const std::string& CityName() const = 0;
  virtual void Jump(const LevelId& level) = 0;
  /// The upgrade store of one region.
  virtual void OpenUpgrades(int regionIndex) = 0;
  /// The lesson on the booster that a level has just given, by the lesson popup's booster type.
  virtual void TutorialBoosterUse(int boosterType) = 0;
};
