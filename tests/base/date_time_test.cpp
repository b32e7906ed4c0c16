/*
 * Pins down calendar arithmetic, formatting and parsing by fixed examples. Constructors and
 * arithmetic throw on dates out of range, while the TryParse functions return an empty result.
 * TimeSpan differs from DateTime in that its sums stop at the limit and do not throw.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

#include "base/exception.h"

namespace {

TEST(DateTime, FollowsTheCalendar) {
  const DateTime leapDay(2024, 2, 29, 13, 5, 9, 120);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
  EXPECT_EQ(leapDay.ToUnixSeconds(), 1709211909);
  // F digits drop trailing zeros, so 120 ms appear as 12.
  EXPECT_EQ(leapDay.ToString("ddd d MMM yy, h:mm tt 'and' ss.FFFF"), "Thu 29 Feb 24, 1:05 PM and 09.12");
  // The next year has no 29 February, so the day falls back to the 28th.
  EXPECT_EQ(leapDay.AddYears(1).ToString("s"), "2025-02-28T13:05:09");
  EXPECT_EQ(leapDay.DayOfYear(), 60);
  EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime().AddTicks(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(leapDay.AddSeconds(1e300), ArgumentOutOfRangeException);
}

TEST(DateTime, ParsesWhatSavesAndServersWrite) {
  const DateTime moment(2027, 1, 4, 10, 30);
  // Offsets are taken off: 12:30+02:00 and 05:30-05:00 both mean 10:30. Text without an offset is
  // taken as it stands.
  for (const char* text : {"2027-01-04T10:30:00", "2027-01-04 10:30", "2027-01-04T10:30:00.000Z",
                           "2027-01-04T12:30:00+02:00", "2027-01-04T05:30:00-05:00", "01/04/2027 10:30:00"}) {
    EXPECT_EQ(DateTime::TryParse(text), moment) << text;
  }
  // The last text is well formed, but its offset would move it before year 1.
  for (const char* text : {"", "2027-13-01", "2027-01-04T25:00", "2027-01-04T", "0001-01-01T00:00+01:00"}) {
    EXPECT_FALSE(DateTime::TryParse(text)) << text;
  }
  EXPECT_EQ(DateTime::TryParseExact("2027-01-04 10-30", "yyyy-MM-dd HH-mm"), moment);
  EXPECT_EQ(DateTime::TryParseExact("20270104", "yyyyMMdd"), moment.Date());
  // Seven digits cannot fill the eight places of the pattern.
  EXPECT_FALSE(DateTime::TryParseExact("2027014", "yyyyMMdd"));
}

TEST(TimeSpan, RoundTripsThroughText) {
  for (const char* text : {"00:00:00", "-1.02:03:04.5000000", "23:59:59"}) {
    EXPECT_EQ(TimeSpan::TryParse(text).value().ToString(), text);
  }
  // 3725 s are 1 h, 2 min and 5 s.
  EXPECT_EQ(TimeSpan::FromSeconds(3725).ToString(R"(hh'h 'mm\:ss)"), "01h 02:05");
  EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
}

}  // namespace
