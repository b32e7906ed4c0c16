#pragma once

#include <vector>

#include "engine/ui/insets.h"
#include "engine/ui/layout.h"

NAMED_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// Arranges its object's active children, and anchors them to the top left.
class LayoutGroup : public LayoutController {
 public:
  void Describe(Fields& f) override;

  /// What the children need, padding included.
  virtual LayoutSize Measure(Axis axis) const = 0;
  /// False for a child that is inactive or whose layout element opts out.
  static bool TakesPart(const Transform& child);

  Insets Padding;
  Alignment Align = Alignment::Center;

 protected:
  void AddInputs(LayoutDigest& digest) const override;
  std::vector<Transform*> Members() const;
  /// The share of spare room that goes before the children.
  float Lead(Axis axis) const;
  /// Its own size less the padding.
  float Room(Axis axis) const;
  /// `start` counts from the left or the top.
  static void Place(Transform& child, Axis axis, float start, float size);

 private:
  bool SizesItself() const final { return false; }
};

/// A row or a column. Children keep their own size unless it controls that.
class LinearLayout : public LayoutGroup {
 public:
  void Describe(Fields& f) override;
  LayoutSize Measure(Axis axis) const override;

  float Spacing = 0;
  /// Sizes the children as they ask (see `Layout::Measure`).
  bool ControlWidth = false;
  bool ControlHeight = false;
  /// Shares spare room among all children. Those that it does not size are aligned within their share.
  bool ExpandWidth = false;
  bool ExpandHeight = false;
  /// The last child comes first.
  bool Reverse = false;

 protected:
  explicit LinearLayout(Axis axis) : _axis(axis) {}

 private:
  void Apply(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override;
  bool Controls(Axis axis) const { return axis == Axis::Horizontal ? ControlWidth : ControlHeight; }
  LayoutSize MeasureChild(Transform& child, Axis axis) const;
  void ArrangeAlong();
  void ArrangeAcross(Axis axis);

  Axis _axis;
};

/// Left to right.
class HorizontalLayout final : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(Axis::Horizontal) {}
};

/// Top to bottom.
class VerticalLayout final : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(Axis::Vertical) {}
};

/// Equal cells, row by row from the top left; column by column if only `Rows` is fixed.
class GridLayout final : public LayoutGroup {
 public:
  void Describe(Fields& f) override;
  LayoutSize Measure(Axis axis) const override;

  Vector2 CellSize{100, 100};
  Vector2 Spacing;
  /// With neither, there are as many columns as fit.
  int Columns = 0;
  int Rows = 0;
  /// Aligns a last row that is not full on its own, as rewards should be.
  bool AlignLastRow = false;

 private:
  void Apply(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override;
  bool FillsColumns() const { return Rows > 0 && Columns <= 0; }
  Vector2Int Shape(int count) const;
  float Span(Axis axis, int cells) const;
};
