#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "base/date_time.h"
#include "utils/lobby/duration_text.h"

/// The seasonal events' one form of a time left: under a whole minute the whole seconds plus 1, so that the last one
/// reads 1, else the two largest units of the whole minutes.
inline std::string LobbyEventRemainText(TimeSpan left) {
  const double seconds = std::max(0.0, std::floor(left.TotalSeconds()));
  if (seconds < 60) return AppUtils::GetDuration_Sec(static_cast<float>(seconds + 1));
  return AppUtils::GetTwoDuration_Min(static_cast<float>(std::floor(seconds / 60)));
}
