#include "lobby/story/characters/ai_char_model_spawner.h"

#include "engine/content/resources.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/story/traffic/layer_controller.h"

REGISTER_COMPONENT(AICharModelSpawner);

namespace {

constexpr const char* BuiltInPath = "SceneGame/Character/";

}  // namespace

Task<Ref<SceneObject>> AICharModelSpawner::LoadAsyncCharacterModelAsync(std::string item, Ref<Transform> parent,
                                                                        Action<> onFail) {
  if (item.empty()) co_return nullptr;
  // Every model comes with the game; one that a catalogue offers for download waits until it is on the device.
  if (item != "Maggie" && item != "Brown" && AddressableController::Instance().GetDownloadSize({item}) >= 1) {
    co_return nullptr;
  }
  const Ref<SceneObject> source = Resources::Load<SceneObject>(BuiltInPath + item);
  if (!source) {
    if (onFail) onFail();
    co_return nullptr;
  }
  // Made in world space, so that the model keeps its own scale under a scaled character.
  const Ref<SceneObject> model =
      Instantiate(source, parent ? parent : Ref<Transform>(&GetTransform()), Placement::KeepWorld);
  if (!model) co_return nullptr;
  model->SetName(item);
  model->GetTransform().SetLocalPosition({});
  model->GetTransform().SetLocalAngles({});
  LayerController::SetModelLayerRecursively(*model);
  co_return model;
}
