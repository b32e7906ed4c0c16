#pragma once

#include <map>
#include <utility>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"

/// Marks a group of a map's pieces with the layer they are drawn in.
class Group_UI_Layer_Element final : public Component {
 public:
  void Describe(Fields& f) override;

  int LayerIndex = 0;
  /// Added to the height by which the group's pieces are ordered.
  float YOffset = 0;
};

/// A piece that is drawn in a layer of its own rather than its group's.
class Element_UI_Layer final : public Component {
 public:
  void Describe(Fields& f) override { f("LayerIndex", LayerIndex); }

  int LayerIndex = 0;
};

/// Sorts the pieces of a map into their layers, and within a layer by height, so that a piece lower on the screen is
/// drawn over the pieces above it.
class Generator_UI_Layers final : public Component {
 public:
  /// Pieces moved in one frame, so that a large map does not stall one.
  static constexpr int PiecesPerFrame = 101;

  /// Layers by index, each with its pieces in the order they are drawn.
  class LayersCollection {
   public:
    void Add(int layer, Transform& piece, float yOffset);
    /// Ascending by index, each in ascending key: from the highest bottom to the lowest.
    std::vector<std::pair<int, std::vector<Ref<Transform>>>> Ordered() const;

   private:
    std::map<int, std::vector<std::pair<float, Ref<Transform>>>> _layers;
  };

 private:
  void OnStart() override { StartRoutine(Generate()); }
  Task<> Generate();
};
