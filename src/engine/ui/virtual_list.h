#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/insets.h"
#include "engine/ui/scroll_view.h"

class VirtualList;

/// The root of a row of a `VirtualList`. It is recycled, so filling it must set everything that it shows.
class ListCell : public Component {
 public:
  /// The row that it shows.
  int DataIndex() const { return _dataIndex; }
  /// Called by `VirtualList::RefreshActiveCells`.
  virtual void RefreshCellView() {}

 private:
  friend class VirtualList;

  int _dataIndex = -1;
  ObjectHandle _template;
};

/// Tells a `VirtualList` what to show.
class IVirtualListSource {
 public:
  virtual ~IVirtualListSource() = default;

  virtual int GetNumberOfCells(VirtualList& list) = 0;
  /// Along the direction of scrolling.
  virtual float GetCellViewSize(VirtualList& list, int index) = 0;
  /// Fills and returns a cell from `list.TakeCell`.
  virtual Ref<ListCell> GetCellView(VirtualList& list, int index) = 0;
};

/// How `VirtualList::JumpTo` travels and where the row ends up.
struct ListJump {
  float Seconds = 0;
  Ease Easing = Ease::InOutQuart;
  /// This fraction of the row comes to lie at this fraction of the viewport: both 0.5 centres it.
  float ViewFraction = 0;
  float CellFraction = 0;
};

/// A scroll view over any number of rows that keeps objects only for those in sight. It makes its own content.
class VirtualList : public ScrollView {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// The list reloads by itself at the end of the frame unless `ReloadData` is called first.
  void SetSource(const Ref<IVirtualListSource>& source);
  /// Asks the source for everything again and shows it scrolled to `ratio`: 0 is the start, 1 the end.
  void ReloadData(float ratio = 0);
  void ReloadKeepingPosition();
  void RefreshActiveCells();
  /// A free copy of the template, made if need be, and active.
  template <class T>
  Ref<T> TakeCell(const Ref<T>& cellTemplate) {
    return TakeAnyCell(cellTemplate).template As<T>();
  }

  int CellCount() const { return static_cast<int>(_rows.size()); }
  /// The cells in sight, in order.
  const std::vector<Ref<ListCell>>& ActiveCells() const { return _active; }
  /// None while that row is out of sight.
  Ref<ListCell> CellAt(int index) const;

  /// The distance from the start: 0 to `ScrollSize`.
  float ScrollPosition();
  void SetScrollPosition(float position);
  float ScrollSize() { return Travel(MainAxis()); }
  /// The scroll position at which a row begins, and at which the next one does. Indices are clamped.
  float CellStart(int index) const;
  float CellEnd(int index) const;
  /// The tween is empty if the jump is instant. A drag cuts it short.
  Tween JumpTo(int index, ListJump jump = {});
  /// A jump that content can ask for, as a button that leads back to the start does.
  void GlideTo(int index) { JumpTo(index, {.Seconds = 0.5f}); }
  void StopMovement() override;

  float Spacing = 0;
  Insets Padding;
  /// How far beyond the viewport rows are kept.
  float LookAhead = 0;

 protected:
  void OnLateUpdate() override;
  Ref<Transform> DefaultContent() override;

 private:
  struct Row {
    float Start;
    float Size;
  };

  Ref<ListCell> TakeAnyCell(const Ref<ListCell>& cellTemplate);
  const Row& RowAt(int index) const;
  void MeasureRows();
  void MoveTo(float position);
  void UpdateCells();
  void AddCell(int index);
  void PlaceCell(Transform& cell, const Row& row) const;
  void Recycle(const Ref<ListCell>& cell);

  Ref<IVirtualListSource> _source;
  std::vector<Row> _rows;
  std::vector<Ref<ListCell>> _active;
  std::vector<Ref<ListCell>> _free;
  Tween _jump;
  bool _reloadPending = false;
  bool _updating = false;
};
