#pragma once

#include "engine/scene/scene_object.h"

/// Reuses copies of templates, for effects and list rows that come and go. An idle copy waits, switched off, under
/// an object of the active scene, so the pool empties with the scene.
namespace ObjectPool {

/// An active copy with the template's placement, reused if one is idle.
Ref<SceneObject> Spawn(SceneObject& original, const Ref<Transform>& parent = {}, bool keepWorldPlacement = false);
Ref<SceneObject> SpawnAt(SceneObject& original, Vector3 position, float angle, const Ref<Transform>& parent = {});
/// Switches a copy off and keeps it for the next `Spawn`. An object that was not spawned is only switched off.
void Despawn(SceneObject& copy);

}  // namespace ObjectPool
