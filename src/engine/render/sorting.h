#pragma once

#include "base/enum.h"
#include "engine/scene/component.h"

/// Back to front. A layer's number is its id.
NAMED_ENUM(SortingLayer, Default, Front, Cook_Scene, Cook_UI, Cook_Tutorial);

/// The layer of that name; an unknown name gives the default layer.
SortingLayer SortingLayerFromName(std::string_view name);

/// A component with a place in the draw order: by layer, then order, then far to near, then as in the hierarchy.
class SortedComponent : public Component {
 public:
  void Describe(Fields& f) override;

  SortingLayer GetSortingLayer() const { return _sortingLayer; }
  void SetSortingLayer(SortingLayer layer) { _sortingLayer = layer; }
  std::string SortingLayerName() const;
  void SetSortingLayerName(std::string_view name) { _sortingLayer = SortingLayerFromName(name); }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

 private:
  SortingLayer _sortingLayer = SortingLayer::Default;
  int _sortingOrder = 0;
};

/// Everything under it is sorted among itself, then drawn in one piece at the group's place.
class SortingGroup final : public SortedComponent {};
