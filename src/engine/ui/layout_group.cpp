/*
 * Measures and places the children of rows, columns and grids. The layout pass calls `Apply` once
 * for each axis, widths first, while fitters and outer groups ask `Measure`; both build on the
 * same members and child sizes, so a group that gets what it asked for has room for its children.
 * Positions are written through `Place`, which ties each child to the top left corner. `AddInputs`
 * has to cover each setting and child property that these methods read, or changing it would not
 * lead to a new layout. The text form of `Insets` is read and written here too.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(HorizontalLayout);
REGISTER_COMPONENT(VerticalLayout);
REGISTER_COMPONENT(GridLayout);

// The remainders repeat the short forms: "8" gives 8 on each side, and "10 20" gives 10 left and
// right, 20 top and bottom. Other counts than one, two or four throw.
void ReadField(Insets& value, std::string_view text, FieldContext&) {
  std::vector<float> n;
  for (const std::string_view word : Strings::Words(text)) n.push_back(Strings::ParseFloat(word));
  if (n.size() != 1 && n.size() != 2 && n.size() != 4) {
    throw FormatException(Format("'{0}' is not \"all\", \"sides ends\" or \"left top right bottom\"", text));
  }
  value = {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
}

std::string WriteField(const Insets& value, FieldContext&) {
  return Format("{0:R} {1:R} {2:R} {3:R}", value.Left, value.Top, value.Right, value.Bottom);
}

void LayoutGroup::Describe(Fields& f) {
  f("Padding", Padding);
  f("Align", Align);
}

// A disabled layout element does not opt its child out. `LayoutPass` asks this too, to decide
// whether a change in the child concerns the group.
bool LayoutGroup::TakesPart(const Transform& child) {
  if (!child.IsActiveSelf()) return false;
  const Ref<LayoutElement> element = child.GetComponent<LayoutElement>();
  return !element || !element->IsEnabled() || !element->IgnoreLayout;
}

// Children go in by identity and in order, so adding, removing, replacing or reordering them
// counts as a change. The pivot is included because `Place` depends on it.
void LayoutGroup::AddInputs(LayoutDigest& digest) const {
  digest.Add(Padding.Left, Padding.Top, Padding.Right, Padding.Bottom, static_cast<int>(Align));
  for (const Ref<Transform>& child : GetTransform().Children()) {
    if (!TakesPart(*child)) continue;
    digest.Add(uint64_t{reinterpret_cast<uintptr_t>(child.Identity())}, child->Pivot());
    // Anchors tell a new child from an old one whose address it took.
    digest.Add(child->AnchorMin(), child->AnchorMax());
    digest.AddContent(*child);
  }
}

std::vector<Transform*> LayoutGroup::Members() const {
  std::vector<Transform*> members;
  for (const Ref<Transform>& child : GetTransform().Children()) {
    if (TakesPart(*child)) members.push_back(child.Get());
  }
  return members;
}

// Relies on the order of `Alignment`, three to a row. `Right` is 5, which gives 5 % 3 / 2 = 1
// across and 5 / 3 / 2 = 0.5 down: all the spare room goes to the left and half of it above.
float LayoutGroup::Lead(Axis axis) const {
  const int index = static_cast<int>(Align);
  return (axis == Axis::Horizontal ? index % 3 : index / 3) / 2.f;
}

float LayoutGroup::Room(Axis axis) const { return Along(axis, GetTransform().Size()) - Padding.Total(axis); }

// The position is that of the pivot, measured from the top left with y pointing up. Downwards, a
// start of 10, a size of 40 and a pivot of 0.5 give -10 - 20 = -30. The size is read before the
// anchors change, so that the other axis keeps the extent it had under the old ones.
void LayoutGroup::Place(Transform& child, Axis axis, float start, float size) {
  const Vector2 newSize = With(axis, child.Size(), size);
  const float pivot = Along(axis, child.Pivot());
  const float position = axis == Axis::Horizontal ? start + size * pivot : -start - size * (1 - pivot);
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSize(newSize);
  child.SetAnchoredPosition(With(axis, child.AnchoredPosition(), position));
}

void LinearLayout::Describe(Fields& f) {
  LayoutGroup::Describe(f);
  f("Spacing", Spacing);
  f("ControlWidth", ControlWidth);
  f("ControlHeight", ControlHeight);
  f("ExpandWidth", ExpandWidth);
  f("ExpandHeight", ExpandHeight);
  f("Reverse", Reverse);
}

void LinearLayout::AddInputs(LayoutDigest& digest) const {
  LayoutGroup::AddInputs(digest);
  digest.Add(Spacing, ControlWidth, ControlHeight, ExpandWidth, ExpandHeight, Reverse);
}

// Only a controlled child that does not fit itself can shrink or grow. Others are rigid, with
// minimum and preferred size equal. A child with a fitter is measured by its content, because its
// fitter runs after this group and its present size may be out of date. Expanding adds a share of
// at least 1: a child of 80 that keeps its size becomes 80, 80, 1.
LayoutSize LinearLayout::MeasureChild(Transform& child, Axis axis) const {
  const Ref<ContentFitter> fitter = child.GetComponent<ContentFitter>();
  const bool fitsItself = fitter && fitter->Fits(axis);
  LayoutSize size{.Preferred = Along(axis, child.Size())};
  if (Controls(axis) || fitsItself) size = Layout::Measure(child, axis);
  if (!Controls(axis) || fitsItself) size = {size.Preferred, size.Preferred, 0};
  if (axis == Axis::Horizontal ? ExpandWidth : ExpandHeight) size.Flexible = std::max(size.Flexible, 1.f);
  return size;
}

LayoutSize LinearLayout::Measure(Axis axis) const {
  const std::vector<Transform*> members = Members();
  // Sizes add up along the group's axis, and the largest counts across it. Children of 50 and 70
  // with a spacing of 10 and a padding of 5 on each side need 140 along and 80 across.
  const auto join = [&](float& total, float value) { total = axis == _axis ? total + value : std::max(total, value); };
  LayoutSize total;
  for (Transform* child : members) {
    const LayoutSize size = MeasureChild(*child, axis);
    join(total.Min, size.Min);
    join(total.Preferred, size.Preferred);
    join(total.Flexible, size.Flexible);
  }
  // The check for no members matters, as the unsigned size less one would wrap round to a huge
  // number.
  const float gaps = axis == _axis && !members.empty() ? Spacing * static_cast<float>(members.size() - 1) : 0;
  total.Min += gaps + Padding.Total(axis);
  total.Preferred += gaps + Padding.Total(axis);
  return total;
}

void LinearLayout::Apply(Axis axis) { axis == _axis ? ArrangeAlong() : ArrangeAcross(axis); }

// Children lie between their minimum and preferred sizes, all at the same fraction. With totals of
// 100 and 200 and a length of 150, each gets half of the way. Length beyond the preferred total is
// spare and is split by flexible shares: 60 over shares of 1 and 2 adds 20 and 40.
void LinearLayout::ArrangeAlong() {
  std::vector<Transform*> members = Members();
  if (Reverse) std::ranges::reverse(members);
  const LayoutSize total = Measure(_axis);
  const float length = Along(_axis, GetTransform().Size());
  // Both totals contain padding and gaps, so they are compared with the full length and not with
  // `Room`.
  const float fullness = Math::InverseLerp(total.Min, total.Preferred, length);
  const float spare = length - Math::Lerp(total.Min, total.Preferred, fullness);
  const bool stretches = spare > 0 && total.Flexible > 0;

  // If nobody stretches, the spare length goes around the children as a whole, as the alignment
  // says.
  float start = Padding.Start(_axis) + (stretches ? 0 : spare * Lead(_axis));
  for (Transform* child : members) {
    const LayoutSize asked = MeasureChild(*child, _axis);
    float slot = Math::Lerp(asked.Min, asked.Preferred, fullness);
    if (stretches) slot += spare * asked.Flexible / total.Flexible;
    const float size = Controls(_axis) ? slot : asked.Preferred;
    // A child that is not controlled keeps its size and is aligned inside its slot: 80 in a
    // centred slot of 120 starts 20 in.
    Place(*child, _axis, start + (slot - size) * Lead(_axis), size);
    start += slot + Spacing;
  }
}

// The minimum wins over the room. A rigid child of 140 in a room of 100 stays at 140, and when
// centred starts 20 before the padding's edge. `Reverse` plays no part, since each child is placed
// on its own.
void LinearLayout::ArrangeAcross(Axis axis) {
  const float room = Room(axis);
  for (Transform* child : Members()) {
    const LayoutSize asked = MeasureChild(*child, axis);
    const float most = Controls(axis) && asked.Flexible > 0 ? room : asked.Preferred;
    const float size = std::max(asked.Min, std::min(room, most));
    Place(*child, axis, Padding.Start(axis) + (room - size) * Lead(axis), size);
  }
}

void GridLayout::Describe(Fields& f) {
  LayoutGroup::Describe(f);
  f("CellSize", CellSize);
  f("Spacing", Spacing);
  f("Columns", Columns);
  f("Rows", Rows);
  f("AlignLastRow", AlignLastRow);
}

void GridLayout::AddInputs(LayoutDigest& digest) const {
  LayoutGroup::AddInputs(digest);
  digest.Add(CellSize, Spacing, Columns, Rows, AlignLastRow);
}

// Gives columns and rows. One extra spacing makes the fit a plain division: a room of 320 holds
// (320 + 10) / 110 = 3 cells of 100 with gaps of 10, and the small addition keeps an exact fit
// from rounding down. A line has at least one cell and no more than there are members. Seven
// members at three to a line need (7 + 2) / 3 = 3 lines.
Vector2Int GridLayout::Shape(int count) const {
  if (count == 0) return {};
  const int fitting = Math::FloorToInt((Room(Axis::Horizontal) + Spacing.x + 0.01f) / (CellSize.x + Spacing.x));
  const int perLine = Math::Clamp(FillsColumns() ? Rows : Columns > 0 ? Columns : fitting, 1, count);
  const int lines = (count + perLine - 1) / perLine;
  return FillsColumns() ? Vector2Int{lines, perLine} : Vector2Int{perLine, lines};
}

float GridLayout::Span(Axis axis, int cells) const {
  return cells * Along(axis, CellSize) + std::max(cells - 1, 0) * Along(axis, Spacing);
}

// Without fixed columns or rows the width may shrink to one cell or take spare room. The height
// follows from the columns that fit the present width, so the width has to be settled first.
LayoutSize GridLayout::Measure(Axis axis) const {
  const Vector2Int shape = Shape(static_cast<int>(Members().size()));
  const float size = Span(axis, axis == Axis::Horizontal ? shape.x : shape.y) + Padding.Total(axis);
  const bool reflows = axis == Axis::Horizontal && Columns <= 0 && Rows <= 0;
  return reflows ? LayoutSize{CellSize.x + Padding.Total(axis), size, 1} : LayoutSize{size, size, 0};
}

void GridLayout::Apply(Axis axis) {
  const std::vector<Transform*> members = Members();
  const int count = static_cast<int>(members.size());
  const Vector2Int shape = Shape(count);
  const bool wide = axis == Axis::Horizontal;
  for (int i = 0; i < count; ++i) {
    // In a grid of 3 columns and 2 rows, member 4 goes to column 1, row 1 when rows fill first,
    // and to column 2, row 0 when columns do.
    const Vector2Int cell =
        FillsColumns() ? Vector2Int{i / shape.y, i % shape.y} : Vector2Int{i % shape.x, i / shape.x};
    // With seven members in three columns, the last row counts 7 - 6 = 1 cell and is aligned as a
    // row of one.
    const int inRow = AlignLastRow && !FillsColumns() ? std::min(shape.x, count - cell.y * shape.x) : shape.x;
    const float first = Padding.Start(axis) + (Room(axis) - Span(axis, wide ? inRow : shape.y)) * Lead(axis);
    Place(*members[i], axis, first + (wide ? cell.x : cell.y) * Along(axis, CellSize + Spacing), Along(axis, CellSize));
  }
}
