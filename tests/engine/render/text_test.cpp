/*
 * Checks how markup becomes characters, how lines wrap and shrink to a box, how styles merge with
 * a text's own fields, and where the letters land on screen. Most tests go through Make, which
 * sets the box before the markup and then reads measurements without drawing; the last one
 * captures pixels. Expected sizes derive from the fixture's default style of 40 and its loud style
 * of 80.
 */
#include "engine/render/text.h"

#include "base/exception.h"
#include "engine/render/display.h"
#include "engine/scene/instantiate.h"
#include "platform/bitmap.h"
#include "support/engine_test.h"

namespace {

class TextTest : public EngineTest {
 protected:
  TextTest() {
    AddFile("art/text_styles.xml", R"(<TextStyles><Style Name="default" Size="40"/>
      <Style Name="loud" Size="80" Color="#f00" Outline="8" OutlineColor="#00f"/></TextStyles>)");
  }

  Ref<Text> Make(std::string_view markup, Vector2 size = {}) {
    const Ref<Text> text = Spawn("<Object><Text/></Object>")->GetComponent<Text>();
    text->GetTransform().SetSize(size);
    text->SetText(markup);
    return text;
  }
};

TEST_F(TextTest, KnownTagsVanishAndAllElseShows) {
  AddFile("art/t/star.svg", "<svg viewBox='0 0 9 9'/>");
  AddFile("art/t/sprites.xml", "<Sprites><Atlas Name='Stars' Folders='t'/></Sprites>");
  // The number counts characters that can appear. Sprites count although the plain text leaves
  // them out, so the fourth case is 5 plus two stars, and sprite 7 adds nothing. An unknown tag
  // stays as text, a bad byte becomes U+FFFD, and a joined emoji is one character.
  const std::tuple<const char*, const char*, int> cases[] = {
      {"<color=red>a</color><b>b<size=150%>c</size></b></b>", "abc", 3},
      {"1 < 2 <x> <color=mauvish>", "1 < 2 <x> <color=mauvish>", 25},
      {"a<b", "a<b", 3},
      {"5<sprite=t/star><sprite=\"Stars\" name=\"star\"><sprite=7>", "5", 3},
      {"é你<br>\xFF", "é你\n\uFFFD", 4},
      {"🧑‍🍳!", "🧑!", 2},
  };
  for (const auto& [markup, plain, count] : cases) {
    EXPECT_EQ(Make(markup)->PlainText(), plain);
    EXPECT_EQ(Make(markup)->CharacterCount(), count) << markup;
  }
  const Ref<Text> typed = Make("<b>x</b>");
  typed->SetRichText(false);
  EXPECT_EQ(typed->PlainText(), "<b>x</b>");
}

TEST_F(TextTest, WrapsAtSpacesAndShrinksBeforeItSplitsAWord) {
  const float word = Make("pancake")->PreferredWidth();
  const Ref<Text> text = Make("pancake pancake pancake", {word, 0});
  EXPECT_EQ(text->LineCount(), 3);
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 3 * 48);
  text->GetTransform().SetSize(text->PreferredSize(0));
  EXPECT_EQ(text->LineCount(), 1);
  EXPECT_EQ(text->FittedFontSize(), 40);

  // Three quarters of the needed width gives three quarters of 40.
  EXPECT_NEAR(Make("pancake", {word * 0.75f, 500})->FittedFontSize(), 30, 0.5f);
  EXPECT_NEAR(Make("a\nb", {500, 66})->FittedFontSize(), 30, 0.5f);
  const Ref<Text> squeezed = Make("pancake", {word * 0.3f, 500});
  // 0.3 of the width would need size 12, but shrinking stops at 20, where the word is split over
  // two lines.
  EXPECT_EQ(squeezed->FittedFontSize(), 20);
  EXPECT_EQ(squeezed->LineCount(), 2);
  EXPECT_EQ(Make("你好你好", {85, 0})->LineCount(), 2);
  EXPECT_LT(Make("AV")->PreferredWidth(), Make("A")->PreferredWidth() + Make("V")->PreferredWidth() - 0.5f);
}

TEST_F(TextTest, OwnFieldsOverrideTheStyleAlsoInACopy) {
  const Ref<Text> text = Instantiate(Spawn("<Object><Text Size='40' Style='loud'/></Object>"))->GetComponent<Text>();
  EXPECT_EQ(text->FontSize(), 40);
  // The outline scales with the size: 8 at 80 becomes 4 at 40.
  EXPECT_EQ(text->Style().Outline, 4);
  EXPECT_EQ(text->GetColor(), (Color{1, 0, 0, 1}));
  EXPECT_THROW(Spawn("<Object style='whisper'/>"), ContentError);
}

TEST_F(TextTest, TheOutlineSurroundsCentredLettersThatAppearOneByOne) {
  Display::OpenHeadless({540, 960});
  OpenScene("<Scene><Object><Canvas/><Object name='T' text='HOH' style='loud' size='600 200'/></Object></Scene>");
  const auto boundsOf = [](uint8_t Pixel::* channel) {
    // The crop is centred on the window's middle, (270, 480), so centred letters have their middle
    // at (100, 50).
    Bitmap picture = Display::Capture().Cropped({170, 430, 200, 100});
    for (int i = 0; i < 200 * 100; ++i) {
      Pixel& pixel = picture.At(i % 200, i / 200);
      // Alpha is rewritten from one channel, so InkBounds measures the red letters or the blue
      // outline separately.
      pixel.a = pixel.*channel > 128;
    }
    return picture.InkBounds();
  };
  const PixelRect letters = boundsOf(&Pixel::r), outline = boundsOf(&Pixel::b);
  EXPECT_NEAR(letters.x + letters.width / 2, 100, 1);
  EXPECT_NEAR(letters.y + letters.height / 2, 50, 1);
  // At two canvas units per pixel, the outline of 8 is 4 pixels wide.
  EXPECT_NEAR(outline.x, letters.x - 4, 1);
  EXPECT_NEAR(outline.y, letters.y - 4, 1);
  EXPECT_NEAR(outline.height, letters.height + 8, 1);

  Get<Text>("T")->SetMaxVisibleCharacters(1);
  // The first letter keeps its place, since hidden letters still take part in the layout.
  EXPECT_EQ(boundsOf(&Pixel::r).x, letters.x);
  EXPECT_LT(boundsOf(&Pixel::r).width, letters.width / 3);
}

}  // namespace
