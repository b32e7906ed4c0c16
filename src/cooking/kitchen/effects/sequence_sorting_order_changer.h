#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class Animation_Pour;
class VectorClip;

/// Draws a pourer's clip in front of or behind things by the sequence and frame it shows.
class Sequence_Sorting_Order_Changer_Dependent_Clip final : public Component {
 public:
  struct Dependence {
    void Describe(Fields& f);

    std::string Sequence;
    bool CheckFrame = false;
    int MinFrame = 0;
    int MaxFrame = 0;
    /// The sorting order to use.
    int SortingLayer = 0;
  };

  void Describe(Fields& f) override;

  int GetSortingOrder(std::string_view sequence, int frame) const;
  void UpdateSortingOrder();
  static bool CheckFrameInterval(int current, int min, int max) { return min <= current && current <= max; }

  Ref<VectorClip> Clip;
  std::vector<Dependence> Dependences;
  Ref<Animation_Pour> CheckAnimation_Pour;

 private:
  void OnStart() override;
  void OnUpdate() override { UpdateSortingOrder(); }

  int _defaultSortingOrder = 0;
};
