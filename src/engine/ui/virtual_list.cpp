/*
 * Shows a long list through a few recycled cells. A reload asks the source for the size of each
 * row and turns the sizes into start positions and a content length. Scroll steps and late updates
 * then find the rows in or near the viewport, recycle the other cells and have the source fill the
 * rows that lack one. Meanwhile a flag holds off nested updates and reloads, so the measured rows
 * stay put until the pass is over.
 */
#include "engine/ui/virtual_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/console.h"
#include "base/math.h"
#include "engine/scene/instantiate.h"

REGISTER_COMPONENT(ListCell);
REGISTER_COMPONENT(VirtualList);

void VirtualList::Describe(Fields& f) {
  ScrollView::Describe(f);
  f("Spacing", Spacing);
  f("Padding", Padding);
  f("LookAhead", LookAhead);
}

void VirtualList::DescribeOperations(Operations& op) {
  ScrollView::DescribeOperations(op);
  op("JumpTo", &VirtualList::GlideTo);
}

Ref<Transform> VirtualList::DefaultContent() {
  Transform& content = SceneObject::Create("Content", &GetTransform())->GetTransform();
  content.SetAsFirstSibling();
  content.Stretch();
  return &content;
}

void VirtualList::SetSource(const Ref<IVirtualListSource>& source) {
  _source = source;
  _reloadPending = true;
}

void VirtualList::ReloadData(float ratio) {
  // Asked for by the source while it fills a cell.
  _reloadPending = _updating;
  // The mark just set makes the next late update reload through `ReloadKeepingPosition`, so the
  // ratio counts only when the reload runs at once.
  if (_updating) return;
  MeasureRows();
  SetScrollPosition(std::isfinite(ratio) ? ratio * ScrollSize() : 0);
}

void VirtualList::ReloadKeepingPosition() {
  _reloadPending = _updating;
  if (_updating) return;
  // Read before `MeasureRows`, which puts the content back at the start.
  const float position = _rows.empty() ? 0 : ScrollPosition();
  MeasureRows();
  MoveTo(position);
}

void VirtualList::MeasureRows() {
  for (const Ref<ListCell>& cell : std::exchange(_active, {})) Recycle(cell);
  _rows.clear();
  const Axis axis = MainAxis();
  const int count = _source ? _source->GetNumberOfCells(*this) : 0;
  float length = 0;
  for (int index = 0; index < count; ++index) {
    if (index > 0) length += Spacing;
    // With a start padding of 10, spacing 5 and sizes 100 and 50, the rows start at 10 and 115 and
    // `length` ends at 155. The searches in `UpdateCells` need starts and ends that never
    // decrease.
    _rows.push_back({Padding.Start(axis) + length, std::max(_source->GetCellViewSize(*this, index), 0.f)});
    length += _rows.back().Size;
  }
  Transform& content = Content();
  const bool wide = axis == Axis::Horizontal;
  content.SetAnchors(wide ? Vector2(0, 0) : Vector2(0, 1), wide ? Vector2(0, 1) : Vector2(1, 1));
  content.SetPivot({0, 1});
  content.SetSizeDelta(With(axis, {}, length + Padding.Total(axis)));
  content.SetAnchoredPosition({});
}

void VirtualList::RefreshActiveCells() {
  for (const Ref<ListCell>& cell : std::vector(_active)) {
    if (cell) cell->RefreshCellView();
  }
}

Ref<ListCell> VirtualList::TakeAnyCell(const Ref<ListCell>& cellTemplate) {
  // Cells destroyed from outside leave empty references, which the search below would dereference.
  std::erase_if(_free, [](const Ref<ListCell>& cell) { return !cell; });
  const auto found =
      std::ranges::find(_free, cellTemplate.Identity(), [](auto& cell) { return cell->_template.Identity(); });
  Ref<ListCell> cell;
  if (found != _free.end()) {
    cell = *found;
    _free.erase(found);
  } else {
    cell = Instantiate(cellTemplate, &Content());
    cell->_template = cellTemplate;
  }
  cell->SetActive(true);
  return cell;
}

void VirtualList::Recycle(const Ref<ListCell>& cell) {
  if (!cell) return;
  // `TakeAnyCell` notes the template. A blank, or a cell that the source made itself, has none to
  // be matched by in the pool and is destroyed.
  if (!cell->_template.IsSet()) return cell->DestroyObject();
  cell->SetActive(false);
  cell->_dataIndex = -1;
  _free.push_back(cell);
}

Ref<ListCell> VirtualList::CellAt(int index) const {
  const auto found = std::ranges::find_if(_active, [&](auto& cell) { return cell && cell->_dataIndex == index; });
  return found != _active.end() ? *found : nullptr;
}

float VirtualList::ScrollPosition() { return Math::Clamp(Offset(MainAxis()), 0.f, ScrollSize()); }

void VirtualList::SetScrollPosition(float position) {
  StopMovement();
  MoveTo(position);
}

// Leaves `_jump` alone, because the jump's own tween calls this; stopping it here would end a jump
// at its first step.
void VirtualList::MoveTo(float position) {
  SetOffset(MainAxis(), Math::Clamp(position, 0.f, ScrollSize()));
  UpdateCells();
}

const VirtualList::Row& VirtualList::RowAt(int index) const { return _rows[Math::Clamp(index, 0, CellCount() - 1)]; }
float VirtualList::CellStart(int index) const { return _rows.empty() ? 0 : RowAt(index).Start; }
float VirtualList::CellEnd(int index) const {
  return _rows.empty() ? 0 : CellStart(index) + RowAt(index).Size + Spacing;
}

Tween VirtualList::JumpTo(int index, ListJump jump) {
  StopMovement();
  if (_rows.empty()) return {};
  const Row& row = RowAt(index);
  const float margin = index <= 0 ? row.Start : Spacing;
  // For a row at 1000 of size 100, spacing 10 and a viewport of 400, the defaults give 990, which
  // leaves the gap in sight before the row. Both fractions at 0.5 cancel the margin and give 1000
  // + 50 - 200 = 850. By default the first row takes its padding as margin and so lands on 0.
  const float wanted = row.Start - margin * (1 - jump.CellFraction * 2) + row.Size * jump.CellFraction -
                       Along(MainAxis(), Viewport().Size()) * jump.ViewFraction;
  const float target = Math::Clamp(wanted, 0.f, ScrollSize());
  if (jump.Seconds <= 0) {
    MoveTo(target);
    return {};
  }
  return _jump = Tween::Value(this, ScrollPosition(), target, jump.Seconds, Action<float>(this, &VirtualList::MoveTo))
                     .SetEase(jump.Easing);
}

void VirtualList::StopMovement() {
  ScrollView::StopMovement();
  std::exchange(_jump, {}).Kill();
}

void VirtualList::OnLateUpdate() {
  if (_reloadPending) ReloadKeepingPosition();
  ScrollView::OnLateUpdate();
  UpdateCells();
}

void VirtualList::UpdateCells() {
  if (_updating || _rows.empty() || !_source) return;
  const float from = Offset(MainAxis()) - LookAhead;
  const float to = from + Along(MainAxis(), Viewport().Size()) + 2 * LookAhead;
  const auto countWhile = [&](auto test) {
    return static_cast<int>(std::ranges::partition_point(_rows, test) - _rows.begin());
  };
  // With rows of 100 end to end and a range of 450 to 950, four rows end by 450 and ten start
  // before 950, so rows 4 to 9 get cells.
  const int first = countWhile([&](const Row& row) { return row.Start + row.Size <= from; });
  const int end = countWhile([&](const Row& row) { return row.Start < to; });

  _updating = true;
  // Backwards, so that erasing does not shift cells still to be checked, and before the filling,
  // which can then reuse these cells. References to destroyed cells go too, and their rows are
  // filled anew.
  for (size_t i = _active.size(); i-- > 0;) {
    if (_active[i] && _active[i]->_dataIndex >= first && _active[i]->_dataIndex < end) continue;
    const Ref<ListCell> gone = _active[i];
    _active.erase(_active.begin() + i);
    Recycle(gone);
  }
  for (int index = first; index < end; ++index) {
    if (!CellAt(index)) AddCell(index);
  }
  _updating = false;
}

void VirtualList::AddCell(int index) {
  Ref<ListCell> cell;
  Guarded([&] { cell = _source->GetCellView(*this, index); });
  // A blank stands in, or the source would be asked again in every frame.
  if (!cell) cell = SceneObject::Create("Blank", &Content())->AddComponent<ListCell>();
  cell->_dataIndex = index;
  PlaceCell(cell->GetTransform(), _rows[index]);
  const auto next = std::ranges::find_if(_active, [&](auto& other) { return other && other->_dataIndex > index; });
  // Sibling order follows row order, so that overlapping rows draw alike whichever way the list was scrolled.
  cell->GetTransform().SetAsLastSibling();
  // The cell was made the last sibling first: taken from a place before `next`, it would shift
  // `next` down by one and land behind it.
  if (next != _active.end()) cell->GetTransform().SetSiblingIndex((*next)->GetTransform().SiblingIndex());
  _active.insert(next, cell);
}

void VirtualList::PlaceCell(Transform& cell, const Row& row) const {
  if (MainAxis() == Axis::Horizontal) {
    cell.SetAnchors({0, 0}, {0, 1});
    cell.SetOffsets({row.Start, Padding.Bottom}, {row.Start + row.Size, -Padding.Top});
  } else {
    cell.SetAnchors({0, 1}, {1, 1});
    // Heights grow upwards, so a row at 115 of size 50 spans -165 to -115 from the content's top.
    // `Start` already holds the padding along the scroll axis.
    cell.SetOffsets({Padding.Left, -row.Start - row.Size}, {-Padding.Right, -row.Start});
  }
}
