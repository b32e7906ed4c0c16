#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"
#include "engine/render/text_style.h"

class TextLayout;

/// Shows UTF-8 text in its rectangle, on a canvas or in the world. See docs/art.md for styles and tags.
class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  void Describe(Fields& f) override;
  void Draw(Painter& painter) override;
  /// Of the longest line when nothing wraps or shrinks.
  float PreferredWidth() override;
  float PreferredHeight() override;
  /// At full size, wrapped to `width`.
  Vector2 PreferredSize(float width);

  const std::string& GetText() const { return _text; }
  void SetText(std::string_view text) { _text = text; }
  /// The text without its tags.
  std::string PlainText();
  /// Switch tags off for what players type.
  void SetRichText(bool rich) { _richText = rich; }
  /// What `<sprite=N>` counts through.
  void SetSprites(std::vector<Sprite> sprites) { _sprites = std::move(sprites); }

  /// The named style with the text's own changes.
  TextStyle Style() const;
  TextStyleChanges& OwnStyle() { return _own; }
  /// Starts from another style of content/art/text_styles.xml. Throws if there is none.
  void SetStyle(std::string_view name);
  float FontSize() const { return Style().Size; }
  void SetFontSize(float size) { _own.Size = size; }
  /// The size it is shown at, after shrinking to fit.
  float FittedFontSize();
  void SetAlign(TextAlign align) { _own.Align = align; }
  void SetOutlineColor(const Color& color) { _own.OutlineColor = color; }
  void SetShadowColor(const Color& color) { _own.ShadowColor = color; }
  Font& GetFont() const;
  void SetFont(Font& font) { _own.Typeface = &font; }

  /// Characters and inline sprites; tags do not count.
  int CharacterCount();
  int LineCount();
  /// Shows only the first so many characters, without moving them; negative shows all.
  int MaxVisibleCharacters() const { return _maxVisible; }
  void SetMaxVisibleCharacters(int count) { _maxVisible = count; }
  /// Where a caret before that character stands, in local space: no width, and the height of its line.
  Rect CaretRect(int index);

 private:
  Color DefaultColor() const override;
  const NamedTextStyle& Named() const;
  TextLayout& Content();
  TextLayout& Layout();

  std::string _text;
  const NamedTextStyle* _named = nullptr;
  TextStyleChanges _own;
  std::vector<Sprite> _sprites;
  bool _richText = true;
  int _maxVisible = -1;
  std::unique_ptr<TextLayout> _layout;
};
