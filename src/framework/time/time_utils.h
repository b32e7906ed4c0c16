#pragma once

#include <cstdint>

#include "base/date_time.h"

/// Unix time stamps. No zone is applied either way, and everything rounds down.
namespace TimeUtils {

inline DateTime GetOriginTime() { return DateTime::UnixEpoch(); }
inline int GetDateTimeDay(DateTime time) { return (time.Date() - GetOriginTime()).Days(); }
inline DateTime ConvertFromUnixTimestamp(int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }
inline DateTime ConvertFromUnixMsTimestamp(int64_t milliseconds) {
  return DateTime::FromUnixMilliseconds(milliseconds);
}
inline int64_t ConvertToUnixTimestamp(DateTime time) { return time.ToUnixSeconds(); }
inline int64_t ConvertToUnixMsTimestamp(DateTime time) { return time.ToUnixMilliseconds(); }
constexpr int FromHoursToMinutes(int hours) { return hours * 60; }

}  // namespace TimeUtils
