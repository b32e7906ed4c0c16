#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/geometry.h"

class Bitmap;
class FieldContext;
class Picture;

/// The margins of a nine-slice sprite that keep their size when it is stretched.
struct SpriteBorder {
  float Left = 0, Bottom = 0, Right = 0, Top = 0;

  bool IsEmpty() const { return Left + Bottom + Right + Top <= 0; }
};

/// A cheap, copyable handle to a picture; false when it holds none. See docs/art.md for where pictures come from.
class Sprite {
 public:
  Sprite() = default;
  Sprite(std::nullptr_t) {}
  explicit Sprite(std::shared_ptr<const Picture> picture) : _picture(std::move(picture)) {}

  /// The sprite of that full name ("ui/button_green"), or none.
  static Sprite Find(std::string_view name);
  /// As `Find`, but throws when there is none.
  static Sprite Get(std::string_view name);
  /// One picture of the colour emoji font, or none.
  static Sprite FromEmoji(std::string_view emoji);
  /// From PNG or JPEG bytes; none if they cannot be read.
  static Sprite FromImageBytes(std::string_view bytes, std::string name = {});
  static Sprite FromBitmap(Bitmap bitmap, std::string name = {}, Vector2 pivot = {0.5f, 0.5f},
                           float pixelsPerUnit = 100);

  explicit operator bool() const { return _picture != nullptr; }
  bool operator==(const Sprite&) const = default;

  // An empty handle answers these with empty names and zero sizes.
  const std::string& Name() const;
  /// The name without its folders.
  std::string_view ShortName() const;
  /// In art pixels, which are also canvas units.
  Vector2 Size() const;
  /// As a fraction of the size, from the bottom left.
  Vector2 Pivot() const;
  SpriteBorder Border() const;
  /// How many art pixels make one world unit under a `SpriteRenderer`.
  float PixelsPerUnit() const;
  /// In world units, around the pivot.
  Rect Bounds() const;

  const std::shared_ptr<const Picture>& GetPicture() const { return _picture; }

 private:
  std::shared_ptr<const Picture> _picture;
};

/// Content names a sprite; an empty name means none, and an unknown one is an error.
void ReadField(Sprite& value, std::string_view text, FieldContext& context);
std::string WriteField(const Sprite& value, FieldContext& context);
/// One number for all sides, two for "left-and-right bottom-and-top", or "left bottom right top".
void ReadField(SpriteBorder& value, std::string_view text, FieldContext& context);
