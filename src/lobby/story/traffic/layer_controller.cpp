/*
 * Gives scene objects their render layer, alone or with all their descendants.
 */
#include "lobby/story/traffic/layer_controller.h"

#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {

const ::ObjectLayer Models{"GameModels", 10};
const ::ObjectLayer Objects{"GameObjects", 11};
const ::ObjectLayer Ground{"GameGround", 12};

void SetRecursively(SceneObject& go, int layer) {
  go.SetLayer(layer);
  for (const auto& child : go.GetTransform().Children()) SetRecursively(child->GetObject(), layer);
}

}  // namespace

int LayerController::ModelLayer() { return Models.Index; }
int LayerController::ObjectLayer() { return Objects.Index; }
int LayerController::GroundLayer() { return Ground.Index; }
// Looked up by name at each call, while the other three come from the fixed pairs above.
int LayerController::MarkLayer() { return ::ObjectLayer::Find("GameMark"); }

void LayerController::SetLayerRecursively(SceneObject& go, bool prechecking) {
  // The check reads the root alone: children on another layer stay there when the root is already
  // on the objects' layer.
  if (prechecking && go.Layer() == ObjectLayer()) return;
  SetRecursively(go, ObjectLayer());
}

void LayerController::SetModelLayerRecursively(SceneObject& go) { SetRecursively(go, ModelLayer()); }
