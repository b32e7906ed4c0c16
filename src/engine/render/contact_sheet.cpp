// The script command `sheet PREFIX FILE [CELL] [BACKGROUND]`, which shows artists many sprites at once.

#include <algorithm>

#include "base/format.h"
#include "base/math.h"
#include "engine/driver/script.h"
#include "engine/render/font.h"
#include "engine/render/picture.h"
#include "engine/render/sprite_library.h"

namespace {

constexpr int Gap = 12;
constexpr int LabelSize = 14;
constexpr int LabelHeight = 22;
constexpr int WidestSheet = 1600;

Bitmap Label(std::string_view text, int width, const Color& color) {
  Font& font = Font::Default();
  Bitmap line(width, LabelHeight);
  float pen = 2;
  for (const char character : text) {
    // Without the cast, a byte above 127 would become a negative code where char is signed.
    const Font::Glyph& glyph = font.GlyphOf(static_cast<unsigned char>(character));
    const GlyphImage image = Font::Render(glyph, LabelSize, 0);
    // The baseline lies LabelSize + 2 = 16 pixels below the top. The pen stays fractional and is
    // rounded only here, so rounding errors do not add up along the line.
    line.Blend(image.Pixels, Math::RoundToInt(pen) + image.Left, LabelSize + 2 - image.Top);
    pen += glyph.Advance * LabelSize;
  }
  line.Tint(ToPremultiplied(color));
  return line;
}

Bitmap Thumbnail(const Sprite& sprite, int cell) {
  // Fits the longer side to the cell: 200 x 100 in a cell of 160 is scaled by 0.8 to 160 x 80. The
  // lower bound of 1 below saves a very thin sprite from losing a side.
  const Vector2 size = sprite.Size() * (cell / std::max(sprite.Size().x, sprite.Size().y));
  return sprite.GetPicture()->RenderFilling(std::max(1, Math::RoundToInt(size.x)),
                                            std::max(1, Math::RoundToInt(size.y)));
}

void DrawSheet(Script& script) {
  const std::string& prefix = script.Text(0);
  const std::vector<std::string> names = SpriteLibrary::Instance().Names(prefix);
  if (names.empty()) script.Fail(Format("no sprite's name begins with \"{0}\"", prefix));
  const int cell = std::clamp(Math::RoundToInt(script.Number(2, 160)), 16, 2048);
  const Color background = Palette::Get(script.Count() > 3 ? script.Text(3) : "#9db4c0");
  // Green alone serves as the measure of brightness that picks dark or light labels.
  const Color ink = background.g > 0.5f ? Color::Black() : Color::White();

  const int count = static_cast<int>(names.size());
  // A cell of 160 gives 1600 / 172 = 9 columns, or fewer if there are fewer sprites. A cell of
  // 2048 would give 0, hence the lower bound.
  const int columns = std::clamp(WidestSheet / (cell + Gap), 1, count);
  const Vector2Int pitch{cell + Gap, cell + LabelHeight + Gap};
  // Rows are rounded up: 20 sprites in 9 columns take (20 + 8) / 9 = 3.
  Bitmap sheet(Gap + columns * pitch.x, Gap + (count + columns - 1) / columns * pitch.y, ToPremultiplied(background));
  for (int i = 0; i < count; ++i) {
    const int x = Gap + i % columns * pitch.x, y = Gap + i / columns * pitch.y;
    const Bitmap picture = Thumbnail(Sprite::Get(names[i]), cell);
    sheet.Blend(picture, x + (cell - picture.Width()) / 2, y + (cell - picture.Height()) / 2);
    // Drops the prefix's folder from the label. Without a slash, rfind gives npos, which wraps to
    // 0 when 1 is added, so the whole name stays.
    sheet.Blend(Label(std::string_view(names[i]).substr(prefix.rfind('/') + 1), cell + Gap, ink), x, y + cell);
  }
  sheet.SavePng(script.Text(1));
}

const ScriptCommand Sheet{"sheet", "PREFIX FILE [CELL] [BACKGROUND]", DrawSheet};

}  // namespace
