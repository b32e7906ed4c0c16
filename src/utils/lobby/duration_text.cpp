/*
 * Turns a length of time into text, either as localised terms or as digits with colons. For the
 * terms, a function picks the units by the size of the duration, builds a `DurationPart` for each
 * and joins those above 0. A part shown alone skips that filter, so it appears even at 0.
 */
#include "utils/lobby/duration_text.h"

#include <cmath>
#include <initializer_list>

#include "base/date_time.h"
#include "base/format.h"
#include "base/math.h"
#include "utils/lobby/term_format.h"

namespace AppUtils {
namespace {

constexpr double MinutesPerDay = 1440;

struct DurationPart {
  std::string Text() const { return TermFormat(term, number); }

  const char* term;
  int number;
};

// The remainder is taken before the fraction is cut: 3,909.7 seconds leave 9.7, which gives 9.
int WholeOfSixty(double value) { return Math::ToInt(std::fmod(value, 60)); }

DurationPart DaysOf(double minutes) { return {"DurationInfo_Days", Math::ToInt(minutes / MinutesPerDay)}; }
DurationPart HoursOf(double minutes) { return {"DurationInfo_Hours", Math::ToInt(std::fmod(minutes / 60, 24))}; }
DurationPart MinutesOf(double minutes) { return {"DurationInfo_Minutes", WholeOfSixty(minutes)}; }
DurationPart SecondsOf(double seconds) { return {"DurationInfo_Seconds", WholeOfSixty(seconds)}; }

// A part below 1 is dropped along with its space, so 1 day, 0 hours and 5 minutes become two terms
// with one space between them.
std::string JoinPositive(std::initializer_list<DurationPart> parts) {
  std::string text;
  for (const DurationPart& part : parts) {
    if (part.number >= 1) text += (text.empty() ? "" : " ") + part.Text();
  }
  return text;
}

// The size picks the units, not what is left in them: 1,445 minutes take days and hours, so only
// "1 day" remains and the 5 minutes are lost.
std::string TwoLargestUnits(double minutes) {
  if (minutes >= MinutesPerDay) return JoinPositive({DaysOf(minutes), HoursOf(minutes)});
  return minutes >= 60 ? JoinPositive({HoursOf(minutes), MinutesOf(minutes)}) : MinutesOf(minutes).Text();
}

}  // namespace

std::string GetDuration_Min(float minutes) {
  return minutes >= 60 ? JoinPositive({DaysOf(minutes), HoursOf(minutes), MinutesOf(minutes)})
                       : MinutesOf(minutes).Text();
}

std::string GetTwoDuration_Min(float minutes) { return TwoLargestUnits(minutes); }

std::string GetOneDuration_Min(double minutes) {
  return (minutes >= MinutesPerDay ? DaysOf(minutes) : minutes >= 60 ? HoursOf(minutes) : MinutesOf(minutes)).Text();
}

// From an hour on the seconds are dropped: 3,725 seconds give 1 hour and 2 minutes, while 125 give
// 2 minutes and 5 seconds.
std::string GetTwoDuration_Sec(float seconds) {
  const double minutes = seconds / 60.0;
  return minutes >= 60 ? TwoLargestUnits(minutes) : JoinPositive({MinutesOf(minutes), SecondsOf(seconds)});
}

std::string GetDuration_Sec(float seconds) { return SecondsOf(seconds).Text(); }

std::string GetSimpleDuration_Sec(float seconds) {
  if (seconds >= 3600) return GetSimpleDuration_Num(seconds);
  return seconds >= 60 ? GetSimpleDuration_MS(seconds) : ToText(Math::ToInt(seconds));
}

// Hours do not wrap at 24: 90,000 seconds give "25:00:00".
std::string GetSimpleDuration_Num(float seconds) {
  return Format("{0}:{1:D2}:{2:D2}", Math::ToInt(seconds / 3600.0), WholeOfSixty(seconds / 60.0),
                WholeOfSixty(seconds));
}

std::string GetSimpleDuration_MS(float seconds) {
  return Format("{0}:{1:D2}", Math::ToInt(seconds / 60.0), WholeOfSixty(seconds));
}

std::string GetTimeStringFromSecond(int64_t seconds) {
  return GetTimeString(TimeSpan::FromSeconds(static_cast<double>(seconds)).Ticks());
}

std::string GetTimeString(int64_t ticks) {
  return TimeSpan(ticks).ToString(ticks >= TimeSpan::TicksPerHour ? R"(hh\:mm\:ss)" : R"(mm\:ss)");
}

}  // namespace AppUtils
