/*
 * Finds fonts by name, opens their faces on first use and caches glyphs, kerning and rasters. A
 * character goes through `FindGlyph` to a glyph that names its owner, and kerning and rendering
 * then use the owner's face, not that of the font that was asked. One global library holds the
 * faces, the built-in and added fonts and the revision, which `Add` and `SetFallbacks` raise.
 */
#include "engine/render/font.h"

#include <memory>

#include "base/exception.h"
#include "base/format.h"
#include "base/singleton.h"
#include "engine/content/content_files.h"
#include "engine/render/raster_cache.h"
#include "engine/render/text_style.h"

namespace {

constexpr const char* EmojiFile = "NotoColorEmoji.ttf";

struct FontLibrary {
  FontFace* Open(const std::string& fileName) {
    // A null face is kept as well, so a file that did not open is not tried again.
    const auto [found, isNew] = Faces.try_emplace(fileName);
    if (isNew) found->second = FontFace::Open(fileName);
    return found->second.get();
  }

  std::map<std::string, std::unique_ptr<FontFace>> Faces;
  /// Those that came while the game ran, such as with a language.
  std::map<std::string, Font, std::less<>> Added;
  Font Bold{"Bold", "Quicksand-Bold.ttf"};
  Font Medium{"Medium", "Quicksand-Medium.ttf"};
  Font World{"World", "wqy-microhei.ttc"};
  uint32_t Revision = 0;
};

FontLibrary& Library() { return Global<FontLibrary>(); }

}  // namespace

Font::Font(std::string name, std::string fileName)
    : _name(std::move(name)), _fileName(std::move(fileName)), _source(RasterKey::NewSource()) {}

Font& Font::Default() { return Library().Bold; }
uint32_t Font::Revision() { return Library().Revision; }

Font* Font::Find(std::string_view name) {
  // Built-in names win over those of the text styles, and these over added ones.
  for (Font* font : {&Library().Bold, &Library().Medium, &Library().World}) {
    if (font->_name == name) return font;
  }
  if (Font* styled = TextStyles::FindFont(name)) return styled;
  const auto added = Library().Added.find(name);
  return added == Library().Added.end() ? nullptr : &added->second;
}

Font& Font::Add(std::string name, std::string_view file) {
  // A known name returns before the file is read, so a bad file goes unnoticed here.
  if (Font* known = Find(name)) return *known;
  FontLibrary& library = Library();
  // Content paths have folders and installed fonts do not, so a face is never mistaken for the other kind.
  const std::string key(file);
  // The face has to be stored under the content path before the font is used: `Face` looks there
  // first, and would otherwise try to open the path as an installed font.
  if (!library.Faces.contains(key)) {
    std::unique_ptr<FontFace> face = FontFace::Read(ContentFiles::Read(file));
    if (!face) throw ContentError(key, 0, "the file is not a font");
    library.Faces.emplace(key, std::move(face));
  }
  // Map nodes never move, so the reference stays valid as more fonts are added.
  Font& font = library.Added.try_emplace(name, name, key).first->second;
  ++library.Revision;
  return font;
}

Bitmap Font::RenderEmoji(const std::string& emoji) {
  const FontFace* face = Library().Open(EmojiFile);
  if (!face) throw IOException(Format("The font {0} is not installed; ./play installs it", EmojiFile));
  return face->RenderEmoji(emoji);
}

FontFace* Font::Face() { return _face ? _face : _face = Library().Open(_fileName); }

bool Font::Has(char32_t character) { return FindOwnGlyph(character) != nullptr; }

void Font::SetFallbacks(std::vector<Font*> fallbacks) {
  _fallbacks = std::move(fallbacks);
  // `FindGlyph` follows these pointers without a check.
  std::erase(_fallbacks, nullptr);
  ++Library().Revision;
}

void Font::SetBearing(char32_t character, Vector2 bearing) {
  // Only the difference is kept: if 0.10 is wanted and the face has 0.04, the shift is 0.06.
  if (Glyph* glyph = FindOwnGlyph(character)) glyph->Shift = bearing - Face()->Bearing(character);
}

// Misses are cached too, as glyphs without an owner. Rehashing leaves the elements in place, so
// pointers to glyphs stay valid.
Font::Glyph* Font::FindOwnGlyph(char32_t character) {
  const auto [found, isNew] = _glyphs.try_emplace(character);
  Glyph& glyph = found->second;
  if (isNew && Face() && Face()->Has(character)) glyph = {this, character, Face()->Advance(character)};
  return glyph.Owner ? &glyph : nullptr;
}

const Font::Glyph* Font::FindGlyph(char32_t character) {
  if (const Glyph* own = FindOwnGlyph(character)) return own;
  // Only a fallback's own glyphs count, not its fallbacks, so fonts that name each other cause no
  // endless search.
  for (Font* fallback : _fallbacks) {
    if (const Glyph* borrowed = fallback->FindOwnGlyph(character)) return borrowed;
  }
  return Library().World.FindOwnGlyph(character);
}

const Font::Glyph& Font::GlyphOf(char32_t character) {
  const Glyph* glyph = FindGlyph(character);
  if (!glyph && !(glyph = FindGlyph('?'))) {
    throw IOException(Format("The font {0} is not installed; ./play installs it", _fileName));
  }
  return *glyph;
}

float Font::Kerning(const Glyph& first, const Glyph& second) {
  // Beyond the European scripts pairs are countless, and none is kerned.
  constexpr char32_t LastKerned = 0x52F;
  if (first.Owner != second.Owner || std::max(first.Character, second.Character) > LastKerned) return 0;
  // The order of the pair matters: AV and VA are separate entries.
  const auto [found, isNew] = first.Owner->_kerning.try_emplace({first.Character, second.Character});
  if (isNew) found->second = first.Owner->Face()->Kerning(first.Character, second.Character);
  return found->second;
}

GlyphImage Font::Render(const Glyph& glyph, int size, int outline) {
  return glyph.Owner->Face()->Render(glyph.Character, size, outline);
}

const Raster& Font::RasterOf(const Glyph& glyph, int size, int outline, RasterCache& cache) {
  // The character fills the upper 32 bits, the size the next 16 and the outline the last 16, so an
  // outline must stay within 0 to 65535 or it would spill into the size. Using the owner's source
  // lets fonts with a common fallback share its rasters.
  const RasterKey key{glyph.Owner->_source,
                      uint64_t{glyph.Character} << 32 | static_cast<uint32_t>(size << 16 | outline)};
  if (const Raster* cached = cache.Find(key)) return *cached;
  const GlyphImage image = Render(glyph, size, outline);
  return cache.Add(key, image.Pixels, image.Left, image.Top);
}

void ReadField(Font*& value, std::string_view text, FieldContext&) {
  Font* font = Font::Find(text);
  if (!font && !text.empty()) throw FormatException(Format("there is no font \"{0}\"", text));
  value = font;
}

std::string WriteField(Font* const& value, FieldContext&) { return value ? value->Name() : ""; }
