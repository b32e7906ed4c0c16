/*
 * Replaces the dashed strokes of an SVG drawing by paths in which each dash is a run of straight
 * lines. `Split` walks the groups and carries the dash settings down; for a shape with a pattern,
 * `OutlineOf` flattens the outline into points, and `DashesOf` walks along them and cuts where
 * dash and gap change. The curve helpers share one convention: the start of a curve is already the
 * last point in the list, and they add only what follows it.
 */
#include "engine/render/svg_dashes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/geometry.h"
#include "base/math.h"

namespace {

using pugi::xml_attribute;
using pugi::xml_node;

/// How far, in art units, a curve may stray from the straight steps that stand for it: a tenth of a pixel even where
/// a small picture is rasterised ten times its size.
constexpr float Flatness = 0.01f;
constexpr int MostCurveSteps = 4096;
constexpr std::string_view Shapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
// What describes an outline. The path of the dashes starts as a copy of its shape and has to lose
// all of these, as its own `d` takes their place.
constexpr const char* Geometry[] = {"d",  "x", "y",  "width", "height", "rx", "ry",     "cx",
                                    "cy", "r", "x1", "y1",    "x2",     "y2", "points", "pathLength"};

// A run of points joined by straight lines. A closed one does not repeat its first point at the
// end; `DashesOf` adds the closing side itself.
struct Subpath {
  std::vector<Vector2> Points;
  bool IsClosed = false;
};

// At least one step, so that even a curve without any bend still adds its end point.
int StepsOf(float steps) { return std::clamp(static_cast<int>(std::ceil(steps)), 1, MostCurveSteps); }

void AddCubic(std::vector<Vector2>& points, Vector2 control1, Vector2 control2, Vector2 end) {
  const Vector2 start = points.back();
  // The bound on how far a cubic bends between evenly spaced steps.
  const float bend = std::max((start - control1 * 2 + control2).Length(), (control1 - control2 * 2 + end).Length());
  // With n even steps a cubic strays from its chords by at most 0.75 * bend / n², solved here for
  // n. A bend of 4 gives the root of 300, about 17.3, so 18 steps.
  const int steps = StepsOf(std::sqrt(0.75f * bend / Flatness));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps, s = 1 - t;
    points.push_back(start * (s * s * s) + control1 * (3 * s * s * t) + control2 * (3 * s * t * t) + end * (t * t * t));
  }
}

void AddQuadratic(std::vector<Vector2>& points, Vector2 control, Vector2 end) {
  const Vector2 start = points.back();
  // The same curve written as a cubic: each control point lies two thirds of the way from an end
  // to the quadratic's only one.
  AddCubic(points, start + (control - start) * (2.f / 3), end + (control - end) * (2.f / 3), end);
}

/// From the angle `from` to `from + sweep` (radians, towards y down) of an ellipse turned by `turn`.
void AddEllipseArc(std::vector<Vector2>& points, Vector2 centre, Vector2 radii, float turn, float from, float sweep) {
  const float cosTurn = std::cos(turn), sinTurn = std::sin(turn);
  const float radius = std::max(radii.x, radii.y);
  // A chord over the angle a strays from a circle by radius * (1 - cos(a / 2)), so the widest step
  // allowed is 2 * acos(1 - Flatness / radius). For radius 2 that is about 0.2 radians, or 32
  // steps for a full turn. The larger radius decides for the whole ellipse, and the `max` keeps
  // `acos` within its range when the radius is smaller than `Flatness`.
  const int steps = StepsOf(std::abs(sweep) / (2 * std::acos(std::max(0.f, 1 - Flatness / radius))));
  for (int i = 1; i <= steps; ++i) {
    const float angle = from + sweep * static_cast<float>(i) / steps;
    const Vector2 at(radii.x * std::cos(angle), radii.y * std::sin(angle));
    points.push_back(centre + Vector2(cosTurn * at.x - sinTurn * at.y, sinTurn * at.x + cosTurn * at.y));
  }
}

/// The arc of a path, given by its ends, as the SVG standard turns it into a centre and angles.
void AddArc(std::vector<Vector2>& points, Vector2 radii, float degrees, bool isLarge, bool isClockwise, Vector2 end) {
  const Vector2 start = points.back();
  radii = {std::abs(radii.x), std::abs(radii.y)};
  // These two cases must leave before the divisions below: equal ends draw nothing, and a radius
  // of zero makes the arc a straight line.
  if (start == end) return;
  if (radii.x == 0 || radii.y == 0) return points.push_back(end);

  const float turn = degrees * Math::DegreesToRadians, cosTurn = std::cos(turn), sinTurn = std::sin(turn);
  const Vector2 half = (start - end) / 2;
  // Half the way from end to start, turned back into the ellipse's own axes. From here to `c` the
  // middle between the two ends is the origin, so the start is `p` and the end is `-p`.
  const Vector2 p(cosTurn * half.x + sinTurn * half.y, -sinTurn * half.x + cosTurn * half.y);
  const float reach = p.x * p.x / (radii.x * radii.x) + p.y * p.y / (radii.y * radii.y);
  // An ellipse too small to touch both ends grows until it just does. Radii of 1 with ends 4 apart
  // give a reach of 4, so both radii double to 2.
  if (reach > 1) radii *= std::sqrt(reach);

  const float rx2 = radii.x * radii.x, ry2 = radii.y * radii.y;
  const float across = rx2 * p.y * p.y + ry2 * p.x * p.x;
  // Two ellipses of this size pass through both ends, and the flags choose between their centres
  // by the sign. For an ellipse that has just been enlarged the difference is zero but for
  // rounding, so the `max` keeps a tiny negative number away from the root.
  const float root = std::sqrt(std::max(0.f, (rx2 * ry2 - across) / across)) * (isLarge == isClockwise ? -1 : 1);
  const Vector2 c(root * radii.x * p.y / radii.y, -root * radii.y * p.x / radii.x);
  const Vector2 centre = Vector2(cosTurn * c.x - sinTurn * c.y, sinTurn * c.x + cosTurn * c.y) + (start + end) / 2;

  const auto angleOf = [](Vector2 from, Vector2 to) { return std::atan2(from.Cross(to), from.Dot(to)); };
  // The directions from the centre to start and end, with the radii divided out so that they can
  // be measured as angles on a circle.
  const Vector2 u = (p - c) / radii, v = (-p - c) / radii;
  float sweep = angleOf(u, v);
  // `atan2` gives the shorter way round, between minus and plus half a turn. Where that goes
  // against the wanted direction, a full turn is added or taken: a quarter turn back becomes three
  // quarters clockwise.
  if (!isClockwise && sweep > 0) sweep -= 2 * Math::Pi;
  if (isClockwise && sweep < 0) sweep += 2 * Math::Pi;
  AddEllipseArc(points, centre, radii, turn, angleOf({1, 0}, u), sweep);
  // The computed last point is off by rounding. The exact end replaces it, so that the next
  // segment starts where the path says.
  points.back() = end;
}

/// Reads path data the way the rasteriser does: up to the first fault, keeping what came before it.
class PathReader {
 public:
  // Keeps only a view, so the text must outlive the reader.
  explicit PathReader(std::string_view data) : _text(data) {}

  // Hands its subpaths over by moving them, so a reader is good for one call.
  std::vector<Subpath> Read() {
    char command = 0;
    // A command stays in force while more numbers follow, so "L1 0 2 0" draws two lines. Numbers
    // before any command end the reading.
    while (SkipSeparators()) {
      if (std::isalpha(static_cast<unsigned char>(_text[_at]))) {
        command = _text[_at++];
      } else if (command == 0) {
        break;
      }
      if (!Step(command)) break;
      // Pairs after a move are lines, and nothing but a command follows a close.
      if (command == 'M') command = 'L';
      if (command == 'm') command = 'l';
      if (command == 'Z' || command == 'z') command = 0;
    }
    return std::move(_paths);
  }

 private:
  bool SkipSeparators() {
    while (_at < _text.size() && (std::isspace(static_cast<unsigned char>(_text[_at])) || _text[_at] == ',')) ++_at;
    return _at < _text.size();
  }

  std::optional<float> Number() {
    SkipSeparators();
    // `from_chars` takes neither a leading plus nor leading space, so both are passed over here.
    // It stops where the number can't go on, which splits "10-5" into 10 and -5.
    if (_at < _text.size() && _text[_at] == '+') ++_at;
    float value = 0;
    const auto [end, error] = std::from_chars(_text.data() + _at, _text.data() + _text.size(), value);
    if (error != std::errc()) return std::nullopt;
    _at = end - _text.data();
    return value;
  }

  /// Arc flags may be written without anything between them.
  std::optional<bool> Flag() {
    SkipSeparators();
    // Exactly one character is taken, so that "0110" after the angle reads as the flags 0 and 1
    // and then the number 10.
    if (_at >= _text.size() || (_text[_at] != '0' && _text[_at] != '1')) return std::nullopt;
    return _text[_at++] == '1';
  }

  std::optional<Vector2> Point(bool isRelative) {
    // Declarators run from left to right, so x is read before y. Reading both as arguments of one
    // call would leave that order open.
    const std::optional<float> x = Number(), y = Number();
    if (!x || !y) return std::nullopt;
    // Relative points count from where the command began. `_current` may therefore move only after
    // all points of a curve have been read.
    return Vector2(*x, *y) + (isRelative ? _current : Vector2());
  }

  std::vector<Vector2>& Points() {
    // Drawing on after a close, without a move, opens a new subpath at `_current`, which the close
    // has set back to the start of the old one.
    if (_paths.empty() || _paths.back().IsClosed) _paths.push_back({{_current}, false});
    return _paths.back().Points;
  }

  // Carries out one command with one set of numbers, or returns false at a fault. Each branch
  // reads all its numbers before it adds any point, so a faulty command leaves nothing half drawn.
  bool Step(char command) {
    const bool isRelative = std::islower(static_cast<unsigned char>(command));
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    Vector2 control = _current;
    if (kind == 'Z') {
      if (!_paths.empty()) _paths.back().IsClosed = true;
      _current = _start;
      _lastKind = 0;
      return true;
    }
    if (kind == 'M') {
      const std::optional<Vector2> to = Point(isRelative);
      if (!to) return false;
      _current = _start = *to;
      // A move opens a subpath of a single point. If no line follows, `DashesOf` passes over it.
      _paths.push_back({{_current}, false});
    } else if (kind == 'L' || kind == 'H' || kind == 'V') {
      std::optional<Vector2> to;
      if (kind == 'L') {
        to = Point(isRelative);
      } else if (const std::optional<float> length = Number()) {
        const float base = kind == 'H' ? _current.x : _current.y;
        const float value = *length + (isRelative ? base : 0);
        to = kind == 'H' ? Vector2(value, _current.y) : Vector2(_current.x, value);
      }
      if (!to) return false;
      // `Points()` is evaluated before its argument, so a subpath opened here starts from the old
      // `_current` and not from the point being added.
      Points().push_back(_current = *to);
    } else if (kind == 'C' || kind == 'S') {
      const std::optional<Vector2> first = kind == 'C' ? Point(isRelative) : Mirrored('C');
      const std::optional<Vector2> second = Point(isRelative), to = Point(isRelative);
      if (!first || !second || !to) return false;
      AddCubic(Points(), *first, *second, *to);
      control = *second;
      _current = *to;
    } else if (kind == 'Q' || kind == 'T') {
      const std::optional<Vector2> through = kind == 'Q' ? Point(isRelative) : Mirrored('Q');
      const std::optional<Vector2> to = Point(isRelative);
      if (!through || !to) return false;
      AddQuadratic(Points(), *through, *to);
      // For a `T` this is the mirrored point itself, so that a chain of them goes on mirroring
      // from one to the next.
      control = *through;
      _current = *to;
    } else if (kind == 'A') {
      const std::optional<float> rx = Number(), ry = Number(), degrees = Number();
      const std::optional<bool> isLarge = Flag(), isClockwise = Flag();
      const std::optional<Vector2> to = Point(isRelative);
      if (!rx || !ry || !degrees || !isLarge || !isClockwise || !to) return false;
      AddArc(Points(), {*rx, *ry}, *degrees, *isLarge, *isClockwise, *to);
      _current = *to;
    } else {
      return false;
    }
    const bool isCubic = kind == 'C' || kind == 'S', isQuadratic = kind == 'Q' || kind == 'T';
    // Kept for `Mirrored`: after a cubic with its second control at (8, 0) and its end at (10, 5),
    // an `S` starts with the control (12, 10).
    _lastControl = control;
    _lastKind = isCubic ? 'C' : isQuadratic ? 'Q' : 0;
    return true;
  }

  /// A smooth curve mirrors the last control point only after a curve of its own kind.
  Vector2 Mirrored(char kind) const { return _lastKind == kind ? _current * 2 - _lastControl : _current; }

  std::string_view _text;
  size_t _at = 0;
  Vector2 _current, _start, _lastControl;
  char _lastKind = 0;
  std::vector<Subpath> _paths;
};

/// A list of numbers up to its first fault, and whether there was one.
std::vector<float> NumbersIn(std::string_view text, bool* isWhole = nullptr) {
  std::vector<float> numbers;
  size_t at = 0;
  const auto skip = [&] {
    while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ',')) ++at;
    return at < text.size();
  };
  while (skip()) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) break;
    numbers.push_back(value);
    at = end - text.data();
  }
  // The loop ends either at the end of the text or at something that is no number. Only in the
  // first case is nothing left to skip to.
  if (isWhole) *isWhole = !skip();
  return numbers;
}

std::vector<Vector2> ReadPoints(std::string_view text) {
  const std::vector<float> numbers = NumbersIn(text);
  std::vector<Vector2> points;
  // An odd number at the end has no partner and is dropped.
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) points.emplace_back(numbers[i], numbers[i + 1]);
  return points;
}

// The first point matters as much as the shape, because the dash pattern starts there: at the
// right-most point of an ellipse, and after the upper left corner of a rectangle. Missing
// attributes read as 0, and a shape without any extent has no outline.
std::vector<Subpath> OutlineOf(xml_node shape) {
  const std::string_view kind = shape.name();
  const auto number = [&](const char* name) { return shape.attribute(name).as_float(); };
  if (kind == "path") return PathReader(shape.attribute("d").value()).Read();
  if (kind == "line") return {{{{number("x1"), number("y1")}, {number("x2"), number("y2")}}, false}};
  if (kind == "polyline" || kind == "polygon")
    return {{ReadPoints(shape.attribute("points").value()), kind == "polygon"}};

  Subpath outline{{}, true};
  std::vector<Vector2>& points = outline.Points;
  if (kind == "circle" || kind == "ellipse") {
    const Vector2 centre(number("cx"), number("cy"));
    const Vector2 radii = kind == "circle" ? Vector2(number("r"), number("r")) : Vector2(number("rx"), number("ry"));
    if (radii.x <= 0 || radii.y <= 0) return {};
    points.push_back(centre + Vector2(radii.x, 0));
    AddEllipseArc(points, centre, radii, 0, 0, 2 * Math::Pi);
    // A full turn ends on its first point again, which a closed subpath must not repeat.
    points.pop_back();
  } else if (kind == "rect") {
    const Rect box{number("x"), number("y"), number("width"), number("height")};
    if (box.width <= 0 || box.height <= 0) return {};
    const xml_attribute rx = shape.attribute("rx"), ry = shape.attribute("ry");
    // A missing radius copies the other one, and neither may pass half the side: `rx` 4 alone on a
    // box of 20 by 6 gives (4, 3).
    Vector2 round(rx ? rx.as_float() : ry.as_float(), ry ? ry.as_float() : rx.as_float());
    round = {std::clamp(round.x, 0.f, box.width / 2), std::clamp(round.y, 0.f, box.height / 2)};
    const Vector2 min = box.Min(), max = box.Max();
    // Clockwise on the page from the top edge, each corner an arc that is nothing without rounding.
    const Vector2 corners[] = {{max.x - round.x, min.y + round.y},
                               {max.x - round.x, max.y - round.y},
                               {min.x + round.x, max.y - round.y},
                               {min.x + round.x, min.y + round.y}};
    points.push_back({min.x + round.x, min.y});
    for (int i = 0; i < 4; ++i) {
      // The corners' arcs begin at -90, 0, 90 and 180 degrees. As y points down, -90 is straight
      // up, which is where the top edge meets the upper right corner.
      const float from = (i - 1) * Math::Pi / 2;
      points.push_back(corners[i] + Vector2(std::cos(from), std::sin(from)) * round);
      if (round.x > 0 && round.y > 0) AddEllipseArc(points, corners[i], round, 0, from, Math::Pi / 2);
    }
    points.pop_back();
  } else {
    return {};
  }
  return {outline};
}

/// The lengths of dash and gap, or nothing for a solid line, as the standard says of a pattern in error.
std::vector<float> PatternOf(std::string_view text) {
  bool isWhole = false;
  std::vector<float> pattern = NumbersIn(text, &isWhole);
  if (!isWhole || std::ranges::any_of(pattern, [](float length) { return length < 0; }) ||
      std::accumulate(pattern.begin(), pattern.end(), 0.f) <= 0) {
    return {};
  }
  if (pattern.size() % 2 == 1) pattern.insert(pattern.end(), pattern.begin(), pattern.end());
  return pattern;
}

/// Path data of the dashes alone, each a subpath of its own. The pattern starts again on every subpath.
std::string DashesOf(const std::vector<Subpath>& outline, const std::vector<float>& pattern, float offset) {
  const float period = std::accumulate(pattern.begin(), pattern.end(), 0.f);
  std::string data;
  std::vector<Vector2> dash;
  const auto finish = [&] {
    // A dash that has begun but has no second point gives nothing to stroke.
    if (dash.size() >= 2) {
      data += Format("M{0:F3} {1:F3}", dash[0].x, dash[0].y);
      for (size_t i = 1; i < dash.size(); ++i) data += Format("L{0:F3} {1:F3}", dash[i].x, dash[i].y);
    }
    dash.clear();
  };

  for (const Subpath& subpath : outline) {
    std::vector<Vector2> points = subpath.Points;
    // Adds the closing side, so that dashes run along it too.
    if (subpath.IsClosed && points.size() > 1) points.push_back(points.front());
    if (points.size() < 2) continue;

    size_t index = 0;
    // `left` is first how far into the pattern the outline starts, then what remains of the entry
    // found there. With the pattern 5, 3 an offset of 7 lies 2 into the gap, so 1 of it remains.
    // `fmod` keeps the sign of the offset, so a negative one is lifted by a period: -2 becomes 6.
    float left = std::fmod(offset, period);
    if (left < 0) left += period;
    while (left >= pattern[index]) left -= pattern[index], index = (index + 1) % pattern.size();
    left = pattern[index] - left;
    // Even entries are dashes and odd ones gaps. `isOn` flips at each cut while `index` wraps
    // round, and the two agree only as long as the pattern has an even number of entries.
    bool isOn = index % 2 == 0;
    if (isOn) dash.push_back(points[0]);

    // With the pattern 5, 3 a line of length 10 is cut at 5 and 8, which gives one dash from 0 to
    // 5 and another from 8 to 10.
    for (size_t i = 1; i < points.size(); ++i) {
      const Vector2 from = points[i - 1], along = points[i] - from;
      const float length = along.Length();
      float done = 0;
      // Strictly greater, so two equal points in a row never get here and `length` is not zero in
      // the division. An entry that ends right on a corner is cut at the start of the next line.
      while (length - done > left) {
        done += left;
        // The cut ends the current dash or begins the next one, so the point is added in both
        // cases.
        dash.push_back(from + along * (done / length));
        if (isOn) finish();
        isOn = !isOn;
        index = (index + 1) % pattern.size();
        left = pattern[index];
      }
      left -= length - done;
      // The dash goes on round the corner as one path, with the rest of its length carried over in
      // `left`.
      if (isOn) dash.push_back(points[i]);
    }
    finish();
  }
  return data;
}

// `dashes` and `offset` are what the parents set. They come by value, so what one group or shape
// overrides doesn't reach its siblings.
void Split(xml_node node, std::string dashes, float offset) {
  if (const xml_attribute own = node.attribute("stroke-dasharray")) {
    // Copied before the attribute is removed, as its text goes with it. Removing it keeps the
    // rasteriser from dashing on its own.
    dashes = own.value();
    node.remove_attribute(own);
  }
  if (const xml_attribute own = node.attribute("stroke-dashoffset")) {
    offset = own.as_float();
    node.remove_attribute(own);
  }
  const std::string_view kind = node.name();
  if (kind == "g") {
    // Gathered first: the dashes go in beside their shapes.
    std::vector<xml_node> children(node.children().begin(), node.children().end());
    for (const xml_node child : children) Split(child, dashes, offset);
    return;
  }
  // Other elements, such as the `defs` with the gradients, stay untouched.
  if (std::ranges::find(Shapes, kind) == std::end(Shapes)) return;
  const std::vector<float> pattern = PatternOf(dashes);
  if (pattern.empty()) return;

  const std::string data = DashesOf(OutlineOf(node), pattern, offset);
  if (!data.empty()) {
    // The copy brings along stroke, width and transform, so it has to be made before the shape
    // itself loses its stroke. Placed right after the shape, it is painted over the fill, as a
    // stroke would be.
    xml_node dashed = node.parent().insert_copy_after(node, node);
    dashed.set_name("path");
    for (const char* name : Geometry) dashed.remove_attribute(name);
    dashed.append_attribute("d") = data.c_str();
    (dashed.attribute("fill") ? dashed.attribute("fill") : dashed.append_attribute("fill")) = "none";
  }
  (node.attribute("stroke") ? node.attribute("stroke") : node.append_attribute("stroke")) = "none";
}

}  // namespace

void SplitDashes(pugi::xml_node drawing) { Split(drawing, "", 0); }
