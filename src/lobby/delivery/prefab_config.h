/*
 * Maps effect types to template objects and hands out either a template or a pooled object made
 * from it. The plain methods deal in scene objects. The typed ones add a component lookup and give
 * null when the component is not there.
 */
#pragma once

#include "base/enum.h"
#include "base/ordered_map.h"
#include "engine/content/data_asset.h"
#include "engine/scene/scene_object.h"

// Effect_DestroyMergeItem follows on as 102, so a name inserted before it would shift its value.
NAMED_ENUM(PrefabType, Effect_MergeAble = 101, Effect_DestroyMergeItem);

/// The templates of the lobby's pooled effects: content/lobby/PrefabConfig.asset.xml.
class PrefabConfig final : public DataAsset {
 public:
  static PrefabConfig& Instance();

  void Describe(Fields& f) override;

  /// Everything here logs a type without a template, and gives nothing for it.
  Ref<SceneObject> GetPrefab(PrefabType type) const;
  template <class T>
  Ref<T> GetPrefab(PrefabType type) const {
    // Reads the map directly, not through the plain GetPrefab, so that a missing template is
    // logged once and not twice.
    const Ref<SceneObject> prefab = _prefabDict.GetOr(type);
    const Ref<T> component = prefab ? prefab->GetComponent<T>() : nullptr;
    if (!component) ReportMissing(type, typeid(T));
    return component;
  }

  /// Hand these back with `ObjectPool::Despawn`.
  Ref<SceneObject> SpawnPool(PrefabType type, const Ref<Transform>& parent, bool keepWorldPosition = false) const;
  Ref<SceneObject> SpawnPool(PrefabType type, Vector3 position, float angle, const Ref<Transform>& parent) const;
  template <class T, class... Placement>
  Ref<T> SpawnPool(PrefabType type, const Placement&... placement) const {
    // The template is checked for T first, so no object is spawned that the caller would get no
    // reference to. The placement arguments choose the plain overload: a parent, or a position, an
    // angle and a parent.
    return GetPrefab<T>(type) ? SpawnPool(type, placement...)->template GetComponent<T>() : nullptr;
  }

 private:
  static void ReportMissing(PrefabType type, const std::type_info& component);

  OrderedMap<PrefabType, Ref<SceneObject>> _prefabDict;
};
