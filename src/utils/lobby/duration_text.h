#pragma once

#include <cstdint>
#include <string>

// Durations as the lobby shows them. Every unit is cut off, never rounded.
namespace AppUtils {

/// Localised days, hours and minutes, without the parts that are 0; under an hour, always the minutes.
std::string GetDuration_Min(float minutes);
/// The same, but at most the largest unit and the next.
std::string GetTwoDuration_Min(float minutes);
std::string GetOneDuration_Min(double minutes);
/// Goes down to seconds; empty under one second.
std::string GetTwoDuration_Sec(float seconds);
/// Only the second of the minute.
std::string GetDuration_Sec(float seconds);

/// "1:05:09", "5:09" or "9".
std::string GetSimpleDuration_Sec(float seconds);
/// "0:05:09".
std::string GetSimpleDuration_Num(float seconds);
/// "65:09".
std::string GetSimpleDuration_MS(float seconds);
/// "01:05:09" or "05:09"; whole days are not shown.
std::string GetTimeStringFromSecond(int64_t seconds);
std::string GetTimeString(int64_t ticks);

}  // namespace AppUtils
