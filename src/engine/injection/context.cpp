/*
 * Connects containers to the object trees of scenes and copies. A pass first collects the
 * components of a tree, binding those beside an Injectable, and injects the rest once the
 * container is built. An ObjectContext met on the way ends the descent: its subtree gets a child
 * container in a pass of its own, after the outer one. The hook starts these passes for scenes and
 * for copies, and a scene's services start later, in OnStart.
 */
#include "engine/injection/context.h"

#include <vector>

#include "base/console.h"
#include "engine/scene/scenes.h"

REGISTER_COMPONENT(Injectable);
REGISTER_COMPONENT(ObjectContext);
REGISTER_COMPONENT(SceneContext);

/// One pass of injection over the objects that a container serves.
class ContextBuilder {
 public:
  explicit ContextBuilder(Container& container) : _container(container) {}

  /// Builds the context's container for the given trees.
  static void Compose(ObjectContext& context, Container& parent, const std::vector<Ref<Transform>>& roots,
                      const Injection::Install& install) {
    // Stored in the context before anything is bound, so that ContainerOf already finds it for
    // objects that installers or makers create under this one.
    context._container = parent.CreateChild();
    Container& container = *context._container;
    ContextBuilder builder(container);
    // Marks this context as the pass's own; otherwise Collect would put it among the nested ones
    // and stop there.
    builder._context = &context;
    for (const Ref<Transform>& root : roots) builder.Collect(root->GetObject());
    if (install) install(container, context.GetObject());
    // Installers run before Build and Inject, so this pass has not yet filled their own injected
    // members.
    for (const auto& installer : context.GetComponents<Installer>()) installer->InstallBindings(container);
    container.Build();
    if (dynamic_cast<SceneContext*>(&context)) container.AdoptLifecycle();
    builder.Inject();
  }

  void Collect(SceneObject& object) {
    const auto context = object.GetComponent<ObjectContext>();
    // The subtree is left alone, so its components are injected from the nested container and not
    // from this one.
    if (context && context.Get() != _context) return _nested.push_back(context);
    // A copy made later is no part of the context's bindings: there may be many of it.
    const auto injectable = _context ? object.GetComponent<Injectable>() : nullptr;
    for (const Ref<Component>& component : object.Components()) {
      // Without an id the transform is only injected, not bound. Two Injectable objects would
      // otherwise both answer to Transform, and resolving it would throw.
      if (injectable && (!injectable->Id.empty() || component.Get() != &object.GetTransform())) {
        _container.BindComponent(*component).WithId(injectable->Id);
      } else {
        _components.push_back(component);
      }
    }
    for (const Ref<Transform>& child : object.GetTransform().Children()) Collect(child->GetObject());
  }

  void Inject() {
    for (const Ref<Component>& component : _components) {
      // An earlier Inject may have destroyed a component that was collected before it.
      if (component) InjectOne(*component);
    }
    for (const Ref<ObjectContext>& nested : _nested) {
      // A context that already has a container has been composed, for example by InstallContext
      // during this pass, and must not get a second one.
      if (!nested || nested->_container) continue;
      Guarded([&] { Compose(*nested, _container, {&nested->GetTransform()}, nullptr); });
    }
  }

 private:
  void InjectOne(Component& component) {
    try {
      component.Inject(_container);
    } catch (const std::exception& error) {
      Console::Error("Cannot inject " + component.TypeName() + " on " + component.GetObject().Path() + ": " +
                     error.what());
    }
  }

  Container& _container;
  const ObjectContext* _context = nullptr;
  std::vector<Ref<Component>> _components;
  std::vector<Ref<ObjectContext>> _nested;
};

namespace {

Ref<SceneContext> ContextOf(const Scene& scene) {
  // Only the root objects are searched, so a SceneContext further down does not serve the scene.
  for (const Ref<Transform>& root : scene.Roots()) {
    if (auto context = root->GetComponent<SceneContext>()) return context;
  }
  return {};
}

Container& ContainerOfScene(const Scene& scene) {
  // A scene without a context of its own borrows the active scene's container, and the project's
  // if that has none either.
  for (const Scene* candidate : {&scene, static_cast<const Scene*>(&Scenes::Active())}) {
    const auto context = ContextOf(*candidate);
    if (context && context->GetContainer()) return *context->GetContainer();
  }
  return Container::Project();
}

void InjectScene(Scene& scene) {
  const std::vector<Ref<Transform>> roots = scene.Roots();
  if (const auto context = ContextOf(scene)) {
    // The parent is the project even when another scene is active, so scenes with contexts do not
    // see each other's bindings.
    Guarded([&] { ContextBuilder::Compose(*context, Container::Project(), roots, nullptr); });
    return;
  }
  Container& container = ContainerOfScene(scene);
  for (const Ref<Transform>& root : roots) Injection::InjectTree(container, root->GetObject());
}

void InjectCopy(SceneObject& root) { Injection::InjectTree(Injection::ContainerOf(root), root); }

const InjectionHook Hook{InjectScene, InjectCopy};

}  // namespace

// An object that never woke gets no destroy call.
ObjectContext::~ObjectContext() { ObjectContext::OnDestroy(); }

void ObjectContext::OnDestroy() {
  // This can run twice, from the destroy call and from the destructor; Dispose ignores the second
  // call.
  if (_container) _container->Dispose();
}

void SceneContext::OnStart() {
  if (GetContainer()) GetContainer()->Start();
}

namespace Injection {

Container& ContainerOf(const SceneObject& object) {
  for (const auto& context : object.GetComponentsInParent<ObjectContext>()) {
    // A context that has not been composed yet is passed over, so its objects are served by the
    // next one up.
    if (context->GetContainer()) return *context->GetContainer();
  }
  return ContainerOfScene(object.GetScene());
}

void InjectTree(Container& container, SceneObject& root) {
  // The builder has no context here, so Injectable binds nothing, and a context on the root itself
  // counts as nested and gets its own container.
  ContextBuilder builder(container);
  builder.Collect(root);
  builder.Inject();
}

void InstallContext(Container& parent, SceneObject& root, const Install& install) {
  ContextBuilder::Compose(*root.GetOrAddComponent<ObjectContext>(), parent, {&root.GetTransform()}, install);
}

}  // namespace Injection
