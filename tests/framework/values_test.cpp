/*
 * Checks the framework's small value types and helpers: enum texts, durations, versions, build
 * data, number and JSON parsing, text tools, collections and profiling. Most tests run a table of
 * inputs against expected results. Where a helper reports a failure and goes on, a LoggedErrors
 * object counts what was logged, so it is created before the calls it watches. The build, shutdown
 * and benchmark tests work on state shared by the whole process, so their result depends on what
 * ran before them in it.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "base/ordered_map.h"
#include "engine/content/content_files.h"
#include "engine/scene/application.h"
#include "framework/collections.h"
#include "framework/context/application_utils.h"
#include "framework/context/build_info_data.h"
#include "framework/context/client_dump.h"
#include "framework/context/command_line_utils.h"
#include "framework/context/single.h"
#include "framework/context/version_info.h"
#include "framework/enums/enum_factory.h"
#include "framework/text/encoding_utils.h"
#include "framework/text/lenient_json.h"
#include "framework/text/parsing.h"
#include "framework/text/text_tools.h"
#include "framework/time/custom_timer.h"
#include "framework/time/profiling.h"
#include "framework/time/time_delta.h"
#include "platform/key_value_store.h"
#include "support/logged_errors.h"

namespace {

NAMED_ENUM(Meal, Breakfast, LunchRush, Supper = 5);
// Runs while the program's globals are set up, before the first test. Supper has no legacy text,
// which gives the two reports the first test looks for: a missing name, and 2 texts against 3
// members.
const bool Registered = RegisterLegacyEnum<Meal>({{Meal::Breakfast, "early"}, {Meal::LunchRush, "lunch_rush"}});

TimeDelta Delta(const char* text) { return TimeDelta::TryParse(text).value(); }

TEST(EnumFactory, ReadsLegacyTextsMemberNamesAndNumbers) {
  const LoggedErrors errors;
  EXPECT_EQ(EnumTexts(EnumTableOf(Meal())).ToText(5), "Supper");
  EXPECT_EQ(errors.Count("legacy enum name Supper not found"), 1);
  EXPECT_EQ(errors.Count("Invalid legacy enum names count for Meal: 2 != 3"), 1);

  using Factory = EnumFactory<Meal, Meal::Supper>;
  // Legacy text, member name, the name in lower case and the number all lead to the same member.
  // Writing it out prefers the legacy text.
  for (const char* text : {"lunch_rush", "LunchRush", "lunchrush", "1"})
    EXPECT_EQ(Factory::Parse(text), Meal::LunchRush);
  EXPECT_EQ(ConvertToString(Meal::LunchRush), "lunch_rush");
  // A number without a member is accepted and is written back as that number.
  EXPECT_EQ(ConvertToString(Factory::Parse("7")), "7");
  EXPECT_FALSE(Factory::TryParse("", true));
  // Parse logs the unknown text and gives the fallback, while TryParse above just says no.
  EXPECT_EQ(Factory::Parse("brunch"), Meal::Supper);
  EXPECT_EQ(errors.Count("Failed to convert"), 1);
}

TEST(TimeDelta, ParsesItsPartsInAnyOrder) {
  // The parts are added up: 86400 + 7200 + 180 + 4 is 93784. A number without a unit is accepted
  // but adds nothing, so "90" is zero. A comma is passed over and is no decimal point, which makes
  // "1,5m" 15 minutes, or 900 seconds.
  for (const auto& [text, seconds] :
       {std::pair{"1d 2h 3m 4s", 93784}, {"30m2h", 9000}, {"1.5h", 5400}, {"-5s", -5}, {"90", 0}, {"1,5m", 900}}) {
    EXPECT_EQ(Delta(text).MsLong(), seconds * 1000) << text;
  }
  // Refused are an empty text, a unit without a number, a space before the unit, a second point
  // and an amount too large to hold.
  for (const char* text : {"", "h", "10 s", "1.2.3s", "99999999999999d"})
    EXPECT_FALSE(TimeDelta::TryParse(text)) << text;
}

TEST(TimeDelta, RoundsToMillisecondsAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(TimeDelta::FromSec(1.2345f).MsLong(), 1235);
  EXPECT_TRUE(TimeDelta::FromSec(0.0004f).IsZero());
  // Scaling goes through a float, whose 24 bits cannot hold 16777217, so even a factor of 1 loses
  // the last millisecond.
  EXPECT_EQ((TimeDelta::FromMsLong(16777217) * 1).MsLong(), 16777216);
  EXPECT_THROW(TimeDelta::FromSec(1e30f), ArgumentOutOfRangeException);
  // NaN is refused as a bad argument, a finite value that is too large as out of range.
  EXPECT_THROW(TimeDelta::FromSec(NAN), ArgumentException);
  EXPECT_THROW(TimeDelta::FromSpan(TimeSpan::MaxValue()) + Delta("1s"), ArgumentOutOfRangeException);
}

// ToString gives bare milliseconds in brackets. ToComplexString leaves out parts that are zero,
// writes zero itself as "0s" and gives an empty text for anything negative.
TEST(TimeDelta, TextForms) {
  // The PrettyShort forms, apart from the battle pass one, add a minute first: 59m 30s becomes 60m
  // 30s and shows as "1h 0m". In "-2d 3h" the minus belongs to the days alone: -48h + 3h is -45h,
  // with the added minute -44h 59m, which is -1 day, -20h and -59m. The negative day is not shown.
  const std::pair<std::string, const char*> cases[] = {
      {Delta("1d 2h 3m 4s").Pretty(), "26:03:04"},
      {Delta("2d").Pretty(), "48:00:00"},
      {Delta("1.5s").ToString(), "(1500)"},
      {TimeDelta::Zero().ToComplexString(), "0s"},
      {TimeDelta::FromMsLong(-1).ToComplexString(), ""},
      {TimeDelta::Zero().ToSecondsString(), "0s"},
      {Delta("1.5s").ToSecondsString(), "1.5s"},
      {Delta("100d").ToSecondsString(), "8640000s"},
      {Delta("1h").PrettyShort(), "1h 1m"},
      {Delta("-2d 3h").PrettyShortWithDays(), "-20h -59m"},
      {Delta("1d 2h 3m 4s").PrettyWithDays(), "1:02:03:04"},
      {Delta("59m 59s").PrettyToMin(), "59:59"},
      {Delta("1h 5m 30s").HHMMSS(), "1:6:30"},
      {Delta("1d 3m 4.5s").ToComplexString(), "1d 3m 4.5s"},
      {Delta("0.25s").ToComplexString(), "0.25s"},
      {Delta("-5s").ToComplexString(), ""},
      {Delta("1.5m").ToSecondsString(), "90s"},
      {Delta("59m 30s").PrettyShort(), "1h 0m"},
      {Delta("23h 59m").PrettyShortWithDays(), "1d 0h"},
      {Delta("2d").PrettyShortWithDay(2), "48h 1m"},
      {Delta("59m").PrettyShortFormat(), "60m 0s"},
      {Delta("4d 1h").PrettyShortInBattlePass(), "97h 0m"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(CustomTimer, FiresOnlyPastItsIntervalAndOnceATick) {
  CustomTimer timer(5);
  EXPECT_FALSE(timer.Tick(5));
  // The sum must exceed the interval, so 5 did not fire. Now 5 + 7 is 12; firing takes off one
  // interval and leaves 7, so a tick of 0 fires again and leaves 2.
  EXPECT_TRUE(timer.Tick(7) && timer.Tick(0));
  EXPECT_EQ(timer.Timer(), 2);
}

struct Oven {
  virtual ~Oven() = default;
  virtual std::string Fuel() const = 0;
};
// Instance() hands out the base type, Oven, so the test casts back to reach Batches, which shows
// whether it is still the same object.
struct GasOven final : Oven, SingleInstance<Oven, GasOven> {
  std::string Fuel() const override { return "gas"; }
  int Batches = 0;
};

TEST(SingleInstance, IsMadeOnFirstUseAndReplacedOnlyOnRequest) {
  Oven& first = GasOven::Instance();
  EXPECT_EQ(first.Fuel(), "gas");
  static_cast<GasOven&>(first).Batches = 3;
  EXPECT_EQ(static_cast<GasOven&>(GasOven::Instance()).Batches, 3);
  // The reference taken above belongs to the instance before this call, so the next line asks for
  // the new one.
  GasOven::RecreateInstance();
  EXPECT_EQ(static_cast<GasOven&>(GasOven::Instance()).Batches, 0);
}

TEST(VersionInfo, ReadsAFourthPartOnlyWhereItMay) {
  EXPECT_EQ(VersionInfo::FromString("1.2.3.4"), VersionInfo::FromUniqueVersion(1020304));
  // An unreadable fourth part or a fifth one is dropped and the first three still count. A leading
  // space and a plus sign are accepted.
  for (const char* text : {"1.2.3.x", "1.2.3.4.5", " 1.+2.3"})
    EXPECT_EQ(VersionInfo::FromString(text), VersionInfo(1, 2, 3));
  // The constructor stops at three parts where FromString reads the fourth. With too few parts it
  // throws, while FromString returns an empty result.
  EXPECT_EQ(VersionInfo("1.2.3.4"), VersionInfo(1, 2, 3));
  EXPECT_THROW(VersionInfo("1.2"), FormatException);
  // Parts are compared as numbers from the left, so 2 is below 10 and the fourth part does not
  // matter here.
  EXPECT_TRUE(VersionInfo(1, 2, 3, 4) < VersionInfo(1, 10, 0));
  EXPECT_FALSE(VersionInfo::FromString("1.2"));

  // The player sees three parts; the fourth only orders builds.
  const VersionInfo build(1, 2, 3, 4);
  EXPECT_EQ(build.ClientVerString(), "1.2.3");
  // The flags choose the parts to keep; one that is switched off counts as 0.
  EXPECT_EQ(build.ToUniqueVersion(true, true, false, false), VersionInfo(1, 2, 0, 0).ClientUniqueVer());
  EXPECT_TRUE(build != VersionInfo(1, 2, 3, 5) && build < VersionInfo(1, 2, 3, 5));
}

TEST(CommandLineUtils, GivesTheArgumentAfterItsFlag) {
  const std::vector<std::string> line = {"game", "-batchmode", "-seed", "-7", "-clock"};
  // The flag is named without its dash. Whatever comes next is its value, even if it starts with a
  // dash, so "batchmode" yields the following flag.
  EXPECT_EQ(CommandLineUtils::GetArgument("seed", line), "-7");
  EXPECT_EQ(CommandLineUtils::GetArgument("batchmode", line), "-seed");
  EXPECT_THROW(CommandLineUtils::GetArgument("size", line), ArgumentException);
  // A flag at the end of the line is there but has no value, and that is a different exception
  // from an unknown flag.
  EXPECT_THROW(CommandLineUtils::GetArgument("clock", line), ArgumentOutOfRangeException);
}

TEST(BuildInfo, ReadsItsTextAndRemembersTheBuildForTheNextRun) {
  // Values are trimmed, Windows line ends are accepted and a line that is no pair is skipped.
  // Writing gives plain line ends, an empty BuildDate and "True", and the outer parse shows that
  // this can be read back.
  const BuildInfoData data("[BuildInfo]\r\nBuildNumber:  59 \r\nnoise\r\nIsRetail: true");
  EXPECT_THAT(BuildInfoData(data.ToString()).ToString(),
              testing::HasSubstr("BuildNumber: 59\nBuildDate: \nIsRetail: True\n"));
  // The section header is required, even when the pair below it is well formed.
  EXPECT_THROW(BuildInfoData("BuildNumber: 1"), FormatException);
  // With no number stored from an earlier run, the build counts as changed. Afterwards the current
  // number is in the preferences.
  EXPECT_TRUE(Builder::BuildInfo::HasBuildNumberChanged());
  EXPECT_EQ(KeyValueStore::Preferences().GetString("LastRunBuildNumber"), Builder::BuildInfo::BuildNumber());
}

TEST(BuildInfo, IsUnchangedOnTheStartAfterTheFirst) {
  const BuildInfoData shipped(ContentFiles::Read("BuildInfo.txt"));
  // Stands for an earlier start of the same build, so it must be in place before the question is
  // asked.
  KeyValueStore::Preferences().SetString("LastRunBuildNumber", shipped.BuildNumber);
  EXPECT_FALSE(Builder::BuildInfo::HasBuildNumberChanged());
  EXPECT_EQ(Builder::BuildInfo::LastRunBuildNumber(), shipped.BuildNumber);
}

TEST(ApplicationUtils, TellsTheRunningProgramFromOneShuttingDown) {
  EXPECT_TRUE(ApplicationUtils::IsPlaying(false));
  EXPECT_EQ(PlatformDetector::GetPlatform(), "Linux");
  // Comes last, since the checks above need the running state. The argument flips between the two
  // checks and the answer does not follow it.
  Application::Shutdown();
  EXPECT_FALSE(ApplicationUtils::IsPlaying(true));
}

TEST(ClientDump, CarriesTheDeviceInsideCommon) {
  ClientDump dump;
  dump.Common = {.Version = "1.2.3", .Platform = "IOS", .BuildType = "qa"};
  // The device data is set apart from Common but written into the same JSON object, with
  // AvailableMemory under the key ramSize. Empty documents and keys still appear as empty objects.
  dump.DeviceInfo = {.OsVersion = "os 17", .DeviceModel = "phone", .AvailableMemory = "3712"};
  EXPECT_EQ(dump.ToJson(), R"({"common":{"version":"1.2.3","buildType":"qa","platform":"IOS","osVersion":"os 17",)"
                           R"("deviceModel":"phone","ramSize":"3712"},"docs":{},"keys":{}})");
  dump.Docs.Add("save.xml", "<root/>");
  dump.Keys.Add("run", "7");
  EXPECT_THAT(dump.ToJson(), testing::EndsWith(R"("docs":{"save.xml":"<root/>"},"keys":{"run":"7"}})"));
}

TEST(Parsing, TakesEveryNumberStyle) {
  // A minus may trail, brackets mean negative, and thousands separators, a currency sign and
  // exponents are accepted. The value itself must be whole: 0.05e+2 is 5, and a zero stays zero
  // under any exponent.
  for (const auto& [text, value] : {std::pair{" 5 ", 5},
                                    {"5-", -5},
                                    {"(5)", -5},
                                    {"1,000", 1000},
                                    {"1e3", 1000},
                                    {"12.0", 12},
                                    {"¤5", 5},
                                    {"0.05e+2", 5},
                                    {"-0", 0},
                                    {"0e99999", 0}}) {
    EXPECT_EQ(TrySafeParseToInt(text), value) << text;
  }
  // 1.5 and 1e-3 are numbers but not whole, and 3000000000 does not fit in 32 bits. The others are
  // incomplete or no number at all.
  for (const char* text : {"", "-", "(", "--5", "1.5", "12abc", "3000000000", "nan", ".", "1e-3", "1e 3", "1e"})
    EXPECT_FALSE(TrySafeParseToInt(text)) << text;
  // Past the 53 bits a double holds, a styled number still reads to its last digit.
  EXPECT_EQ(TrySafeParseToLong("9,007,199,254,740,993.0"), 9'007'199'254'740'993);
  // The brackets must count before the range is checked, because 2^63 fits in 64 signed bits only
  // as a negative number.
  EXPECT_EQ(TrySafeParseToLong("(9223372036854775808)"), std::numeric_limits<int64_t>::min());
  EXPECT_FALSE(TrySafeParseToLong("9223372036854775808"));
}

TEST(LenientJson, ForgivesAllButAnEarlyEnd) {
  // Commas may be missing or left over, and text after the value is ignored. A repeated key keeps
  // its first place and takes the last value, and a lone minus reads as 0. An unknown word inside
  // a list or a key without a colon turns the whole container into null, while "[:]" becomes a
  // list with one null.
  const std::pair<const char*, const char*> cases[] = {
      {"[1 2,] rest", "[1,2]"},
      {R"({"a":1 "b":- "a":2.5})", R"({"a":2.5,"b":0})"},
      {"tru", "null"},
      {R"({"a" 1})", "null"},
      {"[1,oops]", "null"},
      {"[:]", "[null]"},
      {R"("é\uD83D\ude00\q\/\t)", R"("\u00e9\ud83d\ude00/\t")"},
      {R"("\u000B~")", R"("\u000b~")"},
      {"\u00a0[1\u30002]\u2028", "[1,2]"},
  };
  // Writing escapes what is not ASCII, with two surrogates for the emoji. The unknown escape \q
  // disappears altogether.
  for (const auto& [text, written] : cases) EXPECT_EQ(Json::Serialize(Json::Deserialize(text)), written);
  EXPECT_EQ(Json::Serialize(JsonValue::array({NAN, INFINITY, -INFINITY})), "[NaN,Infinity,-Infinity]");
  // Text that ends too soon throws, and so does an escape without four hex digits. These are the
  // cases with no lenient reading.
  for (const char* text : {"", " ", "[1,", R"({"a")", R"("\u12)", R"("\uzzzz")"}) {
    EXPECT_THROW(Json::Deserialize(text), JsonException) << text;
  }
  // Very deep nesting must end in the same exception and not exhaust the stack.
  EXPECT_THROW(Json::Deserialize(std::string(100'000, '[')), JsonException);
}

TEST(LenientJson, GettersLogWhatTheyCannotConvert) {
  using namespace JsonExtensions;
  const LoggedErrors errors;
  const JsonValue dict = Json::Deserialize(R"({"real":2.5,"text":"3.9","big":5000000000,"none":null,"on":true})");
  // A number inside a string is read and its fraction cut off, while the real number 2.5 below
  // does not convert.
  EXPECT_EQ(GetLong(dict, "text"), 3);
  EXPECT_EQ(GetLong(dict, "none") + GetLong(dict, "missing") + GetLong(dict, "real") + GetInt(dict, "big"), 0);
  EXPECT_EQ(errors.Count(), 2);
  EXPECT_TRUE(GetBool(dict, "on"));
  EXPECT_FALSE(GetBool(dict, "none") || GetBool(dict, "missing"));
  EXPECT_EQ(errors.Count(), 2) << "a null or missing flag is quietly false";
  EXPECT_FALSE(GetBool(dict, "text"));
  EXPECT_EQ(errors.Count(), 3);
  EXPECT_EQ(GetStr(dict, "missing"), "");
  // A value of another kind gives no string at all, which keeps it apart from a missing key and
  // its empty text.
  EXPECT_EQ(GetStr(dict, "real"), std::nullopt);
}

TEST(TextTools, FindTheFirstBadBase64Character) {
  // -1 means that the text is valid. Padding counts as bad where it cannot stand, as after the
  // single letter in "Q===", and an empty text is reported at 0.
  for (const auto& [text, index] :
       {std::pair{"QUJD", -1}, {"QUI=", -1}, {"QQ==", -1}, {"Q===", 1}, {"QU JD", 2}, {"=", 0}, {"", 0}}) {
    EXPECT_EQ(EncodingUtils::GetInvalidBase64CharIndex(text), index) << text;
  }
  const EncodingResult broken = EncodingUtils::TryToDecodeStringFromBase64("%%%");
  EXPECT_FALSE(broken.Success());
  EXPECT_EQ(broken.Value(), "");
  EXPECT_EQ(EncodingUtils::SafeDecodeStringFromBase64("%%%", "fallback"), "fallback");
  EXPECT_EQ(EncodingUtils::SafeDecodeStringFromBase64(EncodingUtils::StringToBase64("é/+"), ""), "é/+");
}

TEST(SafeCallWrapper, ReportsAFailureOnlyWhenTheCallIsNamed) {
  const LoggedErrors errors;
  const auto fail = [] { throw FormatException("no signal"); };
  // Without a name the failure is visible in the result alone and nothing is logged.
  EXPECT_FALSE(SafeCallWrapper::Call(fail).Success());
  EXPECT_EQ(errors.Count(), 0);
  const EmptyResult named = SafeCallWrapper::Call(fail, "Share.Link");
  EXPECT_FALSE(named.Success());
  EXPECT_EQ(errors.Count("Failed to call 'Share.Link' ---> FormatException: no signal"), 1);

  const Result<int> answer = SafeCallWrapper::Call([] { return 4; }, "Disk.Free");
  EXPECT_TRUE(answer.Success());
  EXPECT_EQ(answer.ValueOrDefault(9), 4);
  const Result<int> failed = SafeCallWrapper::Call([]() -> int { throw FormatException("full"); });
  // The fallback may be a value or a function that makes one: 9 + 1 is 10.
  EXPECT_EQ(failed.ValueOrDefault(9) + failed.ValueOrDefault([] { return 1; }), 10);

  // A platform call may throw anything at all.
  EXPECT_FALSE(SafeCallWrapper::Call([] { throw 3; }, "Notify.Schedule").Success());
  EXPECT_EQ(errors.Count("Failed to call 'Notify.Schedule'"), 1);
}

TEST(TextTools, SanitizeCompareAndExcerpt) {
  const LoggedErrors errors;
  // The form feed goes and the line break stays. A surrogate pair written as two three-byte
  // sequences is joined into one emoji, and the lone head at the end is dropped. Both removals are
  // logged.
  EXPECT_EQ(StringSanitizer::Sanitize("a\f😀\xED\xA0\xBD\xED\xB8\x80\n\xED\xA0\xBD", "name"), "a😀😀\n");
  EXPECT_EQ(errors.Count("code point C at pos 1 found (name)"), 1);
  EXPECT_EQ(errors.Count("missing surrogate tail"), 1);
  EXPECT_TRUE(StringComparator::Compare("abc", "ABC", true).Equal);
  std::vector<std::string> infos;
  const ListenerToken listening = Console::Written().Add([&](Severity severity, std::string_view text) {
    if (severity == Severity::Info) infos.emplace_back(text);
  });
  const std::string difference =
      "at position 1 expected char is 'b', but got 'X' (expected [0-2]: 'abc', actual [0-2]: 'aXc')";
  EXPECT_EQ(StringComparator::Compare("abc", "aXc", true).Message, difference);
  // The listener refers to a local list, so it must be gone before that list is.
  Console::Written().Remove(listening);
  EXPECT_EQ(infos, std::vector<std::string>{difference}) << "a difference is also logged";
  // The start is clamped to 0 and the tab is shown as an escape. Dots mark the side on which text
  // was cut off.
  EXPECT_EQ(StringFormatter::GetSpan("0\t23456789", -3, 4), "[0-4]: '0\\t234...'");
  EXPECT_EQ(StringFormatter::GetSpan("0123456789", 7, 20), "[7-9]: '...789'");
  // A start beyond the text leaves nothing to show, and clamping the end cannot help.
  EXPECT_EQ(StringFormatter::GetSpan("01", 7, 20), "internal_error");
  // The end is inclusive, so a start of three characters shows four.
  EXPECT_EQ(StringFormatter::GetPartAtStart("01\\3456789", 3), "[0-3]: '01\\\\3...'");
  EXPECT_EQ(StringComparator::Compare("ab", "abc", false).Message,
            "expected value length is 2, but actual length is 3");
  EXPECT_EQ(StringSanitizer::Sanitize("\xED\xB8\x80x", "tail"), "x");
  EXPECT_EQ(errors.Count("missing surrogate head (tail)"), 1);
  EXPECT_EQ(StringSanitizer::Sanitize("😀\v", "pair"), "😀");
  EXPECT_EQ(errors.Count("code point B at pos 2 found (pair)"), 1) << "a pair takes two positions";
  // The length is given because the text begins with a zero byte, where a plain literal would end.
  EXPECT_EQ(StringFormatter::GetWriteSafeString(std::string("\0\a\b\t\n\v\f\r\\", 9)), R"(\0\a\b\t\n\v\f\r\\)");
  EXPECT_EQ(ToStringLowerCase(true), "true");
  EXPECT_EQ(ToStringLowerCase(false), "false");
  // Quotes of both kinds go wherever they stand, not just at the ends.
  EXPECT_EQ(StripQuotes(R"('a"b'c")"), "abc");
  EXPECT_EQ(CollectionFormat::Write("Foods", std::vector<int>{3, 5}, ", "), "Foods (2):\n3, 5");
}

// Holds the same checks for standard and ordered containers, so that a difference between the two
// fails here.
template <class Map, class Set>
void CheckCollectionHelpers() {
  Map counts;
  Increment(counts, "a", 2);
  // The key is there, so the update runs and 2 becomes 3. For "d" further down it is not, so the
  // maker's 4 is stored and the update, which would leave -1, does not run.
  AddOrUpdate(counts, "a", [] { return 0; }, [](int& value) { ++value; });
  int made = 0;
  // Counts its calls and returns 10, so the sum below is 3 + 10.
  const auto make = [&made] { return ++made, 10; };
  EXPECT_EQ(GetOrCreate(counts, "a", make) + GetOrCreate(counts, "b", make), 13);
  EXPECT_EQ(made, 1) << "only for the key that was missing";
  EXPECT_EQ(GetOrDefault(counts, "b"), 10) << "and kept under it";
  AddOrUpdate(counts, "d", [] { return 4; }, [](int& value) { value = -1; });
  EXPECT_EQ(GetOrDefault(counts, "d"), 4);
  EXPECT_EQ(GetOrElse(counts, "c", 7) + GetOrDefault(counts, "c"), 7);
  // A map refuses a key it already has. The range is a copy, so the map is not read while it is
  // being added to.
  EXPECT_THROW(AddRange(counts, Map(counts)), ArgumentException);
  Set names;
  EXPECT_TRUE(AddIfNotEmpty(names, "x") && !AddIfNotEmpty(names, "x") && !AddIfNotEmpty(names, ""));
  // A set takes the repeated "x" without complaint and grows by "y" alone.
  AddRange(names, std::vector<std::string>{"y", "x"});
  EXPECT_EQ(names.size(), 2u);
}

TEST(Collections, ServeStandardAndOrderedContainersAlike) {
  CheckCollectionHelpers<std::map<std::string, int>, std::set<std::string>>();
  CheckCollectionHelpers<OrderedMap<std::string, int>, OrderedSet<std::string>>();
  std::vector<int> list{1, 2, 1};
  // -5 is clamped to the first item, 1, and 9 to the upper bound 1, where 2 stands. Index 3 is
  // past the end and gives 0, so the sum is 3.
  EXPECT_EQ(FindByClampIndex(list, -5) + FindByClampIndex(list, 9, 0, 1) + GetAtOrDefault(list, 3), 3);
  EXPECT_TRUE(HasDuplicates(list));
  EXPECT_FALSE(HasDuplicates(std::vector<std::string>{}));
  EXPECT_FALSE(HasDuplicates(std::vector<std::string>{"a", "A"})) << "ordinal: case counts";
  EXPECT_EQ(GetAtOrElse(list, -1, 6) + GetAtOrElse(list, 1, 6), 8);
  EXPECT_EQ(GetOrEmpty(std::map<std::string, std::string>{{"k", "v"}}, "q"), "");
  AddOrReplace(list, [](int item) { return item == 1; }, 7);
  AddOrReplace(list, [](int item) { return item == 5; }, 8);
  EXPECT_EQ(list, (std::vector<int>{7, 2, 1, 8})) << "the first match is replaced in its place, or it is appended";
  // 7 is the first item, the empty list gives 0 and the ordered set starts with 3, the first one
  // inserted, not the smallest.
  EXPECT_EQ(FirstOrDef(list) + FirstOrDef(std::vector<int>{}) + FirstOrDef(OrderedSet<int>{3, 1}), 10);
  list.clear();
  // With no items there is no index to clamp to.
  EXPECT_THROW(FindByClampIndex(list, 0), ArgumentOutOfRangeException);
}

TEST(Profiling, GathersRepeatedStepsEvenWhenTheyThrow) {
  TreeBenchmark::Call("A", [] {
    TreeBenchmark::Call("B", [] {});
    // The tree cannot be finished while steps are open. The exception passes through B, which must
    // still be closed and counted, as the "x2" below shows.
    EXPECT_THROW(TreeBenchmark::Call("B", [] { TreeBenchmark::Finish(true); }), InvalidOperationException);
  });
  // A step run once shows one time, a repeated one shows a range and a total. Finishing also takes
  // the tree away, so the next call finds none.
  EXPECT_THAT(BenchmarkWriter::Write(*TreeBenchmark::Finish(true)),
              testing::MatchesRegex("- A: \\[.*\\]\n-- B \\(x2\\): \\[.*\\] - \\[.*\\], total: \\[.*\\]\n"));
  EXPECT_EQ(TreeBenchmark::Finish(false), nullptr);
  EXPECT_EQ(BenchmarkWriter::FormatTimeSpan(TimeSpan(0, 0, 1)), "[1000.00 ms]");
  // The minutes are written as a fraction of the whole, 90 seconds being 1.50, and the seconds
  // beside them are the remainder, 30.
  EXPECT_EQ(BenchmarkWriter::FormatTimeSpan(TimeSpan(0, 1, 30)), "[1.50 min 30 sec 0 ms]");
}

}  // namespace
