#pragma once

#include <bit>
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/axis.h"

/// What something asks for along one axis: the least it can do with, what it would like, and its share of the rest.
struct LayoutSize {
  float Min = 0;
  float Preferred = 0;
  float Flexible = 0;
};

/// Layout runs by itself before each frame is drawn, and only where something that it depends on has changed.
namespace Layout {

/// Lays out this object and the nested layouts below it now, changed or not.
void Rebuild(Transform& transform);
/// Lays out everything that has changed now, for code that needs the sizes before the frame ends.
void Flush();
/// From its layout element, or else its layout group, its graphic or its present size.
LayoutSize Measure(Transform& transform, Axis axis);

}  // namespace Layout

/// Overrides what a child asks of its layout group. Negative values leave the choice to the child's content.
class LayoutElement final : public Component {
 public:
  void Describe(Fields& f) override;

  bool IgnoreLayout = false;
  float MinWidth = -1;
  float MinHeight = -1;
  float PreferredWidth = -1;
  float PreferredHeight = -1;
  float FlexibleWidth = -1;
  float FlexibleHeight = -1;
};

/// A hash of everything that a layout depends on. Comparing it each frame means nobody has to mark anything dirty.
class LayoutDigest {
 public:
  template <class... T>
  void Add(const T&... values) {
    (Mix(values), ...);
  }
  /// Adds what `Layout::Measure` would look at, nested groups aside.
  void AddContent(const Transform& transform);
  uint64_t Value() const { return _value; }

 private:
  void Mix(uint64_t bits) { _value = std::rotl((_value ^ bits) * 0x9E3779B97F4A7C15, 29); }
  void Mix(int value) { Mix(static_cast<uint64_t>(value)); }
  void Mix(float value) { Mix(uint64_t{std::bit_cast<uint32_t>(value)}); }
  void Mix(Vector2 value) { Add(value.x, value.y); }

  uint64_t _value = 1;
};

/// A component that sizes its own object or arranges the children. Its public settings may be changed at any time.
class LayoutController : public Component {
 public:
  /// Lays out again before the next drawing, though nothing changed: to put back children that were moved by hand.
  void SetDirty() { _digest = 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LayoutPass;

  /// Those that size their own object go before those that arrange its children.
  virtual bool SizesItself() const = 0;
  /// Widths are settled before heights, because wrapped text needs that.
  virtual void Apply(Axis axis) = 0;
  virtual void AddInputs(LayoutDigest& digest) const = 0;

  uint64_t _digest = 0;
};

NAMED_ENUM(FitAxes, None, Width, Height, Both);

/// Sizes its object to what the content asks for: a list to its rows, a label to its text.
class ContentFitter final : public LayoutController {
 public:
  void Describe(Fields& f) override { f("Fit", Fit); }
  bool Fits(Axis axis) const;

  FitAxes Fit = FitAxes::Both;

 private:
  bool SizesItself() const override { return true; }
  void Apply(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override;
};

NAMED_ENUM(AspectMode, FitInParent, EnvelopeParent, WidthControlsHeight, HeightControlsWidth);

/// Keeps its object's proportions.
class AspectFitter final : public LayoutController {
 public:
  void Describe(Fields& f) override;

  AspectMode Mode = AspectMode::FitInParent;
  /// Width over height.
  float Ratio = 1;

 private:
  bool SizesItself() const override { return true; }
  void Apply(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override;
};
