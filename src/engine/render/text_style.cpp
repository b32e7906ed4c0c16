/*
 * Loads named styles and fonts from one XML file on first use, and lays changes over a base style.
 * Lookups go through Book, which starts the loading once. Entries are read in file order and each
 * style is merged with its base at once, so the book holds complete looks and a style has to stand
 * below the one it uses.
 */
#include "engine/render/text_style.h"

#include <map>
#include <utility>

#include "base/console.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/singleton.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/render/art_file.h"
#include "engine/render/font.h"

namespace {

constexpr const char* StylesPath = "art/text_styles.xml";

struct StyleBook {
  // Default takes its address from Styles and so must be declared after it. A map keeps its
  // entries in place as it grows, and a "default" in the file is assigned to this same entry, so
  // the pointer stays good.
  std::map<std::string, NamedTextStyle, std::less<>> Styles{{"default", {"default"}}};
  std::map<std::string, Font, std::less<>> Fonts;
  const NamedTextStyle* Default = &Styles.begin()->second;
  bool IsLoaded = false;
};

void ReadFont(const ArtFile& file, pugi::xml_node node, StyleBook& book) {
  std::string name, fileName;
  Fields fields;
  fields("Name", name).Required();
  fields("File", fileName).Required();
  file.Read(node, fields);
  // A repeated name keeps the first font, and that one is checked.
  if (!book.Fonts.try_emplace(name, name, fileName).first->second.IsInstalled()) {
    file.Fail(node, Format("the font {0} is not installed", fileName));
  }
}

void ReadStyle(const ArtFile& file, pugi::xml_node node, StyleBook& book) {
  std::string name;
  const NamedTextStyle* base = nullptr;
  std::optional<Color> ink;
  TextStyleChanges changes;
  Fields fields;
  fields("Name", name).Required();
  // Resolved through TextStyles::Get, which knows only the styles read so far; the name of a later
  // one throws.
  fields("Use", base);
  fields("Color", ink);
  changes.Describe(fields);
  file.Read(node, fields);
  // Copies the default as it stands at this point, so a "default" entry changes only the styles
  // below it.
  if (!base) base = book.Default;
  book.Styles[name] = {name, changes.AppliedTo(base->Look), ink.value_or(base->Ink)};
}

void Load(StyleBook& book) {
  // Without the file the built-in default style remains.
  if (!ContentFiles::Exists(StylesPath)) return;
  const ArtFile file(StylesPath, "TextStyles");
  for (const pugi::xml_node node : file.Root().children()) {
    const std::string_view kind = node.name();
    if (kind != "Style" && kind != "Font") file.Fail(node, "expected <Style> or <Font>");
    (kind == "Style" ? ReadStyle : ReadFont)(file, node, book);
  }
}

StyleBook& Book() {
  StyleBook& book = Global<StyleBook>();
  // Marked as loaded beforehand, because reading a style comes back here through TextStyles::Get
  // and would otherwise load again without end. It also means that a failed load is not repeated.
  if (!std::exchange(book.IsLoaded, true)) Guarded([&] { Load(book); });
  return book;
}

const ContentCheck CheckStyles{"text styles", [](ContentReport& report) { report.Check(StylesPath, Book); }};

}  // namespace

void TextStyleChanges::Describe(Fields& f) {
  f("Font", Typeface);
  f("Size", Size);
  f("MinScale", MinScale);
  f("Wrap", Wrap);
  f("Align", Align);
  f("VerticalAlign", VerticalAlign);
  f("LineSpacing", LineSpacing);
  f("LetterSpacing", LetterSpacing);
  f("Outline", Outline);
  f("OutlineColor", OutlineColor);
  f("Shadow", Shadow);
  f("ShadowColor", ShadowColor);
}

TextStyle TextStyleChanges::AppliedTo(const TextStyle& base) const {
  // A new size takes the outline and the shadow along, unless they are given too.
  const float size = Size.value_or(base.Size);
  // From size 40 to 60 the growth is 1.5, so an inherited outline of 2 becomes 3. Letter spacing
  // grows too, while LineSpacing is already a multiple of the size. A base size of 0 gives no
  // ratio, and its lengths are kept.
  const float growth = base.Size > 0 ? size / base.Size : 1;
  // Null means "not given" here, so it cannot take back a font that the base names.
  return {.Typeface = Typeface ? Typeface : base.Typeface,
          .Size = size,
          .MinScale = MinScale.value_or(base.MinScale),
          .Wrap = Wrap.value_or(base.Wrap),
          .Align = Align.value_or(base.Align),
          .VerticalAlign = VerticalAlign.value_or(base.VerticalAlign),
          .LineSpacing = LineSpacing.value_or(base.LineSpacing),
          .LetterSpacing = LetterSpacing.value_or(base.LetterSpacing * growth),
          .Outline = Outline.value_or(base.Outline * growth),
          .OutlineColor = OutlineColor.value_or(base.OutlineColor),
          .Shadow = Shadow.value_or(base.Shadow * growth),
          .ShadowColor = ShadowColor.value_or(base.ShadowColor)};
}

const NamedTextStyle& TextStyles::Default() { return *Book().Default; }

const NamedTextStyle& TextStyles::Get(std::string_view name) {
  const auto found = Book().Styles.find(name);
  if (found == Book().Styles.end()) throw FormatException(Format("there is no text style \"{0}\"", name));
  return found->second;
}

// An unknown name gives null instead of an exception, so callers have to test the result.
Font* TextStyles::FindFont(std::string_view name) {
  const auto found = Book().Fonts.find(name);
  return found == Book().Fonts.end() ? nullptr : &found->second;
}

void ReadField(const NamedTextStyle*& value, std::string_view text, FieldContext&) {
  // Empty text stands for no choice, which ReadStyle turns into the default; WriteField writes
  // null back as empty text.
  value = text.empty() ? nullptr : &TextStyles::Get(text);
}

std::string WriteField(const NamedTextStyle* const& value, FieldContext&) { return value ? value->Name : ""; }
