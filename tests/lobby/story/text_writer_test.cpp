#include "lobby/story/text_writer.h"

#include <gmock/gmock.h>

#include "engine/localization/localized_text.h"
#include "engine/render/text.h"
#include "support/engine_test.h"

namespace {

class TextWriterTest : public EngineTest {
 protected:
  void SetUp() override { _label = Spawn(R"(<Object name="Label"><Text/></Object>)")->GetComponent<Text>(); }
  /// What the player sees of the label.
  std::string Shown() const { return _writer.Shown(); }
  /// Each step at 20 a second takes three frames.
  std::vector<std::string> Steps(int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      RunFrames(3);
      shown.push_back(Shown());
    }
    return shown;
  }

  Ref<Text> _label;
  TextWriter _writer;
  int _completed = 0;
};

TEST_F(TextWriterTest, TypesOneLetterAStepAndCallsBackAtTheEnd) {
  _writer.StartWriter(_label, "ab", 20, {_label, [this] { ++_completed; }});
  EXPECT_EQ(Steps(2), (std::vector<std::string>{"a", "ab"}));
  EXPECT_EQ(_completed, 1);
  EXPECT_FALSE(_writer.CanSkip);
}

TEST_F(TextWriterTest, KeepsTagsWholeAndClosesAnOpenSpan) {
  _writer.StartWriter(_label, "a<b>cd</b>e", 20);
  EXPECT_EQ(Steps(4), (std::vector<std::string>{"a", "ac", "acd", "acde"}));
}

// A line laid out as it grows would move a word to the next line once it no longer fits: the whole line is laid out
// from the first letter, and its breaks stay where the finished line has them.
TEST_F(TextWriterTest, LaysTheWholeLineOutFromTheFirstLetter) {
  _label->GetTransform().SetSize({120, 200});
  const std::string line = "The door still sticks, just like she said.\nAnd a cat!";
  _label->SetText(line);
  const int lines = _label->LineCount();
  _writer.StartWriter(_label, line, 20);
  for (const std::string& shown : Steps(10)) {
    EXPECT_EQ(_label->GetText(), line);
    EXPECT_EQ(_label->LineCount(), lines) << shown;
  }
  EXPECT_EQ(Steps(1).front(), "The door st");
}

TEST_F(TextWriterTest, AClosingTagPairsWithTheFirstOpeningThatContainsIt) {
  _writer.StartWriter(_label, "<color=blue>x</color> <b>y</b>", 20);
  ASSERT_EQ(_writer.CSSList.size(), 1u);
  EXPECT_EQ(_writer.CSSList[0].open.ParamTag, "<color=blue>");
  EXPECT_EQ(_writer.CSSList[0].close->ParamTag, "</b>");
  // A closing tag that nothing opened is reported and pairs with nothing.
  _writer.StartWriter(_label, "a</i>b", 20);
  EXPECT_TRUE(_writer.CSSList.empty());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("CSSContain error i")));
}

TEST_F(TextWriterTest, SkipShowsAllWithoutTheCallback) {
  _writer.StartWriter(_label, "hello there", 20, {_label, [this] { ++_completed; }});
  RunFrames(3);
  _writer.Skip();
  EXPECT_EQ(Shown(), "hello there");
  RunFrames(60);
  EXPECT_EQ(_completed, 0);
  EXPECT_FALSE(_writer.CanSkip);
}

TEST_F(TextWriterTest, AnEmptyTextChangesNothing) {
  _writer.StartWriter(_label, "first", 20, {_label, [this] { ++_completed; }});
  RunFrames(3);
  _writer.StartWriter(_label, "", 20, {_label, [this] { _completed += 10; }});
  EXPECT_TRUE(_writer.CanSkip);
  EXPECT_EQ(Steps(4).back(), "first") << "the line under way goes on";
  EXPECT_EQ(_completed, 1);
  EXPECT_TRUE(_writer.IsEqualLastString("first"));
  _writer.ClearLastString();
  EXPECT_FALSE(_writer.IsEqualLastString(""));
  EXPECT_FALSE(_writer.IsEqualLastString("first"));
}

TEST_F(TextWriterTest, TheLineTakesThePlaceOfTheLabelsTermInTheNormalFont) {
  const auto localized = _label->GetObject().AddComponent<LocalizedText>();
  localized->SetTerms("Dialogue_Placeholder", "Font_Title");
  _writer.StartWriter(_label, "hello", 20);
  EXPECT_EQ(localized->Term(), "");
  EXPECT_EQ(localized->FontTerm(), "Font_Normal");
  EXPECT_EQ(_label->GetText(), "hello");
}

// A second line starts over from its first letter and the first one's end is never told; the speed sets the step.
TEST_F(TextWriterTest, ANewLineStartsOverAtItsOwnSpeed) {
  _writer.StartWriter(_label, "hello", 20, {_label, [this] { ++_completed; }});
  EXPECT_TRUE(_writer.CanSkip);
  RunFrames(6);
  _writer.StartWriter(_label, "yo", 10, {_label, [this] { _completed += 10; }});
  RunFrames(3);
  EXPECT_EQ(Shown(), "");
  RunFrames(3);
  EXPECT_EQ(Shown(), "y");
  RunFrames(6);
  EXPECT_EQ(Shown(), "yo");
  EXPECT_EQ(_completed, 10);
  _writer.StartWriter(_label, "ok", 20);
  Steps(3);
  EXPECT_EQ(_completed, 10) << "a line given no callback calls none";
}

// An opening tag that nothing closes is typed as plain letters, one a step.
TEST_F(TextWriterTest, AnUnclosedTagIsTypedLetterByLetter) {
  _writer.StartWriter(_label, "a<i>b", 20, {_label, [this] { ++_completed; }});
  EXPECT_TRUE(_writer.CSSList.empty());
  Steps(4);
  EXPECT_EQ(_completed, 0);
  Steps(1);
  EXPECT_EQ(_completed, 1);
}

// The writing ends with its label, silently.
TEST_F(TextWriterTest, ALabelThatGoesStopsTheWriting) {
  _writer.StartWriter(_label, "hello", 20, {this, [this] { ++_completed; }});
  RunFrames(3);
  _label->GetObject().Destroy();
  RunFrames(30);
  EXPECT_EQ(_completed, 0);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TextWriterTest, NeverCutsALetterInTwo) {
  _writer.StartWriter(_label, "é!", 20);
  EXPECT_EQ(Steps(2), (std::vector<std::string>{"é", "é!"}));
}

}  // namespace
