/*
 * Writes small SVG drawings and sprite tables into the test content, looks them up as sprites and
 * checks the pixels they render to, or the error they raise. AddSvg and AddFile must run before
 * the lookup that needs them; Draw then renders a sprite at 100 by 100, so drawing coordinates and
 * pixel positions agree. Pixels carry premultiplied alpha, which is why many checks compare a
 * colour channel with the opacity it was drawn at. Other tests cover emoji, image bytes received
 * at run time and atlases supplied on request.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "base/exception.h"
#include "engine/render/font.h"
#include "engine/render/picture.h"
#include "engine/render/sprite_atlas.h"
#include "support/engine_test.h"

using testing::HasSubstr;

namespace {

constexpr Pixel Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};

class SpriteTest : public EngineTest {
 protected:
  static void AddSvg(const std::string& name, const std::string& body, const std::string& attributes = "") {
    AddFile("art/t/" + name + ".svg", "<svg viewBox='0 0 100 100' " + attributes + ">\n" + body + "</svg>");
  }
  static Bitmap Draw(std::string_view name) { return Sprite::Get(name).GetPicture()->RenderFilling(100, 100); }
};

TEST_F(SpriteTest, TablesRecolourAndLayerDrawings) {
  AddFile("art/palette.xml", R"(<Palette><Color Name="leaf" Value="#0f0"/><Color Name="leaf_dark" Value="leaf-50"/>
    <Color Name="sea" Value="#00f"/><Color Name="sea_dark" Value="#f00"/></Palette>)");
  AddSvg("base", "<rect width='50' height='100' fill='leaf'/><rect x='50' width='50' height='100' fill='leaf_dark'/>",
         "data-border='10 20' data-pivot='0.5 0' data-ppu='50'");
  AddFile("art/t/sprites.xml", R"(<Sprites Folder="t"><Sprite Name="sea" From="base" Swap="leaf=sea"/>
    <Sprite Name="turned"><Layer From="sea" Scale="0.5" At="25 25" Angle="90"/></Sprite></Sprites>)");

  // The palette's leaf-50 halves the green of leaf, 255 to 128.
  EXPECT_EQ(Draw("t/base").At(75, 50), (Pixel{0, 128, 0, 255}));
  EXPECT_EQ(Draw("t/sea").At(25, 50), Blue);
  // Swapping leaf for sea also carries leaf_dark over to sea_dark, which this palette makes red so
  // that it can't be mistaken for a darkened blue.
  EXPECT_EQ(Draw("t/sea").At(75, 50), Red);
  EXPECT_EQ(Sprite::Get("t/sea").Border().Top, 20);
  // 100 pixels at 50 per unit are 2 units, and a pivot at the middle of the bottom edge puts x at
  // -1 and y at 0.
  EXPECT_EQ(Sprite::Get("t/sea").Bounds(), (Rect{-1, 0, 2, 2}));
  const Bitmap turned = Draw("t/turned");
  // Halved and moved by 25 25, the layer fills the top right quarter. The quarter turn is
  // anticlockwise, so the red right half ends up on top.
  EXPECT_EQ(turned.At(75, 10), Red);
  EXPECT_EQ(turned.At(75, 40), Blue);
  EXPECT_EQ(turned.At(25, 75), Pixel{});
}

TEST_F(SpriteTest, GradientsAreMeasuredInTheBoxOfTheirShape) {
  const std::string gradients = R"(<defs><radialGradient id="stops"><stop offset="0.2" stop-color="#f00"/>
    <stop offset="0.4" stop-color="#00f"/></radialGradient><radialGradient id="g" cx="0.2" cy="80%" href="#stops"/>
    <linearGradient id="across" x1="0.1" href="#stops"/></defs>)";
  AddSvg("rect", gradients + "<rect width='100' height='100' fill='url(#g)'/>");
  AddSvg("path", gradients + "<path d='M0 0h100v100h-100z' fill='url(#g)'/>");
  AddSvg("linear", gradients + "<rect width='100' height='100' fill='url(#across)'/>");
  for (const char* name : {"t/rect", "t/path", "t/linear"}) {
    // Offsets below 0.2 are red and above 0.4 blue. The radial centre is (20, 80), and (50, 50)
    // lies 0.42 of the box away, which at the default radius of 0.5 is offset 0.85. For the linear
    // one, x 20 is (0.2 - 0.1) / 0.9 = 0.11 and x 50 is 0.44. The path has no width or height to
    // read, so its box must come from its outline.
    EXPECT_GT(Draw(name).At(20, 80).r, 240) << name;
    EXPECT_GT(Draw(name).At(50, 50).b, 240) << name;
  }
}

TEST_F(SpriteTest, DashesFallAlongEachOutlineAndNowhereElse) {
  struct Case {
    const char* Name;
    std::string Body;
    std::vector<Vector2Int> Inked, Clear;
  };
  const std::string red = "stroke='#ff0000' fill='none' stroke-width='";
  // Points are picked by their distance along the outline. With 20 10 the line is inked at 0-20,
  // 30-50, 60-80 and 90-100; an offset of 10 starts it halfway through a dash, giving 0-10, 20-40,
  // 50-70 and 80-100. The closed square is 320 long with a pattern of 60, so its last dash covers
  // 300-320 and reaches the corner. The rounded rectangle starts after its corner, at x 20, so
  // 35-40 is its first gap.
  const Case cases[] = {
      // Numbers after a close end the outline, as a fault does.
      {"line",
       "<path d='M0 50 H100 M0 50 z 5 5' " + red + "10' stroke-dasharray='20 10'/>",
       {{10, 50}, {40, 50}, {70, 50}, {95, 50}},
       {{25, 50}, {55, 50}, {85, 50}, {50, 40}}},
      // Dashes and their offset come down from a group.
      {"inherited",
       "<g " + red + "10' stroke-dasharray='20,10' stroke-dashoffset='10'><line x2='100' y1='50' y2='50'/></g>",
       {{5, 50}, {30, 50}, {60, 50}, {90, 50}},
       {{15, 50}, {45, 50}, {75, 50}}},
      // An odd list is said twice.
      {"odd", "<path d='M0 50 H100' " + red + "10' stroke-dasharray='10'/>", {{5, 50}, {25, 50}}, {{15, 50}, {35, 50}}},
      // Relative moves, and the closing side, whose last dash runs into the corner it started from.
      {"closed",
       "<path d='m10 10 h80 v80 h-80 z' " + red + "4' stroke-dasharray='50 10'/>",
       {{35, 10}, {89, 30}, {10, 60}, {10, 20}},
       {{65, 10}, {10, 35}, {50, 50}}},
      {"rounded",
       "<rect x='10' y='10' width='80' height='80' rx='10' " + red + "4' stroke-dasharray='15 5'/>",
       {{27, 10}, {47, 10}},
       {{37, 10}, {57, 10}, {50, 50}, {2, 2}}},
      // Clockwise on the page, over the top, and only its first stretch is a dash.
      {"arc",
       "<path d='M10 50 A40 40 0 0 1 90 50' " + red + "4' stroke-dasharray='30 1000'/>",
       {{11, 40}},
       {{50, 10}, {50, 90}, {89, 40}, {50, 50}}},
  };
  for (const Case& c : cases) AddSvg(c.Name, c.Body);
  // A dashed curve keeps its fill, and its stroke once spilled over the whole picture.
  AddSvg("mark",
         "<ellipse cx='50' cy='70' rx='40' ry='14' fill='#0000ff' opacity='0.55' stroke='#ff0000' "
         "stroke-width='4' stroke-dasharray='10 8'/>");
  for (const Case& c : cases) {
    const Bitmap drawn = Draw(std::string("t/") + c.Name);
    for (const Vector2Int at : c.Inked) EXPECT_GT(drawn.At(at.x, at.y).a, 128) << c.Name << " " << ToText(at);
    for (const Vector2Int at : c.Clear) EXPECT_LT(drawn.At(at.x, at.y).a, 10) << c.Name << " " << ToText(at);
  }
  const Bitmap mark = Draw("t/mark");
  EXPECT_GT(mark.At(50, 70).b, 100);
  // No red in the middle of the fill means the stroke stayed on the outline.
  EXPECT_EQ(mark.At(50, 70).r, 0);
  EXPECT_GT(mark.At(90, 70).r, 60);
  // Whether it spilled hung on what the memory held, so one clean drawing proves little.
  for (int size = 60; size <= 140; size += 4) {
    const PixelRect ink = Sprite::Get("t/mark").GetPicture()->RenderFilling(size, size).InkBounds();
    // The ellipse's top is 70 - 14 = 56, less half the stroke 54, so at each size the ink starts
    // below the middle.
    ASSERT_GT(ink.y, size / 2) << size;
  }
}

TEST_F(SpriteTest, FaultsNameTheirFileAndLine) {
  AddSvg("broken", "<g></h>");
  AddSvg("filter", "<rect filter='url(#f)'/>");
  AddSvg("text", "<text>Hi</text>");
  AddSvg("paint", "<rect fill='mauvish'/>");
  AddSvg("link", "<rect fill='url(#missing)'/>");
  AddSvg("loop", "<g id='a'><use href='#a'/></g>");
  AddFile("art/t/sprites.xml", R"(<Sprites Folder="t">
    <Sprite Name="glyph" Emoji="x"/>
    <Sprite Name="two" Emoji="🍎🍐"/>
    <Sprite Name="lost" From="nothing"/>
    <Sprite Name="self" From="self"/>
    <Sprite Name="typo" Emoji="🍎" Sacle="2"/></Sprites>)");
  // Each bad entry is reported by its own lookup, so five faults in one table don't hide one
  // another. They are a letter that is no emoji, two emoji at once, an unknown source, a sprite
  // made from itself and a misspelt attribute.
  const std::pair<const char*, const char*> cases[] = {
      {"t/broken", "broken.svg:2"}, {"t/filter", "filter.svg:2"}, {"t/text", "text.svg:2"},
      {"t/paint", "paint.svg:2"},   {"t/link", "link.svg:2"},     {"t/loop", "loop.svg:2"},
      {"t/glyph", "sprites.xml:2"}, {"t/two", "sprites.xml:3"},   {"t/lost", "sprites.xml:4"},
      {"t/self", "sprites.xml:5"},  {"t/typo", "sprites.xml:6"}};
  for (const auto& [name, place] : cases) {
    EXPECT_THAT([&] { Sprite::Find(name); }, testing::ThrowsMessage<ContentError>(HasSubstr(place))) << name;
  }
  EXPECT_THROW(Spawn("<Object sprite='t/nothing'/>"), ContentError);
}

TEST_F(SpriteTest, EmojiEdgesAreNeitherDarkNorGlowing) {
  const Bitmap cloud = Font::RenderEmoji("☁️");
  int edges = 0;
  for (int y = 0; y < cloud.Height(); ++y) {
    for (int x = 0; x < cloud.Width(); ++x) {
      const Pixel pixel = cloud.At(x, y);
      if (pixel.a < 60 || pixel.a > 160) continue;
      ++edges;
      // With premultiplied alpha a channel above the alpha would glow, and one far below it would
      // look dark: at alpha 100, green has to be 71 to 100.
      ASSERT_LE(pixel.g, pixel.a);
      ASSERT_GT(pixel.g, pixel.a * 0.7);
    }
  }
  // Without enough half transparent pixels the loop above would pass having checked nothing.
  EXPECT_GT(edges, 20);
}

TEST_F(SpriteTest, DownloadedBytesBecomeASpriteOnlyIfTheyAreAPicture) {
  // The process id keeps test runs going on side by side from sharing the file.
  const std::string path = testing::TempDir() + "sprite_test_" + std::to_string(getpid()) + ".png";
  Bitmap(6, 4, {0, 0, 128, 128}).SavePng(path);
  std::ifstream file(path, std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(file), {}};
  std::filesystem::remove(path);

  const Sprite sprite = Sprite::FromImageBytes(png);
  EXPECT_EQ(sprite.Size(), Vector2(6, 4));
  EXPECT_EQ(sprite.GetPicture()->RenderFilling(6, 4).At(2, 2), (Pixel{0, 0, 128, 128}));
  std::string huge = png;
  // A PNG keeps its width big-endian in bytes 16 to 19, so this turns 6 into 65,542 while the
  // pixel data stays tiny.
  huge[17] = 1;  // In the header's width.
  for (const std::string& bad : {std::string(), png.substr(0, 40), huge, std::string("<svg width='1' height='1'/>")}) {
    EXPECT_FALSE(Sprite::FromImageBytes(bad));
  }
}

TEST_F(SpriteTest, ALateBoundAtlasIsRequestedUntilItIsHandedOver) {
  for (const char* name : {"a", "b", "c"}) AddSvg(name, "");
  AddFile("art/t/sprites.xml", "<Sprites><Atlas Name='Late' Folders='t' LateBound='true'/></Sprites>");
  int requests = 0;
  SpriteAtlas::Requested().Add([&](const std::string& tag, Action<const SpriteAtlas&> answer) {
    // An empty atlas doesn't count as handed over, so a second request must follow. After the real
    // atlas arrives no third one may come, although three sprites are fetched.
    answer(++requests == 1 ? SpriteAtlas() : SpriteAtlas::Find(tag));
  });
  for (const std::string& name : SpriteAtlas::Find("Late").Names()) {
    EXPECT_EQ(SpriteAtlas::Find("Late").GetSprite(name).ShortName(), name);
  }
  EXPECT_EQ(requests, 2);
  EXPECT_FALSE(SpriteAtlas::Find("Unknown").GetSprite("a"));
}

}  // namespace

TEST_F(SpriteTest, AnEmojiSpriteFitsASmallerCanvasWholeButIsNotEnlarged) {
  AddFile("art/t/sprites.xml", R"(<Sprites Folder="t">
    <Sprite Name="small" Size="40 40" Emoji="🚫" Outline="2" OutlineColor="brown"/>
    <Sprite Name="wide" Size="200 200" Emoji="🚫"/></Sprites>)");
  // The sign is a ring with an empty middle, so a cut-out centre would show the slash in the corners.
  const Bitmap small = Sprite::Find("t/small").GetPicture()->RenderFilling(40, 40);
  EXPECT_EQ(small.At(2, 2).a, 0);
  EXPECT_GT(small.At(3, 20).a, 200);
  const PixelRect ink = Sprite::Find("t/wide").GetPicture()->RenderFilling(200, 200).InkBounds();
  // Stretched to its canvas, the sign would be nearly 200 wide.
  EXPECT_LT(ink.width, 130);
}
