/*
 * Turns colour text into a `Color` by way of one global table of names, filled the first time a
 * name is looked up. `Palette::TryParse` cuts the text into base, shade and opacity and sends the
 * base through `FindSwapped` to `Find`. A swap's replacement goes back through `TryParse` without
 * swaps, so it may carry a shade of its own.
 */
#include "engine/render/palette.h"

#include <map>

#include "base/color_names.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/math.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/render/art_file.h"

namespace {

constexpr const char* PalettePath = "art/palette.xml";

constexpr std::pair<const char*, const char*> PlainColors[] = {
    {"white", "#fff"}, {"black", "#000"},     {"clear", "#0000"},  {"red", "#f00"},
    {"green", "#0f0"}, {"blue", "#00f"},      {"yellow", "#ff0"},  {"orange", "#f80"},
    {"cyan", "#0ff"},  {"purple", "#a020f0"}, {"grey", "#808080"}, {"gray", "#808080"},
};

struct NamedColors {
  std::map<std::string, Color, std::less<>> ByName;
  bool IsLoaded = false;
};

void Load(NamedColors& colors) {
  // Set first: entries may be written in terms of earlier ones.
  colors.IsLoaded = true;
  // These go in before the file is read, so an entry of the same name replaces the plain one. The
  // dereference relies on each code in `PlainColors` being valid hex.
  for (const auto& [name, code] : PlainColors) colors.ByName[name] = *Color::TryParseHex(code);
  if (!ContentFiles::Exists(PalettePath)) return;

  const ArtFile file(PalettePath, "Palette");
  for (const pugi::xml_node node : file.Root().children()) {
    std::string name;
    Color color;
    Fields fields;
    fields("Name", name).Required();
    fields("Value", color).Required();
    file.Read(node, fields);
    // These characters already have a meaning in colour text: `TryParse` cuts at +, - and /, swaps
    // split at spaces and =, and # starts a hex code.
    if (name.find_first_of("+-/ #=") != std::string::npos) file.Fail(node, "a colour's name is letters, digits and _");
    colors.ByName[name] = color;
  }
}

std::optional<Color> Find(std::string_view name) {
  if (name.starts_with('#')) return Color::TryParseHex(name);
  NamedColors& colors = Global<NamedColors>();
  if (!colors.IsLoaded) Load(colors);
  const auto found = colors.ByName.find(name);
  return found == colors.ByName.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Color> FindSwapped(std::string_view name, const ColorSwaps& swaps) {
  // Exact matches in all pairs come before any prefix match. The replacement is parsed without
  // swaps, so "red=blue blue=red" exchanges the two instead of chaining them.
  for (const auto& [from, to] : swaps.Pairs) {
    if (Strings::EqualsIgnoreCase(name, from)) return Palette::TryParse(to);
  }
  for (const auto& [from, to] : swaps.Pairs) {
    if (!name.starts_with(from + '_')) continue;
    // With "green=red", "green_dark" is looked up as "red_dark". If that is no colour, later pairs
    // are tried, and in the end the name itself.
    if (const auto relative = Find(to + std::string(name.substr(from.size())))) return relative;
  }
  return Find(name);
}

const ColorNames Names{[](std::string_view text) { return Palette::TryParse(text); }};

const ContentCheck CheckPalette{
    "palette", [](ContentReport& report) { report.Check(PalettePath, [] { Load(Global<NamedColors>()); }); }};

}  // namespace

void ReadField(ColorSwaps& value, std::string_view text, FieldContext&) {
  ColorSwaps swaps;
  for (const std::string_view pair : Strings::Words(text)) {
    const std::vector<std::string> sides = Strings::Split(pair, '=');
    if (sides.size() != 2) throw FormatException(Format("\"{0}\" is not old=new", pair));
    // Called only for its exception on an unknown colour. `value` is assigned after the loop, so a
    // bad pair leaves it unchanged.
    for (const std::string& side : sides) Palette::Get(side);
    swaps.Pairs.emplace_back(sides[0], sides[1]);
  }
  value = std::move(swaps);
}

std::optional<Color> Palette::TryParse(std::string_view text, const ColorSwaps& swaps) {
  text = Strings::TrimView(text);
  const size_t slash = text.find('/');
  const std::string_view shaded = text.substr(0, slash);
  const size_t sign = shaded.find_first_of("+-");

  // For "red+50/0.5" the base is "red", the shade 50 and the opacity 0.5, which gives (1, 0.5,
  // 0.5) at alpha 0.5. The sign stays with the number, so its direction survives the parse.
  const auto base = FindSwapped(shaded.substr(0, sign), swaps);
  const auto shade = sign == shaded.npos ? 0.f : Strings::TryParseFloat(shaded.substr(sign));
  const auto opacity = slash == text.npos ? 1.f : Strings::TryParseFloat(text.substr(slash + 1));
  if (!base || !shade || !opacity) return std::nullopt;

  const Color color = Math::Lerp(*base, *shade > 0 ? Color::White() : Color::Black(), std::abs(*shade) / 100);
  // Alpha comes from the base and not from the mix, so shading never makes a colour more opaque:
  // "clear+50" stays invisible.
  return color.WithAlpha(base->a * Math::Clamp01(*opacity));
}

Color Palette::Get(std::string_view text) {
  if (const auto color = TryParse(text)) return *color;
  throw FormatException(Format("\"{0}\" is not a colour of the palette", text));
}
