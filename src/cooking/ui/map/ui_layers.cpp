/*
 * Moves a map's pieces under generated layer objects. Generate gathers the direct children of each
 * group into a LayersCollection, which sorts them, then reparents them over several frames.
 */
#include "cooking/ui/map/ui_layers.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Group_UI_Layer_Element);
REGISTER_COMPONENT(Element_UI_Layer);
REGISTER_COMPONENT(Generator_UI_Layers);

void Group_UI_Layer_Element::Describe(Fields& f) {
  f("LayerIndex", LayerIndex);
  f("YOffset", YOffset);
}

void Generator_UI_Layers::LayersCollection::Add(int layer, Transform& piece, float yOffset) {
  // The lower edge: y 100, height 40 and pivot 0.5 give 80. Its negated value is the key, so
  // higher edges sort first.
  const float bottom = piece.Position().y - piece.LocalRect().height * piece.Pivot().y;
  _layers[layer].emplace_back(-(bottom + piece.WorldScale().y * yOffset), &piece);
}

std::vector<std::pair<int, std::vector<Ref<Transform>>>> Generator_UI_Layers::LayersCollection::Ordered() const {
  std::vector<std::pair<int, std::vector<Ref<Transform>>>> ordered;
  for (auto [index, pieces] : _layers) {
    // Sorts the loop's copy; pieces with equal keys keep the order they were added in.
    std::ranges::stable_sort(pieces, {}, &std::pair<float, Ref<Transform>>::first);
    std::vector<Ref<Transform>>& layer = ordered.emplace_back(index, std::vector<Ref<Transform>>{}).second;
    for (const auto& [key, piece] : pieces) layer.push_back(piece);
  }
  return ordered;
}

Task<> Generator_UI_Layers::Generate() {
  LayersCollection layers;
  // All pieces are gathered before any moves, since reparenting would change the child lists being
  // walked.
  for (const Ref<Group_UI_Layer_Element>& group : GetComponentsInChildren<Group_UI_Layer_Element>(Inactive::Include)) {
    Transform& root = group->GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
      const Ref<Transform> child = root.GetChild(i);
      const Ref<Element_UI_Layer> own = child->GetObject().GetComponent<Element_UI_Layer>();
      layers.Add(own ? own->LayerIndex : group->LayerIndex, *child, group->YOffset);
    }
  }
  // Counts across layers: with two layers of 60, the pause falls after the second's 41st piece.
  int moved = 0;
  for (const auto& [index, pieces] : layers.Ordered()) {
    const Ref<SceneObject> layer = SceneObject::Create(Format("Layer[{0}]", index), &GetTransform());
    layer->GetTransform().SetPosition(GetTransform().Position());
    for (const Ref<Transform>& piece : pieces) {
      if (piece) piece->SetParent(&layer->GetTransform(), true);
      if (++moved == PiecesPerFrame) {
        moved = 0;
        co_await Wait::NextFrame();
      }
    }
  }
}
