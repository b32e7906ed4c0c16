/*
 * Looks up effect templates by type in one data asset and spawns pooled objects from them. Both
 * SpawnPool overloads here go through GetPrefab, so a type without a template is logged there and
 * gives null before the pool is asked.
 */
#include "lobby/delivery/prefab_config.h"

#include "engine/content/resources.h"
#include "engine/scene/object_pool.h"
#include "framework/log/debug.h"

REGISTER_ASSET(PrefabConfig);

// The asset must exist, since a reference cannot stand for none.
PrefabConfig& PrefabConfig::Instance() { return *Resources::Get<PrefabConfig>("lobby/PrefabConfig"); }

void PrefabConfig::Describe(Fields& f) { f("Prefabs", _prefabDict); }

Ref<SceneObject> PrefabConfig::GetPrefab(PrefabType type) const {
  const Ref<SceneObject> prefab = _prefabDict.GetOr(type);
  if (!prefab) Debug::LogErrorFormat("not found prefab {0}", type);
  return prefab;
}

// Called both for a missing template and for one without the wanted component, so the message
// names the component too.
void PrefabConfig::ReportMissing(PrefabType type, const std::type_info& component) {
  Debug::LogErrorFormat("not found prefab {0}, {1}", type, TypeName(component));
}

Ref<SceneObject> PrefabConfig::SpawnPool(PrefabType type, const Ref<Transform>& parent, bool keepWorldPosition) const {
  const Ref<SceneObject> prefab = GetPrefab(type);
  return prefab ? ObjectPool::Spawn(*prefab, parent, keepWorldPosition) : nullptr;
}

Ref<SceneObject> PrefabConfig::SpawnPool(PrefabType type, Vector3 position, float angle,
                                         const Ref<Transform>& parent) const {
  const Ref<SceneObject> prefab = GetPrefab(type);
  return prefab ? ObjectPool::SpawnAt(*prefab, position, angle, parent) : nullptr;
}
