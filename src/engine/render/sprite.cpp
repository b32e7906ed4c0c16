/*
 * Makes sprites from library names, encoded images or bitmaps, and answers their measures from the
 * picture behind the handle. Lookups go through SpriteLibrary, while FromBitmap builds a new
 * picture on each call. Content reads sprites through Get, so a wrong name throws instead of
 * leaving an empty handle.
 */
#include "engine/render/sprite.h"

#include <vector>

#include "base/exception.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/render/picture.h"
#include "engine/render/sprite_library.h"

Sprite Sprite::Find(std::string_view name) { return SpriteLibrary::Instance().Find(name); }

Sprite Sprite::Get(std::string_view name) {
  Sprite sprite = Find(name);
  if (!sprite) throw FormatException(Format("there is no sprite \"{0}\"", name));
  return sprite;
}

Sprite Sprite::FromEmoji(std::string_view emoji) { return SpriteLibrary::Instance().FindEmoji(emoji); }

Sprite Sprite::FromImageBytes(std::string_view bytes, std::string name) {
  return FromBitmap(Bitmap::Decode(bytes), std::move(name));
}

Sprite Sprite::FromBitmap(Bitmap bitmap, std::string name, Vector2 pivot, float pixelsPerUnit) {
  // Image bytes that could not be decoded also end here, as an empty sprite.
  if (bitmap.IsEmpty()) return {};
  auto picture = std::make_shared<BitmapPicture>(std::move(bitmap));
  picture->Name = std::move(name);
  picture->Pivot = pivot;
  picture->PixelsPerUnit = pixelsPerUnit;
  return Sprite(picture);
}

const std::string& Sprite::Name() const {
  static const std::string none;
  return _picture ? _picture->Name : none;
}

std::string_view Sprite::ShortName() const {
  const std::string_view name = Name();
  // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept.
  // "ui/button_green" gives "button_green".
  return name.substr(name.rfind('/') + 1);
}

Vector2 Sprite::Size() const { return _picture ? _picture->Size : Vector2(); }
Vector2 Sprite::Pivot() const { return _picture ? _picture->Pivot : Vector2(0.5f, 0.5f); }
SpriteBorder Sprite::Border() const { return _picture ? _picture->Border : SpriteBorder(); }
float Sprite::PixelsPerUnit() const { return _picture ? _picture->PixelsPerUnit : 100; }

Rect Sprite::Bounds() const {
  // A sprite of 200 by 100 at 100 pixels per unit measures 2 by 1, and with a centred pivot its
  // bounds start at (-1, -0.5).
  const Vector2 size = Size() / PixelsPerUnit();
  return {-Pivot().x * size.x, -Pivot().y * size.y, size.x, size.y};
}

void ReadField(Sprite& value, std::string_view text, FieldContext&) {
  value = text.empty() ? Sprite() : Sprite::Get(text);
}

std::string WriteField(const Sprite& value, FieldContext&) { return value.Name(); }

void ReadField(SpriteBorder& value, std::string_view text, FieldContext&) {
  std::vector<float> sides;
  for (const std::string_view word : Strings::Words(text)) sides.push_back(Strings::ParseFloat(word));
  const size_t count = sides.size();
  if ((count != 1 && count != 2 && count != 4) || std::ranges::any_of(sides, [](float side) { return side < 0; })) {
    throw FormatException("a border is one, two or four numbers, none negative");
  }
  // The remainder repeats a short list: "4 8" gives left 4, bottom 8, right 4 and top 8, and a
  // single number is used four times.
  value = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}
