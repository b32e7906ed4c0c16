/*
 * Implements time spans, dates and the clock on 64-bit tick counts. Formatting and exact parsing
 * both cut their pattern up with PopToken, while PopNumber and ParseFraction read digits off the
 * text. Calendar fields come from std::chrono by way of whole days since the Unix epoch. Additions
 * go through TimeSpan, which saturates, and the DateTime constructor then throws if the result is
 * out of range. The clock functions, apart from Monotonic, share one global ClockState.
 */
#include "base/date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <utility>

#include "base/exception.h"
#include "base/math.h"
#include "base/singleton.h"
#include "base/strings.h"

namespace {

namespace chrono = std::chrono;
using ChronoTicks = chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

constexpr int FractionDigits = 7;

/// Whole units are taken apart from the fraction, since a double cannot hold every tick of a date.
TimeSpan FromUnits(double value, int64_t unit) {
  // For 1.5 seconds the whole part gives 10,000,000 ticks and the remaining 0.5 gives 5,000,000,
  // rounded on its own.
  const double whole = std::trunc(value);
  int64_t ticks;
  if (__builtin_mul_overflow(Math::ToLong(whole), unit, &ticks)) {
    return value < 0 ? TimeSpan::MinValue() : TimeSpan::MaxValue();
  }
  return TimeSpan(ticks) + TimeSpan(Math::ToLong(Math::Round((value - whole) * unit)));
}

chrono::year_month_day CalendarOf(DateTime moment) {
  // The time of day is dropped first because Days() truncates toward zero: 1969-12-31 18:00 is 6
  // hours before the epoch, which would count as day 0 instead of -1.
  return chrono::sys_days(chrono::days((moment.Date() - DateTime::UnixEpoch()).Days()));
}

bool IsValid(int year, int month, int day, int hour, int minute, int second) {
  const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
  // The month is tested before the day, since DaysInMonth throws for a month outside 1 to 12.
  return within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, DateTime::DaysInMonth(year, month)) &&
         within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59);
}

/// A piece of a pattern: a run of one letter, or literal text (then `letter` is 0).
struct PatternToken {
  char letter;
  std::string_view text;
};

// Removes one token from the front of `pattern`, which must not be empty. The returned text is a
// view into the pattern, so it lives no longer than the pattern does.
PatternToken PopToken(std::string_view& pattern, std::string_view letters) {
  // A leading % is dropped, so "%s" means the seconds, where a bare "s" would select the ISO form
  // in DateTime::ToString.
  if (pattern.size() > 1 && pattern.front() == '%') pattern.remove_prefix(1);
  const auto take = [&](size_t skip, size_t length, size_t skipAfter = 0) {
    const std::string_view text = pattern.substr(skip, length);
    // The bound matters for an unclosed quote, whose text runs to the end of the pattern with no
    // closing quote left to skip.
    pattern.remove_prefix(std::min(pattern.size(), skip + text.size() + skipAfter));
    return text;
  };
  const char first = pattern.front();
  if (first == '\\') return {0, take(1, 1)};
  if (first == '\'' || first == '"') return {0, take(1, pattern.find(first, 1) - 1, 1)};
  if (letters.find(first) == std::string_view::npos) return {0, take(0, 1)};
  return {first, take(0, pattern.find_first_not_of(first))};
}

std::string Padded(int value, size_t width) { return fmt::format("{:0{}}", value, width); }

std::string Fraction(int64_t ticks, size_t digits) {
  // Padding to seven digits before cutting keeps leading zeros: 50,000 ticks become "0050000", and
  // three digits of that are "005". Digits are cut off, not rounded.
  return Padded(ticks % TimeSpan::TicksPerSecond, FractionDigits).substr(0, digits);
}

std::optional<int> PopNumber(std::string_view& text, size_t minDigits, size_t maxDigits) {
  // At most `maxDigits` are taken even if more follow, so "1234" with a limit of 2 gives 12 and
  // leaves "34" in the text.
  const std::string_view digits = text.substr(0, std::min(text.find_first_not_of("0123456789"), maxDigits));
  if (digits.size() < minDigits) return std::nullopt;
  text.remove_prefix(digits.size());
  return Strings::TryParseInt(digits);
}

/// The digits after a decimal point, as ticks.
std::optional<int> ParseFraction(std::string_view digits) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // Zeros are added on the right, since position gives the value: "5" becomes 5,000,000 ticks,
  // half a second. Digits past the seventh are ignored.
  return Strings::TryParseInt(fmt::format("{:0<{}}", digits.substr(0, FractionDigits), FractionDigits));
}

/// Takes "Z" or "+hh:mm" off the end of a time of day.
std::optional<TimeSpan> PopZone(std::string_view& time) {
  const size_t start = time.find_first_of("Z+-");
  if (start == std::string_view::npos) return TimeSpan();
  std::string_view zone = time.substr(start);
  time = time.substr(0, start);
  if (zone == "Z") return TimeSpan();
  if (zone.starts_with('+')) zone.remove_prefix(1);
  // The colon is required because TryParse reads a bare number as days, so "+02" would mean two
  // days. A minus sign is left on for TryParse to handle.
  return Strings::Contains(zone, ":") ? TimeSpan::TryParse(zone) : std::nullopt;
}

DateTime Required(std::optional<DateTime> moment, std::string_view text) {
  if (!moment) throw FormatException(fmt::format("'{}' is not a valid date", text));
  return *moment;
}

// An empty `stoppedAt` means the machine's clock is in use. `advanced` is added in both cases.
struct ClockState {
  std::optional<DateTime> stoppedAt;
  std::optional<TimeSpan> utcOffset;
  TimeSpan advanced;
};

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(FromDays(days) + FromHours(hours) + FromMinutes(minutes) + FromSeconds(seconds) +
               FromMilliseconds(milliseconds)) {}

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay); }

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  text = Strings::TrimView(text);
  const auto skip = [&](char c) { return text.starts_with(c) && (text.remove_prefix(1), true); };
  const bool negative = skip('-');

  // Parts absent from the text stay 0, while a part that fails to parse becomes null and is caught
  // by the check further down.
  std::optional<int> days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  const size_t colon = text.find(':');
  // A dot ahead of the first colon marks days: "1.02:00" is one day and two hours, but in
  // "02:00:00.5" the dot starts the fraction.
  if (colon == std::string_view::npos || text.find('.') < colon) days = PopNumber(text, 1, 8);
  if (colon != std::string_view::npos) {
    skip('.');
    hours = PopNumber(text, 1, 2);
    minutes = skip(':') ? PopNumber(text, 1, 2) : std::nullopt;
    if (skip(':')) {
      seconds = PopNumber(text, 1, 2);
      // The rest of the text goes to ParseFraction, which rejects non-digits, and is emptied so
      // that the check for leftovers passes.
      if (skip('.')) fraction = ParseFraction(std::exchange(text, {}));
    }
  }
  if (!text.empty() || !days || !hours || !minutes || !seconds || !fraction) return std::nullopt;
  if (*hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;

  const TimeSpan span = TimeSpan(*days, *hours, *minutes, *seconds) + TimeSpan(*fraction);
  // The sign covers the whole span, so "-1.06:00" is minus 30 hours.
  return negative ? -span : span;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  int64_t sum;
  // A sum can overflow only if both operands have the same sign, so this one's sign tells which
  // limit was passed.
  if (__builtin_add_overflow(_ticks, other._ticks, &sum)) return _ticks < 0 ? MinValue() : MaxValue();
  return TimeSpan(sum);
}

// The product is computed as a double, so spans beyond 2^53 ticks, about 28 years, can lose single
// ticks.
TimeSpan TimeSpan::operator*(double factor) const { return TimeSpan(Math::ToLong(Math::Round(_ticks * factor))); }

std::string TimeSpan::ToString(std::string_view pattern) const {
  if (pattern.empty() || pattern == "c") {
    return (_ticks < 0 ? "-" : "") + (Days() != 0 ? ToString("d.") : "") + ToString("hh:mm:ss") +
           (_ticks % TicksPerSecond != 0 ? ToString(".fffffff") : "");
  }
  // Custom patterns work on the absolute value and show no sign: minus 90 seconds is "01:30" as
  // "mm:ss" but "-00:01:30" by default.
  const TimeSpan span = Duration();
  std::string text;
  while (!pattern.empty()) {
    const auto [letter, run] = PopToken(pattern, "dhmsf");
    switch (letter) {
      case 'd': text += Padded(span.Days(), run.size()); break;
      case 'h': text += Padded(span.Hours(), run.size()); break;
      case 'm': text += Padded(span.Minutes(), run.size()); break;
      case 's': text += Padded(span.Seconds(), run.size()); break;
      case 'f': text += Fraction(span._ticks, run.size()); break;
      default: text += run;
    }
  }
  return text;
}

DateTime::DateTime(int64_t ticks) : _ticks(ticks) {
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeException("The date is outside the years 1 to 9999");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!IsValid(year, month, day, hour, minute, second)) {
    throw ArgumentOutOfRangeException(
        fmt::format("There is no {}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second));
  }
  // The day count is negative before 1970, which the addition to the epoch takes in its stride.
  const int days = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count();
  *this = UnixEpoch() + TimeSpan(days, hour, minute, second, millisecond);
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException(fmt::format("There is no month {}", month));
  return static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  text = Strings::TrimView(text);
  const size_t split = text.find_first_of("T ");
  std::optional<DateTime> date;
  for (const char* pattern : {"yyyy-M-d", "yyyy/M/d", "M/d/yyyy"}) {
    if (!date) date = TryParseExact(text.substr(0, split), pattern);
  }
  if (!date || split == std::string_view::npos) return date;

  std::string_view timeText = text.substr(split + 1);
  const auto zone = PopZone(timeText);
  const auto time = TimeSpan::TryParse(timeText);
  // A bare number would parse as days, hence the demand for a colon, and a time of day may not
  // carry days of its own.
  if (!zone || !time || time->Days() != 0 || !Strings::Contains(timeText, ":")) return std::nullopt;
  // Subtracting the offset gives UTC: 10:00+02:00 becomes 08:00. The sum is kept in ticks so that
  // a result out of range returns null instead of throwing.
  const int64_t ticks = (TimeSpan(date->_ticks) + *time - *zone).Ticks();
  return ticks >= 0 && ticks <= MaxTicks ? std::optional(DateTime(ticks)) : std::nullopt;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
  constexpr std::string_view Letters = "yMdHmsf";
  // One slot for each of `Letters`, in the same order. Fields the pattern leaves out keep these
  // defaults, so "HH:mm" yields a time on 0001-01-01.
  int values[] = {1, 1, 1, 0, 0, 0, 0};
  while (!pattern.empty()) {
    const auto [letter, run] = PopToken(pattern, Letters);
    if (!letter) {
      if (!text.starts_with(run)) return std::nullopt;
      text.remove_prefix(run.size());
      continue;
    }
    const std::string_view digits = text.substr(0, run.size());
    // A single letter takes one or two digits, so "M" matches both "3" and "03"; a longer run
    // takes exactly its own length, as does any run of f.
    auto value = PopNumber(text, run.size(), letter == 'f' ? run.size() : std::max<size_t>(run.size(), 2));
    if (!value) return std::nullopt;
    // The fraction is read again from the saved digits, because its value depends on position:
    // "250" means 2,500,000 ticks, not 250.
    if (letter == 'f') value = ParseFraction(digits);
    // Two-digit years fall in this century: 24 is 2024.
    if (letter == 'y' && run.size() <= 2) *value += 2000;
    values[Letters.find(letter)] = *value;
  }
  const auto [year, month, day, hour, minute, second, fraction] = values;
  if (!text.empty() || !IsValid(year, month, day, hour, minute, second)) return std::nullopt;
  return DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
}

DateTime DateTime::Parse(std::string_view text) { return Required(TryParse(text), text); }

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
  return Required(TryParseExact(text, pattern), text);
}

int DateTime::Year() const { return static_cast<int>(CalendarOf(*this).year()); }
int DateTime::Month() const { return static_cast<unsigned>(CalendarOf(*this).month()); }
int DateTime::Day() const { return static_cast<unsigned>(CalendarOf(*this).day()); }

DateTime DateTime::AddMonths(int months) const {
  // Months are counted from zero so that division carries into the year: January 2024 minus one
  // month is 24287, which gives year 2023, remainder 11, so December.
  const int64_t total = int64_t{Year()} * 12 + Month() - 1 + months;
  const int year = total / 12;
  const int month = total % 12 + 1;
  const DateTime first(year, month, 1);
  // January 31 plus one month in 2024 takes the smaller of 31 and 29, giving February 29.
  return first.AddDays(std::min(Day(), DaysInMonth(year, month)) - 1) + TimeOfDay();
}

DateTime DateTime::AddYears(int years) const { return AddMonths(Math::ToInt(years * 12.0)); }

std::string DateTime::ToString(std::string_view pattern) const {
  constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  if (pattern.empty()) pattern = "MM/dd/yyyy HH:mm:ss";
  if (pattern == "s") pattern = "yyyy-MM-ddTHH:mm:ss";
  if (pattern == "o" || pattern == "O") pattern = "yyyy-MM-ddTHH:mm:ss.fffffff";

  std::string text;
  while (!pattern.empty()) {
    const auto [letter, run] = PopToken(pattern, "yMdHhmsfFt");
    const size_t width = run.size();
    const auto numberOrName = [&](int number, std::string_view name) {
      // Up to two letters give the number, three the short name and more the full one: "M" is 3,
      // "MMM" is "Mar".
      return width <= 2 ? Padded(number, width) : std::string(width == 3 ? name.substr(0, 3) : name);
    };
    switch (letter) {
      case 'y': text += Padded(width <= 2 ? Year() % 100 : Year(), width); break;
      case 'M': text += numberOrName(Month(), MonthNames[Month() - 1]); break;
      case 'd': text += numberOrName(Day(), EnumName(DayOfWeek())); break;
      case 'H': text += Padded(Hour(), width); break;
      // Maps hours to 1 to 12: 0 gives 11 % 12 + 1 = 12, and 13 gives 24 % 12 + 1 = 1.
      case 'h': text += Padded((Hour() + 11) % 12 + 1, width); break;
      case 'm': text += Padded(Minute(), width); break;
      case 's': text += Padded(Second(), width); break;
      case 'f': text += Fraction(_ticks, width); break;
      case 'F': {
        const std::string digits = Fraction(_ticks, width);
        // Trailing zeros go, so "500" becomes "5". When all are zeros, the search result plus one
        // wraps to 0 and nothing is added, after which a preceding dot is dropped too.
        text += digits.substr(0, digits.find_last_not_of('0') + 1);
        if (text.ends_with('.')) text.pop_back();
        break;
      }
      case 't': text.append(Hour() < 12 ? "AM" : "PM", std::min<size_t>(width, 2)); break;
      default: text += run;
    }
  }
  return text;
}

DateTime Clock::UtcNow() {
  const auto& clock = Global<ClockState>();
  if (clock.stoppedAt) return *clock.stoppedAt + clock.advanced;
  const auto sinceEpoch = chrono::duration_cast<ChronoTicks>(chrono::system_clock::now().time_since_epoch());
  return DateTime::UnixEpoch().AddTicks(sinceEpoch.count()) + clock.advanced;
}

DateTime Clock::Now() { return UtcNow() + UtcOffset(); }

TimeSpan Clock::UtcOffset() {
  // An offset that was set wins over the rest; failing that, a virtual clock uses zero and a real
  // one asks the system.
  if (const auto offset = Global<ClockState>().utcOffset) return *offset;
  if (IsVirtual()) return {};
  // The zone is looked up for the clock's own moment, so daylight saving follows any advance.
  const time_t now = UtcNow().ToUnixSeconds();
  tm local{};
  localtime_r(&now, &local);
  return TimeSpan::FromSeconds(local.tm_gmtoff);
}

void Clock::Set(DateTime utc) {
  auto& clock = Global<ClockState>();
  clock.stoppedAt = utc;
  // Earlier advances are cleared, or they would shift the new moment. The UTC offset is kept.
  clock.advanced = {};
}

void Clock::SetUtcOffset(TimeSpan offset) { Global<ClockState>().utcOffset = offset; }

bool Clock::IsVirtual() { return Global<ClockState>().stoppedAt.has_value(); }

void Clock::Advance(TimeSpan span) { Global<ClockState>().advanced += span; }

TimeSpan Clock::Monotonic() {
  // Reads the steady clock and no ClockState, so neither Set nor Advance affects it.
  return TimeSpan(chrono::duration_cast<ChronoTicks>(chrono::steady_clock::now().time_since_epoch()).count());
}
