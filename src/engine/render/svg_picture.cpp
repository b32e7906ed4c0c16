/*
 * Boils an SVG file down to a small checked drawing once, and renders that for each request. The
 * constructor reads the picture's measures, lets `Simplifier` copy the elements into `_drawing`,
 * and only then splits the dashes, since that step reads plain attributes and knows neither `use`
 * nor `style`. Colours stay as written until `Render`, which works on a copy of the drawing, so
 * that each request can bring its own swaps.
 */
#include "engine/render/svg_picture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <vector>

#include "base/format.h"
#include "base/strings.h"
#include "engine/render/art_file.h"
#include "engine/render/svg_dashes.h"

namespace {

using pugi::xml_attribute;
using pugi::xml_node;

constexpr std::string_view Shapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
constexpr std::string_view Gradients[] = {"linearGradient", "radialGradient"};
constexpr std::string_view Undrawn[] = {"defs", "title", "desc", "metadata"};
constexpr std::string_view Unsupported[] = {"clip-path", "mask", "filter", "marker-start", "marker-end", "class"};
/// What places each kind of gradient, with the defaults. The rasteriser keeps both kinds' in the same variables.
using GradientLength = std::pair<const char*, float>;
constexpr GradientLength LinearLengths[] = {{"x1", 0}, {"y1", 0}, {"x2", 1}, {"y2", 0}};
constexpr GradientLength RadialLengths[] = {{"cx", 0.5f}, {"cy", 0.5f}, {"r", 0.5f}};
// What a copy doesn't take over unless it is a shape, for which `x` or `width` is geometry. A
// `use` becomes a group with its `x` and `y` in the transform, and its link has been followed by
// then.
constexpr std::string_view NotInherited[] = {"id", "href", "xlink:href", "width", "height", "viewBox", "x", "y"};

/// Each attribute that holds a colour, with the one that holds its opacity.
constexpr std::pair<const char*, const char*> Paints[] = {
    {"fill", "fill-opacity"}, {"stroke", "stroke-opacity"}, {"stop-color", "stop-opacity"}};

template <size_t N>
bool IsOneOf(std::string_view name, const std::string_view (&names)[N]) {
  return std::ranges::find(names, name) != std::end(names);
}

// Overwrites an attribute that is there already, so that none appears twice on a node.
void Set(xml_node node, const std::string& name, const std::string& value) {
  xml_attribute attribute = node.attribute(name.c_str());
  (attribute ? attribute : node.append_attribute(name.c_str())).set_value(value.c_str());
}

std::string MatrixText(const Affine& m) {
  return Format("matrix({0:F6} {1:F6} {2:F6} {3:F6} {4:F6} {5:F6})", m.xAxis.x, m.xAxis.y, m.yAxis.x, m.yAxis.y,
                m.origin.x, m.origin.y);
}

// Whether the paint has to be a colour of the palette. The other forms are left as they are.
bool IsPlainColor(std::string_view paint) {
  return !paint.empty() && paint != "none" && !paint.starts_with("url(") && !paint.starts_with("rgb(");
}

/// The box of the shapes for which it is easy to tell.
std::optional<Rect> BoxOf(xml_node shape) {
  const auto number = [&](const char* name) { return shape.attribute(name).as_float(); };
  const std::string_view kind = shape.name();
  const Vector2 centre(number("cx"), number("cy"));
  if (kind == "rect") return Rect{number("x"), number("y"), number("width"), number("height")};
  if (kind == "circle") return Rect::FromCenter(centre, Vector2(number("r"), number("r")) * 2);
  if (kind == "ellipse") return Rect::FromCenter(centre, Vector2(number("rx"), number("ry")) * 2);
  return std::nullopt;
}

/// Copies a file's drawing into the plain form: no `use`, no `style`, and a gradient of its own for each paint.
class Simplifier {
 public:
  // Does all its work here and leaves the result in `output`. The root's own attributes go onto
  // that group, so a `fill` on the `<svg>` still reaches the shapes inside.
  Simplifier(const ArtFile& file, xml_node output) : _file(file), _defs(output.append_child("defs")) {
    for (const pugi::xpath_node found : file.Root().select_nodes("//*[@id]")) {
      if (!_byId.emplace(found.node().attribute("id").value(), found.node()).second) {
        file.Fail(found.node(), "this id is used twice");
      }
    }
    CopyAttributes(file.Root(), output);
    ResolveGradients(file.Root(), output);
    CopyChildren(file.Root(), output, 0);
  }

 private:
  static constexpr int DeepestNesting = 40;
  static constexpr int MostElements = 50000;

  void CopyChildren(xml_node source, xml_node parent, int depth) {
    for (const xml_node child : source.children()) {
      if (child.type() == pugi::node_element) Copy(child, parent, depth + 1);
    }
  }

  void Copy(xml_node source, xml_node parent, int depth) {
    const std::string_view kind = source.name();
    if (IsOneOf(kind, Undrawn) || IsOneOf(kind, Gradients)) return;
    // The depth stops a `use` that contains itself. The count stops files that stay shallow but
    // multiply: with two uses at each of 20 levels there would be a million copies.
    if (depth > DeepestNesting || ++_count > MostElements) _file.Fail(source, "nested too deeply, or it uses itself");
    const bool isShape = IsOneOf(kind, Shapes);
    if (!isShape && kind != "g" && kind != "use") _file.Fail(source, Format("<{0}> cannot be drawn", kind));

    xml_node copy = parent.append_child(isShape ? source.name() : "g");
    CopyAttributes(source, copy);
    ResolveGradients(source, copy);
    if (kind == "use") {
      const Vector2 at(source.attribute("x").as_float(), source.attribute("y").as_float());
      // The shift by `x` and `y` stands last in the list, so it applies first and the element's
      // own transform then acts on the shifted shape.
      Set(copy, "transform", Format("{0} {1}", source.attribute("transform").value(), MatrixText({.origin = at})));
      // The target goes inside the group, where it inherits the paints of the `use` as it would in
      // the original place.
      Copy(Target(source, LinkOf(source)), copy, depth + 1);
    } else if (!isShape) {
      CopyChildren(source, copy, depth);
    }
  }

  void CopyAttributes(xml_node source, xml_node copy) {
    const bool isShape = IsOneOf(source.name(), Shapes);
    for (const xml_attribute attribute : source.attributes()) {
      const std::string_view name = attribute.name();
      if (name != "style" && (isShape || !IsOneOf(name, NotInherited))) Set(copy, attribute.name(), attribute.value());
    }
    // Comes after the attributes because `style` outranks them: `fill="red" style="fill:blue"`
    // ends up blue. A rule that isn't one name and one value, like the empty rest after a last
    // semicolon, is passed over.
    for (const std::string_view rule : Strings::SplitViews(source.attribute("style").value(), ';')) {
      const std::vector<std::string_view> sides = Strings::SplitViews(rule, ':');
      if (sides.size() == 2) Set(copy, Strings::Trim(sides[0]), Strings::Trim(sides[1]));
    }
    // Looks at the copy and not the source, so that properties that came in through `style` are
    // caught as well.
    for (const xml_attribute attribute : copy.attributes()) {
      if (IsOneOf(attribute.name(), Unsupported)) _file.Fail(source, Format("{0} cannot be drawn", attribute.name()));
    }
    for (const auto& [paint, opacity] : Paints) {
      const std::string_view value = copy.attribute(paint).value();
      if (IsPlainColor(value) && !Palette::TryParse(value)) {
        _file.Fail(source, Format("{0}=\"{1}\" is not a colour of the palette", paint, value));
      }
    }
  }

  void ResolveGradients(xml_node source, xml_node copy) {
    for (const char* paint : {"fill", "stroke"}) {
      const std::string_view value = copy.attribute(paint).value();
      if (!value.starts_with("url(")) continue;
      // Cuts a value like `url('#sky')` down to `#sky`.
      const xml_node gradient = Target(source, Strings::TrimView(value.substr(4), " '\")"));
      if (!IsOneOf(gradient.name(), Gradients)) _file.Fail(source, Format("{0} is not a gradient", value));
      // Each paint gets its own copy of the gradient, because `FitToBox` writes the box of this
      // one shape into it.
      Set(copy, paint, Format("url(#{0})", CopyGradient(gradient, BoxOf(source))));
    }
  }

  std::string CopyGradient(xml_node source, std::optional<Rect> box) {
    xml_node copy = _defs.append_child(source.name());
    CopyAttributes(source, copy);
    // Shares its counter with the elements. As that only grows, no two gradients get the same id.
    const std::string id = Format("paint{0}", ++_count);
    Set(copy, "id", id);

    // A gradient without stops borrows those of the one it links to. The link is followed one step
    // only.
    const xml_node stops = source.child("stop") || LinkOf(source).empty() ? source : Target(source, LinkOf(source));
    if (!stops.child("stop")) _file.Fail(source, "a gradient needs stops");
    for (const xml_node stop : stops.children("stop")) CopyAttributes(stop, copy.append_child("stop"));

    if (std::string_view(copy.attribute("gradientUnits").value()) != "userSpaceOnUse") FitToBox(copy, box);
    return id;
  }

  /// The rasteriser takes fractions of the box for pixels, and never stretches a gradient with its box.
  static void FitToBox(xml_node gradient, std::optional<Rect> box) {
    const bool isRadial = gradient.name() == Gradients[1];
    // `fraction` is a copy that starts as the default and is replaced if the attribute is given;
    // "0.25" and "25%" both become 0.25. Every length is written out, so nothing remains of the
    // gradient that the rasteriser read before.
    for (auto [name, fraction] : isRadial ? std::span<const GradientLength>(RadialLengths) : LinearLengths) {
      if (const xml_attribute given = gradient.attribute(name)) {
        fraction = given.as_float() / (std::string_view(given.value()).ends_with('%') ? 100 : 1);
      }
      Set(gradient, name, Format(box ? "{0:F4}" : "{0:F4}%", fraction * 100));
    }
    // Without a box the lengths stay percentages, and the gradient's units and transform are left
    // alone.
    if (!box) return;
    const Affine stretch{{box->width / 100, 0}, {0, box->height / 100}, box->Min()};
    const std::string own = gradient.attribute("gradientTransform").value();
    Set(gradient, "gradientUnits", "userSpaceOnUse");
    // Read from the right: `scale(0.01)` brings the lengths back to fractions, the gradient's own
    // transform acts on those as it expects, and the rest spreads the result over the box. For a
    // box 200 wide at x = 30, the end x2 = 100 becomes 1, then 100, then 230, the right edge.
    Set(gradient, "gradientTransform", MatrixText(stretch) + " scale(100) " + own + " scale(0.01)");
  }

  static std::string_view LinkOf(xml_node node) {
    return node.attribute("href") ? node.attribute("href").value() : node.attribute("xlink:href").value();
  }

  xml_node Target(xml_node from, std::string_view link) const {
    const auto found = link.starts_with('#') ? _byId.find(link.substr(1)) : _byId.end();
    if (found == _byId.end()) _file.Fail(from, Format("\"{0}\" names nothing in this file", link));
    return found->second;
  }

  const ArtFile& _file;
  xml_node _defs;
  // The keys are views into the file's own text, so the map must not outlive the file.
  std::map<std::string_view, xml_node> _byId;
  int _count = 0;
};

/// Writes colours as the six digits that the rasteriser reads, and multiplies opacity down the groups, which it
/// doesn't.
void ResolveColors(xml_node node, const ColorSwaps& swaps, float groupOpacity) {
  for (const auto& [paint, opacity] : Paints) {
    const std::string_view value = node.attribute(paint).value();
    const std::optional<Color> color = IsPlainColor(value) ? Palette::TryParse(value, swaps) : std::nullopt;
    if (!color) continue;
    Set(node, paint, ToText(*color).substr(0, 7));
    // Only six digits were written above, so the colour's alpha moves into the opacity and
    // multiplies what is there: an alpha of 0.5 with `fill-opacity` 0.5 gives 0.25.
    if (color->a < 1) Set(node, opacity, Format("{0:F4}", color->a * node.attribute(opacity).as_float(1)));
  }
  if (const xml_attribute own = node.attribute("opacity")) {
    // A shape at 0.5 in a group at 0.5 is written as 0.25. Nodes without an opacity of their own
    // get none written.
    groupOpacity *= own.as_float(1);
    Set(node, "opacity", Format("{0:F4}", groupOpacity));
  }
  for (const xml_node child : node.children()) ResolveColors(child, swaps, groupOpacity);
}

}  // namespace

SvgPicture::SvgPicture(const std::string& path) {
  const ArtFile file(path, "svg");
  const xml_node root = file.Root();
  // Stands in for a missing `viewBox`. `Size` is taken before the real one is read, so it keeps
  // the width and height of the file and falls back on the box only where they give no size.
  _viewBox = {0, 0, root.attribute("width").as_float(), root.attribute("height").as_float()};
  Size = _viewBox.Size();
  file.Read(root, "viewBox", FieldRefOf(_viewBox));
  if (Size.x <= 0 || Size.y <= 0) Size = _viewBox.Size();
  if (_viewBox.IsEmpty()) file.Fail(root, "<svg> needs a viewBox, or a width and a height");

  file.Read(root, "data-border", FieldRefOf(Border));
  file.Read(root, "data-pivot", FieldRefOf(Pivot));
  file.Read(root, "data-ppu", FieldRefOf(PixelsPerUnit));
  if (PixelsPerUnit <= 0) file.Fail(root, "data-ppu must be positive");
  if (Border.Left + Border.Right > Size.x || Border.Bottom + Border.Top > Size.y) {
    file.Fail(root, "data-border is larger than the picture");
  }
  // A temporary that is gone after this line, while `file`, to which it refers, is still alive.
  Simplifier(file, _drawing.append_child("g"));
  SplitDashes(_drawing.first_child());
}

Bitmap SvgPicture::Render(const PictureRequest& request) const {
  pugi::xml_document document;
  xml_node root = document.append_child("svg");
  root.append_attribute("width") = request.Width;
  root.append_attribute("height") = request.Height;

  // Moves the centre of the view box to the origin and turns y upwards. With a size of 48 and a
  // box of 24 the scale is (2, -2), and the box's corner (0, 0) lands at (-24, 24), the upper
  // left.
  const Vector2 scale(Size.x / _viewBox.width, -Size.y / _viewBox.height);
  const Affine toArt{{scale.x, 0}, {0, scale.y}, -_viewBox.Center() * scale};
  xml_node placed = root.append_child("g");
  Set(placed, "transform", MatrixText(request.ToPixels * toArt));
  ResolveColors(placed.append_copy(_drawing.first_child()), request.Swaps, 1);

  std::ostringstream text;
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  Bitmap bitmap = Bitmap::FromSvg(text.str());
  // When the rasteriser yields nothing, the caller still gets a bitmap of the size it asked for.
  return bitmap.IsEmpty() ? Bitmap(request.Width, request.Height) : bitmap;
}
