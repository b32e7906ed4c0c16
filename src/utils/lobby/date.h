#pragma once

#include <cstdint>
#include <string_view>

#include "base/date_time.h"

/// The friend service's dates: UTC by the device clock, which the tester's offset does not move.
namespace Date {

/// What the setters below store. The first is local time.
struct Moments {
  DateTime PlayerLastLoginTime;
  DateTime NextDayLoginTime;
  DateTime FirstChargeClaimTime;
  DateTime FirstChargeDuration;
  DateTime SevenDayTaskTime;
};
Moments& Stored();

inline DateTime FromUnixTime(int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }
inline DateTime GetUtcTimeBySeconds(int64_t seconds) { return FromUnixTime(seconds); }
inline DateTime UtcNow() { return Clock::UtcNow(); }
inline DateTime ServiceUtcTime() { return UtcNow(); }
inline DateTime GetLocalTimeFromUtc() { return Clock::Now(); }

/// Unix seconds of now, or of so many hours, minutes or seconds from now.
inline int64_t ServiceUtcStamp() { return UtcNow().ToUnixSeconds(); }
inline int64_t GetServiceUtcStamp(int hours) { return ServiceUtcStamp() + int64_t{hours} * 3600; }
inline int64_t GetServiceUtcStamp_Minutes(int minutes) { return ServiceUtcStamp() + int64_t{minutes} * 60; }
inline int64_t GetServiceUtcStamp_Seconds(int seconds) { return ServiceUtcStamp() + seconds; }
/// Negative once the moment has passed.
int GetRemainingSecondsByStamp(int64_t timeStamp);

inline bool IsTheSameDayWithUtc(DateTime time) { return time.Date() == UtcNow().Date(); }
inline bool IsTheSameDayWithUtc(int64_t seconds) { return IsTheSameDayWithUtc(FromUnixTime(seconds)); }

inline void SetLastPlayerLoginTime(int64_t seconds) {
  Stored().PlayerLastLoginTime = FromUnixTime(seconds) + Clock::UtcOffset();
}
inline void SetNextDayLoginCanClaim(int64_t seconds) { Stored().NextDayLoginTime = FromUnixTime(seconds); }
inline void SetFirstChargeClaimTime(int64_t seconds) { Stored().FirstChargeClaimTime = FromUnixTime(seconds); }
inline void SetFirstChargeDuration(int64_t seconds) { Stored().FirstChargeDuration = FromUnixTime(seconds); }
inline void SetSevenDayTaskTime(int64_t seconds) { Stored().SevenDayTaskTime = FromUnixTime(seconds); }

/// True once in each UTC day; remembered in the preferences under `key`.
bool IsNextDay(std::string_view key);
void UpdateNextDayTime(std::string_view key);

}  // namespace Date
