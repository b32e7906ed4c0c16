#pragma once

#include <string>
#include <string_view>

#include "economy/game_data.h"

namespace GameData {

/// An area of the lobby's map, and the cooking city that it stands for, if any.
struct MapData final : Row {
  static constexpr std::string_view Schema = "Map";
  void Describe(Fields& f) override;

  int Id = 0;
  std::string AreaGroupKey;
  /// The object of the area that the camera goes to.
  int MoveObjIndex = 0;
  std::string LockedKey;
  std::string Icon;
  std::string City;
};

}  // namespace GameData
