#pragma once

#include <string>

/// The celebration of a finished area of the lobby.
namespace CompleteArea {

/// Opens the celebration of that area, which pays the area's rewards as it fills. False for an area without a row,
/// or outside the lobby: nothing is shown or paid then.
bool TryShow(const std::string& areaKey);

}  // namespace CompleteArea
