/*
 * Keeps bindings and turns each into at most one instance, on first need. A lookup climbs from the
 * asking container through its parents, and the first one with a match makes the instance, injects
 * it and keeps it. The calls go in the order Build, AdoptLifecycle, Start, Dispose, as Project
 * shows for the root. Bindings made elsewhere have no maker, so they pass through the same lookups
 * untouched.
 */
#include "engine/injection/container.h"

#include <algorithm>
#include <utility>

#include "base/console.h"
#include "base/exception.h"
#include "base/scheduler.h"
#include "base/singleton.h"
#include "engine/scene/component.h"

namespace {

// A function-local static exists from the first call on, so ProjectBindings objects in other files
// can register during static initialisation in any order.
std::vector<void (*)(Container&)>& ProjectInstallers() {
  static std::vector<void (*)(Container&)> installers;
  return installers;
}

struct ProjectRoot {
  ~ProjectRoot() {
    if (container) container->Dispose();
  }

  Ref<Container> container;
};

std::string Wanted(const InjectedType& type, std::string_view id) {
  return TypeName(type.info) + (id.empty() ? "" : " with the id \"" + std::string(id) + '"');
}

/// One service that fails must not keep the call from the others.
template <class T>
void CallEach(const std::vector<Ref<T>>& services, void (T::*method)()) {
  for (const Ref<T>& service : services) {
    if (service) Guarded([&] { (service.Get()->*method)(); });
  }
}

}  // namespace

ProjectBindings::ProjectBindings(void (*install)(Container&)) { ProjectInstallers().push_back(install); }

Container& Container::Project() {
  Ref<Container>& project = Global<ProjectRoot>().container;
  if (!project.IsSet()) {
    // Stored before the installers run, so an installer that calls Project gets this container
    // instead of starting a second one. The installers run just once, so one registered later has
    // no effect.
    project = Create();
    for (const auto install : ProjectInstallers()) install(*project);
    project->Build();
    project->AdoptLifecycle();
    project->Start();
  }
  return *project;
}

Ref<Container> Container::Create() { return MakeRef<Container>(nullptr); }

Ref<Container> Container::CreateChild() {
  if (IsDestroyed()) throw InvalidOperationException("The container is disposed.");
  return _children.emplace_back(MakeRef<Container>(this));
}

Binding& Container::Add(const InjectedType& type, Binding::Maker make, ObjectHandle object,
                        std::shared_ptr<void> record) {
  if (!make && !object && !record) throw ArgumentNullException("Cannot bind an empty " + TypeName(type.info) + '.');
  // Each binding has its own allocation, so the returned reference and the pointers from Matches
  // survive when a maker binds more and the vector grows.
  Binding& binding = *_bindings.emplace_back(std::make_unique<Binding>());
  binding._type = &type;
  binding._make = std::move(make);
  binding._object = std::move(object);
  binding._record = std::move(record);
  return binding;
}

Binding& Container::BindComponent(Component& component) {
  const ObjectHandle handle(&component);
  // The component is given twice: as the object, so that its run-time type is known before Build,
  // and as the maker's result, so that Make treats it as new and injects it.
  Binding& binding = Add(InjectedTypeOf<Component>, [handle](Container&) { return handle; }, handle, nullptr);
  binding._type = nullptr;
  return binding.Eager();
}

std::vector<Binding*> Container::Matches(const InjectedType& type, std::string_view id) const {
  std::vector<Binding*> matches;
  for (const auto& binding : _bindings) {
    if (binding->Provides(type, id)) matches.push_back(binding.get());
  }
  return matches;
}

const Binding* Container::Find(const InjectedType& type, std::string_view id, bool required) {
  for (Container* container = this; container; container = container->_parent.Get()) {
    const std::vector<Binding*> matches = container->Matches(type, id);
    if (matches.empty()) continue;
    if (required && matches.size() > 1) {
      throw InvalidOperationException("Both " + matches[0]->Name() + " and " + matches[1]->Name() + " are bound as " +
                                      Wanted(type, id) + '.');
    }
    // The container that holds the binding makes it, not the one that asked. A service bound in
    // the project and asked for by a scene is thus injected from the project and cannot see the
    // scene's bindings.
    return &container->Make(*matches.front());
  }
  if (required) throw InvalidOperationException("Nothing is bound as " + Wanted(type, id) + '.');
  return nullptr;
}

const Binding* Container::FindInNewChild(const InjectedType& type, const std::function<void(Container&)>& install) {
  // On success the child stays in _children, which keeps the returned binding valid until this
  // container is disposed. If install binds no such type, Find goes on to the parents.
  const Ref<Container> child = CreateChild();
  try {
    install(*child);
    child->Build();
    return child->Find(type, {}, true);
  } catch (...) {
    child->Dispose();
    throw;
  }
}

Binding& Container::Make(Binding& binding) {
  // No maker means that the instance exists already. This comes before the check for disposal, so
  // a disposed container still hands out what it has.
  if (!binding._make) return binding;
  if (IsDestroyed()) throw InvalidOperationException("The container of " + binding.Name() + " is disposed.");
  if (std::exchange(binding._making, true)) {
    throw InvalidOperationException("The constructor of " + binding.Name() + " needs itself; use Lazy or Inject.");
  }
  try {
    binding._object = binding._make(*this);
  } catch (...) {
    // Without this reset, the next attempt after a failed maker would be reported as a cycle.
    binding._making = false;
    throw;
  }
  // The binding counts as made before Inject runs. Two services that resolve each other in Inject
  // therefore both find a finished binding, while a cycle between constructors throws above.
  binding._make = nullptr;
  binding._owned = true;
  if (auto* service = dynamic_cast<Service*>(binding._object.Body())) service->Inject(*this);
  if (auto* component = dynamic_cast<Component*>(binding._object.Body())) component->Inject(*this);
  if (const auto onCreated = std::exchange(binding._onCreated, nullptr)) onCreated(*this);
  return binding;
}

void Container::Build() {
  // By index: making one instance may bind more.
  for (size_t i = 0; i < _bindings.size(); ++i) {
    if (_bindings[i]->_eager) Make(*_bindings[i]);
  }
}

template <class T>
std::vector<Ref<T>> Container::InExecutionOrder() {
  std::vector<Binding*> bindings = Matches(InjectedTypeOf<T>, {});
  // Makes them in binding order and sorts only afterwards: orders 0, -1, 0 are made as 1, 2, 3 but
  // called as 2, 1, 3.
  for (Binding* binding : bindings) Make(*binding);
  std::ranges::stable_sort(bindings, {}, &Binding::_order);
  std::vector<Ref<T>> services;
  for (const Binding* binding : bindings) services.push_back(Typed<T>(binding));
  return services;
}

void Container::AdoptLifecycle() {
  _initializables = InExecutionOrder<IInitializable>();
  _tickables = InExecutionOrder<IFixedTickable>();
  _disposables = InExecutionOrder<IDisposable>();
}

void Container::Start() {
  // The lists are moved out, so a second Start neither initialises nor ticks anything again.
  CallEach(std::exchange(_initializables, {}), &IInitializable::Initialize);
  if (_tickables.empty()) return;
  Scheduler::Poll(FramePoint::FixedStep, [self = Ref<Container>(this), tickables = std::exchange(_tickables, {})] {
    if (self) CallEach(tickables, &IFixedTickable::FixedTick);
    return !self;
  });
}

void Container::Dispose() {
  // Disposal can come back here through a service or a child; the flag makes such a call return at
  // once.
  if (std::exchange(_disposing, true)) return;
  // The parent's list may hold the last reference, and the erase below drops it while this method
  // still runs.
  const Ref<Container> self = this;
  CallEach(std::exchange(_disposables, {}), &IDisposable::Dispose);
  // Each child erases itself from _children, so the loop walks a list that was moved out. Children
  // go before the services here because they may still use them.
  for (const Ref<Container>& child : std::exchange(_children, {})) child->Dispose();
  for (const auto& binding : _bindings) {
    auto* service = dynamic_cast<Service*>(binding->_object.Body());
    if (service && binding->_owned) service->Destroy();
  }
  if (_parent) std::erase(_parent->_children, self);
  // Comes last, so that the services can still resolve lazily made instances while they are being
  // disposed.
  MarkDestroyed();
}
