/*
 * Keeps switched-off copies in global lists, one per template, and hands them out again before new
 * ones are made. A component on each copy records its template, so Despawn finds the right list
 * from the object alone. Spawn and SpawnAt share one path and differ only in placement.
 */
#include "engine/scene/object_pool.h"

#include <unordered_map>

#include "base/singleton.h"
#include "engine/scene/instantiate.h"

namespace {

/// Remembers what its object is a copy of.
struct PooledCopy final : Component {
  Ref<SceneObject> Original;
  bool IsIdle = false;
};

REGISTER_COMPONENT(PooledCopy);

struct IdleCopies {
  std::unordered_map<Ref<SceneObject>, std::vector<Ref<PooledCopy>>> ByOriginal;
  Ref<SceneObject> Shelf;
};

Ref<PooledCopy> TakeIdle(SceneObject& original) {
  auto& idle = Global<IdleCopies>().ByOriginal[&original];
  Ref<PooledCopy> copy;
  // Copies destroyed while idle test false and are dropped here until a live one turns up; the
  // last pop removes the copy that is returned.
  for (; !copy && !idle.empty(); idle.pop_back()) copy = idle.back();
  return copy;
}

/// `place` runs before the copy is switched on, so that effects start where they belong.
Ref<SceneObject> Take(SceneObject& original, const Ref<Transform>& parent, FunctionRef<void(Transform&)> place) {
  Ref<PooledCopy> copy = TakeIdle(original);
  if (copy) {
    copy->GetTransform().SetParent(parent, false);
    copy->GetTransform().CopyPlacement(original.GetTransform());
    place(copy->GetTransform());
  } else {
    copy = InstantiateWith(Ref(&original), parent, [&](SceneObject& fresh) {
             place(fresh.GetTransform());
             instantiation::Inject(fresh);
           })->GetOrAddComponent<PooledCopy>();
    copy->Original = &original;
  }
  // Cleared before switching on: a hook run by SetActive may despawn the copy at once, and that
  // mark must stay.
  copy->IsIdle = false;
  copy->SetActive(true);
  return &copy->GetObject();
}

}  // namespace

Ref<SceneObject> ObjectPool::Spawn(SceneObject& original, const Ref<Transform>& parent, bool keepWorldPlacement) {
  return Take(original, parent, [&](Transform& copy) {
    if (keepWorldPlacement) copy.CopyWorldPlacement(original.GetTransform());
  });
}

Ref<SceneObject> ObjectPool::SpawnAt(SceneObject& original, Vector3 position, float angle,
                                     const Ref<Transform>& parent) {
  return Take(original, parent, [&](Transform& copy) {
    copy.SetPosition(position);
    copy.SetAngles({0, 0, angle});
  });
}

void ObjectPool::Despawn(SceneObject& object) {
  object.SetActive(false);
  const Ref<PooledCopy> copy = object.GetComponent<PooledCopy>();
  // A second Despawn finds the mark set and stops, so a copy is not listed twice and handed to two
  // callers.
  if (!copy || std::exchange(copy->IsIdle, true)) return;

  IdleCopies& idle = Global<IdleCopies>();
  // Tests false again once the shelf was destroyed with its scene.
  if (!idle.Shelf) idle.Shelf = SceneObject::Create("[ObjectPool]");
  object.GetTransform().SetParent(&idle.Shelf->GetTransform(), false);
  idle.ByOriginal[copy->Original].push_back(copy);
}
