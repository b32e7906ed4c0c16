/*
 * Turns markup into a flat list of characters, each carrying its own glyph or picture, ink, scale
 * and boldness. `Parser` eats the text from the front, trying a tag first, then an emoji, then a
 * single plain character. Tags change the three stacks or add a character, and `Add` copies the
 * tops of the stacks into each character, so a tag affects only what follows it.
 */
#include "engine/render/rich_text.h"

#include <algorithm>
#include <string>

#include "base/console.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/render/palette.h"
#include "engine/render/sprite_atlas.h"

namespace {

constexpr char32_t Joiner = 0x200D;
constexpr char32_t ShowAsEmoji = 0xFE0F;
constexpr char32_t FirstPictograph = 0x1F000;

bool IsSkinTone(char32_t code) { return code >= 0x1F3FB && code <= 0x1F3FF; }
bool IsFlagLetter(char32_t code) { return code >= 0x1F1E6 && code <= 0x1F1FF; }
bool IsInvisible(char32_t code) {
  return (code < ' ' && code != '\n') || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0xFE00 && code <= ShowAsEmoji) || code == 0xFEFF;
}

// `text` is a copy of the view, so the caller's position does not move. Zero stands for the end of
// the text.
char32_t Peek(std::string_view text) { return text.empty() ? 0 : Strings::PopCodePoint(text); }

/// The first character of `text` with all that would make one emoji with it.
std::string_view EmojiAtStart(std::string_view text) {
  std::string_view rest = text;
  // Two flag letters make one flag; a third starts the next. The first character is consumed
  // whatever it is, so `text` must not be empty.
  if (IsFlagLetter(Strings::PopCodePoint(rest)) && IsFlagLetter(Peek(rest))) Strings::PopCodePoint(rest);
  for (char32_t next; next = Peek(rest), next == ShowAsEmoji || next == Joiner || next == 0x20E3 || IsSkinTone(next);) {
    Strings::PopCodePoint(rest);
    // A joiner also takes the character after it, and the loop then goes on with that one's own
    // modifiers.
    if (next == Joiner && !rest.empty()) Strings::PopCodePoint(rest);
  }
  return text.substr(0, text.size() - rest.size());
}

std::string_view Unquoted(std::string_view text) { return Strings::TrimView(text, " \"'"); }

/// A few levels of one kind of tag. Deeper ones overwrite the last, which keeps parsing free of allocations.
template <class T>
class TagStack {
 public:
  explicit TagStack(T base) { _values[0] = base; }
  const T& Top() const { return _values[std::min(_depth, Levels - 1)]; }
  // The depth keeps counting past the last slot, so closing tags still pair up with opening ones
  // after nesting too deep. Slot 0 holds the base value, and `Pop` never goes below it.
  void Push(T value) { _values[std::min(++_depth, Levels - 1)] = value; }
  void Pop() { _depth = std::max(0, _depth - 1); }

 private:
  static constexpr int Levels = 8;
  T _values[Levels] = {};
  int _depth = 0;
};

class Parser {
 public:
  Parser(const RichTextSource& source, std::vector<TextCharacter>& characters)
      : _source(source), _characters(characters), _rest(source.Markup) {}

  void Run() {
    while (!_rest.empty()) {
      // Each turn consumes at least one character, so the loop ends. A '<' that opens no valid tag
      // comes out as plain text.
      if (!TakeTag() && !TakeEmoji()) Add(Strings::PopCodePoint(_rest));
    }
  }

 private:
  bool TakeTag() {
    if (!_source.HasTags || !_rest.starts_with('<')) return false;
    const size_t end = _rest.find_first_of("<>", 1);
    // Another '<' before the '>' means that the first one was no tag, as in "a < b <b>". `_rest`
    // moves on only after `Apply` accepts the tag, so a refused one is shown as written.
    if (end == _rest.npos || _rest[end] != '>' || !Apply(_rest.substr(1, end - 1))) return false;
    _rest.remove_prefix(end + 1);
    return true;
  }

  bool Apply(std::string_view tag) {
    const size_t split = std::min(tag.find_first_of("= "), tag.size());
    const std::string_view name = tag.substr(0, split);
    // For "color=#f00" the name is "color" and the value "#f00". With no separator the start is
    // held to the end of the tag and the value is empty.
    const std::string_view value = Unquoted(tag.substr(std::min(split + 1, tag.size())));
    if (name == "color") return PushColor(value);
    if (name == "size") return PushSize(value);
    // Counts as a tag even when no picture is found, so the markup never shows. The separator is
    // passed on, since `AddSprite` looks for " name=" with its space.
    if (name == "sprite") return AddSprite(tag.substr(split)), true;
    if (tag == "b") return _bold.Push(true), true;
    if (tag == "br") return Add('\n'), true;
    if (tag == "/color") return _ink.Pop(), true;
    if (tag == "/size") return _scale.Pop(), true;
    if (tag == "/b") return _bold.Pop(), true;
    return false;
  }

  bool PushColor(std::string_view value) {
    const std::optional<Color> color = Palette::TryParse(value);
    if (color) _ink.Push(color);
    return color.has_value();
  }

  bool PushSize(std::string_view value) {
    const bool isShare = value.ends_with('%');
    const bool isChange = value.starts_with('+') || value.starts_with('-');
    const std::optional<float> number = Strings::TryParseFloat(value.substr(0, value.size() - isShare));
    if (!number || !std::isfinite(*number) || _source.Size <= 0) return false;
    // Scales are relative to the source's size, not to the enclosing tag. At size 40, "20" gives
    // 0.5, "50%" gives 0.5, "+20%" gives 1.2 and "-10" gives 0.75.
    _scale.Push(std::clamp(*number / (isShare ? 100 : _source.Size) + (isChange ? 1 : 0), 0.05f, 20.f));
    return true;
  }

  /// The arguments are `=3`, `=icons/coin`, ` name="icons/coin"` or `="Atlas" name="coin"`.
  void AddSprite(std::string_view arguments) {
    constexpr std::string_view NameMark = " name=";
    // In `="Atlas" name="coin"` the part before the mark is "Atlas" and the part after it "coin".
    // In ` name="icons/coin"` the first part is empty, so the name alone is looked up.
    const size_t split = std::min(arguments.find(NameMark), arguments.size());
    const std::string_view first = Strings::TrimView(arguments.substr(0, split), "= \"'");
    const std::string_view name = Unquoted(arguments.substr(std::min(split + NameMark.size(), arguments.size())));

    Sprite sprite;
    // A number is always an index into the source's sprites. One out of range leaves `sprite`
    // empty and ends in the warning.
    if (const std::optional<int> index = Strings::TryParseInt(first)) {
      if (*index >= 0 && *index < std::ssize(_source.Sprites)) sprite = _source.Sprites[*index];
    } else if (first.empty() || name.empty()) {
      sprite = Sprite::Find(first.empty() ? name : first);
    } else {
      sprite = SpriteAtlas::Find(first).GetSprite(name);
    }
    if (sprite) return Add(TextCharacter::SpriteCode, std::move(sprite));
    Console::Warning(Format("No picture for <sprite{0}>", arguments));
  }

  bool TakeEmoji() {
    const char32_t code = Peek(_rest);
    if (code < 0x80 || IsInvisible(code)) return false;
    const std::string_view emoji = EmojiAtStart(_rest);
    // Characters below the pictographs may be text or emoji. U+2764 alone uses the font's glyph if
    // there is one, but followed by U+FE0F it counts two code points and is tried as a picture
    // first.
    const bool looksLikeOne = code >= FirstPictograph || Strings::CountCodePoints(emoji) > 1;
    if (!looksLikeOne && _source.Typeface->FindGlyph(code)) return false;
    Sprite sprite = Sprite::FromEmoji(emoji);
    // Without a picture nothing has been consumed, so `Run` adds the first code point as an
    // ordinary character.
    if (!sprite) return false;
    Add(code, std::move(sprite));
    _rest.remove_prefix(emoji.size());
    return true;
  }

  void Add(char32_t code, Sprite picture = {}) {
    // Must come before the next check, which would drop a tab as a control character.
    if (code == '\t') code = ' ';
    if (IsInvisible(code)) return;
    // Null for pictures and line breaks, so whoever reads the list must test for those before
    // using the glyph.
    const Font::Glyph* glyph = picture || code == '\n' ? nullptr : &_source.Typeface->GlyphOf(code);
    _characters.push_back({code, glyph, std::move(picture), _ink.Top(), _scale.Top(), _bold.Top()});
  }

  const RichTextSource& _source;
  std::vector<TextCharacter>& _characters;
  std::string_view _rest;
  // Empty means that no colour tag is open, which differs from a tag that asks for white.
  TagStack<std::optional<Color>> _ink{std::nullopt};
  TagStack<float> _scale{1};
  TagStack<bool> _bold{false};
};

}  // namespace

void ParseRichText(const RichTextSource& source, std::vector<TextCharacter>& characters) {
  // Earlier contents are dropped but the vector's capacity stays, so one vector can be reused for
  // many texts.
  characters.clear();
  Parser(source, characters).Run();
}
