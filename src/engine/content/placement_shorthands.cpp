// The attributes that every <Object> has.

#include <algorithm>
#include <cmath>

#include "base/exception.h"
#include "base/strings.h"
#include "engine/content/shorthand.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace {

[[noreturn]] void Refuse(std::string_view text, std::string_view form) {
  throw FormatException("\"" + std::string(text) + "\" is not " + std::string(form));
}

// Returns just the counts listed in `counts`, so callers can index the result without a test.
// `form` completes the message "... is not ...", which quotes the whole text and not the bad word.
std::vector<float> Numbers(std::string_view text, std::initializer_list<size_t> counts, std::string_view form) {
  std::vector<float> numbers;
  for (std::string_view word : Strings::Words(text)) {
    const std::optional<float> number = Strings::TryParseFloat(word);
    // Infinity and NaN are refused even if the parser takes them, since they would spread through
    // later layout arithmetic.
    if (!number || !std::isfinite(*number)) Refuse(text, form);
    numbers.push_back(*number);
  }
  if (std::ranges::count(counts, numbers.size()) == 0) Refuse(text, form);
  return numbers;
}

float Number(std::string_view text) { return Numbers(text, {1}, "a number")[0]; }

/// A point of a rectangle, by name or as fractions.
Vector2 Point(std::string_view text) {
  // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
  static constexpr std::pair<std::string_view, Vector2> Named[] = {
      {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
      {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
      {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}}};
  for (const auto& [name, point] : Named) {
    if (name == text) return point;
  }
  // A name must match exactly; other text must be two numbers, which may also lie outside 0 to 1.
  const auto n = Numbers(text, {2}, "\"x y\" or a place such as top-left");
  return {n[0], n[1]};
}

void SetAnchor(SceneObject& object, std::string_view text) {
  // One point sets both anchors, so "center" pins them to {0.5, 0.5}. Four numbers set them apart:
  // "0 0 1 1" spans the whole parent.
  if (Strings::Words(text).size() != 4) return object.GetTransform().SetAnchors(Point(text), Point(text));
  const auto n = Numbers(text, {4}, "\"minX minY maxX maxY\"");
  object.GetTransform().SetAnchors({n[0], n[1]}, {n[2], n[3]});
}

void SetPivot(SceneObject& object, std::string_view text) { object.GetTransform().SetPivot(Point(text)); }

void SetSize(SceneObject& object, std::string_view text) {
  const auto n = Numbers(text, {1, 2}, "\"width height\"");
  // With a single number front and back are the same element, so "32" gives 32 by 32.
  object.GetTransform().SetSizeDelta({n.front(), n.back()});
}

void SetWidth(SceneObject& object, std::string_view text) {
  // The other axis is read back and kept, so this must run after "size", which writes both.
  object.GetTransform().SetSizeDelta({Number(text), object.GetTransform().SizeDelta().y});
}

void SetHeight(SceneObject& object, std::string_view text) {
  object.GetTransform().SetSizeDelta({object.GetTransform().SizeDelta().x, Number(text)});
}

void SetAt(SceneObject& object, std::string_view text) {
  const auto n = Numbers(text, {2, 3}, "\"x y\" or \"x y z\"");
  Transform& transform = object.GetTransform();
  // This sets x and y to 0 along with z, so the anchored position must follow; in the other order
  // it would be lost. With two numbers z is left alone.
  if (n.size() == 3) transform.SetLocalPosition({0, 0, n[2]});
  transform.SetAnchoredPosition({n[0], n[1]});
}

void SetStretch(SceneObject& object, std::string_view text) {
  const bool both = text == "both" || text == "true";
  if (!both && text != "x" && text != "y" && text != "none") Refuse(text, "both, x, y or none");
  Transform& transform = object.GetTransform();
  // Each part is 1 for an axis to stretch and 0 for one to leave; `kept` is the reverse. For
  // "none" the arithmetic below changes nothing.
  const Vector2 stretched(both || text == "x", both || text == "y");
  const Vector2 kept = Vector2(1, 1) - stretched;
  // Stretched axes get the anchors 0 and 1, the others keep theirs. With both anchors at {0.5,
  // 0.5}, "x" gives {0, 0.5} and {1, 0.5}, and a size of {100, 20} becomes {0, 20}.
  transform.SetAnchors(transform.AnchorMin() * kept, transform.AnchorMax() * kept + stretched);
  transform.SetSizeDelta(transform.SizeDelta() * kept);
}

void SetMargin(SceneObject& object, std::string_view text) {
  const auto n = Numbers(text, {1, 2, 4}, "\"all\", \"sides ends\" or \"left top right bottom\"");
  // The sides are numbered left 0, top 1, right 2, bottom 3, and the remainder repeats short
  // forms: "8 4" gives 8 for left and right, 4 for top and bottom.
  const auto side = [&](size_t index) { return n[index % n.size()]; };
  Transform& transform = object.GetTransform();
  const Vector2 span = transform.AnchorMax() - transform.AnchorMin();
  Vector2 min = transform.OffsetMin(), max = transform.OffsetMax();
  // An axis whose anchors coincide has no margin and keeps its offsets. The right and top offsets
  // are negated because they point inward from the upper corner: with stretch="x", margin="8" sets
  // min.x to 8 and max.x to -8.
  if (span.x != 0) min.x = side(0), max.x = -side(2);
  if (span.y != 0) min.y = side(3), max.y = -side(1);
  transform.SetOffsets(min, max);
}

void SetScale(SceneObject& object, std::string_view text) {
  const auto n = Numbers(text, {1, 2, 3}, "one to three numbers");
  // One number scales z as well, two leave z at 1: "2" gives (2, 2, 2) and "2 3" gives (2, 3, 1).
  object.GetTransform().SetLocalScale(n.size() == 1 ? Vector3::All(n[0])
                                                    : Vector3(n[0], n[1], n.size() == 3 ? n[2] : 1));
}

void SetAngle(SceneObject& object, std::string_view text) {
  const auto n = Numbers(text, {1, 3}, "degrees, or \"x y z\"");
  // A single number turns the object about z, within the plane of a flat layout.
  object.GetTransform().SetLocalAngles(n.size() == 1 ? Vector3(0, 0, n[0]) : Vector3(n[0], n[1], n[2]));
}

void SetActive(SceneObject& object, std::string_view text) {
  const std::optional<bool> active = Strings::TryParseBool(text);
  if (!active) Refuse(text, "true or false");
  object.SetActive(*active);
}

void SetLayer(SceneObject& object, std::string_view text) {
  const int layer = ObjectLayer::Find(text);
  // Find answers an unknown layer with a negative number, which must not reach the object.
  if (layer < 0) Refuse(text, "a layer");
  object.SetLayer(layer);
}

void SetTag(SceneObject& object, std::string_view text) { object.SetTag(std::string(text)); }

// The last number is the order of application, lowest first: anchors and pivot, then size and
// position, then width and height, then stretch, then the rest. Stretch clears the size of its
// axes, so it overrides a width given beside it, and margin needs the final anchors. A new entry
// that reads what another one writes needs a higher number than that one.
const ObjectShorthand Shorthands[] = {{"anchor", SetAnchor, -4},   {"pivot", SetPivot, -4},  {"size", SetSize, -3},
                                      {"at", SetAt, -3},           {"width", SetWidth, -2},  {"height", SetHeight, -2},
                                      {"stretch", SetStretch, -1}, {"margin", SetMargin, 0}, {"scale", SetScale, 0},
                                      {"angle", SetAngle, 0},      {"active", SetActive, 0}, {"layer", SetLayer, 0},
                                      {"tag", SetTag, 0}};

}  // namespace
