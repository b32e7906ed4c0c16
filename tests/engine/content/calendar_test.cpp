/*
 * Feeds small calendar texts to CalendarExpansion and checks the dated runs they unfold into, the
 * files those runs fill and the faults they report. Sources go in through AddSource; Runs, Files,
 * Overlaps and OutOfSeason are then asked about all of them together. Files gets its base files
 * through a callback, which Bases builds from a map, so no real content is read. Faults are partly
 * exceptions and partly lists of messages, and several tests pin down the exact line or text.
 */
#include <gmock/gmock.h>

#include "base/exception.h"
#include "base/format.h"
#include "engine/content/calendar.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

std::string Calendar(std::string_view runs) { return "<Calendar>\n" + std::string(runs) + "\n</Calendar>"; }

// The map is captured by value, so the returned function does not depend on the caller's argument.
// A path that is not in the map gives nullopt, which stands for a missing file.
CalendarExpansion::ReadBase Bases(std::map<std::string, std::string> files) {
  return [files](const std::string& path) -> std::optional<std::string> {
    const auto found = files.find(path);
    return found == files.end() ? std::nullopt : std::optional(found->second);
  };
}

// Writes a run as its number and start, such as "2:2026-01-05T00:00:00", in the order in which the
// calendar lists them.
std::vector<std::string> Starts(const CalendarExpansion& calendar) {
  std::vector<std::string> starts;
  for (const CalendarRun& run : calendar.Runs())
    starts.push_back(Format("{0}:{1}", run.Number, run.Start.ToString("s")));
  return starts;
}

TEST(CalendarTest, RunsFollowTheirPatternWithinTheYearsThatShip) {
  CalendarExpansion calendar;
  // The first run ends as 2026 begins, so nobody can meet it; its number still counts.
  calendar.AddSource("calendar/a.xml", Calendar(R"(
    <Runs name="fair" file="t.json" first="2025-12-29T00:00:00" length="3d" period="7d" until="2026-01-20T00:00:00">
      <Row>{"Key": 1}</Row></Runs>
    <Runs name="once" file="t.json" first="2027-03-01T12:00:00" length="1d12h"><Row>{"Key": 2}</Row></Runs>
    <Runs name="weekly" file="t.json" first="2031-12-22T00:00:00" length="7d" period="7d"><Row>{"Key": 3}</Row></Runs>)"));
  // The fair's next start, 26 January, lies past its until. The weekly runs have no until and stop
  // because the start after 29 December falls in 2032. Runs come grouped by pattern, not sorted by
  // date.
  EXPECT_THAT(Starts(calendar), ElementsAre("2:2026-01-05T00:00:00", "3:2026-01-12T00:00:00", "4:2026-01-19T00:00:00",
                                            "1:2027-03-01T12:00:00", "1:2031-12-22T00:00:00", "2:2031-12-29T00:00:00"));
  // Noon on 1 March plus a day and a half is midnight on 3 March.
  EXPECT_EQ(calendar.Runs()[3].End, DateTime(2027, 3, 3));
}

TEST(CalendarTest, EachRunAddsItsRowsWithItsDatesToTheFileItFills) {
  CalendarExpansion calendar;
  // The until limits starts, not ends: the second sale begins on 9 February and is kept although
  // it lasts until the 11th. The base file has no sales or list element, so the path in into has
  // to be created.
  calendar.AddSource("calendar/a.xml", Calendar(R"(
    <Runs name="sale" file="Configs/P/Sale.xml" into="sales/list" first="2026-02-02T00:00:00" length="2d" period="7d"
          until="2026-02-10T00:00:00">
      <sale name="{name}_{n:D2}" start="{start}" duration="{hours}"><note>ends {end:yyyy-MM-dd HH:mm}</note></sale>
    </Runs>
    <Runs name="shop" file="tables/Shop.json" first="2026-02-02T00:00:00" length="1d" until="2026-02-03T00:00:00">
      <Row>{"Key": "Flash_{n}", "StartDate": {start:yyyyMMdd}, "EndDate": {last:yyyyMMdd}, "At": {start:unix}}</Row>
    </Runs>)"));
  const auto files = calendar.Files(Bases({{"Configs/P/Sale.xml", R"(<root cfg_ver="1"><common level="3"/></root>)"},
                                           {"tables/Shop.json", R"([{"Key": "Tab"}])"}}));

  EXPECT_THAT(files.At("Configs/P/Sale.xml"), HasSubstr(R"(<common level="3" />
  <sales>
    <list>
      <sale name="sale_01" start="2026-02-02 00-00" duration="48">
        <note>ends 2026-02-04 00:00</note>
      </sale>
      <sale name="sale_02" start="2026-02-09 00-00" duration="48">)"));
  // The one-day run ends at midnight on 3 February, but {last} gives the final day it covers, the
  // 2nd. The unix form is that start in UTC seconds, written as a bare number.
  EXPECT_EQ(files.At("tables/Shop.json"), R"([
  {"Key":"Tab"},
  {"Key":"Flash_1","StartDate":20260202,"EndDate":20260202,"At":1769990400}
]
)");
}

TEST(CalendarTest, ADateMovesByASpanAndNothingElseDoes) {
  CalendarExpansion calendar;
  calendar.AddSource("calendar/a.xml", Calendar(R"(
    <Runs name="fair" file="t.json" first="2026-02-02T00:00:00" length="7d">
      <Row>{"Key": 1, "Notice": {start-3d:yyyyMMdd}, "Shop": {last+2d:yyyyMMdd}, "Late": "{end+1d12h:s}"}</Row>
    </Runs>)"));
  // Three days before 2 February is 30 January. The week ends at midnight on the 9th, so {last} is
  // the 8th and two days more give the 10th, while {end} plus a day and a half gives noon on the
  // 10th.
  EXPECT_EQ(calendar.Files(Bases({{"t.json", "[]"}})).At("t.json"), R"([
  {"Key":1,"Notice":20260130,"Shop":20260210,"Late":"2026-02-10T12:00:00"}
]
)");
  // A run's number cannot be moved by a span, and a date cannot be moved by a word. AddSource
  // accepts both rows; the fault comes once Files fills them in.
  for (const char* row : {R"({"Key": {n+1d}})", R"({"Key": {start+soon}})"}) {
    CalendarExpansion bad;
    bad.AddSource("calendar/b.xml", Calendar(Format(R"(<Runs name="x" file="t.json" first="2026-02-02T00:00:00"
      length="1d"><Row>{0}</Row></Runs>)",
                                                    row)));
    EXPECT_ANY_THROW(bad.Files(Bases({{"t.json", "[]"}}))) << row;
  }
}

TEST(CalendarTest, RunsOfOneGroupMustKeepApart) {
  // Second is pasted into the tag of pattern b. Pattern a holds the group "sale" from 1 January up
  // to midnight on the 4th.
  const struct {
    const char* Second;
    size_t Faults;
  } cases[] = {
      {R"(apart="sale" first="2026-01-04T00:00:00" length="1d")", 0},  // starts as the other ends
      {R"(apart="sale" first="2026-01-03T23:00:00" length="1d")", 1},
      {R"(apart="other" first="2026-01-03T00:00:00" length="1d")", 0},
      {R"(first="2026-01-03T00:00:00" length="1d")", 0},
      {R"(apart="sale" first="2026-02-01T00:00:00" length="8d" period="7d" until="2026-02-20T00:00:00")", 1},
  };
  // The last case overlaps itself, as runs of 8 days start every 7. Its three runs collide twice,
  // yet one fault is expected.
  for (const auto& test : cases) {
    CalendarExpansion calendar;
    // Doubled braces come out of Format as single ones, leaving an empty JSON object as the row.
    calendar.AddSource("calendar/a.xml", Calendar(Format(R"(
      <Runs name="a" file="t.json" apart="sale" first="2026-01-01T00:00:00" length="3d"><Row>{{}}</Row></Runs>
      <Runs name="b" file="t.json" {0}><Row>{{}}</Row></Runs>)",
                                                         test.Second)));
    EXPECT_THAT(calendar.Overlaps(), SizeIs(test.Faults)) << test.Second;
  }

  CalendarExpansion calendar;
  calendar.AddSource("calendar/a.xml", Calendar(R"(
      <Runs name="a" file="t.json" apart="sale" first="2026-01-01T00:00:00" length="3d"><Row>{}</Row></Runs>
      <Runs name="b" file="t.json" apart="sale" first="2026-01-02T00:00:00" length="3d"><Row>{}</Row></Runs>)"));
  // The later run is the one reported, at its own line, and the message names the run it collides
  // with.
  EXPECT_THAT(calendar.Overlaps(), ElementsAre("calendar/a.xml:4: run 1 of \"b\" (2026-01-02T00:00:00) overlaps run 1 "
                                               "of \"a\" (2026-01-01T00:00:00) in \"sale\""));
}

TEST(CalendarTest, FaultsNameTheSourceAndLine) {
  // Returns the text of the first ContentError from reading or filling. Any other exception passes
  // through and fails the test, and "no fault" matches none of the expected texts.
  const auto fault = [](std::string_view runs, std::map<std::string, std::string> bases = {{"t.json", "[]"}}) {
    try {
      CalendarExpansion calendar;
      calendar.AddSource("calendar/a.xml", Calendar(runs));
      calendar.Files(Bases(bases));
    } catch (const ContentError& error) {
      return std::string(error.what());
    }
    return std::string("no fault");
  };
  EXPECT_THAT(fault(R"(<Runs name="a" file="t.json" first="2026-01-01"><Row>{}</Row></Runs>)"),
              HasSubstr("calendar/a.xml:2: runs need a \"length\""));
  EXPECT_THAT(fault(R"(<Runs name="a" file="t.json" first="soon" length="1d"><Row>{}</Row></Runs>)"),
              HasSubstr("calendar/a.xml:2: \"first\" needs a date"));
  EXPECT_THAT(fault(R"(
    <Runs name="a" file="t.json" first="2026-01-01" length="1d"><Row>{"At": "{begin}"}</Row></Runs>)"),
              HasSubstr("calendar/a.xml:3: t.json: the calendar knows no placeholder {begin}"));
  // The default bases hold t.json alone, so u.json has nothing to be filled into.
  EXPECT_THAT(fault(R"(<Runs name="a" file="u.json" first="2026-01-01" length="1d"><Row>{}</Row></Runs>)"),
              HasSubstr("u.json: the file that the runs fill is missing"));
  EXPECT_THAT(fault(R"(<Runs name="a" file="t.json" first="2026-01-01" length="1d"><Row>{"Key": }</Row></Runs>)"),
              HasSubstr("a <Row> holds one JSON object"));
  EXPECT_THAT(fault(R"(<Runs name="a" file="t.json" first="2026-01-01" length="1d"><Row>{}</Row></Runs>
                       <Runs name="a" file="t.json" first="2026-01-01" length="1d"><Row>{}</Row></Runs>)"),
              HasSubstr("calendar/a.xml:3: the runs \"a\" are named twice"));
}

// A themed run keeps to its season, whether its pattern names the season or only its name or rows name the theme.
TEST(CalendarTest, AThemedRunOutOfItsSeasonIsAFault) {
  // Runs is pasted into an opening tag that already has its file. The case with the winter pack
  // closes that tag itself and opens a second, unthemed pattern, which takes up the rest of the
  // surrounding text.
  const struct {
    const char* Runs;
    size_t Faults;
  } cases[] = {
      {R"(name="winter_fair" first="2026-11-30T00:00:00" length="14d")", 0},
      {R"(name="winter_fair" first="2026-02-23T00:00:00" length="7d")", 1},  // ends in March
      {R"(name="fair" first="2026-07-06T00:00:00" length="7d">)"
       R"(<Row>{"Pack": "content_pack_winter_lights"}</Row></Runs><Runs name="unused" file="t.json")"
       R"( first="2026-01-01T00:00:00" length="1d")",
       1},
      {R"(name="fair" season="summer" first="2026-10-05T00:00:00" length="7d")", 1},
      {R"(name="beach_days" first="2026-04-06T00:00:00" length="7d" period="91d" until="2026-12-01T00:00:00")", 1},
      {R"(name="fair" first="2026-03-02T00:00:00" length="7d" period="30d")", 0},
  };
  // Several stray runs of one pattern count as one fault: beach_days falls in April, July and
  // October, and both April and October are out of season.
  for (const auto& test : cases) {
    CalendarExpansion calendar;
    calendar.AddSource("calendar/a.xml",
                       Calendar(Format(R"(<Runs file="t.json" {0}><Row>{{}}</Row></Runs>)", test.Runs)));
    EXPECT_THAT(calendar.OutOfSeason(), SizeIs(test.Faults)) << test.Runs;
  }

  CalendarExpansion calendar;
  calendar.AddSource("calendar/a.xml", Calendar(R"(
    <Runs name="snow_days" file="t.json" first="2026-01-05T00:00:00" length="7d" period="28d" until="2026-05-01T00:00:00">
      <Row>{}</Row></Runs>)"));
  // Every 28 days from 5 January gives 2 February, 2 March, 30 March and 27 April. Runs 3 to 5
  // leave winter; the first is spelled out and the others counted. The closing date is the last
  // day covered, not the midnight after it.
  EXPECT_THAT(calendar.OutOfSeason(), ElementsAre("calendar/a.xml:3: run 3 of \"snow_days\" (2026-03-02 to 2026-03-08) "
                                                  "is out of its season, winter, and 2 times more"));
  // An unknown season is refused as soon as the source is read, not when the seasons are checked.
  EXPECT_ANY_THROW(calendar.AddSource("calendar/b.xml", Calendar(R"(
    <Runs name="b" file="t.json" season="monsoon" first="2026-01-05T00:00:00" length="7d"><Row>{}</Row></Runs>)")));
}

// A neutral pattern fills the year around a themed one of its group: its runs that the themed one overlaps go, and
// keep their numbers.
TEST(CalendarTest, RunsThatFillGiveWayToTheOthersOfTheirGroup) {
  CalendarExpansion calendar;
  calendar.AddSource("calendar/a.xml", Calendar(R"(
    <Runs name="pass" file="t.json" apart="pass" fill="true" first="2026-01-05T00:00:00" length="7d" period="7d"
          until="2026-02-02T00:00:00"><Row>{}</Row></Runs>
    <Runs name="other" file="t.json" apart="other" first="2026-01-12T00:00:00" length="7d"><Row>{}</Row></Runs>)"));
  calendar.AddSource("calendar/b.xml", Calendar(R"(
    <Runs name="harvest_pass" file="t.json" apart="pass" first="2026-01-19T00:00:00" length="7d"><Row>{}</Row></Runs>)"));
  // Run 3 of the filling pattern gives way on 19 January although the themed pattern came from a
  // later source. Run 2 stays, since "other" shares its dates but not its group. There is no run
  // 5, as a start equal to until is already too late.
  EXPECT_THAT(Starts(calendar), ElementsAre("1:2026-01-05T00:00:00", "2:2026-01-12T00:00:00", "4:2026-01-26T00:00:00",
                                            "1:2026-01-12T00:00:00", "1:2026-01-19T00:00:00"));
  EXPECT_THAT(calendar.Overlaps(), IsEmpty());
  // Filling without a group has nothing to give way to, so it is refused.
  EXPECT_ANY_THROW(calendar.AddSource("calendar/c.xml", Calendar(R"(
    <Runs name="c" file="t.json" fill="true" first="2026-01-05T00:00:00" length="7d"><Row>{}</Row></Runs>)")));
}

TEST(CalendarTest, SpansReadAsDaysHoursMinutesAndSeconds) {
  EXPECT_EQ(ParseCalendarSpan("1d12h"), TimeSpan::FromHours(36));
  EXPECT_EQ(ParseCalendarSpan("90m"), TimeSpan::FromMinutes(90));
  EXPECT_EQ(ParseCalendarSpan("45s"), TimeSpan::FromSeconds(45));
  // A span needs whole numbers, each with a known unit: an empty text, a bare unit or number,
  // weeks, a sign and a fraction all give nullopt.
  for (const char* bad : {"", "d", "3", "3w", "-1d", "1.5d"}) EXPECT_EQ(ParseCalendarSpan(bad), std::nullopt) << bad;
}

}  // namespace
