#pragma once

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/sorting.h"

class BaseGraphicsComponentHandler;
class GraphicsOrderer;
class TopDownGraphicsOrderer;

/// Pins its object to a layer and an order, whatever an orderer above it would give.
class GraphicsStaticOrder final : public Component {
 public:
  void Describe(Fields& f) override;

  SortingLayer Layer = SortingLayer::Default;
  int OrderInLayer = 0;
};

/// Gives the drawing components of a hierarchy their sorting layer and order, once, when it wakes.
class BaseGraphicsOrderer : public Component {
 public:
  void Describe(Fields& f) override { f("SortingLayer", Layer); }

  virtual void ReorderSprites() = 0;
  /// Forgets what it knows of an object and its descendants.
  void SetDirty(Transform& transform);
  void SetComponentsDirty(Transform& transform) { _entries.erase(&transform); }
  void SetChildrenDirty(Transform& transform, bool recursive);

  SortingLayer Layer = SortingLayer::Default;

 protected:
  struct Entry {
    std::vector<std::pair<Ref<SortedComponent>, const BaseGraphicsComponentHandler*>> Components;
    Ref<GraphicsStaticOrder> StaticOrder;
    Ref<GraphicsOrderer> Orderer;
    Ref<TopDownGraphicsOrderer> TopDownOrderer;
  };

  void OnWake() override { ReorderSprites(); }
  const Entry& GetOrCreateEntry(Transform& transform);
  /// As they were when first listed.
  const std::vector<Ref<Transform>>& GetChildren(Transform& transform);
  void ReorderEntrySimple(const Entry& entry, int order) const;
  void Clear();

 private:
  std::unordered_map<Ref<Transform>, Entry> _entries;
  std::unordered_map<Ref<Transform>, std::vector<Ref<Transform>>> _children;
};

/// Numbers the objects of its hierarchy one after another, parents before their children.
class GraphicsOrderer final : public BaseGraphicsOrderer {
 public:
  void Describe(Fields& f) override;
  void ReorderSprites() override;

  int StartIndex = 0;
  /// An orderer above may impose its layer and numbering.
  bool AllowOverride = false;
  bool ForceClearBeforeReorder = true;
  bool IgnoreInactive = false;

 private:
  /// These answer the next free order.
  int ReorderSprites(Transform& transform, int order);
  int HandOverTo(GraphicsOrderer& nested, int order) const;
};

/// Draws what stands lower on the screen in front.
class TopDownGraphicsOrderer final : public BaseGraphicsOrderer {
 public:
  void ReorderSprites() override { ReorderChild(GetTransform()); }
  void ReorderSprites(Transform& transform) { ReorderChild(transform); }

 private:
  void ReorderChild(Transform& transform);
  int ScreenHalfHeight();

  std::optional<int> _screenHalfHeight;
};
