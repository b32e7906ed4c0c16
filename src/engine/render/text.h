#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/graphic.h"
#include "engine/render/text_style.h"

class Font;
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
  void SetText(std::string_view text);
  /// The text without its tags.
  std::string PlainText() const;
  /// Switch tags off for what players type.
  void SetRichText(bool rich);

  const TextStyle& Style() const { return _style; }
  void SetStyle(const TextStyle& style);
  /// Takes the look and the colour of a style in content/art/text_styles.xml. Throws if there is none.
  void SetStyle(std::string_view name);
  float FontSize() const { return _style.Size; }
  void SetFontSize(float size);
  /// The size it is shown at, after shrinking to fit.
  float FittedFontSize();
  void SetAlign(TextAlign align);
  void SetOutlineColor(const Color& color) { _style.OutlineColor = color; }
  void SetShadowColor(const Color& color) { _style.ShadowColor = color; }
  Font& GetFont() const;
  void SetFont(Font& font);

  /// Characters and inline sprites; tags do not count.
  int CharacterCount();
  int LineCount();
  /// Shows only the first so many characters, without moving them; negative shows all.
  int MaxVisibleCharacters() const { return _maxVisible; }
  void SetMaxVisibleCharacters(int count) { _maxVisible = count; }
  /// Where a caret before that character stands, in local space: no width, and the height of its line.
  Rect CaretRect(int index);

 private:
  TextLayout& Layout();

  std::string _text;
  TextStyle _style;
  Font* _font = nullptr;
  bool _richText = true;
  int _maxVisible = -1;
  std::unique_ptr<TextLayout> _layout;
};
