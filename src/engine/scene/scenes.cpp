/*
 * Keeps every open scene in one global record and carries a scene from a load still asleep to an
 * active place in that list. Creating a load builds its objects under a holder; activating it
 * opens an empty scene, moves the holder's children in as roots, releases them and then signals.
 * Unloading cancels the scene's token, destroys its roots, raises its signal and takes it off the
 * list. The persistent scene stays last in the list, and opening and closing scenes both count on
 * that.
 */
#include "engine/scene/scenes.h"

#include <algorithm>

#include "base/console.h"
#include "base/exception.h"
#include "base/singleton.h"
#include "engine/content/content_library.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifecycle.h"

namespace {

struct World {
  ~World() {
    for (const Ref<Scene>& scene : Open) {
      for (const Ref<Transform>& root : scene->Roots()) Lifecycle::Discard(root->GetObject());
    }
  }

  Ref<Scene> Persistent = MakeRef<Scene>("Persistent");
  std::vector<Ref<Scene>> Open{Persistent};
  Ref<Scene> Active;
  std::vector<Ref<SceneLoadOperation>> Loads;
  Signal<Scene&, SceneMode> Loaded;
  // Set by a queued Load and cleared when AdvanceLoads starts. While it is set, additive loads are
  // queued as well.
  bool SwapIsDue = false;
};

World& TheWorld() { return Global<World>(); }

std::vector<Ref<SceneObject>> ObjectsOf(const std::vector<Ref<Transform>>& transforms) {
  std::vector<Ref<SceneObject>> objects;
  for (const Ref<Transform>& transform : transforms) objects.emplace_back(&transform->GetObject());
  return objects;
}

void DestroyRoots(Scene& scene) {
  // A destroy hook may leave new roots behind.
  while (!scene.Roots().empty()) {
    // A copy, because destroying the roots changes the scene's own list.
    const std::vector<Ref<SceneObject>> roots = ObjectsOf(scene.Roots());
    Lifecycle::DestroyNow(roots);
    // If the first root is still the one just destroyed, the pass made no headway and another
    // would repeat forever.
    if (scene.Roots().empty() || &scene.Roots().front()->GetObject() == roots.front().Body()) return;
  }
}

// Closes the newest scene first by taking the one before the persistent scene: [A, B, Persistent]
// loses B, then A. The temporary Ref keeps the scene alive while its list entry goes.
void UnloadOrdinaryScenes() {
  World& world = TheWorld();
  while (world.Open.size() > 1) Scenes::Unload(*Ref(world.Open[world.Open.size() - 2]));
}

}  // namespace

// The holder is built from `_name`, since `name` has been moved from by then. This needs `_name`
// to stay declared before `_holder`.
SceneLoadOperation::SceneLoadOperation(std::string name, SceneMode mode)
    : _name(std::move(name)), _mode(mode), _holder(ContentLibrary::Instance().BuildScene(_name)) {}

// Only a load that was never activated still has its holder, because Activate empties the field.
SceneLoadOperation::~SceneLoadOperation() {
  if (_holder) Lifecycle::Discard(*_holder);
}

Scene& Scenes::Active() { return TheWorld().Active ? *TheWorld().Active : OpenEmpty("Untitled", SceneMode::Additive); }

void Scenes::SetActive(Scene& scene) { TheWorld().Active = &scene; }

const std::vector<Ref<Scene>>& Scenes::Open() { return TheWorld().Open; }

Scene& Scenes::Persistent() { return *TheWorld().Persistent; }

Ref<Scene> Scenes::Find(std::string_view name) {
  for (const Ref<Scene>& scene : Open()) {
    if (scene->Name() == name) return scene;
  }
  return nullptr;
}

bool Scenes::Exists(std::string_view name) { return ContentLibrary::Instance().HasScene(name); }

void Scenes::Load(std::string_view name, SceneMode mode) {
  // An additive load that follows a single one must wait for it, or the swap would take it away.
  if (mode == SceneMode::Additive && !TheWorld().SwapIsDue) return LoadNow(name, mode);
  // Starting at ReadyProgress lets the next AdvanceLoads activate it. A plain LoadAsync starts at
  // 0 and needs one call to become ready and another to activate.
  LoadAsync(name, mode)->_progress = SceneLoadOperation::ReadyProgress;
  TheWorld().SwapIsDue = true;
}

Ref<SceneLoadOperation> Scenes::LoadAsync(std::string_view name, SceneMode mode) {
  Ref<SceneLoadOperation> load = MakeRef<SceneLoadOperation>(std::string(name), mode);
  TheWorld().Loads.push_back(load);
  return load;
}

void Scenes::LoadNow(std::string_view name, SceneMode mode) {
  Activate(*MakeRef<SceneLoadOperation>(std::string(name), mode));
}

void Scenes::AdvanceLoads() {
  World& world = TheWorld();
  // Cleared before the loop, so that a Load called during an activation can set it again for the
  // next frame.
  world.SwapIsDue = false;
  // Loads that the new scene begins wait for the next frame.
  for (size_t i = 0, count = world.Loads.size(); i < count; ++i) {
    // Holds its own reference, as an activation may queue loads and make the vector reallocate.
    const Ref<SceneLoadOperation> load = world.Loads[i];
    const bool ready = std::exchange(load->_progress, load->ReadyProgress) == load->ReadyProgress;
    if (ready && load->_allowed) Activate(*load);
  }
  std::erase_if(world.Loads, [](const Ref<SceneLoadOperation>& load) { return load->IsDone(); });
}

void Scenes::Activate(SceneLoadOperation& load) {
  const Ref<Scene> scene = &OpenEmpty(load._name, load._mode);
  const Ref<SceneObject> holder = std::exchange(load._holder, nullptr);
  // Copied before the moves, which take the children out of the holder's list.
  const std::vector<Ref<SceneObject>> roots = ObjectsOf(holder->GetTransform().Children());
  for (const Ref<SceneObject>& root : roots) {
    Lifecycle::Hold(*root);
    Lifecycle::Place(*root, nullptr, scene.Get());
  }
  Lifecycle::Discard(*holder);

  Guarded([&] { InjectionHook::RunFor(*scene); });
  Lifecycle::Release(roots);
  // Set before the signals, so handlers already see IsDone as true. The task completes after both
  // of them.
  load._progress = 1;
  Guarded([&] { Loaded()(*scene, load._mode); });
  Guarded(load._completed);
  load._done.TrySetResult();
}

Scene& Scenes::OpenEmpty(std::string name, SceneMode mode) {
  if (mode == SceneMode::Single) UnloadOrdinaryScenes();
  World& world = TheWorld();
  const Ref<Scene> scene = MakeRef<Scene>(std::move(name));
  // Goes in just before the persistent scene: [A, Persistent] becomes [A, B, Persistent].
  world.Open.insert(world.Open.end() - 1, scene);
  if (!world.Active) world.Active = scene;
  Lifecycle::TouchHierarchy();
  return *scene;
}

void Scenes::Unload(Scene& scene) {
  World& world = TheWorld();
  if (world.Persistent == &scene) throw InvalidOperationException("The persistent scene cannot be unloaded");
  if (scene.IsDestroyed()) return;
  // The list may hold the last other reference, and the scene is still used after it is erased.
  const Ref<Scene> keep(&scene);
  Guarded([&] { scene._unloading.Cancel(); });
  DestroyRoots(scene);
  Guarded(scene._unloaded);
  // Handlers of the unloaded signal may have added roots, so the scene is emptied again.
  DestroyRoots(scene);
  std::erase(world.Open, keep);
  scene.MarkDestroyed();
  if (!world.Active && world.Open.size() > 1) world.Active = world.Open.front();
  Lifecycle::TouchHierarchy();
}

void Scenes::UnloadAll() {
  UnloadOrdinaryScenes();
  DestroyRoots(Persistent());
}

Signal<Scene&, SceneMode>& Scenes::Loaded() { return TheWorld().Loaded; }
