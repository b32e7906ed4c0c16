/*
 * Feeds numbers, terms and colours to the lobby's text helpers and compares the exact strings that
 * come back. Pure formatters are checked in tables, while tests of terms first add small term
 * files and then read labels or logged errors. Several helpers look alike but differ in rounding,
 * dropped units or handling of a missing term, and the tables set those differences side by side.
 */
#include "engine/localization/localization.h"
#include "engine/render/text.h"
#include "support/engine_test.h"
#include "utils/lobby/app_common_utils.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/app_view_utils.h"
#include "utils/lobby/time_util.h"
#include "utils/lobby/timer.h"

namespace {

using namespace AppUtils;
using Cases = std::initializer_list<std::pair<std::string, const char*>>;

class LobbyTextsTest : public EngineTest {
 protected:
  // A mismatch does not stop the loop, so one run reports each wrong row. Rows in the braces are
  // evaluated from left to right before the call, which also fixes the order of the errors they
  // log.
  static void Check(Cases cases) {
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  }
};

TEST_F(LobbyTextsTest, LocalisedDurations) {
  const auto label = [](double seconds) { return TimeUtil::ToDayTimeString(TimeSpan::FromSeconds(seconds)); };
  // 1505 minutes are 1440 + 60 + 5. Zero units are left out, and the Two forms look at two
  // neighbouring units: 1445 minutes have no hours, so their 5 minutes are lost and "1d" remains.
  // Zero reads "0m" in one helper and nothing in another. The label rounds seconds up, so 59.5
  // becomes a full minute, and from a minute on it drops the seconds.
  Check({{GetDuration_Min(1505), "1d 1h 5m"},
         {GetDuration_Min(1445), "1d 5m"},
         {GetDuration_Min(0), "0m"},
         {GetTwoDuration_Min(1505), "1d 1h"},
         {GetTwoDuration_Min(1445), "1d"},
         {GetTwoDuration_Min(125), "2h 5m"},
         {GetTwoDuration_Min(120), "2h"},
         {GetOneDuration_Min(3000), "2d"},
         {GetTwoDuration_Sec(0), ""},
         {GetTwoDuration_Sec(30), "30s"},
         {GetTwoDuration_Sec(90), "1m 30s"},
         {GetTwoDuration_Sec(3630), "1h"},
         {label(1.2), "2s"},
         {label(59.5), "1m"},
         {label(61), "1m"}});
}

TEST_F(LobbyTextsTest, ClocksAndAmounts) {
  using namespace AppCommonUtils;
  const auto compact = [](int seconds) { return TimeUtil::ToTimeString(TimeSpan::FromSeconds(seconds)); };
  // Hours past a day differ by helper: 90,000 s is 25 hours and GetTimeStringFromSecond shows
  // 01:00:00, while ToTimeString counts on to 26h for 93,903 s. Costs are cut, not rounded, to one
  // decimal, so 1999 gives 1.9k and 999,999 stays below a million; a zero decimal is dropped, and
  // a negative amount gets separators instead of a suffix.
  Check({{GetSimpleDuration_Sec(59.9f), "59"},
         {GetSimpleDuration_Sec(60), "1:00"},
         {GetSimpleDuration_Sec(3909), "1:05:09"},
         {GetSimpleDuration_Sec(3600), "1:00:00"},
         {GetSimpleDuration_Num(309), "0:05:09"},
         {GetSimpleDuration_MS(3909), "65:09"},
         {GetTimeStringFromSecond(309), "05:09"},
         {GetTimeStringFromSecond(3600), "01:00:00"},
         {GetTimeStringFromSecond(90'000), "01:00:00"},
         {compact(-1), "00:00"},
         {compact(86'400), "24h 00m 00s"},
         {compact(7203), "02h 00m 03s"},
         {compact(93'903), "26h 05m 03s"},
         {compact(7500), "02h 05m"},
         {compact(7200), "02h"},
         {compact(303), "05m 03s"},
         {compact(300), "05m"},
         {compact(3), "03s"},
         {Timer::GetDisplayString(-61, true), "00:01:01"},
         {Timer::GetDisplayString(3725.9f, true), "01:02:05"},
         {Timer::GetDisplayString(360'000, true), "100:00:00"},
         {Timer::GetEnergyCountDownString(3600), "01:00:00"},
         {Timer::GetEnergyCountDownString(59.9), "00:59"},
         {SecondsToStandTime(3599), "59:59"},
         {SecondsToStandTime(360'000), "100:00:00"},
         {ToCostString(0), "0"},
         {ToCostString(999), "999"},
         {ToCostString(1000), "1k"},
         {ToCostString(1999), "1.9k"},
         {ToCostString(1'000'000), "1m"},
         {SecondsToStandTime(0), "00:00"},
         {SecondsToStandTime(59.9), "00:59"},
         {ToCostString(-5000), "-5,000"},
         {ToCostString(1050), "1k"},
         {ToCostString(999'999), "999.9k"},
         {ToCostString(2'147'483'647), "2.1b"}});
}

TEST_F(LobbyTextsTest, MissingTermsAndBrokenPatternsStillShowSomething) {
  AddFile("test.terms.xml",
          R"(<Terms language="English"><Term key="Left">{0} left</Term><Term key="Broken">{1}</Term></Terms>)");
  // Without arguments TermFormat returns the pattern untouched. For a missing term it shows the
  // key in red, whereas TermLoc takes the key itself as the pattern, so "Nope {0}" still gets its
  // 5. "{1}" asks for a second argument that is not given, and TermFormat falls back to the raw
  // pattern.
  Check({{TermFormat("Left", 5), "5 left"},
         {TermFormat("Left"), "{0} left"},
         {TermFormat("Nope", 5), "<color=red>Nope</color>"},
         {AppCommonUtils::TermLoc("Nope {0}", 5), "Nope 5"},
         {AppCommonUtils::TermLoc("Nope"), "Nope"},
         {TermFormat("Broken", 5), "{1}"}});
  const std::vector<std::string> errors = TakeErrors();
  // Stops the test here if fewer errors came, since the next lines index the list.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(errors[0], "the term \"Nope\" has no text") << "a raw key on the screen is a fault of the run";
  EXPECT_EQ(errors[1], "TermFormat Exception {1} 5");
  // TermLoc lets the same broken pattern throw, so its callers have to expect that where callers
  // of TermFormat do not.
  EXPECT_THROW(AppCommonUtils::TermLoc("Broken", 5), FormatException);
}

TEST_F(LobbyTextsTest, AnotherLanguageIsAlwaysFormattedAndOnlySubscriptionsReadWeekly) {
  AddFile("a.terms.xml", R"(<Terms language="English"><Term key="Left">{0} left</Term>
                            <Term key="SubscriptionPriceInfo_Week">{0} a week</Term></Terms>)");
  AddFile("b.terms.xml", R"(<Terms language="Elvish" code="el"><Term key="Left">{0} lemya</Term></Terms>)");
  // The English text is not used even though English has the same key. An identifier without a
  // weekly subscription in it gets the bare price back.
  Check({{TermFormatByLanguage("Left", "Elvish", 5), "5 lemya"},
         {TermFormatByLanguage("Left", "Elvish"), "{0} lemya"},
         {GetSubscriptionLocalization("vip.subscription.week", "$1.99"), "$1.99 a week"},
         {GetSubscriptionLocalization("gems.small", "$1.99"), "$1.99"}});
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "TermFormat Exception {0} lemya ") << "without the shortcut, no arguments break a pattern";
}

TEST_F(LobbyTextsTest, LabelsKeepTheirValuesInAnotherLanguage) {
  AddFile("a.terms.xml", R"(<Terms language="English"><Term key="Left">{0} left</Term></Terms>)");
  AddFile("b.terms.xml", R"(<Terms language="Elvish" code="el"><Term key="Left">{0} lemya</Term></Terms>)");
  Spawn(R"(<Object><Object name="Filled" text="-"/><Object name="Refilled" term="Left"/>
                   <Object name="Plain" term="Left"/></Object>)");
  const auto filled = Get<Text>("Filled"), refilled = Get<Text>("Refilled"), plain = Get<Text>("Plain");
  // Three ways for a label to get its content: key and values together, values for the term
  // already set in the markup, and a plain string. The language changes afterwards, so the labels
  // must have kept what they were given in order to be written again.
  TermFormat(filled, "Left", 5);
  TermFormatSetParams(refilled, "two");
  TermSetFont(plain, "Maggie");

  Localization::SetLanguage("Elvish");
  Check({{filled->GetText(), "5 lemya"}, {refilled->GetText(), "two lemya"}, {plain->GetText(), "Maggie"}});
  // On a label a missing term gives a fixed message, unlike the string form, which shows the key.
  TermFormat(filled, "Nope");
  EXPECT_EQ(filled->GetText(), "<color=red>Localization Not Found</color>");
}

// A text typed out takes 0.035 s a letter: twenty letters, 0.7 s.
TEST_F(LobbyTextsTest, ATypedOutTextTakesItsTimeByTheLetter) {
  AddFile("a.terms.xml", R"(<Terms language="English"><Term key="Twenty">{0}bcdefghijklmnopqrst</Term></Terms>)");
  Spawn(R"(<Object name="Line" text="-"/>)");
  const auto line = Get<Text>("Line");
  TermFormatAnimation(line, "Twenty", "a");
  // The whole string is set at once and just the count of visible letters grows: 0.3 / 0.035 is
  // about 8 of 20. A count of -1 means no limit, reached between 0.68 and 0.73 s.
  RunSeconds(0.3f);
  EXPECT_EQ(line->GetText(), "abcdefghijklmnopqrst");
  EXPECT_GT(line->MaxVisibleCharacters(), 0) << "still typing";
  EXPECT_LT(line->MaxVisibleCharacters(), 20);
  RunSeconds(0.38f);
  EXPECT_NE(line->MaxVisibleCharacters(), -1) << "not yet done at 0.68 s";
  RunSeconds(0.05f);
  EXPECT_EQ(line->MaxVisibleCharacters(), -1) << "all of it shows";
}

TEST_F(LobbyTextsTest, EncodingsColoursAndRanges) {
  // Three bytes hold all of "ä" and half of "ö", and the broken half becomes one replacement
  // character; "한" cut after two of its three bytes gives one as well. Utf16ToUtf8 turns each
  // UTF-8 byte into a character of its own, hence two for "ä". The colour tag leaves out alpha,
  // and 0.5 rounds to 128, or 80 in hex.
  Check({{ByteSubstring("äöü", 0, 3), "ä\uFFFD"},
         {ByteSubstring("a한", 0, 3), "a\uFFFD"},
         {Utf16ToUtf8("ä"), "Ã¤"},
         {GetKoreanEncodedString("ÇÑ"), "한"},
         {GetRichTextColor(Color{1, 0.5f, 0, 0}), "<color=#FF8000>"}});
  // The last argument is a length: 1 + 3 runs past the three bytes.
  EXPECT_THROW(ByteSubstring("abc", 1, 3), ArgumentOutOfRangeException);
  EXPECT_EQ(GetColorFromHtmlString("#12"), Color::Clear());
  Check({{GetHtmlStringFromColor(Color::White()), "FFFFFF"},
         {GetHtmlStringFromColor({0, 0.5f, 0, 1}), "008000"},
         {RangeI{2, 5}.ToReadableString(), "2-5"},
         {RangeI{3, 3}.ToReadableString(), "3"}});
  // 447 terms from 1 in steps of 1 add up to 447 * 448 / 2.
  EXPECT_EQ(GetArithmeticalProgression(1, 1, 447), 100'128);
  EXPECT_EQ(GetArithmeticalProgression(3, 2, 0), 0);
  EXPECT_TRUE(CheckStringEmpty("0"));
  EXPECT_FALSE(CheckStringEmpty("00"));
  // Contains leaves the upper bound out, IsContains takes it in.
  EXPECT_FALSE((RangeI{2, 5}.Contains(5)));
  EXPECT_TRUE((RangeI{2, 5}.IsContains(5)));

  Check({{StringConcat("a", 1, "b", 2.5), "a1b2.5"}, {Utf16ToUtf8Ansi("ä한"), "ä한"}});
  EXPECT_EQ(GetColorFromHtmlString("#FF8000"), Color::FromBytes(255, 128, 0, 255));
  // Each value is multiplied by ten first: 12.5 becomes 12 and -3.5 becomes -3.
  EXPECT_EQ(FloatToInt10({1.25f, -0.35f}), (std::vector{12, -3})) << "cut toward zero";
  std::vector<int> first{1, 2};
  EXPECT_EQ(&SumList(first, {3}), &first);
  EXPECT_EQ(first, (std::vector{1, 2, 3})) << "in place";
  // This form joins a list of lists into a new one. The element type is spelled out because nested
  // braces give the template nothing to deduce it from.
  EXPECT_EQ(SumList<int>({{1}, {}, {2, 3}}), (std::vector{1, 2, 3}));
  EXPECT_EQ(ToListType<float>({1, -2}), (std::vector{1.f, -2.f}));
}

// A template that is not there is logged by its path, and whoever waits for the copy hears of the failure.
TEST_F(LobbyTextsTest, AMissingTemplateIsLoggedAndFailsItsCopy) {
  {
    const Task<Ref<SceneObject>> copy = GetResource("lobby/nowhere");
    // The request fails some frames later, not in the call, so the status is read after they have
    // run.
    RunFrames(3);
    EXPECT_EQ(copy.Status(), AsyncStatus::Rejected);
  }
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_NE(std::ranges::find(errors, "GetResource is null lobby/nowhere"), errors.end());
}

}  // namespace
