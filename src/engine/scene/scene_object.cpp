/*
 * Implements the scene tree's nodes and the searches over them. Each lookup, by component, name or
 * tag, passes a visitor to a few walkers, which stop as soon as it answers true. Changes to an
 * object set its own state first and then call Lifecycle, which works out the inherited flags and
 * runs the hooks.
 */
#include "engine/scene/scene_object.h"

#include "base/exception.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"

namespace {

using Visit = FunctionRef<bool(SceneObject&)>;

/// Goes through a tree in hierarchy order until `visit` answers true.
bool Search(SceneObject& object, Inactive inactive, Visit visit) {
  // The starting object is visited without a look at its active flag; callers that care test it
  // beforehand.
  if (visit(object)) return true;
  for (const Ref<Transform>& child : object.GetTransform().Children()) {
    SceneObject& next = child->GetObject();
    // Skipping an inactive child skips its whole branch, so an active object below it is not found
    // either.
    if ((inactive == Inactive::Include || next.IsActiveSelf()) && Search(next, inactive, visit)) return true;
  }
  return false;
}

void SearchEverywhere(Inactive inactive, Visit visit) {
  for (const Ref<Scene>& scene : Scenes::Open()) {
    for (const Ref<Transform>& root : scene->Roots()) {
      if ((inactive == Inactive::Include || root->IsActiveSelf()) && Search(root->GetObject(), inactive, visit)) return;
    }
  }
}

void SearchParents(SceneObject& from, Inactive inactive, Visit visit) {
  if (visit(from)) return;
  for (Transform* each = from.GetTransform().Parent().Get(); each; each = each->Parent().Get()) {
    // Unlike the walk downwards, an inactive parent is only passed over, and the search goes on
    // above it.
    if ((inactive == Inactive::Include || each->IsActiveSelf()) && visit(each->GetObject())) return;
  }
}

// `from` may be null only for Scope::Everywhere; the other scopes start at it.
void SearchComponents(const SceneObject* from, lookup::Scope scope, Inactive inactive,
                      FunctionRef<bool(Component*)> take) {
  const auto visit = [take](SceneObject& object) {
    for (const Ref<Component>& component : object.Components()) {
      if (component && take(component.Get())) return true;
    }
    return false;
  };
  switch (scope) {
    case lookup::Scope::Self: visit(from->GetObject()); break;
    case lookup::Scope::Parents: SearchParents(from->GetObject(), inactive, visit); break;
    case lookup::Scope::Children: Search(from->GetObject(), inactive, visit); break;
    case lookup::Scope::Everywhere: SearchEverywhere(inactive, visit); break;
  }
}

Ref<SceneObject> FindActive(Visit matches) {
  SceneObject* found = nullptr;
  // The assignment is part of the answer: it yields a non-null pointer, which ends the search at
  // the first match.
  SearchEverywhere(Inactive::Skip, [&](SceneObject& object) { return matches(object) && (found = &object); });
  return found;
}

/// A path that starts with "/" must match from a root.
bool PathEndsWith(const Transform& transform, std::string_view path) {
  // Compares from the last name upwards. For "/A/B" the object must be named "B" and its parent is
  // tried with "/A"; there the slash is at 0, so that parent must be named "A" and be a root.
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const size_t slash = path.rfind('/');
  if (transform.Name() != path.substr(slash + 1)) return false;
  if (slash == path.npos) return true;
  if (slash == 0) return !transform.Parent();
  return transform.Parent() && PathEndsWith(*transform.Parent(), path.substr(0, slash));
}

}  // namespace

void* lookup::First(const SceneObject* from, Scope scope, Inactive inactive, Cast cast) {
  void* found = nullptr;
  SearchComponents(from, scope, inactive, [&](Component* component) { return (found = cast(component)) != nullptr; });
  return found;
}

std::vector<void*> lookup::All(const SceneObject* from, Scope scope, Inactive inactive, Cast cast) {
  std::vector<void*> found;
  SearchComponents(from, scope, inactive, [&](Component* component) {
    if (void* match = cast(component)) found.push_back(match);
    // Answering false keeps the walk going, so that later matches are collected too.
    return false;
  });
  return found;
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
  Ref<SceneObject> object = Lifecycle::CreateDetached(std::move(name));
  Lifecycle::Place(*object, parent, parent ? nullptr : &Scenes::Active());
  // Copied once, at creation. A later SetLayer on the parent does not reach its children.
  if (parent) object->_layer = parent->GetObject()._layer;
  object->_transform->TellParent();
  return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
  return FindActive([name](SceneObject& object) { return PathEndsWith(object.GetTransform(), name); });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
  return FindActive([tag](SceneObject& object) { return object._tag == tag; });
}

int SceneObject::Count() {
  int count = 0;
  // The count never drops below zero, so the visitor answers false and every object is reached.
  SearchEverywhere(Inactive::Include, [&](SceneObject&) { return ++count < 0; });
  return count;
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
  const Ref<Transform>& parent = _transform->Parent();
  return parent ? parent->GetObject().Path() + "/" + _name : _name;
}

void SceneObject::SetLayer(int layer) {
  // Checked before the cast to eight bits, which would turn 256 into a valid looking 0.
  if (layer < 0 || layer >= ObjectLayer::Count) {
    throw ArgumentOutOfRangeException("There is no layer " + std::to_string(layer));
  }
  _layer = static_cast<uint8_t>(layer);
  Lifecycle::TouchHierarchy();
}

// Only roots hold a scene, hence the way up. The object must be in one, which a template is not.
Scene& SceneObject::GetScene() const { return *_transform->Root().GetObject()._scene; }

// A dying object does not count as a template, even if its root has no scene.
bool SceneObject::IsTemplate() const { return !_dying && !_transform->Root().GetObject()._scene.IsSet(); }

void SceneObject::KeepAcrossScenes() {
  // `_scene` is set on roots only, so a child of a persistent root passes this test and is made a
  // root itself.
  if (_dying || _scene == &Scenes::Persistent()) return;
  if (IsTemplate()) throw InvalidOperationException("\"" + _name + "\" is a template: instantiate it");
  _transform->MoveTo(nullptr, &Scenes::Persistent(), true);
}

void SceneObject::SetActive(bool active) {
  // A dying object keeps its flag. For others the new value is stored before Refresh runs, and
  // setting the same value again runs no hooks.
  if (_dying || std::exchange(_activeSelf, active) == active) return;
  Lifecycle::TouchHierarchy();
  Lifecycle::Refresh(*this);
  _transform->TellParent();
}

void SceneObject::Attach(Component& component) {
  if (component._object.IsSet()) throw InvalidOperationException("A component belongs to one object only");
  if (IsDestroyed()) throw InvalidOperationException("\"" + _name + "\" is destroyed and takes no more components");
  // The links and the list entry come before Refresh, because a component may wake in there and
  // ask for its object, its transform or its siblings.
  component._object = this;
  component._transform = _transform;
  _components.emplace_back(&component);
  Lifecycle::TouchHierarchy();
  Lifecycle::Refresh(component);
}

bool SceneObject::Call(std::string_view operation, std::string_view argument) {
  bool found = false;
  // Works on a copy of the list, since an operation may add components and so move the original's
  // storage. Those added meanwhile are not called.
  for (const Ref<Component>& component : std::vector(_components)) {
    // `|=` does not cut the evaluation short, so later components are called even after one has
    // answered.
    if (component) found |= component->Call(operation, argument);
  }
  return found;
}

void SceneObject::Destroy(float delay) {
  if (IsTemplate()) throw InvalidOperationException("\"" + _name + "\" is a template, which others may still need");
  Lifecycle::DestroyLater(*this, delay);
}

void SceneObject::DestroyNow() {
  if (IsTemplate()) throw InvalidOperationException("\"" + _name + "\" is a template, which others may still need");
  const Ref<SceneObject> self(this);
  Lifecycle::DestroyNow({&self, 1});
}

void SceneObject::DestroyChildren() {
  // The children are destroyed only at the end of the frame, so the list can be walked directly.
  for (const Ref<Transform>& child : _transform->Children()) child->DestroyObject();
}

Signal<>& SceneObject::Destroying() {
  // Made on first request; until then an object carries just a null pointer.
  if (!_destroying) _destroying = std::make_unique<Signal<>>();
  return *_destroying;
}
