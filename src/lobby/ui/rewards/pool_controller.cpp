/*
 * Keeps named effect objects for reuse. Pop hands out a waiting object or copies the template, and
 * Push takes it back, parks it inactive and makes it available again. Init comes first, because it
 * creates the two parents used when the caller names none.
 */
#include "lobby/ui/rewards/pool_controller.h"

#include "engine/content/resources.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "framework/log/debug.h"
#include "utils/lobby/app_common_utils.h"

void PoolController::Init(Transform& target) {
  const Ref<Transform> root = &SceneObject::Create("Pool", &target)->GetTransform();
  _active = &SceneObject::Create("Pool_Active", root)->GetTransform();
  _inactive = &SceneObject::Create("Pool_Inactive", root)->GetTransform();
}

Ref<SceneObject> PoolController::Pop(const std::string& itemName, const Ref<Transform>& parent) {
  // The lookup creates the list for this name, which is what lets Push accept the name later, even
  // if no template is found below.
  std::vector<Ref<SceneObject>>& waiting = _pools[itemName];
  if (std::erase_if(waiting, [](const auto& item) { return !item; }) > 0) {
    Debug::LogError("[PopFromPool] " + itemName + " item is null.");
  }
  if (!waiting.empty()) {
    const Ref<SceneObject> item = waiting.back();
    waiting.pop_back();
    // A reused object keeps the state of its last flight apart from parent and activity, so the
    // caller has to place it.
    item->GetTransform().SetParent(parent ? parent : _active);
    return item;
  }
  const Ref<SceneObject> original = Resources::Load("Effect/" + itemName);
  if (!original) return nullptr;
  const Ref<SceneObject> item = Instantiate(original, parent ? parent : _active);
  item->SetName(itemName);
  item->SetActive(false);
  return item;
}

bool PoolController::Push(const std::string& itemName, const Ref<SceneObject>& item, const Ref<Transform>& parent) {
  const auto pool = _pools.find(itemName);
  if (pool == _pools.end()) return false;
  if (AppCommonUtils::TryAdd(pool->second, item)) {
    item->GetTransform().SetParent(parent ? parent : _inactive);
    item->GetTransform().SetPosition({999, 999, 0});
    item->SetActive(false);
  }
  // True means that the name is known, even when TryAdd did not take the object.
  return true;
}

const std::vector<Ref<SceneObject>>* PoolController::GetPoolItem(const std::string& itemName) const {
  const auto pool = _pools.find(itemName);
  return pool != _pools.end() ? &pool->second : nullptr;
}

// Destroys only waiting objects. The names are forgotten too, so an object still out is refused by
// Push until its name is popped again.
void PoolController::Clear() {
  for (const auto& [name, waiting] : std::exchange(_pools, {})) {
    for (const Ref<SceneObject>& item : waiting) {
      if (item) item->Destroy();
    }
  }
}
